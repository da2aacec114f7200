// Design files in the real window: saved from the pattern menu, opened
// from it, from a drop, and refused without moving anything.
#include "FormFixture.h"

#include "BatchDialog.h"
#include "CuttingSettingsDialog.h"
#include "LengthField.h"
#include "ModalDialog.h"
#include "Bitmap.h"
#include "DesignFile.h"
#include "DialogAnswers.h"
#include "FileContents.h"
#include "KcShapeControl.h"
#include "OpenDialogAnswer.h"
#include "PatternMenu.h"
#include "ScrollBar.h"
#include "UnusualDesign.h"

#include <QAction>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {

// Common ground for the tests below: a form opened by Open(), a temporary folder, and helpers that
// drive both. Call Open() before any helper except In(), since the others reach through form.
class Designs : public FormFixture<> {
protected:
    QString In(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // The answer has to be in place before the action is triggered, because the dialog is asked
    // for during trigger(). If opening throws, the exception leaves from trigger() and the count
    // of one dialog is not checked; the answer is still destroyed on the way out.
    void OpenFromMenu(const QString& fileName)
    {
        OpenDialogAnswer answer(fileName);
        form->PatternMenu()->OpenDesignAction->trigger();
        EXPECT_EQ(answer.Shown, 1);
    }

    // The result belongs to the fixture and lives until the next call or the end of the test, so a
    // caller can look at what was offered after the save but must not keep the pointer across a
    // second save.
    SaveDialogAnswer* SaveFromMenu(const QString& fileName)
    {
        // One answer at a time: each puts back the runner it found.
        saved.reset();
        // Assigning without the reset above would build the new answer first and destroy the old
        // one after it, so the old one would put its runner back over the new one's.
        saved = std::make_unique<SaveDialogAnswer>(fileName);
        form->PatternMenu()->SaveDesignAction->trigger();
        return saved.get();
    }

    // Paints the shape into a bitmap of its own rather than grabbing the screen, so two results
    // can be compared pixel for pixel. The copy has its own pixels and does not depend on the
    // local bitmap, which dies on return.
    QImage Pattern()
    {
        TBitmap bitmap;
        form->shape1->PaintToBitmap(bitmap);
        return bitmap.Image().copy();
    }

    // What a drop of one file on the window does, as a file manager drops it.
    void Drop(const QString& fileName)
    {
        // Both events hold only a pointer to this data. That is enough here because sendEvent
        // delivers before it returns.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fileName)});
        const QPoint at = form->shape1->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        // A drop follows only an accepted enter, as on a real desktop. A failed ASSERT leaves this
        // helper alone, not the test that called it, so callers still check the outcome
        // themselves.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &drop);
    }

    // New and empty for each test, and removed with its contents afterwards; the checks that
    // nothing was written rely on that.
    QTemporaryDir folder;
    // Null until the first SaveFromMenu. Being a member of the derived class, it is destroyed
    // before the base fixture's own members.
    std::unique_ptr<SaveDialogAnswer> saved;
};

TEST_F(Designs, TheMenuOffersThemFirst)
{
    const TPatternMenu& menu = *Open().PatternMenu();
    // Stops the test before the three indexed reads below if the menu is shorter.
    ASSERT_GE(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[0], menu.OpenDesignAction);
    EXPECT_EQ(menu.actions()[1], menu.SaveDesignAction);
    EXPECT_TRUE(menu.actions()[2]->isSeparator());
}

TEST_F(Designs, OpenedAndSavedAgainTheFileIsTheSameByteForByte)
{
    TForm1& f = Open();
    for (const TLengthUnit units : {TLengthUnit::Inches, TLengthUnit::Millimetres}) {
        SCOPED_TRACE(UnitSymbol(units).toStdString());
        // The same bytes are the input and the expected output, so a field lost, reordered or
        // rounded between opening and saving shows up in the comparison at the end.
        const QByteArray design = DesignJson(UnusualDesign(), units);
        WriteFile(In("zoe.tansywick"), design);
        OpenFromMenu(In("zoe.tansywick"));
        ASSERT_TRUE(Errors.empty()) << Errors.front();

        // Each control shows it, and the pattern follows them.
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("Zoë Ångström"));
        EXPECT_EQ(f.ScrollBar1->Position(), 97);
        EXPECT_EQ(f.ScrollBar2->Position(), 701);
        EXPECT_EQ(f.ScrollBar3->Position(), 13);
        EXPECT_EQ(f.ScrollBar4->Position(), 7);
        // The oval length, 701, has to reach both the scroll bar and the drawn shape.
        EXPECT_EQ(f.shape1->Width(), 701);
        // Counted in characters, 4 is the place of the Å: Z is 0, o is 1, ë is 2 and the space is
        // 3. Counted in UTF-8 bytes it would be 5, as ë takes two.
        EXPECT_EQ(f.shape1->Caption().LineBreak(), 4u);
        EXPECT_FALSE(f.PatternMenu()->BridgeAction->isChecked());
        EXPECT_EQ(f.LengthUnit(), units);

        // Refers to the answer held in saved, which the next pass of the loop destroys.
        const SaveDialogAnswer& answer = *SaveFromMenu(In("again.tansywick"));
        ASSERT_TRUE(Errors.empty()) << Errors.front();
        EXPECT_EQ(ReadFile(In("again.tansywick")), design);
        EXPECT_TRUE(answer.ConfirmsOverwrite);
        EXPECT_EQ(answer.Filters, QStringList{QStringLiteral("Tansywick designs (*.tansywick)")});
        // The name's own file, in the folder of the design opened.
        EXPECT_EQ(answer.Offered.back(), In("Zoë Ångström.tansywick"));
    }
}

// A design's units are the window's from then on: Cutting Settings opens
// in them.
TEST_F(Designs, AnOpenedDesignsUnitsAreTheWindows)
{
    TForm1& f = Open();
    for (const TLengthUnit units : {TLengthUnit::Inches, TLengthUnit::Millimetres}) {
        SCOPED_TRACE(UnitSymbol(units).toStdString());
        WriteFile(In("units.tansywick"), DesignJson(UnusualDesign(), units));
        OpenFromMenu(In("units.tansywick"));
        ASSERT_TRUE(Errors.empty()) << Errors.front();
        // The checks on the fields sit in a callback. Without this flag the test would pass in
        // silence if the dialog never came up.
        bool opened = false;
        WhileModal<TCuttingSettingsDialog>([&] { f.PatternMenu()->SettingsAction->trigger(); },
            [&](TCuttingSettingsDialog& dialog) {
                opened = true;
                for (const TLengthField* field : {dialog.BridgeWidth, dialog.HoleClearance, dialog.Drill})
                    EXPECT_EQ(field->ChosenUnit(), units);
                // Closes the dialog so that the triggered action can return, and does so without
                // accepting any settings.
                dialog.CancelButton->click();
            });
        EXPECT_TRUE(opened);
    }
}

TEST_F(Designs, TheWindowsStartIsSavedAsItsSettings)
{
    TForm1& f = Open();
    SaveFromMenu(In("start.tansywick"));
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    // The expected bytes are built from the stored settings, not read from the form, so the
    // window's starting state is compared with an independent source.
    EXPECT_EQ(ReadFile(In("start.tansywick")), DesignJson(StoredPatternSettings(), f.LengthUnit()));
    // With no design opened yet the offer is a bare file name; after an opening it carries that
    // design's folder.
    EXPECT_EQ(saved->Offered.front(), QStringLiteral("NAME.tansywick"));
}

TEST_F(Designs, CancellingEitherDialogChangesAndWritesNothing)
{
    TForm1& f = Open();
    const QImage before = Pattern();
    {
        // No file name means the dialog was cancelled. Each dialog has its own block, so the first
        // answer is gone before the second is set up.
        OpenDialogAnswer answer(std::nullopt);
        f.PatternMenu()->OpenDesignAction->trigger();
        EXPECT_EQ(answer.Shown, 1);
        EXPECT_EQ(answer.Filters, QStringList{QStringLiteral("Tansywick designs (*.tansywick)")});
    }
    {
        SaveDialogAnswer answer(std::nullopt);
        f.PatternMenu()->SaveDesignAction->trigger();
        // One offer proves that the save dialog was reached, so the empty folder below is due to
        // the cancelling.
        EXPECT_EQ(answer.Offered.size(), 1u);
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_EQ(Pattern(), before);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(Designs, ASaveThatCannotBeMadeIsToldAndLeavesNothing)
{
    Open();
    try {
        // The subfolder is never created. Here the failure comes out of trigger() as an exception,
        // so the test catches it instead of looking in Errors.
        SaveFromMenu(In("missing/key.tansywick"));
        ADD_FAILURE() << "saved into a folder that is not there";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file " + In("missing/key.tansywick").toStdString());
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// One file to be refused: Name labels the row in failure output, Contents is written to disk as it
// stands.
struct Refused {
    const char* Name;
    QByteArray Contents;
};

// Nothing of the pattern or its settings moves for a design refused.
TEST_F(Designs, ADamagedDesignChangesNothing)
{
    TForm1& f = Open();
    // Away from the start, so that a design's defaults would show.
    f.Edit1->setText(QStringLiteral("Kit"));
    f.ScrollBar1->SetPosition(180);
    f.PatternMenu()->BridgeAction->setChecked(false);
    const TPatternSettings before = f.CurrentPatternSettings();
    const TLengthUnit unitsBefore = f.LengthUnit();
    const QImage patternBefore = Pattern();

    // Each damaged file starts from this sound one and differs in one respect, so a refusal can be
    // put down to that. If the JSON layout changes and a replace finds nothing, the file stays
    // sound, opens, and the row fails as "opened".
    const QByteArray sound = DesignJson(UnusualDesign(), TLengthUnit::Millimetres);
    QByteArray newer = sound;
    newer.replace("\"version\": 1", "\"version\": 7");
    QByteArray outOfRange = sound;
    outOfRange.replace("\"textSize\": 97", "\"textSize\": 9700");
    QByteArray wrongType = sound;
    wrongType.replace("\"ovalLength\": 701", "\"ovalLength\": \"701\"");
    QByteArray hostile = sound;
    // The doubled backslashes put JSON escapes into the file, not raw control bytes: the JSON
    // still parses and the control characters appear only in the decoded name.
    hostile.replace("Zoë Ångström", "Zo\\u0000\\u001b[2J");
    QByteArray elsewhere = sound;
    elsewhere.replace("DejaVu Serif", "A Face From Another Machine");
    // The oversized row stays valid JSON, as trailing newlines are whitespace, so only its length,
    // MaxDesignFileSize plus the sound design, gives cause to refuse it.
    const Refused refused[] = {
        {"truncated", sound.left(sound.size() - 20)},
        {"wrong type", wrongType},
        {"newer version", newer},
        {"too large", sound + QByteArray(MaxDesignFileSize, '\n')},
        {"out of range", outOfRange},
        {"hostile text", hostile},
        {"font not here", elsewhere},
        {"not JSON", "\x89PNG\r\n\x1a\n"},
    };
    // Nothing is reset between rows: all are compared with the one snapshot taken before the loop,
    // so a change let through by one row keeps failing in those after it.
    for (const Refused& row : refused) {
        SCOPED_TRACE(row.Name);
        const QString file = In("damaged.tansywick");
        WriteFile(file, row.Contents);
        try {
            OpenFromMenu(file);
            ADD_FAILURE() << "opened";
        } catch (const EDesignError& error) {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means "begins with". The reason after the colon is left free and printed on failure.
            EXPECT_EQ(std::string(error.what()).rfind("Cannot open the design " + file.toStdString() + ": ", 0), 0u)
                << error.what();
        }
        const TPatternSettings after = f.CurrentPatternSettings();
        EXPECT_EQ(after.Text, before.Text);
        EXPECT_EQ(after.TextSize, before.TextSize);
        EXPECT_EQ(after.OvalLength, before.OvalLength);
        EXPECT_EQ(after.FontFamily, before.FontFamily);
        EXPECT_EQ(after.Cutting, before.Cutting);
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("Kit"));
        EXPECT_FALSE(f.PatternMenu()->BridgeAction->isChecked());
        EXPECT_EQ(f.LengthUnit(), unitsBefore);
        EXPECT_EQ(Pattern(), patternBefore);
    }
}

TEST_F(Designs, ADroppedDesignOpens)
{
    TForm1& f = Open();
    WriteFile(In("dropped.tansywick"), DesignJson(UnusualDesign(), TLengthUnit::Inches));
    Drop(In("dropped.tansywick"));
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("Zoë Ångström"));
    EXPECT_EQ(f.ScrollBar2->Position(), 701);
    EXPECT_EQ(f.CurrentPatternSettings().Cutting, UnusualDesign().Cutting);
}

TEST_F(Designs, ADroppedNamesFileOpensTheBatchWithItsNames)
{
    Open();
    // Four lines, one of them blank. The blank one and the final newline must not become names,
    // which leaves three.
    WriteFile(In("class.txt"), "Ada\nGrace\n\nKit\n");
    // The names are read, and checked, before the dialog shows: wait for it.
    QString listed;
    // Both timers are started before the drop because the dialog is handled while Drop() is still
    // running; the comparison straight after it depends on that.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<TBatchDialog*>(QApplication::activeModalWidget())) {
            // Stopped before the click, so that no later tick finds the dialog a second time.
            poll.stop();
            listed = dialog->NamesEdit->toPlainText();
            dialog->CloseButton->click();
        }
    });
    poll.start(10);
    // So that a failure cannot hang the rest.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* open = QApplication::activeModalWidget())
            open->close();
    });
    guard.start(10000);
    Drop(In("class.txt"));
    EXPECT_EQ(listed, QStringLiteral("Ada\nGrace\nKit"));
}

TEST_F(Designs, OtherFilesAreNotTakenFromADrop)
{
    Open();
    QMimeData data;
    // Only the URL is made; no such file is written to the folder.
    data.setUrls({QUrl::fromLocalFile(In("photo.jpg"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared by hand, so the result does not hang on the state in which the event was built.
    enter.setAccepted(false);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

} // namespace
