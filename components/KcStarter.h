#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

enum TStartOperation { smOpen };

// Error codes a start records, in the desktop shell's numbering.
inline constexpr int seOk = 0;
inline constexpr int seFileNotFound = 2;
inline constexpr int seNoAssociation = 31;

// Launches its Command (a web address or other URL) with the desktop's
// "open", on request or once a second's check finds the clock at StartTime.
// Command is a fixed setting handed to the desktop as a URL, never to a
// shell, so no text from outside can change what it runs.
class TKcStarter : public QObject {
    Q_OBJECT

public:
    using TClock = std::function<QDateTime()>;

    explicit TKcStarter(QObject* owner = nullptr);

    const std::string& Command() const { return FCommand; }
    void SetCommand(const std::string& value) { FCommand = value; }
    TStartOperation StartOperation() const { return FStartOperation; }
    void SetStartOperation(TStartOperation value) { FStartOperation = value; }

    // Local date and time, to the second, at which AutoStart starts.
    const QDateTime& StartTime() const { return FStartTime; }
    void SetStartTime(const QDateTime& value) { FStartTime = value; }
    // The once-a-second check runs only while this is on.
    bool AutoStart() const { return FAutoStart; }
    void SetAutoStart(bool value);

    // The outcome of the last start: seOk, or the code it failed with.
    int ErrorCode() const { return FErrorCode; }
    std::function<void(TKcStarter* sender)> OnError;

    // Opens Command now; on failure records ErrorCode and raises OnError.
    void Start();

    // Where the scheduled check reads the time; the system's local clock
    // unless replaced.
    void SetClock(TClock clock);

private:
    void CheckSchedule();

    std::string FCommand;
    TStartOperation FStartOperation = smOpen;
    QDateTime FStartTime;
    bool FAutoStart = false;
    int FErrorCode = seOk;
    TClock FClock;
    QTimer FScheduleTimer;
};
