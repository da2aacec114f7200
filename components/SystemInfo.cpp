/*
 * Reads memory and processor facts from the system and words them for display. The two text
 * functions only format what they are given, so the caller joins them with the functions that
 * query the machine.
 */
#include "SystemInfo.h"

#include <QSysInfo>
#include <QThread>
#include <unistd.h>

namespace SystemInfo {

std::int64_t TotalPhysicalMemoryKB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it cannot tell; 0 then stands for unknown.
    if (pages <= 0 || pageSize <= 0)
        return 0;
    // Widened before multiplying, so a 32-bit long cannot overflow: 2097152 pages of 4096 bytes
    // give 8388608 KB.
    return std::int64_t(pages) * pageSize / 1024;
}

int ProcessorCount() { return std::max(QThread::idealThreadCount(), 1); }

int ProcessorType()
{
    const QString architecture = QSysInfo::currentCpuArchitecture();
    if (architecture == QLatin1String("x86_64") || architecture == QLatin1String("i386"))
        return 586;
    return 0;
}

QString ProcessorName(int type)
{
    switch (type) {
    case 386:
        return QStringLiteral("Intel 386");
    case 486:
        return QStringLiteral("Intel 486");
    case 586:
        return QStringLiteral("Intel Pentium");
    case 2000:
    case 3000:
    case 4000:
        return QStringLiteral("Mips R%1").arg(type);
    case 21064:
        return QStringLiteral("Alpha 21064");
    default:
        return QString::number(type);
    }
}

QString ProcessorDescription()
{
    const int type = ProcessorType();
    return type != 0 ? ProcessorName(type) : QSysInfo::currentCpuArchitecture();
}

QString MemoryText(std::int64_t kilobytes) { return QStringLiteral("%1 KB").arg(qint64(kilobytes)); }

QString PlatformText(int processors, const QString& processorName)
{
    // For 4 and "Intel Pentium" this gives "4x Intel Pentium or compatible".
    return QStringLiteral("%1x %2 or compatible").arg(QString::number(processors), processorName);
}

} // namespace SystemInfo
