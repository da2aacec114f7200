#include "KcStarter.h"

#include "Shell.h"

#include <QUrl>

TKcStarter::TKcStarter(QObject* owner)
    : QObject(owner)
    , FStartTime(QDate(1990, 1, 1), QTime(0, 0, 0))
    , FClock([] { return QDateTime::currentDateTime(); })
    , FScheduleTimer(this)
{
    FScheduleTimer.setInterval(1000);
    connect(&FScheduleTimer, &QTimer::timeout, this, &TKcStarter::CheckSchedule);
}

void TKcStarter::SetAutoStart(bool value)
{
    if (FAutoStart == value)
        return;
    FAutoStart = value;
    if (value)
        FScheduleTimer.start();
    else
        FScheduleTimer.stop();
}

void TKcStarter::SetClock(TClock clock)
{
    FClock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}

void TKcStarter::Start()
{
    // A relative address would be read as a file in the working folder;
    // only a complete URL goes to the desktop.
    const QUrl url(QString::fromStdString(FCommand), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        FErrorCode = seFileNotFound;
    else
        FErrorCode = Shell::Open(url) ? seOk : seNoAssociation;
    if (FErrorCode != seOk && OnError)
        OnError(this);
}

void TKcStarter::CheckSchedule()
{
    // Field by field to the second: the milliseconds of the tick do not
    // matter, and a clock change to the right second still counts.
    const QDateTime now = FClock();
    const QDate day = now.date();
    const QTime time = now.time();
    const QDate startDay = FStartTime.date();
    const QTime startTime = FStartTime.time();
    if (day.year() == startDay.year() && day.month() == startDay.month() && day.day() == startDay.day()
        && time.hour() == startTime.hour() && time.minute() == startTime.minute()
        && time.second() == startTime.second())
        Start();
}
