/*
 * Moves a scrolling text by hand and compares the pictures it draws. FireTimer makes the marquee's
 * own timer fire, Rendered takes the resulting frame, and the ink helpers reduce a frame to its
 * first and last column or row with anything in it, so whole passes are checked without waiting.
 * Other tests look at the fading ends, the vertical place, the order of painting and waiting
 * within a step, and the timer's end. FadeEdges is also tried alone on a small hand-made frame.
 */
#include "UxScrollText.h"

#include "ComponentTestSupport.h"
#include "ImageAssertions.h"

#include <QPointer>
#include <QTest>
#include <optional>

namespace {

constexpr int width = 60;
// The alpha byte is set because pixels of an RGB32 image read back as opaque; without it no pixel
// would match.
constexpr QRgb black = 0xFF000000;

// First and last column holding anything but the background.
std::optional<std::pair<int, int>> InkColumns(const QImage& frame)
{
    // Stays empty when the frame holds no ink, which the callers take to mean that the text is out
    // of sight.
    std::optional<std::pair<int, int>> columns;
    for (int x = 0; x < frame.width(); ++x) {
        for (int y = 0; y < frame.height(); ++y) {
            if (frame.pixel(x, y) != black) {
                // Columns are visited from left to right, so the first inked one sets both ends
                // and later ones move just the second. Ink in columns 5, 6 and 9 gives {5, 9}.
                columns = columns ? std::pair{columns->first, x} : std::pair{x, x};
                break;
            }
        }
    }
    return columns;
}

std::optional<std::pair<int, int>> InkRows(const QImage& frame)
{
    // The transform swaps x and y, turning rows into columns: pixel (3, 7) lands at (7, 3).
    return InkColumns(frame.transformed(QTransform(0, 1, 1, 0, 0, 0)));
}

struct Marquee : ::testing::Test {
    Marquee()
    {
        marquee.SetBounds(0, 0, width, 18);
        marquee.SetCaption("Hi there");
    }

    QImage Step()
    {
        FireTimer(marquee);
        return Rendered(marquee);
    }

    TUxScrollText marquee;
};

TEST_F(Marquee, EntersAtOneEdgeLeavesAtTheOtherAndStartsOver)
{
    struct Case {
        TScrollDirection direction;
        int shift; // columns the picture moves per step
    };
    for (const Case c : {Case{sdRightToLeft, -1}, Case{sdLeftToRight, 1}}) {
        SCOPED_TRACE(c.direction);
        // Hides the fixture's marquee, so each direction begins with a text that has not moved
        // yet.
        TUxScrollText marquee;
        marquee.SetBounds(0, 0, width, 18);
        marquee.SetCaption("Hi there");
        // Without fading the letters keep their colour up to the outermost column, where entry and
        // exit are looked for.
        marquee.SetEdgeStyle(esNone);
        marquee.SetScrollDirection(c.direction);
        const int entry = c.shift < 0 ? width - 1 : 0;
        const int exit = c.shift < 0 ? 0 : width - 1;
        EXPECT_FALSE(InkColumns(Rendered(marquee))) << "the text starts outside";

        // Two full passes: enter, cross, leave, enter again.
        QImage previous = Rendered(marquee);
        int entries = 0;
        int exits = 0;
        bool visible = false;
        // The text has to cross the full width and then draw its own length out: a text 45 wide
        // takes 60 + 45 = 105 steps, and the loop runs for 210.
        const int pass = width + marquee.TextWidth();
        for (int step = 0; step < 2 * pass; ++step) {
            FireTimer(marquee);
            const QImage frame = Rendered(marquee);
            const auto ink = InkColumns(frame);
            // The text has just appeared, so its leading ink has to be in the outermost column and
            // not further in.
            if (ink && !visible) {
                ++entries;
                EXPECT_EQ(c.shift < 0 ? ink->second : ink->first, entry) << "step " << step;
            }
            if (!ink && visible)
                ++exits;
            if (ink) {
                EXPECT_LE(ink->second - ink->first, marquee.TextWidth()) << "one copy at most";
                // While the text is on show the picture moves one column a step.
                if (visible) {
                    // Compares each pixel with the one it came from, at x - shift, and leaves out
                    // the column that has just scrolled in. A shift of -1 compares columns 0 to 58
                    // with the earlier 1 to 59; a shift of 1 compares 1 to 59 with 0 to 58.
                    for (int x = std::max(0, c.shift); x < width + std::min(0, c.shift); ++x)
                        for (int y = 0; y < frame.height(); ++y)
                            ASSERT_EQ(frame.pixel(x, y), previous.pixel(x - c.shift, y)) << step << ": " << x;
                }
            } else if (visible) {
                // This frame is already blank, so the one before it shows where the last ink
                // stood.
                const auto last = InkColumns(previous);
                EXPECT_EQ(c.shift < 0 ? last->first : last->second, exit) << "left only from the edge";
            }
            visible = ink.has_value();
            previous = frame;
        }
        EXPECT_EQ(entries, 2);
        // The second exit falls at the very end of the loop and may lie just past it, so one is
        // enough.
        EXPECT_GE(exits, 1);
    }
}

TEST_F(Marquee, LettersFadeIntoTheBackgroundWithinFifteenPixelsOfBothEnds)
{
    // Underlined, the text has ink in every column it covers.
    marquee.Font().SetStyle(fsUnderline);
    marquee.SetCaption("A long message that covers the whole marquee");
    ASSERT_GT(marquee.TextWidth(), width + 10);
    QImage frame;
    // After 65 steps the front of the text is 5 columns past the far edge, and being more than 70
    // wide it still reaches beyond the near one, so it covers every column.
    for (int step = 0; step < width + 5; ++step)
        frame = Step();

    auto expected = [](int i) {
        // Doubling both parts and adding half the divisor rounds to nearest in whole numbers: i =
        // 7 gives 3584 / 28 = 128, from 127.5.
        const int level = (255 * i * 2 + 14) / 28; // 255 * i / 14, rounded
        return qRgb(level, level, 0);
    };
    for (int i = 0; i < 15; ++i) {
        for (const int x : {i, width - 1 - i}) {
            bool inked = false;
            for (int y = 0; y < frame.height(); ++y) {
                const QRgb pixel = frame.pixel(x, y);
                if (pixel == black)
                    continue;
                inked = true;
                ASSERT_TRUE(PixelIs(frame, x, y, QColor(expected(i)), "marquee-fade"));
            }
            // At i = 0 the level is 0, black on black, so the outermost column looks empty
            // although the text covers it.
            EXPECT_EQ(inked, i > 0) << "column " << x;
        }
    }
    // Columns 15 and 44 are the first beyond the fade, so the text has its full yellow there.
    EXPECT_TRUE(PixelIs(frame, 15, InkRows(frame)->second, QColor(255, 255, 0), "marquee-fade"));
    EXPECT_TRUE(PixelIs(frame, width - 16, InkRows(frame)->second, QColor(255, 255, 0), "marquee-fade"));
}

TEST(FadeEdges, OnlyTheLettersFadeAndOnlyAtTheChosenEdges)
{
    const QRgb background = qRgb(0, 0, 255);
    const QRgb letter = qRgb(255, 255, 0);
    struct Case {
        TEdgeStyle style;
        bool left, right;
    };
    for (const Case c : {Case{esNone, false, false}, Case{esLeft, true, false}, Case{esRight, false, true},
             Case{esBoth, true, true}}) {
        SCOPED_TRACE(c.style);
        QImage frame(40, 2, QImage::Format_RGB32);
        frame.fill(background);
        for (int x = 0; x < 40; ++x)
            frame.setPixel(x, 1, letter);
        // With a fade of 5 columns the letter's share rises in steps of a quarter: none in column
        // 0, a quarter in column 1. Row 0 holds no letter and has to stay as it was.
        FadeEdges(frame, RGBColor(0, 0, 255), 5, c.style);
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(frame.pixel(x, 0), background) << x;
        // A quarter of the way from blue to yellow, rounded: (64, 64, 191).
        EXPECT_EQ(frame.pixel(1, 1), c.left ? qRgb(64, 64, 191) : letter);
        EXPECT_EQ(frame.pixel(0, 1), c.left ? background : letter);
        EXPECT_EQ(frame.pixel(38, 1), c.right ? qRgb(64, 64, 191) : letter);
        EXPECT_EQ(frame.pixel(39, 1), c.right ? background : letter);
        EXPECT_EQ(frame.pixel(20, 1), letter);
    }
}

TEST_F(Marquee, TextIsCentredVertically)
{
    marquee.SetEdgeStyle(esNone);
    // Brings the text into view, since it starts outside and would leave no rows to measure.
    for (int step = 0; step < 30; ++step)
        FireTimer(marquee);
    const auto low = InkRows(Rendered(marquee));
    marquee.SetHeight(30);
    const auto high = InkRows(Rendered(marquee));
    ASSERT_TRUE(low && high);
    // The height grows by 12, from 18 to 30, and half of that goes above the text.
    EXPECT_EQ(high->first - low->first, 6);
    EXPECT_EQ(high->second - low->second, 6);
}

TEST_F(Marquee, EachStepRepaintsAtOnceAndTheNextWaitStartsAfterIt)
{
    marquee.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&marquee));
    QTimer* timer = marquee.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);

    // Watches the timer while the step paints: the wait must not be
    // running yet, so the period is the wait plus the step's own time.
    struct Watch : PaintCounter {
        Watch(QWidget& widget, QTimer& timer)
            : PaintCounter(&widget)
            , Timer(timer)
        {
        }
        bool eventFilter(QObject* object, QEvent* event) override
        {
            // An event filter runs before the widget handles the event, so the timer is read in
            // the middle of the step.
            if (event->type() == QEvent::Paint)
                TimerRanDuringPaint |= Timer.isActive();
            return PaintCounter::eventFilter(object, event);
        }
        QTimer& Timer;
        bool TimerRanDuringPaint = false;
    } watch(marquee, *timer);

    const int before = marquee.Position();
    FireTimer(marquee);
    EXPECT_EQ(marquee.Position(), before - 1);
    // No event loop runs between firing and counting, so the step itself has to paint.
    EXPECT_EQ(watch.Count, 1);
    EXPECT_FALSE(watch.TimerRanDuringPaint);
    EXPECT_TRUE(timer->isActive());
    // A single-shot timer has to be started again by each step, so a slow paint delays the next
    // step instead of letting timeouts follow on its heels.
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 25);

    marquee.SetInterval(40);
    FireTimer(marquee);
    EXPECT_EQ(timer->interval(), 40);
}

TEST_F(Marquee, ChangedSettingsRedrawTheTextWhereItStands)
{
    for (int step = 0; step < 20; ++step)
        FireTimer(marquee);
    const int position = marquee.Position();
    const int narrow = marquee.TextWidth();
    const QImage before = Rendered(marquee);

    // The font is changed in place through the reference, with no call on the marquee itself, so
    // the change has to reach it and redraw the text.
    marquee.Font().SetHeight(-16);
    EXPECT_EQ(marquee.Position(), position);
    EXPECT_GT(marquee.TextWidth(), narrow);
    EXPECT_NE(Rendered(marquee), before);
    marquee.SetCaption("Something else");
    EXPECT_EQ(marquee.Position(), position);
}

TEST_F(Marquee, StopsWhenInactiveAndWhenDestroyed)
{
    QPointer<QTimer> timer = marquee.findChild<QTimer*>();
    ASSERT_TRUE(timer && timer->isActive());
    marquee.SetActive(false);
    EXPECT_FALSE(timer->isActive());
    marquee.SetActive(true);
    EXPECT_TRUE(timer->isActive());

    auto running = std::make_unique<TUxScrollText>();
    running->SetBounds(0, 0, width, 18);
    running->SetCaption("Going");
    running->show();
    FireTimer(*running);
    QPointer<QTimer> runningTimer = running->findChild<QTimer*>();
    ASSERT_TRUE(runningTimer && runningTimer->isActive());
    running.reset();
    // The timer is a child of the marquee and has to be deleted along with it, even while it is
    // running.
    EXPECT_TRUE(runningTimer.isNull());
    // Lets anything still queued run now, so that a late use of the destroyed marquee would show
    // up within this test.
    QCoreApplication::processEvents();
}

} // namespace
