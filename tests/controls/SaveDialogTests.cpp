#include "ModalDialog.h"
#include "SaveDialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What Qt's file dialog would leave in the user's configuration.
struct ConfigurationFile {
    explicit ConfigurationFile(const QString& path)
        : Info(path)
    {
    }
    bool operator==(const ConfigurationFile& other) const
    {
        return Info.exists() == other.Info.exists() && Info.size() == other.Info.size()
            && Info.lastModified() == other.Info.lastModified();
    }
    QFileInfo Info;
};

// The real dialog, answered as a person would: a name typed, then Save.
bool ChooseIn(TSaveDialog& dialog, const QString& fileName, QStringList* historyShown = nullptr)
{
    return WhileModal<QFileDialog>([&] { return dialog.Execute(); }, [&](QFileDialog& box) {
        if (historyShown)
            *historyShown = box.history();
        box.selectFile(fileName);
        QMetaObject::invokeMethod(&box, "accept");
    });
}

TEST(SaveDialog, RemembersFoldersForTheRunAndWritesNoSettingsFile)
{
    const QString configuration = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/QtProject.conf");
    const ConfigurationFile before(configuration);

    QTemporaryDir first, second;
    TSaveDialog dialog;
    dialog.SetFilter(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    ASSERT_TRUE(ChooseIn(dialog, first.filePath(QStringLiteral("one.bmp"))));
    EXPECT_EQ(dialog.FileName(), first.filePath(QStringLiteral("one.bmp")));
    ASSERT_TRUE(ChooseIn(dialog, second.filePath(QStringLiteral("two.bmp"))));
    QStringList history;
    ASSERT_TRUE(ChooseIn(dialog, second.filePath(QStringLiteral("three.bmp")), &history));

    EXPECT_TRUE(history.contains(QDir::cleanPath(first.path()))) << history.join(u' ').toStdString();
    ConfigurationFile after(configuration);
    after.Info.refresh();
    EXPECT_TRUE(after == before) << configuration.toStdString() << " was written";
}

// A desktop's own dialog (GTK's) records every file saved in the user's
// recent-files list; Qt's widget dialog keeps no such list.
TEST(SaveDialog, IsQtsOwnDialogAndLeavesTheRecentFilesListAlone)
{
    const QString recent = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/recently-used.xbel");
    const ConfigurationFile before(recent);
    QTemporaryDir folder;
    TSaveDialog dialog;
    dialog.SetFilter(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    bool ownDialog = false;

    const bool chosen = WhileModal<QFileDialog>([&] { return dialog.Execute(); }, [&](QFileDialog& box) {
        ownDialog = box.testOption(QFileDialog::DontUseNativeDialog) && box.isVisible();
        box.selectFile(folder.filePath(QStringLiteral("one.bmp")));
        QMetaObject::invokeMethod(&box, "accept");
    });

    ASSERT_TRUE(chosen);
    EXPECT_TRUE(ownDialog) << "a native dialog may write the recent-files list";
    ConfigurationFile after(recent);
    after.Info.refresh();
    EXPECT_TRUE(after == before) << recent.toStdString() << " was written";
}

// An existing file chosen, then Qt's own question about replacing it
// answered No and the dialog closed: the question's text, or empty when
// none was asked.
QString AskedWhenReplacing(TSaveDialog& dialog, const QString& existing, bool& chosen)
{
    QString question;
    chosen = WhileModal<QFileDialog>([&] { return dialog.Execute(); }, [&](QFileDialog& box) {
        box.selectFile(existing);
        QTimer::singleShot(0, &box, [&box, &question] {
            if (auto* ask = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                question = ask->text();
                ask->done(QMessageBox::No);
            }
            // Still open after the No: closed as a person would.
            QTimer::singleShot(0, &box, &QDialog::reject);
        });
        QMetaObject::invokeMethod(&box, "accept");
    });
    return question;
}

TEST(SaveDialog, AsksBeforeReplacingAFileOnlyWhenToldTo)
{
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("design.pdf"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    TSaveDialog asking;
    asking.SetFilter(QStringLiteral("PDF documents (*.pdf)|*.pdf"));
    asking.SetConfirmOverwrite(true);
    bool chosen = true;
    EXPECT_TRUE(AskedWhenReplacing(asking, existing, chosen).contains(QStringLiteral("already exists")));
    EXPECT_FALSE(chosen) << "No keeps the file";

    TSaveDialog classic;
    classic.SetFilter(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    EXPECT_EQ(AskedWhenReplacing(classic, existing, chosen), QString());
    EXPECT_TRUE(chosen);
    EXPECT_EQ(classic.FileName(), existing);
}

// The filter shown is the one the offered name's extension names, and
// choosing another gives the name its extension: a name and a format that
// disagree wrote one design over another.
TEST(SaveDialog, TheNameFollowsTheChosenFilter)
{
    QTemporaryDir folder;
    TSaveDialog dialog;
    dialog.SetFilter(QStringLiteral("PDF documents (*.pdf)|*.pdf|SVG drawings (*.svg)|*.svg|DXF drawings (*.dxf)|*.dxf"));
    dialog.SetDefaultExt(QStringLiteral("pdf"));
    dialog.SetFileName(folder.filePath(QStringLiteral("Ada.svg")));
    QString shown;
    const bool chosen = WhileModal<QFileDialog>([&] { return dialog.Execute(); }, [&](QFileDialog& box) {
        shown = box.selectedNameFilter();
        auto* types = box.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        // One down from SVG, as a person picks DXF from the list.
        QTest::keyClick(types, Qt::Key_Down);
        QMetaObject::invokeMethod(&box, "accept");
    });
    EXPECT_EQ(shown, QStringLiteral("SVG drawings (*.svg)"));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(dialog.FileName(), folder.filePath(QStringLiteral("Ada.dxf")));
}

} // namespace
