/*
 * Draws a caption link into images and judges it by its pixels: at rest, under the mouse and
 * disabled, along with its outline, its layout and the clicks it reports. The fixture owns one
 * link and sends it made-up enter, leave and mouse events, so most tests need neither a visible
 * window nor a real pointer. The state is read from the colours present: green letters on black at
 * rest, lime on blue when lit, with a navy outline in both.
 */
#include "UxHyperLink.h"

#include "ComponentTestSupport.h"
#include "ImageAssertions.h"

#include <QEnterEvent>
#include <QTest>
#include <map>

namespace {

// qRgb gives opaque colours, and pixels of the RGB32 images from Rendered read back as opaque too,
// so plain equality is enough to compare them.
const QRgb black = qRgb(0, 0, 0);
const QRgb green = qRgb(0, 128, 0);
const QRgb lime = qRgb(0, 255, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb navy = qRgb(0, 0, 128);

// Counts the pixels of each colour, so a test can ask both whether a colour occurs and whether an
// unexpected one has slipped in.
std::map<QRgb, int> Colours(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return counts;
}

// The rows and columns that hold anything but the background.
QRect InkBox(const QImage& image, QRgb background) { return InkWithin(image, image.rect(), background); }

struct Link : ::testing::Test {
    Link()
    {
        // At this size the last pixel is (144, 24), which ExpectLook reads as the far corner and
        // the centring test takes as the right edge.
        link.SetBounds(0, 0, 145, 25);
        link.SetCaption("Video Part One");
        link.OnClick = [this](TUxHyperLink* sender) {
            EXPECT_EQ(sender, &link);
            ++clicks;
        };
    }

    void Enter()
    {
        // The link has no parent and is its own window, so its local and window positions are the
        // same point. sendEvent delivers directly: the link has reacted by the time Enter returns.
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), link.mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(&link, &event);
    }
    void Leave()
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&link, &event);
    }

    // Background at the corner; which text colours appear at all.
    void ExpectLook(QRgb background, QRgb text, QRgb absentText, const char* name)
    {
        const QImage image = Rendered(link);
        EXPECT_TRUE(PixelIs(image, 0, 0, background, name));
        EXPECT_TRUE(PixelIs(image, 144, 24, background, name));
        const auto colours = Colours(image);
        EXPECT_TRUE(colours.contains(text)) << name;
        EXPECT_TRUE(colours.contains(navy)) << name;
        // The absent colour is the one the letters have in the other state, so a switch that
        // leaves some letters in their old colour fails as well.
        EXPECT_FALSE(colours.contains(absentText)) << name;
    }

    TUxHyperLink link;
    int clicks = 0;
};

TEST_F(Link, LightsUpWhileTheMouseIsOverItAndGoesBackAfter)
{
    ExpectLook(black, green, lime, "link-leave");
    Enter();
    EXPECT_TRUE(link.Lit());
    ExpectLook(blue, lime, green, "link-enter");
    Leave();
    ExpectLook(black, green, lime, "link-left-again");
}

TEST_F(Link, ADisabledLinkDoesNotLightUpUntilEnabledAgain)
{
    link.SetEnabled(false);
    Enter();
    ExpectLook(black, green, lime, "link-disabled");
    // The mouse is still over it when it comes back.
    link.SetEnabled(true);
    // No second enter event is sent, so enabling alone has to light the link.
    ExpectLook(blue, lime, green, "link-enabled-under-mouse");
}

TEST_F(Link, EnteringAndLeavingRepaintAtOnce)
{
    link.show();
    // Qt does not paint a hidden widget, so the paints can be counted only once the window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&link));
    // The desktop may already have reported the pointer over the new window.
    Leave();
    PaintCounter counter(&link);
    Enter();
    // The event loop does not run between Enter and this check, so a paint put off with update()
    // would still count as zero here.
    EXPECT_EQ(counter.Count, 1);
    Leave();
    EXPECT_EQ(counter.Count, 2);
}

TEST_F(Link, EveryLetterIsOutlinedInNavyOnePixelWide)
{
    const QImage image = Rendered(link);
    const auto colours = Colours(image);
    // Allowing just these three colours also rules out smoothed letters, whose edges would bring
    // in shades between them.
    for (const auto& [colour, count] : colours)
        EXPECT_TRUE(colour == black || colour == green || colour == navy) << std::hex << colour;

    int letterPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            bool touchesLetter = false;
            bool touchesBackground = false;
            // The block includes the pixel itself, which changes nothing: a green pixel is not
            // black and a navy one is not green. Diagonal neighbours count too, so the outline has
            // to close around corners.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!image.valid(x + dx, y + dy))
                        continue;
                    touchesLetter |= image.pixel(x + dx, y + dy) == green;
                    touchesBackground |= image.pixel(x + dx, y + dy) == black;
                }
            }
            if (pixel == green) {
                ++letterPixels;
                EXPECT_FALSE(touchesBackground) << "letter pixel without outline at " << x << ", " << y;
            }
            if (pixel == navy) {
                EXPECT_TRUE(touchesLetter) << "outline pixel away from the letters at " << x << ", " << y;
            }
        }
    }
    // With no letters drawn the loops above would have nothing to object to, so a blank picture
    // has to fail here.
    EXPECT_GT(letterPixels, 50);
    if (HasFailure())
        SaveForInspection(image, QStringLiteral("link-outline"));
}

TEST_F(Link, CaptionIsCentredAndHangsFromTheTop)
{
    const QRect box = InkBox(Rendered(link), black);
    ASSERT_FALSE(box.isEmpty());
    // QRect::right is the last inked column, so the right margin is 144 minus it. Ink 100 columns
    // wide leaves 45 to share, 22 on one side and 23 on the other, hence the tolerance of one.
    EXPECT_LE(std::abs(box.left() - (144 - box.right())), 1);

    // A taller label puts the text at the same height: it is not centred
    // vertically.
    link.SetHeight(60);
    EXPECT_EQ(InkBox(Rendered(link), black), box);
}

TEST_F(Link, LongCaptionsWrapAtWordsUnlessWrappingIsOff)
{
    link.SetBounds(0, 0, 90, 80);
    link.SetCaption("Visit the Brackenfold");
    const int wrapped = InkBox(Rendered(link), black).height();
    link.SetWordWrap(false);
    const int single = InkBox(Rendered(link), black).height();
    EXPECT_GT(single, 10);
    // Asks for half as much again: one line of 12 rows means the wrapped text needs more than 18.
    EXPECT_GT(wrapped, single * 3 / 2);
}

TEST_F(Link, ClicksCountEachPressAndReleaseInside)
{
    struct Step {
        QEvent::Type type;
        QPoint at;
        Qt::MouseButton button = Qt::LeftButton;
    };
    const QPoint inside(20, 10);
    const QEvent::Type press = QEvent::MouseButtonPress;
    const QEvent::Type release = QEvent::MouseButtonRelease;
    const QEvent::Type dbl = QEvent::MouseButtonDblClick;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    };
    // A release inside counts if a press or a double-click event came before it. Qt may send the
    // double-click in addition to the second press or in its place, and both rows have to give 2:
    // press and double-click before the same release make one click, not two. The point (200, 10)
    // lies beyond the link's 145 columns.
    const Case cases[] = {
        {"single click", {{press, inside}, {release, inside}}, 1},
        {"double click as Qt delivers it", {{press, inside}, {release, inside}, {press, inside}, {dbl, inside},
                                               {release, inside}},
            2},
        {"double click with no second press", {{press, inside}, {release, inside}, {dbl, inside}, {release, inside}},
            2},
        {"released outside", {{press, inside}, {release, QPoint(200, 10)}}, 0},
        {"right button", {{press, inside, Qt::RightButton}, {release, inside, Qt::RightButton}}, 0},
        {"release without a press", {{release, inside}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        for (const Step& step : c.steps)
            SendMouse(link, step.type, step.at, step.button);
        EXPECT_EQ(clicks, c.clicks);
    }
}

} // namespace
