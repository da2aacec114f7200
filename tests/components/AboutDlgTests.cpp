/*
 * Builds the about box from one set of sample settings and checks what a user sees and can do with
 * it: the texts and their order, the window's size and place, the framed icon, the ways to close
 * it and the mail link. The fixture fills the dialog object once. A test then either calls
 * CreateForm and inspects a form it holds itself, or goes through RunWith, which executes the box
 * modally and acts on it while it is open. The expected system lines come from SystemInfo, so they
 * follow the machine the tests run on. The last test needs no form and looks at the mail address
 * alone.
 */
#include "Application.h"
#include "FontMapping.h"
#include "IconPicture.h"
#include "KcAboutDlg.h"
#include "SunkenLabel.h"
#include "SystemInfo.h"

#include "ComponentTestSupport.h"
#include "ImageAssertions.h"
#include "ModalDialog.h"
#include "ShellCapture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

namespace {

// A 32 x 32 icon: red in its top-left quarter, transparent elsewhere.
QImage TestIcon()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without this fill the three quarters outside the
    // red square would be random instead of see-through.
    icon.fill(Qt::transparent);
    // The painter is a temporary and ends with this statement, so it is no longer active on the
    // image when the image is returned.
    QPainter(&icon).fillRect(0, 0, 16, 16, Qt::red);
    return icon;
}

struct About : ::testing::Test {
    About()
    {
        about.SetCaptionTitle("Tansywick");
        about.SetVersion(".9 BETA");
        about.SetDescription("Patterns for oval name key chains");
        about.SetCopyright("Copyright \u00A9 Example Maker");
        about.SetEMail("maker@example.com");
        about.SetIcon(TestIcon());
    }

    // Looks a child up by object name and type through the whole widget tree, so it does not
    // matter how deep the row is nested. A miss records a failure and still returns null, because
    // EXPECT does not leave the function.
    template<typename T = QLabel>
    T* Row(TKcAboutForm& form, const char* name)
    {
        T* row = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(row, nullptr) << name;
        return row;
    }

    // Runs the box modally and lets Act do what a user would while it is
    // open.
    TModalResult RunWith(std::function<void(TKcAboutForm&)> act)
    {
        // The first lambda blocks in Execute until the box closes; the second gets the open form.
        // The form is noted in shown before act runs, so it is known even if act closes it
        // straight away.
        return WhileModal<TKcAboutForm>([this] { return about.Execute(); }, [&](TKcAboutForm& form) {
            shown = &form;
            act(form);
        });
    }

    // Declared before the dialog, which is given its address: it is built first and destroyed
    // last.
    QWidget owner;
    TKcAboutDlg about{&owner};
    // Turns null by itself when the form is deleted, which is how a test can tell that the box is
    // gone.
    QPointer<TKcAboutForm> shown;
};

TEST_F(About, ShowsItsSettingsTopToBottomInTheDialogFont)
{
    const auto form = about.CreateForm();
    // Qt settles pending layouts when a widget is shown, and the positions read below depend on
    // that.
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tansywick"));
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->font().family(), ToQFont(TFont()).family());

    auto* title = Row<TSunkenLabel>(*form, "title");
    ASSERT_NE(title, nullptr);
    // The large title is the application's, while the caption set in the fixture goes to the
    // window title checked above.
    EXPECT_EQ(QString::fromStdString(title->Text()), TApplication::Title());
    EXPECT_EQ(title->Font().Name(), "Arial");
    EXPECT_EQ(title->Font().Size(), 22);
    EXPECT_EQ(title->Font().Style(), fsBold);

    struct Expected {
        const char* name;
        QString text;
    };
    const Expected rows[] = {
        {"version", QStringLiteral(".9 BETA")},
        {"description", QStringLiteral("Patterns for oval name key chains")},
        {"copyright", QStringLiteral("Copyright \u00A9 Example Maker")},
        {"email", QStringLiteral("maker@example.com")},
        {"memoryCaption", QStringLiteral("Available Memory:")},
        {"platformCaption", QStringLiteral("Platform, CPU:")},
        {"memory", SystemInfo::MemoryText(SystemInfo::TotalPhysicalMemoryKB())},
        {"platform", SystemInfo::PlatformText(SystemInfo::ProcessorCount(), SystemInfo::ProcessorDescription())},
    };
    // The first row has to start below the title's bottom edge, each later one below the top of
    // the row before it.
    int previousTop = title->geometry().bottom();
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.name);
        QLabel* label = Row(*form, row.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), row.text);
        // Every row fits inside the box; the column runs downwards (the
        // two system lines share theirs).
        const QRect place(label->mapTo(form.get(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(form->rect().contains(place)) << place.x() << "," << place.y();
        // The table lists both captions before both values, and a value stands beside its caption,
        // so the strict downward order is not asked of the values. Wrapping one side in
        // std::string compares characters; two plain char pointers would compare addresses.
        if (row.name != std::string("memory") && row.name != std::string("platform")) {
            EXPECT_GT(place.top(), previousTop);
        }
        previousTop = place.top();
    }
    EXPECT_TRUE(Row(*form, "version")->font().bold());
    EXPECT_TRUE(Row(*form, "email")->font().underline());
    EXPECT_EQ(Row(*form, "email")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_TRUE(form->rect().contains(QRect(Row<QPushButton>(*form, "ok")->mapTo(form.get(), QPoint(0, 0)),
        Row<QPushButton>(*form, "ok")->size())));
}

TEST_F(About, IsFourHundredFortyWideFixedAndCentredOnTheScreen)
{
    const auto form = about.CreateForm();
    EXPECT_EQ(form->width(), TKcAboutDlg::FormWidth);
    // Equal minimum and maximum sizes are what keeps a Qt window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::center rounds to whole pixels: columns 0 to 439 give 219, not 219.5. A form that is
    // properly centred may therefore differ by one.
    EXPECT_LE(std::abs(form->geometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(form->geometry().center().y() - screen.center().y()), 1);
    EXPECT_EQ(form->parentWidget(), &owner);
}

TEST_F(About, IconIsEnlargedFramedAndShadowed)
{
    const auto form = about.CreateForm();
    auto* picture = form->findChild<TIconPicture*>();
    ASSERT_NE(picture, nullptr);
    const QImage image = Rendered(*picture);
    const QColor face = ToQColor(clBtnFace);
    const QColor grey(128, 128, 128);
    for (const QPoint corner : {QPoint(0, 0), QPoint(104, 0), QPoint(0, 104), QPoint(104, 104), QPoint(52, 0)})
        EXPECT_TRUE(PixelIs(image, corner.x(), corner.y(), Qt::black, "about-icon"));
    // The red quarter grows to about half the frame; the rest shows the face.
    EXPECT_TRUE(PixelIs(image, 1, 1, Qt::red, "about-icon"));
    // The frame lines lie at 0 and 104, so the inside runs from 1 to 103 and its middle is at 52.
    // Testing at 49 and 56 keeps clear of the red edge, where enlarging may blend the colours.
    EXPECT_TRUE(PixelIs(image, 49, 49, Qt::red, "about-icon"));
    EXPECT_TRUE(PixelIs(image, 56, 56, face, "about-icon"));
    EXPECT_TRUE(PixelIs(image, 103, 103, face, "about-icon"));
    // Shadow right and below, offset from the top-left.
    EXPECT_TRUE(PixelIs(image, 106, 50, grey, "about-icon"));
    EXPECT_TRUE(PixelIs(image, 50, 106, grey, "about-icon"));
    // The shadow is shifted both ways, so beside the top right corner and below the bottom left
    // one it has not begun yet.
    EXPECT_TRUE(PixelIs(image, 106, 1, face, "about-icon"));
    EXPECT_TRUE(PixelIs(image, 1, 106, face, "about-icon"));
}

TEST_F(About, EnterAndEscBothPressOkAndTheBoxIsGoneAfterwards)
{
    struct Case {
        const char* name;
        std::function<void(TKcAboutForm&)> act;
        TModalResult result;
    };
    // Keys go to the focused widget, as a real key press would. Esc ends with mrOk like Enter, and
    // the window's close box is the one way here that gives mrCancel.
    const Case cases[] = {
        {"Enter", [](TKcAboutForm& form) { QTest::keyClick(form.focusWidget(), Qt::Key_Return); }, mrOk},
        {"Esc", [](TKcAboutForm& form) { QTest::keyClick(form.focusWidget(), Qt::Key_Escape); }, mrOk},
        {"OK", [](TKcAboutForm& form) { QTest::mouseClick(form.OkButton(), Qt::LeftButton); }, mrOk},
        {"close box", [](TKcAboutForm& form) { form.close(); }, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be read while the box is open, since the form no longer exists once RunWith
        // returns. Starting from false also makes the test fail if the callback is not run.
        bool modalOverOwner = false;
        const TModalResult result = RunWith([&](TKcAboutForm& form) {
            modalOverOwner = form.isModal() && form.parentWidget() == &owner;
            ASSERT_NE(form.focusWidget(), nullptr);
            c.act(form);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_TRUE(modalOverOwner);
        EXPECT_TRUE(shown.isNull()) << "built afresh for each showing and destroyed after";
    }
}

TEST_F(About, MailLinkWritesToTheAddressAndTurnsPlainWhenRefused)
{
    const auto form = about.CreateForm();
    QLabel* mail = Row(*form, "email");
    ASSERT_NE(mail, nullptr);
    // Needed before the first click: Opened is where the requested addresses are read from, and
    // Answer decides whether a request counts as accepted.
    ShellCapture shell;
    QTest::mouseClick(mail, Qt::LeftButton);
    ASSERT_EQ(shell.Opened.size(), 1u);
    EXPECT_EQ(shell.Opened[0].toString(), QStringLiteral("mailto:maker@example.com"));
    EXPECT_TRUE(mail->isEnabled());

    // The refused click still reaches the shell, so the count goes to 2; the refusal then disables
    // the link, and the third click leaves the count alone.
    shell.Answer = false;
    QTest::mouseClick(mail, Qt::LeftButton);
    EXPECT_EQ(shell.Opened.size(), 2u);
    EXPECT_FALSE(mail->isEnabled());
    EXPECT_FALSE(mail->font().underline());
    // A disabled widget's palette answers from its disabled colours by default. Asking for the
    // active group shows that the link blue itself was taken away, not just covered by the greyed
    // look.
    EXPECT_NE(mail->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::blue));
    QTest::mouseClick(mail, Qt::LeftButton);
    EXPECT_EQ(shell.Opened.size(), 2u) << "no longer a link";

    // A fresh showing offers the link again.
    const auto again = about.CreateForm();
    // The first form is still alive and disabled here, so a refusal belongs to one form and is not
    // kept in the dialog object.
    EXPECT_TRUE(Row(*again, "email")->isEnabled());
}

TEST(MailtoUrl, TheAddressCannotAddFieldsToTheMessage)
{
    const QUrl url = MailtoUrl("maker@example.com?attach=/etc/passwd&body=hi");
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_FALSE(url.hasQuery());
    // path() decodes percent signs by default, so the whole input comes back as typed. Had the
    // question mark stayed a separator, the path would end before it, and attach and body would be
    // fields of the message.
    EXPECT_EQ(url.path(), QStringLiteral("maker@example.com?attach=/etc/passwd&body=hi"));
}

} // namespace
