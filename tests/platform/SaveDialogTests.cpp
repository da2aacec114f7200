/*
 * Drives the real save dialog three times in one run to show that folders used earlier are offered
 * again. ChooseIn opens the dialog, types a name and accepts it, and can hand back the history
 * seen on the way.
 */
#include "ModalDialog.h"
#include "SaveDialog.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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
        // A missing file has no size and no time, so two missing files compare equal.
        return Info.exists() == other.Info.exists() && Info.size() == other.Info.size()
            && Info.lastModified() == other.Info.lastModified();
    }
    QFileInfo Info;
};

// The real dialog, answered as a person would: a name typed, then Save.
bool ChooseIn(TSaveDialog& dialog, const QString& fileName, QStringList* historyShown = nullptr)
{
    return WhileModal<QFileDialog>([&] { return dialog.Execute(); }, [&](QFileDialog& box) {
        // Read before the new name is accepted, so the list shows what earlier saves left behind.
        if (historyShown)
            *historyShown = box.history();
        box.selectFile(fileName);
        // QFileDialog keeps accept protected, so it is called by name through the meta-object.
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
    // By now the second folder is the latest one. Finding the first in the history shows that it
    // outlived a later save.
    ASSERT_TRUE(ChooseIn(dialog, second.filePath(QStringLiteral("three.bmp")), &history));

    EXPECT_TRUE(history.contains(QDir::cleanPath(first.path()))) << history.join(u' ').toStdString();
    ConfigurationFile after(configuration);
    after.Info.refresh();
    EXPECT_TRUE(after == before) << configuration.toStdString() << " was written";
}

} // namespace
