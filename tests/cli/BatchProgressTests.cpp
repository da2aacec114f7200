/*
 * Checks the exact bytes a batch progress report writes, as plain lines and as a terminal bar.
 * Each test passes calls on a three-item report to a helper, which runs them against a temporary
 * file and returns its contents. Expected strings therefore include control sequences, replaced
 * characters and the closing newline.
 */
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
        // The inner scope destroys the report before the file is read, so what its destructor
        // writes is captured too.
        TBatchProgress progress(3, out, terminal);
        report(progress);
    }
    std::string text;
    std::rewind(out);
    // An int keeps EOF distinct from every byte value, which matters for UTF-8 names.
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
    // The bar has 30 cells, so 1 of 3 fills 10. Carriage return and erase-to-end-of-line let a
    // shorter name replace a longer one without remnants.
    const std::string bar1 = "\r\033[K[##########....................] 1/3 Anna";
    const std::string failure = "\r\033[K2/3 B?]0;owned?: FAILED: Cannot create file keys/2-B.bmp\n";
    const std::string bar2 = "\r\033[K[####################..........] 2/3 B?]0;owned?";
    const std::string bar3 = "\r\033[K[##############################] 3/3 Cleo";
    EXPECT_EQ(Written(true, ThreeNamesOneFailing), bar1 + failure + bar2 + bar3 + "\n");
}

TEST(BatchProgress, LongNamesAreCutAndInvisibleCharactersShown)
{
    // 90 characters, the last ones beyond the basic plane: cut after 80, never inside a pair.
    const QString key = QString::fromUtf8("\xF0\x9F\x94\x91");
    QString longName = QString(78, u'a');
    for (int i = 0; i < 12; ++i)
        longName += key;
    // 78 letters plus two key characters make 80, though they take 82 UTF-16 units; the ellipsis
    // comes on top.
    const std::string cut = std::string(78, 'a') + "\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xE2\x80\xA6";
    const std::string lines = Written(false, [&](TBatchProgress& progress) {
        progress.Written(1, longName, QStringLiteral("keys/1.svg"));
        progress.Failed(2, longName, "Cannot create file keys/2.svg");
        progress.Written(3, QString::fromUtf8("Ev\xE2\x80\xAEgpj.exe\xE2\x81\xA6x\xE2\x80\x8By"), QStringLiteral("k/3.svg"));
    });
    EXPECT_EQ(lines,
        "1/3 " + cut + ": keys/1.svg\n"
        "2/3 " + cut + ": FAILED: Cannot create file keys/2.svg\n"
        "3/3 Ev?gpj.exe?x?y: k/3.svg\n");

    const std::string bar = Written(true, [&](TBatchProgress& progress) {
        progress.Written(1, longName, QStringLiteral("keys/1.svg"));
    });
    // On a terminal the name is cut after 24 characters. The newline appears even though only one
    // of three items was reported.
    EXPECT_EQ(bar, "\r\033[K[##########....................] 1/3 " + std::string(24, 'a') + "\xE2\x80\xA6\n");
}

} // namespace
