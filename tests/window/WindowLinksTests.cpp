/*
 * Drives the main window's links, its scrolling text, its timed launchers and its About box, and
 * checks what the user would see or set off. ShellCapture collects the addresses the program asks
 * to open, and the tests count and compare them. It is set up before Open(), so that an address
 * opened at start-up would be recorded too.
 */
#include "FormFixture.h"
#include "KcShapeControl.h"
#include "ModalDialog.h"
#include "components/ComponentTestSupport.h"
#include "KcAboutDlg.h"
#include "Settings.h"
#include "ShellCapture.h"
#include "UxHyperLink.h"
#include "UxScrollText.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using WindowLinks = FormFixture<>;

struct LinkCase {
    TUxHyperLink* Link;
    std::string Caption;
    QRect Bounds;
    std::string Address;
};

// The expected addresses come from Settings, so a changed address needs no change here, while
// captions and places are spelled out.
std::vector<LinkCase> Links(TForm1& f)
{
    // Neighbours share one column of pixels: the second link starts at 8 and is 433 wide, so it
    // ends on column 440, where the third begins.
    return {{f.UxHyperLink1, "Donation", {872, 520, 135, 25}, Settings::DonationUrl()},
        {f.UxHyperLink2, "Visit the Brackenfold", {8, 520, 433, 25}, Settings::BlogUrl()},
        {f.UxHyperLink3, "Video Part One", {440, 520, 145, 25}, Settings::VideoPartOneUrl()},
        {f.UxHyperLink4, "Video Part Two", {584, 520, 145, 25}, Settings::VideoPartTwoUrl()},
        {f.UxHyperLink5, "Video Part Three", {728, 520, 145, 25}, Settings::VideoPartThreeUrl()}};
}

TEST_F(WindowLinks, EachLinkOpensItsOwnPageOncePerClick)
{
    ShellCapture desktop;
    TForm1& f = Open();
    EXPECT_TRUE(desktop.Opened.empty()) << "nothing opens at start-up";
    std::set<std::string> addresses;
    for (const LinkCase& c : Links(f)) {
        SCOPED_TRACE(c.Caption);
        // StrictMode reports a malformed address as invalid where the default mode would try to
        // mend it.
        const QUrl url(QString::fromStdString(c.Address), QUrl::StrictMode);
        EXPECT_TRUE(url.isValid());
        EXPECT_TRUE(url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
        addresses.insert(c.Address);
        EXPECT_EQ(c.Link->Caption(), c.Caption);
        EXPECT_EQ(c.Link->geometry(), c.Bounds);
        // Emptied before each click, so the count below belongs to this link and this click alone.
        desktop.Opened.clear();
        QTest::mouseClick(c.Link, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_EQ(desktop.Opened.size(), 1u);
        EXPECT_EQ(desktop.Opened[0].toString().toStdString(), c.Address);

        desktop.Opened.clear();
        // Through the window system, as a mouse makes it.
        QTest::mouseDClick(f.windowHandle(), Qt::LeftButton, {}, c.Bounds.topLeft() + QPoint(10, 10));
        EXPECT_EQ(desktop.Opened.size(), 2u) << "a double click is two clicks";
    }
    // The set drops duplicates, so five entries mean five different addresses.
    EXPECT_EQ(addresses.size(), 5u) << "each link has a page of its own";
}

TEST_F(WindowLinks, VideoPartOneOpensByItselfOnlyInItsSecondOf1990)
{
    ShellCapture desktop;
    TForm1& f = Open();
    QDateTime now(QDate(2026, 12, 14), QTime(9, 0, 0));
    // The clock reads now by reference, so assigning to now further down changes the time the
    // launcher sees.
    f.KcStarter3.SetClock([&] { return now; });
    FireTimer(f.KcStarter3);
    EXPECT_TRUE(desktop.Opened.empty()) << "any other second opens nothing";

    now = QDateTime(QDate(1990, 1, 1), QTime(0, 0, 0));
    FireTimer(f.KcStarter3);
    ASSERT_EQ(desktop.Opened.size(), 1u);
    EXPECT_EQ(desktop.Opened[0].toString().toStdString(), Settings::VideoPartOneUrl());

    // The other launchers check no clock at all.
    for (TKcStarter* idle : {&f.KcStarter1, &f.KcStarter2, &f.KcStarter4, &f.KcStarter5})
        EXPECT_FALSE(idle->findChild<QTimer*>()->isActive());
}

TEST_F(WindowLinks, MarqueeScrollsTheDonationRequestAboveTheLinks)
{
    TForm1& f = Open();
    EXPECT_EQ(f.UxScrollText1->geometry(), QRect(8, 504, 999, 18));
    // A search with rfind from position 0 can match just at the start, so this asks whether the
    // caption begins with the sentence.
    EXPECT_EQ(f.UxScrollText1->Caption().rfind("I hope you enjoy using the Brackenfold Tansywick.", 0), 0u);
    EXPECT_TRUE(f.UxScrollText1->Active());
    // Created before the helpers and group boxes, after the ruler marks.
    const QObjectList children = f.children();
    // Children are listed in the order they were created unless raised or lowered, so the indexes
    // also tell what lies above what.
    EXPECT_LT(children.indexOf(f.UxHyperLink5), children.indexOf(f.UxScrollText1));
    EXPECT_LT(children.indexOf(f.UxScrollText1), children.indexOf(f.shape2));
}

TEST_F(WindowLinks, AboutIsModalOverADisabledWindowAndClosesWithEscape)
{
    TForm1& f = Open();
    QString title;
    // The start value differs from an empty box, so the empty text found later proves that the
    // code inside the open dialog has run.
    QString typedIntoWindow = QStringLiteral("unset");
    // The click does not return until the box closes, so the second function does its work while
    // the box is open and must end by closing it.
    WhileModal<QDialog>([&] { QTest::mouseClick(f.Button4, Qt::LeftButton); }, [&](QDialog& box) {
        title = box.windowTitle();
        // The window takes no input while the box is open.
        QTest::keyClick(f.windowHandle(), Qt::Key_Q);
        typedIntoWindow = f.Edit1->text();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    EXPECT_EQ(title.toStdString(), "Tansywick");
    EXPECT_EQ(typedIntoWindow.toStdString(), "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Errors.empty());
}

} // namespace
