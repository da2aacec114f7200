// Choosing the pattern's face by eye: the chooser's rows, its search, the
// letters a face lacks, and the face the window draws after it.
#include "FormFixture.h"

#include "Bitmap.h"
#include "ChooseByEye.h"
#include "DialogAnswers.h"
#include "FaceChooser.h"
#include "FaceList.h"
#include "KcShapeControl.h"
#include "LetterArea.h"
#include "ScrollBar.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <algorithm>

namespace {

// The faces the chooser shows, top to bottom, read as a person reads them:
// one row after another.
std::vector<TFaceChoice> ShownFaces(TFaceChooser& chooser)
{
    // Reads the rows by making each one current in turn and asking the chooser what is chosen.
    // This moves the selection and leaves it on the last row. With no rows the result is empty; a
    // row that gave no choice would throw from value().
    std::vector<TFaceChoice> faces;
    QAbstractItemModel* rows = chooser.List()->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        chooser.List()->setCurrentIndex(rows->index(row, 0));
        faces.push_back(chooser.Chosen().value());
    }
    return faces;
}

bool Shows(const std::vector<TFaceChoice>& faces, const TFaceChoice& face)
{
    return std::find(faces.begin(), faces.end(), face) != faces.end();
}

// A choice with neither family nor style is the stencil. An empty style with a family means that
// family's regular face.
const TFaceChoice stencil{};
const TFaceChoice dejaVuSans{QStringLiteral("DejaVu Sans"), {}};
const TFaceChoice dejaVuSansBold{QStringLiteral("DejaVu Sans"), QStringLiteral("Bold")};
const TFaceChoice chineseFace{QStringLiteral("WenQuanYi Micro Hei"), {}};

TEST(FaceChooser, OffersTheStencilFirstThenEveryStyleOfEveryFamily)
{
    TFaceChooser chooser(InstalledFaces(), QStringLiteral("Anna"), stencil);
    const std::vector<TFaceChoice> faces = ShownFaces(chooser);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.front(), stencil);
    EXPECT_EQ(std::count(faces.begin(), faces.end(), stencil), 1);
    // The regular face under no style, then the others, each once.
    const auto serif = std::find(faces.begin(), faces.end(), TFaceChoice{QStringLiteral("Liberation Serif"), {}});
    // Makes sure that four entries are there before they are copied and compared.
    ASSERT_LE(serif + 4, faces.end());
    // The order is part of the check: regular, Bold, Italic, Bold Italic, with nothing in between.
    EXPECT_EQ(std::vector(serif, serif + 4), (std::vector<TFaceChoice>{{QStringLiteral("Liberation Serif"), {}},
                                                 {QStringLiteral("Liberation Serif"), QStringLiteral("Bold")},
                                                 {QStringLiteral("Liberation Serif"), QStringLiteral("Italic")},
                                                 {QStringLiteral("Liberation Serif"), QStringLiteral("Bold Italic")}}));
    EXPECT_TRUE(Shows(faces, dejaVuSansBold));
    EXPECT_EQ(std::count(faces.begin(), faces.end(), dejaVuSans), 1) << "the regular face once";
    EXPECT_FALSE(Shows(faces, TFaceChoice{QStringLiteral("DejaVu Sans"), QStringLiteral("Book")}))
        << "the regular face is taken under no style, as the pattern stores it";
}

TEST(FaceChooser, OpensOnTheCurrentFace)
{
    TFaceChooser chooser(InstalledFaces(), QStringLiteral("Anna"), dejaVuSansBold);
    EXPECT_EQ(chooser.Chosen(), dejaVuSansBold);
    TFaceChooser fresh(InstalledFaces(), QStringLiteral("Anna"), stencil);
    EXPECT_EQ(fresh.Chosen(), stencil);
}

TEST(FaceChooser, SearchShowsOnlyFamiliesWhoseNamesHoldTheWords)
{
    TFaceChooser chooser(InstalledFaces(), QStringLiteral("Anna"), stencil);
    // Counted before any search, to show later that clearing the box brings every row back.
    const std::size_t all = ShownFaces(chooser).size();
    // Typed in lower case and matched against "Liberation S", so the search ignores case.
    QTest::keyClicks(chooser.SearchBox(), QStringLiteral("liberation s"));
    const std::vector<TFaceChoice> found = ShownFaces(chooser);
    // Sans, Sans Narrow and Serif, four styles each.
    EXPECT_EQ(found.size(), 12u);
    for (const TFaceChoice& face : found)
        EXPECT_TRUE(face.Family.startsWith(QStringLiteral("Liberation S"))) << face.Family.toStdString();
    // The stencil's row is searched like the others: absent here, and the only one left when
    // "stencil" is typed below.
    EXPECT_FALSE(Shows(found, stencil));

    chooser.SearchBox()->clear();
    EXPECT_EQ(ShownFaces(chooser).size(), all);
    QTest::keyClicks(chooser.SearchBox(), QStringLiteral("stencil"));
    EXPECT_EQ(ShownFaces(chooser), std::vector<TFaceChoice>{stencil});

    chooser.SearchBox()->clear();
    QTest::keyClicks(chooser.SearchBox(), QStringLiteral("no such family"));
    // With no rows there is nothing to choose, so Chosen() is empty and OK has to be disabled.
    EXPECT_EQ(chooser.List()->model()->rowCount(), 0);
    EXPECT_FALSE(chooser.Chosen());
    EXPECT_FALSE(chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST(FaceChooser, DownFromTheSearchMovesToTheNextFace)
{
    TFaceChooser chooser(InstalledFaces(), QStringLiteral("Anna"), stencil);
    QTest::keyClicks(chooser.SearchBox(), QStringLiteral("dejavu sans"));
    // The chooser opened on the stencil, which the search has hidden. The choice moves to the
    // first row left without a click.
    EXPECT_EQ(chooser.Chosen(), dejaVuSans) << "the first face found";
    // The key goes to the search box, not to the list, so the box has to hand it on while it keeps
    // the focus and its text.
    QTest::keyClick(chooser.SearchBox(), Qt::Key_Down);
    EXPECT_EQ(chooser.Chosen(), dejaVuSansBold);
    EXPECT_EQ(chooser.SearchBox()->text(), QStringLiteral("dejavu sans")) << "the search keeps what was typed";
}

// Resolving a face loads its file: a long list must open at the cost of
// the rows on the screen, not of every face installed.
TEST(FaceChooser, ResolvesOnlyTheFacesOfTheRowsShown)
{
    std::vector<TFaceChoice> faces = InstalledFaces();
    const std::size_t installed = faces.size();
    for (int again = 0; again < 20; ++again)
        faces.insert(faces.end(), faces.begin() + 1, faces.begin() + std::ptrdiff_t(installed));
    TFaceChooser chooser(faces, QStringLiteral("Anna"), dejaVuSansBold);
    chooser.show();
    // Rows are resolved as they are drawn, so the count means something only once the window is on
    // the screen and its paint events have run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    QApplication::processEvents();
    const auto* rows = chooser.findChild<TFaceListModel*>();
    ASSERT_NE(rows, nullptr);
    // Whole rows that fit, plus two for rows cut off at the top and bottom: a viewport 300 high
    // with rows of 40 gives 7 + 2 = 9. The current row's height is taken for all.
    const int shown = chooser.List()->viewport()->height() / chooser.List()->visualRect(chooser.List()->currentIndex()).height() + 2;
    // Without this lower bound the limit below would also hold if nothing had been drawn.
    EXPECT_GT(rows->ResolvedRows(), 0) << "the rows on the screen are drawn";
    EXPECT_LE(rows->ResolvedRows(), shown) << "of " << faces.size() << " rows";
}

// A name, the face to write it in, and the exact words expected on that face's row; empty when the
// face has every letter.
struct LackCase {
    const char* Name;
    TFaceChoice Face;
    const char* Lacks;
};

// GoogleTest finds this by its name and parameter type and uses it to describe a failing case,
// where it would otherwise print raw bytes.
void PrintTo(const LackCase& c, std::ostream* out)
{
    *out << c.Name << " in ";
    PrintTo(c.Face, out);
}

class FaceRowLacks : public ::testing::TestWithParam<LackCase> {};

// A face that would leave letters to another is named with those letters.
TEST_P(FaceRowLacks, NamesTheLettersTheFaceHasNot)
{
    const LackCase& c = GetParam();
    // The model is asked directly, with no chooser or view around it.
    TFaceListModel model(InstalledFaces(), QString::fromUtf8(c.Name));
    const std::optional<int> row = model.Row(c.Face);
    // Row() gives nothing for a face that is not in the list; the test stops here before it is
    // dereferenced.
    ASSERT_TRUE(row);
    EXPECT_EQ(LacksText(model.index(*row).data(TFaceListModel::MissingRole).toString()).toStdString(), c.Lacks);
}

// Letters are named once each, in the order they first appear: "Наташа" has а three times and
// gives "Н, а, т, ш". Spaces are not named. The cases are labelled by index because test names may
// not hold such characters.
INSTANTIATE_TEST_SUITE_P(Names, FaceRowLacks,
    ::testing::Values(LackCase{"Ann 山田", dejaVuSans, "lacks 山, 田"},
        LackCase{"Ann 山田", chineseFace, ""},
        LackCase{"Søren Weiß", dejaVuSansBold, ""},
        LackCase{"Søren Weiß", stencil, "lacks ø"},
        LackCase{"Zoë 山", stencil, "lacks 山"},
        LackCase{"Наташа", TFaceChoice{QStringLiteral("Lobster Two"), QStringLiteral("Bold")}, "lacks Н, а, т, ш"}),
    [](const auto& info) { return std::to_string(info.index); });

// Where the face's name is read, its lack is seen: marked in red on its
// row, and on no row of a face that has every letter.
TEST(FaceChooser, MarksTheRowsOfFacesThatLackLetters)
{
    TFaceChooser chooser(InstalledFaces(), QStringLiteral("Ann 山田"), stencil);
    chooser.show();
    // Finds the row of the face, has it drawn, and counts its clearly red pixels.
    const auto redIn = [&](const TFaceChoice& face) {
        QAbstractItemModel* rows = chooser.List()->model();
        for (int row = 0; row < rows->rowCount(); ++row) {
            chooser.List()->setCurrentIndex(rows->index(row, 0));
            if (chooser.Chosen() == face)
                break;
        }
        // Away from the row, so that it is drawn unselected.
        const QModelIndex index = chooser.List()->currentIndex();
        // Any other row will do: row 1 when the face is on row 0, otherwise row 0.
        chooser.List()->setCurrentIndex(rows->index(index.row() == 0 ? 1 : 0, 0));
        // Making another row current may have scrolled this one out of view, and only what is in
        // view gets grabbed.
        chooser.List()->scrollTo(index);
        QApplication::processEvents();
        // The viewport is grabbed, not the whole list, because visualRect() gives viewport
        // coordinates.
        const QImage shown = chooser.List()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Clipped to the picture, so a row partly out of view is not read beyond the edge.
        const QRect rowArea = chooser.List()->visualRect(index) & shown.rect();
        int red = 0;
        for (int y = rowArea.top(); y <= rowArea.bottom(); ++y)
            for (int x = rowArea.left(); x <= rowArea.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // The comparison adds 1 or 0. Its limits are wide enough to count the softened
                // edges of red letters as well.
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    // This face lacks both Chinese characters. More than 20 pixels are asked for, so a stray one
    // is not taken for a mark.
    EXPECT_GT(redIn(TFaceChoice{QStringLiteral("Liberation Sans"), {}}), 20);
    EXPECT_EQ(redIn(chineseFace), 0);
}

class ChosenFace : public FormFixture<> {
protected:
    // Painted apart from the screen and copied, so that each picture stays as it was when the face
    // changes later.
    QImage Pattern()
    {
        TBitmap bitmap;
        form->shape1->PaintToBitmap(bitmap);
        return bitmap.Image().copy();
    }
};

TEST_F(ChosenFace, BoldChosenByEyeIsBoldInThePattern)
{
    TForm1& f = Open();
    f.Edit1->setText(QStringLiteral("Bob"));
    ChooseByEye(f, QStringLiteral("dejavu sans"), dejaVuSans);
    EXPECT_EQ(f.CurrentPatternSettings().FontFamily, "DejaVu Sans");
    EXPECT_EQ(f.CurrentPatternSettings().FontStyle, "");
    // Measured now, because the next choice redraws the pattern in bold.
    const int regular = LetterArea(Pattern());

    ChooseByEye(f, QStringLiteral("dejavu sans"), dejaVuSansBold);
    EXPECT_EQ(f.CurrentPatternSettings().FontFamily, "DejaVu Sans");
    EXPECT_EQ(f.CurrentPatternSettings().FontStyle, "Bold");
    EXPECT_EQ(f.shape1->Caption().Font().Size(), f.ScrollBar1->Position()) << "the slider's size";
    const int bold = LetterArea(Pattern());
    // At least a quarter more ink is wanted: 1000 pixels in regular ask for more than 1250 in
    // bold. Multiplying first matters, as 5 / 4 alone is 1 in whole numbers.
    EXPECT_GT(bold, regular * 5 / 4) << "regular " << regular << ", bold " << bold;
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ChosenFace, TheStencilRowBringsTheStencilBackPixelForPixel)
{
    TForm1& f = Open();
    const QImage start = Pattern();
    ChooseByEye(f, QStringLiteral("dejavu sans"), dejaVuSansBold);
    // If the first choice had changed nothing, the comparison after the second would prove
    // nothing.
    ASSERT_NE(Pattern(), start);
    ChooseByEye(f, QStringLiteral("stencil"), stencil);
    EXPECT_EQ(Pattern(), start);
    // The stencil is stored as two empty strings, not under a name.
    EXPECT_EQ(f.CurrentPatternSettings().FontFamily, "");
    EXPECT_EQ(f.CurrentPatternSettings().FontStyle, "");
}

TEST_F(ChosenFace, TheChooserIsAskedWithThePatternsNameAndFace)
{
    TForm1& f = Open();
    f.Edit1->setText(QString::fromUtf8("Zoë"));
    {
        // Supplies the face to choose and records what the dialog was asked with. Its block ends
        // before the second answer is made, so the two never overlap.
        FontDialogAnswer answer(QStringLiteral("Liberation Serif"), QStringLiteral("Bold Italic"));
        f.PatternMenu()->FontAction->trigger();
        EXPECT_EQ(answer.Current, stencil);
        EXPECT_EQ(answer.Name, QString::fromUtf8("Zoë"));
    }
    FontDialogAnswer again(std::nullopt);
    f.PatternMenu()->FontAction->trigger();
    // The second request starts from the face chosen in the first.
    EXPECT_EQ(again.Current, (TFaceChoice{QStringLiteral("Liberation Serif"), QStringLiteral("Bold Italic")}));
    EXPECT_EQ(f.CurrentPatternSettings().FontStyle, "Bold Italic") << "cancelled: the face stays";
}

// Letters the face lacks are cut in another face: the window says which.
TEST_F(ChosenFace, LettersTheChosenFaceLacksAreNamedInTheWindow)
{
    TForm1& f = Open();
    f.Edit1->setText(QString::fromUtf8("Ann 山田"));
    // In place before either choice is made, so it collects the messages of both.
    MessageCapture messages;
    {
        FontDialogAnswer answer(QStringLiteral("DejaVu Sans"), QStringLiteral("Bold"));
        f.PatternMenu()->FontAction->trigger();
    }
    // Exactly one message, checked before it is indexed.
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].Text.toStdString(),
        "characters \"山田\" are not in DejaVu Sans Bold: drawn in WenQuanYi Micro Hei");
    {
        FontDialogAnswer answer(QStringLiteral("WenQuanYi Micro Hei"));
        f.PatternMenu()->FontAction->trigger();
    }
    // The count covers both choices, so staying at one means that the second added nothing.
    EXPECT_EQ(messages.Shown.size(), 1u) << "a face with every letter says nothing";
}

} // namespace
