/*
 * Drives a TScrollBar by keys and by code, and records each position its OnChange handler reports.
 * The tests compare both the position and the list of reports, so a missing or needless
 * notification fails as well.
 */
#include "ScrollBar.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Slider : ::testing::Test {
    Slider()
    {
        // The arguments are position, minimum and maximum. They are set before the handler is
        // attached, so this step adds nothing to changes.
        bar.SetParams(624, 336, 960);
        bar.OnChange = [this](TScrollBar* sender) {
            EXPECT_EQ(sender, &bar);
            changes.push_back(sender->Position());
        };
    }
    TScrollBar bar;
    std::vector<int> changes;
};

TEST_F(Slider, KeysMoveAsOnAClassicScrollBar)
{
    struct Case {
        Qt::Key key;
        int expected;
    };
    // Each case starts where the previous one stopped, so their order matters. Page keys move by
    // one, like the arrows.
    for (const Case c : {Case{Qt::Key_Right, 625}, Case{Qt::Key_Down, 626}, Case{Qt::Key_Left, 625},
             Case{Qt::Key_Up, 624}, Case{Qt::Key_PageDown, 625}, Case{Qt::Key_PageUp, 624}, Case{Qt::Key_End, 960},
             Case{Qt::Key_Right, 960}, Case{Qt::Key_Home, 336}, Case{Qt::Key_Left, 336}}) {
        QTest::keyClick(&bar, c.key);
        EXPECT_EQ(bar.Position(), c.expected) << QTest::toString(c.key);
    }
    // At the ends a further key changes nothing and reports nothing.
    EXPECT_EQ(changes, (std::vector<int>{625, 626, 625, 624, 625, 624, 960, 336}));
}

TEST_F(Slider, SettingInCodeReportsOnlyRealChangesAndClamps)
{
    bar.SetPosition(624);
    EXPECT_TRUE(changes.empty());
    bar.SetPosition(5000);
    bar.SetPosition(-3);
    EXPECT_EQ(changes, (std::vector<int>{960, 336}));
}

TEST_F(Slider, TakesTheFocusAsATabStop)
{
    EXPECT_EQ(bar.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(bar.orientation(), Qt::Horizontal);
}

TEST(ScrollBarRange, MaxBelowMinIsRefused)
{
    TScrollBar bar;
    EXPECT_THROW(bar.SetParams(5, 10, 1), Exception);
}

} // namespace
