/*
 * Tests the export of the pattern as two bitmaps, a front under the chosen name and a back whose
 * name is derived from it. The name rule is first checked alone from a table; the other tests go
 * through the real window. There the order matters: Open() makes the form, a SaveDialogAnswer is
 * put in place to supply the path, and ClickExport() runs the export, after which the files are
 * read back from a temporary folder. Failures during a click are found in Errors, not caught as
 * exceptions.
 */
#include "BackSideName.h"
#include "Bitmap.h"
#include "DialogAnswers.h"
#include "FormFixture.h"
#include "ImageAssertions.h"
#include "KcShapeControl.h"
#include "SaveDialog.h"
#include "ScrollBar.h"

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A chosen front path and the back path expected for it, both in UTF-8.
struct NameCase {
    const char* Front;
    const char* Back;
};

class BackSideName : public ::testing::TestWithParam<NameCase> {};

TEST_P(BackSideName, DropsTheLastFourCharactersOfTheFileNameWhateverTheyAre)
{
    EXPECT_EQ(BackSideFileName(QString::fromUtf8(GetParam().Front)).toStdString(), GetParam().Back);
}

// Four characters go from the end of the name, then "_back.bmp" is added: "plan.jpeg" loses "jpeg"
// and keeps its dot. A name of exactly four, such as "abc" with the escaped character, is used up
// and leaves "_back.bmp"; one of three, "a.b", is too short and stays whole.
INSTANTIATE_TEST_SUITE_P(Names, BackSideName,
    ::testing::Values(NameCase{"/keys/pattern.bmp", "/keys/pattern_back.bmp"},
        NameCase{"/keys/plan.dib", "/keys/plan_back.bmp"}, NameCase{"/keys/plan.jpeg", "/keys/plan._back.bmp"},
        NameCase{"/keys/Zoë.bmp", "/keys/Zoë_back.bmp"},
        // A character beyond the basic plane is one character, not two halves.
        NameCase{"/keys/x\xF0\x9F\x94\x91.bmp", "/keys/x\xF0\x9F\x94\x91_back.bmp"},
        NameCase{"/keys/abc\xF0\x9F\x94\x91", "/keys/_back.bmp"},
        // The folder never loses characters: a short name keeps all of its own.
        NameCase{"/keys/a.b", "/keys/a.b_back.bmp"}, NameCase{"abc", "abc_back.bmp"},
        NameCase{"/keys/x\xF0\x9F\x94\x91", "/keys/x\xF0\x9F\x94\x91_back.bmp"},
        NameCase{"/keys.d/", "/keys.d/_back.bmp"}));

// An absent or unreadable file gives an empty array, so it shows up as a failed size or signature
// check.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bitmap headers are little-endian on every platform. The offsets used, 18 and 22, are not
// multiples of four, which qFromLittleEndian allows when it reads from a pointer. The caller makes
// sure that four bytes are there.
std::int32_t Field32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

class Export : public FormFixture<> {
protected:
    QString In(const QString& name) const { return folder.filePath(name); }

    // A real mouse click, handled before this returns, so the files can be read on the next line.
    void ClickExport() { QTest::mouseClick(form->Button2, Qt::LeftButton); }

    QTemporaryDir folder;
};

TEST_F(Export, WritesFrontAndBackAtTheViewsSize)
{
    TForm1& f = Open();
    SaveDialogAnswer answer(In("pattern.bmp"));
    ClickExport();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_EQ(answer.DefaultExt.toStdString(), "bmp");
    EXPECT_EQ(answer.Filters, QStringList{QStringLiteral("Bitmaps (*.bmp)")});

    const QByteArray front = Contents(In("pattern.bmp"));
    const QByteArray back = Contents(In("pattern_back.bmp"));
    // 624 by 281 pixels at four bytes each is 701376, plus 54 bytes of headers.
    ASSERT_EQ(front.size(), 701430);
    ASSERT_EQ(back.size(), 701430);
    EXPECT_EQ(front.left(54), back.left(54)) << "the back has the front's size and layout";
    // Offset 18 holds the width and 22 the height. The height is positive, which in this format
    // means that the rows are stored from the bottom up.
    EXPECT_EQ(Field32(front, 18), 624);
    EXPECT_EQ(Field32(front, 22), 281);
    EXPECT_NE(front, back);
    EXPECT_EQ(f.shape2->Width(), 624);
    EXPECT_EQ(f.shape2->Height(), 281);

    TBitmap picture;
    picture.LoadFromFile(In("pattern.bmp"));
    const QImage& pixels = picture.Image();
    // The corners lie outside the oval, so they must be background.
    for (QPoint corner : {QPoint(0, 0), QPoint(623, 0), QPoint(0, 280), QPoint(623, 280)})
        EXPECT_TRUE(IsWhite(pixels.pixel(corner)));
    // The window's hole marker is not part of the file: its rim would be here.
    EXPECT_TRUE(IsWhite(pixels.pixel(53, 112)));
    // Row 140 is the middle of 281, where the oval's rim touches the left edge. This also rules
    // out a blank picture.
    EXPECT_TRUE(IsBlack(pixels.pixel(0, 140)));
}

TEST_F(Export, FollowsTheOvalLength)
{
    TForm1& f = Open();
    SaveDialogAnswer answer(In("long.bmp"));
    TypeOn(f.ScrollBar2, Qt::Key_End);
    ClickExport();
    // 960 by 281 pixels at four bytes, plus 54.
    EXPECT_EQ(Contents(In("long.bmp")).size(), 1079094);
    EXPECT_EQ(Contents(In("long_back.bmp")).size(), 1079094);
    TypeOn(f.ScrollBar2, Qt::Key_Home);
    ClickExport();
    // 336 by 281 pixels at four bytes, plus 54. The same names are written again, so the smaller
    // size also shows that nothing of the longer file is left at the end.
    EXPECT_EQ(Contents(In("long.bmp")).size(), 377718);
    EXPECT_EQ(Contents(In("long_back.bmp")).size(), 377718);
}

TEST_F(Export, OtherExtensionsKeepTheFrontNameAndDropFourCharactersForTheBack)
{
    Open();
    for (const auto& [chosen, back] : {std::pair{"plan.dib", "plan_back.bmp"}, std::pair{"plan.jpeg", "plan._back.bmp"}}) {
        SaveDialogAnswer answer(In(QString::fromLatin1(chosen)));
        ClickExport();
        // "BM" opens every bitmap file: the extension chosen does not change the format written.
        EXPECT_EQ(Contents(In(QString::fromLatin1(chosen))).left(2), "BM") << chosen;
        EXPECT_EQ(Contents(In(QString::fromLatin1(back))).left(2), "BM") << back;
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(Export, AShortNameKeepsItsBackInTheChosenFolder)
{
    Open();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("exp")));
    SaveDialogAnswer answer(In("exp/a.b"));
    ClickExport();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_EQ(Contents(In("exp/a.b")).size(), 701430);
    EXPECT_EQ(Contents(In("exp/a.b_back.bmp")).size(), 701430);
    // Taking four characters off the whole path "exp/a.b" would leave "exp" and put "exp_back.bmp"
    // out here. Folders are not listed, so "exp" itself does not count.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "nothing beside the folder";
}

// A desktop whose text is light on dark, as GNOME's dark theme has it.
class DarkDesktop {
public:
    // Sets the palette of the whole application, so it is created before Open() for the window to
    // be built under it. Starting from the saved palette keeps the roles not named here.
    DarkDesktop()
        : FSaved(QApplication::palette())
    {
        QPalette dark = FSaved;
        dark.setColor(QPalette::Window, QColor(36, 36, 36));
        dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
        dark.setColor(QPalette::Base, QColor(45, 45, 45));
        dark.setColor(QPalette::Text, QColor(240, 240, 240));
        dark.setColor(QPalette::Button, QColor(53, 53, 53));
        dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
        QApplication::setPalette(dark);
    }
    ~DarkDesktop() { QApplication::setPalette(FSaved); }
    // A copy would put the palette back a second time, at the wrong moment.
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

private:
    QPalette FSaved;
};

// Pixels that are neither pure black nor pure white, inside the ellipse
// inscribed in Area (the window around an oval follows the theme).
int GreysInsideOval(const QImage& image, QRect area)
{
    int greys = 0;
    const QPointF centre = QRectF(area).center();
    // The half-axes are drawn in by three pixels to keep the oval's outer edge out of the count:
    // 624 by 281 gives 309 and 137.5. An area of six pixels or less either way would leave no
    // ellipse.
    const double a = area.width() / 2.0 - 3, b = area.height() / 2.0 - 3;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Half a pixel is added to measure from the middle of each pixel, not from its corner.
            const double dx = (x + 0.5 - centre.x()) / a, dy = (y + 0.5 - centre.y()) / b;
            const QRgb pixel = image.pixel(x, y);
            if (dx * dx + dy * dy < 1 && !IsBlack(pixel) && !IsWhite(pixel))
                ++greys;
        }
    return greys;
}

TEST_F(Export, ADarkDesktopStillGetsBlackLettersOnWhite)
{
    DarkDesktop dark;
    TForm1& f = Open();
    // The red marks of cutting problems are the window's own, not the theme's.
    f.SetShowProblems(false);
    // Lets pending repaints happen before the picture is taken.
    QApplication::processEvents();
    const QImage view = Screenshot();
    const QRect oval = f.shape1->geometry();
    // The streamed part runs only when the check fails, so the picture is kept only then.
    EXPECT_EQ(GreysInsideOval(view, oval), 0) << SaveForInspection(view, "dark-desktop-view").toStdString();
    EXPECT_TRUE(IsBlack(view.pixel(oval.left() + 1, oval.center().y()))) << "the rim";

    SaveDialogAnswer answer(In("dark.bmp"));
    ClickExport();
    ASSERT_TRUE(Errors.empty()) << Errors.front();
    for (const char* name : {"dark.bmp", "dark_back.bmp"}) {
        TBitmap picture;
        picture.LoadFromFile(In(QString::fromLatin1(name)));
        EXPECT_TRUE(OnlyBlackAndWhite(picture.Image(), QString::fromLatin1(name)));
        // An all-white picture would pass the check above; this demands that something was drawn.
        EXPECT_GT(InkPixels(picture.Image()), 2000) << name << ": the rim and the letters";
    }
}

TEST_F(Export, CancellingWritesNothing)
{
    Open();
    SaveDialogAnswer answer(std::nullopt);
    ClickExport();
    EXPECT_EQ(answer.Offered.size(), 1u);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(Export, OffersTheLastNameAndReplacesWithoutAsking)
{
    TForm1& f = Open();
    // One answer serves both exports, so Offered records what the dialog started with each time.
    SaveDialogAnswer answer(In("again.bmp"));
    ClickExport();
    const QByteArray first = Contents(In("again.bmp"));
    const QByteArray firstBack = Contents(In("again_back.bmp"));
    TypeOn(f.Edit1, Qt::Key_Z);
    ClickExport();
    ASSERT_EQ(answer.Offered.size(), 2u);
    EXPECT_TRUE(answer.Offered[0].isEmpty());
    EXPECT_EQ(answer.Offered[1], In("again.bmp"));
    EXPECT_NE(Contents(In("again.bmp")), first) << "the front shows the new name";
    // Typing into Edit1 changes the front alone.
    EXPECT_EQ(Contents(In("again_back.bmp")), firstBack);
    EXPECT_EQ(f.SaveDialog1.FileName(), In("again.bmp"));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(Export, AFailedBackKeepsTheFront)
{
    Open();
    // A folder that already has the back's name keeps a file of that name from being created,
    // while the front's name stays free.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("kept_back.bmp")));
    SaveDialogAnswer answer(In("kept.bmp"));
    ClickExport();
    // Comparing the whole list also proves that there was one error and no more.
    EXPECT_EQ(Errors, std::vector<std::string>{"Cannot create file " + In("kept_back.bmp").toStdString() + "."});
    EXPECT_EQ(Contents(In("kept.bmp")).size(), 701430);
}

TEST_F(Export, AFailedFrontWritesNoBack)
{
    TForm1& f = Open();
    SaveDialogAnswer answer(In("missing/front.bmp"));
    ClickExport();
    EXPECT_EQ(Errors, std::vector<std::string>{"Cannot create file " + In("missing/front.bmp").toStdString() + "."});
    // Neither file was written, and the absent folder was not created to make room for them.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    // The window goes on.
    TypeOn(f.Edit1, Qt::Key_A);
    EXPECT_EQ(f.shape1->Caption().Caption(), "a");
}

} // namespace
