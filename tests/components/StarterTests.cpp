/*
 * Checks how a starter opens its command, at once through Start or at a set time through its
 * timer. The fixture records the addresses it asks to open, replaces its clock with a field and
 * collects the codes it reports through its error event. Scheduled starts are tried by setting
 * that field and firing the timer by hand, so no test waits for a real second to pass.
 */
#include "KcStarter.h"

#include "ComponentTestSupport.h"
#include "ShellCapture.h"

namespace {

struct Starter : ::testing::Test {
    Starter()
    {
        starter.SetCommand("https://www.example.com/page");
        // The lambda reads the field at each call, so assigning to now is enough to move the
        // starter's time.
        starter.SetClock([this] { return now; });
        starter.OnError = [this](TKcStarter* sender) {
            EXPECT_EQ(sender, &starter);
            errors.push_back(sender->ErrorCode());
        };
    }

    // Declared before the starter, so the capture is in place before the starter exists and
    // outlasts it.
    ShellCapture shell;
    TKcStarter starter;
    QDateTime now{QDate(2024, 3, 5), QTime(14, 30, 15)};
    std::vector<int> errors;
};

TEST_F(Starter, OpensItsCommandOnEveryStart)
{
    starter.Start();
    starter.Start();
    const QUrl page(QStringLiteral("https://www.example.com/page"));
    EXPECT_EQ(shell.Opened, (std::vector<QUrl>{page, page}));
    EXPECT_EQ(starter.ErrorCode(), seOk);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Starter, AFailedStartRecordsItsCodeAndRaisesTheErrorEvent)
{
    struct Case {
        const char* command;
        bool desktopAnswer;
        int code;
        size_t opened;
    };
    // In the first row the desktop is asked and refuses, so one address is recorded. In the others
    // the command is turned down beforehand: nothing is opened, although the desktop would have
    // agreed. The last one fails because a host name cannot contain a space.
    const Case cases[] = {
        {"https://www.example.com/page", false, seNoAssociation, 1},
        {"", true, seFileNotFound, 0},
        // A bare name would be a file in whatever folder the program runs in.
        {"mytemp.bmp", true, seFileNotFound, 0},
        {"https://www.exa mple.com/", true, seFileNotFound, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        shell.Opened.clear();
        errors.clear();
        shell.Answer = c.desktopAnswer;
        starter.SetCommand(c.command);
        starter.Start();
        EXPECT_EQ(starter.ErrorCode(), c.code);
        EXPECT_EQ(errors, std::vector<int>{c.code});
        EXPECT_EQ(shell.Opened.size(), c.opened);
    }

    // The next good start clears the record and raises nothing.
    errors.clear();
    shell.Answer = true;
    starter.SetCommand("https://www.example.com/page");
    starter.Start();
    EXPECT_EQ(starter.ErrorCode(), seOk);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Starter, ScheduledStartFiresOnlyInItsOwnSecond)
{
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 30, 15));
    starter.SetStartTime(at);
    starter.SetAutoStart(true);
    // The fixture's clock already shows the start time, so an opening made by the switch itself
    // would be caught here.
    EXPECT_TRUE(shell.Opened.empty()) << "switching on opens nothing by itself";

    struct Case {
        const char* name;
        QDateTime time;
        bool opens;
    };
    // The late rows each move one unit of the date or time, so a check that left out the day or
    // the year, say, would open wrongly. The match covers a whole second: 999 ms on is still
    // 14:30:15, 1000 ms on is 14:30:16.
    const Case cases[] = {
        {"a second early", at.addSecs(-1), false},
        {"a second late", at.addSecs(1), false},
        {"a minute off", at.addSecs(60), false},
        {"an hour off", at.addSecs(3600), false},
        {"a day off", at.addDays(1), false},
        {"a month off", at.addMonths(1), false},
        {"a year off", at.addYears(1), false},
        {"the second itself", at, true},
        {"its last millisecond", at.addMSecs(999), true},
        {"the millisecond after it", at.addMSecs(1000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.Opened.clear();
        now = c.time;
        FireTimer(starter);
        // Both rows within the second open the page, so an earlier firing does not block a later
        // one.
        EXPECT_EQ(shell.Opened.size(), c.opens ? 1u : 0u);
    }
}

TEST_F(Starter, TheClockIsCheckedOnlyWhileAutoStartIsOn)
{
    QTimer* timer = starter.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(starter.AutoStart());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(starter.StartTime(), QDateTime(QDate(1990, 1, 1), QTime(0, 0, 0)));

    starter.SetAutoStart(true);
    EXPECT_TRUE(timer->isActive());
    // The start time matches for one second, so a longer wait between checks could step right over
    // it.
    EXPECT_EQ(timer->interval(), 1000);
    starter.SetAutoStart(false);
    EXPECT_FALSE(timer->isActive());
}

} // namespace
