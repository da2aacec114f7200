#include "PatternPdf.h"
#include "PatternSheet.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <new>

namespace {

// A device that runs out of memory after a number of bytes, as a batch
// does when the system has none left.
class ExhaustedDevice : public QIODevice {
public:
    explicit ExhaustedDevice(qint64 room)
        : FRoom(room)
    {
        open(QIODevice::WriteOnly);
    }
    qint64 Written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override
    {
        if (Written + size > FRoom)
            throw std::bad_alloc();
        Written += size;
        return size;
    }

private:
    qint64 FRoom;
};

TEST(PatternPdf, PagesGoToTheDeviceAsTheyAreMade)
{
    TPatternSheet sheet;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TPatternPdf pdf(out, TPaperSize::A4, QStringLiteral("Keys"));
    pdf.AddPage(sheet);
    pdf.AddPage(sheet);
    const qint64 afterTwo = out.size();
    pdf.AddPage(sheet);
    EXPECT_GT(afterTwo, 1000) << "the first pages are written before the document ends";
    EXPECT_GT(out.size(), afterTwo);
    EXPECT_TRUE(pdf.Finish());
    EXPECT_TRUE(out.data().startsWith("%PDF-"));
}

TEST(PatternPdf, ADocumentAbandonedByAFailureEndsWithoutASecondOne)
{
    TPatternSheet sheet;
    // The failure comes while the pages are made; ending the document on the
    // way out fails again, and must not end the program.
    for (qint64 room : {qint64(0), qint64(600), qint64(20000)}) {
        ExhaustedDevice device(room);
        EXPECT_THROW(
            {
                TPatternPdf pdf(device, TPaperSize::Letter, QStringLiteral("Keys"));
                for (int page = 0; page < 50; ++page)
                    pdf.AddPage(sheet);
                pdf.Finish();
            },
            std::bad_alloc)
            << room;
    }
}

} // namespace
