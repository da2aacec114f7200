/*
 * Checks the wording of the processor and memory texts with fixed inputs, and the reported facts
 * against the machine the tests run on.
 */
#include "SystemInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(SystemInfo, ProcessorNamesFollowTheProcessorType)
{
    struct Case {
        int type;
        const char* name;
    };
    // Types without a name of their own, here 8664 and 0, come back as their bare number.
    for (const Case c : {Case{386, "Intel 386"}, Case{486, "Intel 486"}, Case{586, "Intel Pentium"},
             Case{2000, "Mips R2000"}, Case{3000, "Mips R3000"}, Case{4000, "Mips R4000"},
             Case{21064, "Alpha 21064"}, Case{8664, "8664"}, Case{0, "0"}})
        EXPECT_EQ(SystemInfo::ProcessorName(c.type), QString::fromLatin1(c.name)) << c.type;
}

TEST(SystemInfo, TextsOfTheTwoInformationLines)
{
    EXPECT_EQ(SystemInfo::PlatformText(4, QStringLiteral("Intel Pentium")),
        QStringLiteral("4x Intel Pentium or compatible"));
    // A marker inside the processor name has to survive. If the text were filled in by one
    // QString::arg call after another, a later argument could replace it.
    EXPECT_EQ(SystemInfo::PlatformText(1, QStringLiteral("%1 odd")), QStringLiteral("1x %1 odd or compatible"));
    EXPECT_EQ(SystemInfo::MemoryText(16309412), QStringLiteral("16309412 KB"));
    // Past what 32 bits hold (more than 2 TB): no wrap into negatives.
    EXPECT_EQ(SystemInfo::MemoryText(4398046511104LL), QStringLiteral("4398046511104 KB"));
}

TEST(SystemInfo, MemoryIsTheKernelsTotal)
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "no /proc/meminfo";
    // The multiline option lets the caret match at the start of each line, so the entry is found
    // wherever it stands in the file.
    const QRegularExpression total(QStringLiteral("^MemTotal:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const auto match = total.match(QString::fromLatin1(meminfo.readAll()));
    ASSERT_TRUE(match.hasMatch());
    // The kernel's figure is already in kB, so both sides compare without conversion.
    EXPECT_EQ(SystemInfo::TotalPhysicalMemoryKB(), match.captured(1).toLongLong());
}

TEST(SystemInfo, X86MachinesAreReportedAsPentiums)
{
#if defined(__x86_64__) || defined(__i386__)
    // The choice is made when compiling, and 64-bit x86 builds expect the same name as 32-bit
    // ones.
    EXPECT_EQ(SystemInfo::ProcessorDescription(), QStringLiteral("Intel Pentium"));
#else
    EXPECT_FALSE(SystemInfo::ProcessorDescription().isEmpty());
#endif
}

} // namespace
