#include "BatchProgress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// What a progress report wrote, from its start to its end.
template <class Report>
std::string Written(bool terminal, Report report)
{
    std::FILE* out = std::tmpfile();
    {
        TBatchProgress progress(3, out, terminal);
        report(progress);
    }
    std::string text;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;)
        text += char(c);
    std::fclose(out);
    return text;
}

void ThreeNamesOneFailing(TBatchProgress& progress)
{
    progress.Written(1, QStringLiteral("Anna"), QStringLiteral("keys/1-Anna.bmp"));
    progress.Failed(2, QStringLiteral("B\x1b]0;owned\x07"), "Cannot create file keys/2-B.bmp");
    progress.Written(3, QStringLiteral("Cleo"), QStringLiteral("keys/3-Cleo.bmp"));
}

TEST(BatchProgress, ALineANameWhenNotATerminal)
{
    EXPECT_EQ(Written(false, ThreeNamesOneFailing),
        "1/3 Anna: keys/1-Anna.bmp\n"
        "2/3 B?]0;owned?: FAILED: Cannot create file keys/2-B.bmp\n"
        "3/3 Cleo: keys/3-Cleo.bmp\n");
}

TEST(BatchProgress, OneBarRedrawnOnATerminalWithFailuresOnLinesOfTheirOwn)
{
    const std::string bar1 = "\r\033[K[##########....................] 1/3 Anna";
    const std::string failure = "\r\033[K2/3 B?]0;owned?: FAILED: Cannot create file keys/2-B.bmp\n";
    const std::string bar2 = "\r\033[K[####################..........] 2/3 B?]0;owned?";
    const std::string bar3 = "\r\033[K[##############################] 3/3 Cleo";
    EXPECT_EQ(Written(true, ThreeNamesOneFailing), bar1 + failure + bar2 + bar3 + "\n");
}

} // namespace
