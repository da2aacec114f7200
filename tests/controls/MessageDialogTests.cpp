/*
 * Checks the two ways a message request can go. With a capture installed, the caption, text and
 * type are recorded for the test to read. With no handler installed, a real QMessageBox opens, and
 * a callback inspects it while it is modal and then closes it. The handler is shared state outside
 * both tests, so the first test also checks that its capture has gone.
 */
#include "DialogAnswers.h"
#include "MessageDialog.h"
#include "ModalDialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

TEST(MessageDialog, AHandlerSeesCaptionTextAndType)
{
    {
        // The inner block ends the capture's life before the last check, which reads the handler
        // still installed by replacing it with an empty one.
        MessageCapture capture;
        ShowMessageDialog(QStringLiteral("Warning"), QStringLiteral("line one\n\nline two\n"), TMsgDlgType::mtWarning);
        ShowMessageDialog(QStringLiteral("Note"), QString(), TMsgDlgType::mtInformation);
        ASSERT_EQ(capture.Shown.size(), 2u);
        EXPECT_EQ(capture.Shown[0].Caption, QStringLiteral("Warning"));
        EXPECT_EQ(capture.Shown[0].Text, QStringLiteral("line one\n\nline two\n"));
        EXPECT_EQ(capture.Shown[0].Type, TMsgDlgType::mtWarning);
        EXPECT_EQ(capture.Shown[1].Type, TMsgDlgType::mtInformation);
    }
    EXPECT_FALSE(SetMessageDialogHandler({})) << "the capture put the real box back";
}

TEST(MessageDialog, TheRealBoxIsModalOverTheActiveWindowWithOneOkButton)
{
    struct Case {
        TMsgDlgType Type;
        QMessageBox::Icon Icon;
    };
    const Case cases[] = {
        {TMsgDlgType::mtWarning, QMessageBox::Warning},
        {TMsgDlgType::mtError, QMessageBox::Critical},
        {TMsgDlgType::mtInformation, QMessageBox::Information},
        {TMsgDlgType::mtConfirmation, QMessageBox::Question},
    };
    QWidget window;
    window.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Type));
        // The offscreen platform gives activation back to no one when a box closes.
        QApplication::setActiveWindow(&window);
        // The box is expected to take the active window as its parent, so the parent check below
        // means nothing unless activation worked.
        ASSERT_EQ(QApplication::activeWindow(), &window);
        // The expectations sit in a callback; without this flag, a box that never opened would
        // pass unnoticed.
        bool shown = false;
        WhileModal<QMessageBox>(
            [&] { ShowMessageDialog(QStringLiteral("Caption"), QStringLiteral("Some text\n"), c.Type); },
            [&](QMessageBox& box) {
                shown = true;
                EXPECT_EQ(box.windowTitle(), QStringLiteral("Caption"));
                EXPECT_EQ(box.text(), QStringLiteral("Some text\n"));
                EXPECT_EQ(box.icon(), c.Icon);
                EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
                EXPECT_EQ(box.buttons().size(), 1);
                EXPECT_EQ(box.parentWidget(), &window);
                EXPECT_TRUE(box.isModal());
                box.button(QMessageBox::Ok)->click();
            });
        EXPECT_TRUE(shown);
    }
}

} // namespace
