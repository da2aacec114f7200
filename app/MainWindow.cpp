/*
 * Builds the window from stored tables, turns edits into changes of the pattern, and prints or
 * saves its two sides. The constructor makes the controls row by row, finds them again by name and
 * attaches the handlers last. From then on the text box and sliders write straight into shape1,
 * while shape2, the back, is brought in line by MatchBackSide only on printing or saving.
 * Button1Click writes both shapes to bitmap files, reads them back and enlarges them on the page;
 * Button2Click writes them under the name the user picks and one derived from it.
 */
#include "MainWindow.h"

#include "Application.h"
#include "BackSideName.h"
#include "Bitmap.h"
#include "Button.h"
#include "Color.h"
#include "FontMapping.h"
#include "GroupBox.h"
#include "Image.h"
#include "JpegImage.h"
#include "KcShapeControl.h"
#include "Label.h"
#include "LengthReadout.h"
#include "MessageDialog.h"
#include "PatternLayout.h"
#include "PatternSettings.h"
#include "Printer.h"
#include "Screen.h"
#include "ScrollBar.h"
#include "Settings.h"
#include "StoredLayout.h"
#include "UxHyperLink.h"
#include "UxScrollText.h"
#include "WindowPlacement.h"

#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <string>
#include <vector>

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

TFont StoredFontOf(const TStoredFont& stored)
{
    TFont font;
    font.SetName(std::string(stored.Name));
    font.SetHeight(stored.Height);
    font.SetStyle(stored.Bold ? fsBold : 0);
    return font;
}

QFont ScaledWidgetFont(const TStoredFont& stored, int newTextHeight, int storedTextHeight)
{
    TFont font = StoredFontOf(stored);
    // A negative stored height is scaled as a positive length: -11 goes into ScaledEdge as 11, and
    // the minus is put back on the result.
    font.SetHeight(-ScaledEdge(-stored.Height, newTextHeight, storedTextHeight));
    return ToWidgetFont(font);
}

// Makes the widget the row's class asks for, as a child of parent, which then owns it. The result
// is nullptr only for a class without a case; CreateControls uses it unchecked, so a new class
// needs its case here first.
QWidget* CreateControl(const TStoredControl& row, QWidget* parent)
{
    const QString caption = ToQString(row.Caption);
    switch (row.Class) {
    case TControlClass::ShapeControl: {
        auto* shape = new TKcShapeControl(parent);
        // Alone among the cases, a shape takes no bounds from the row: its settings are loaded by
        // name.
        LoadStoredShape(*shape, row.Name);
        return shape;
    }
    case TControlClass::Image: {
        auto* image = new TImage(parent);
        image->SetBounds(row.Left, row.Top, row.Width, row.Height);
        image->SetAutoSize(row.ImageOptions & ioAutoSize);
        image->SetStretch(row.ImageOptions & ioStretch);
        image->SetTransparent(row.ImageOptions & ioTransparent);
        return image;
    }
    case TControlClass::Label: {
        auto* label = new TLabel(parent);
        label->setGeometry(row.Left, row.Top, row.Width, row.Height);
        label->SetCaption(caption);
        return label;
    }
    case TControlClass::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setGeometry(row.Left, row.Top, row.Width, row.Height);
        return edit;
    }
    case TControlClass::ScrollBar: {
        auto* slider = new TScrollBar(parent);
        slider->setGeometry(row.Left, row.Top, row.Width, row.Height);
        return slider;
    }
    case TControlClass::Button: {
        auto* button = new TButton(caption, parent);
        button->setGeometry(row.Left, row.Top, row.Width, row.Height);
        return button;
    }
    case TControlClass::HyperLink: {
        auto* link = new TUxHyperLink(parent);
        link->SetBounds(row.Left, row.Top, row.Width, row.Height);
        link->SetCaption(std::string(row.Caption));
        return link;
    }
    case TControlClass::ScrollText: {
        auto* marquee = new TUxScrollText(parent);
        marquee->SetBounds(row.Left, row.Top, row.Width, row.Height);
        marquee->SetCaption(std::string(row.Caption));
        return marquee;
    }
    case TControlClass::GroupBox: {
        auto* box = new TGroupBox(caption, parent);
        box->setGeometry(row.Left, row.Top, row.Width, row.Height);
        return box;
    }
    }
    return nullptr;
}

} // namespace

// The steps build on each other: BindComponents finds only what CreateControls has named,
// LoadPictures uses the pointers it sets, and ScaleToScreen starts from the stored size. The size
// is fixed both times, so the user cannot resize the window.
TForm1::TForm1(const QByteArray& photograph, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , KcStarter1(this)
    , KcStarter2(this)
    , KcStarter3(this)
    , KcStarter4(this)
    , KcStarter5(this)
    , about1(this)
    , FPixelsPerInch(Screen::PixelsPerInch())
{
    const TStoredWindow& stored = StoredWindow();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ToQString(stored.Caption));
    setProperty("TColor", clBtnFace);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(ToWidgetFont(StoredFontOf(stored.Font)));
    setFixedSize(stored.ClientWidth, stored.ClientHeight);
    ReadDecimalSeparator();

    CreateControls();
    LoadNonVisualComponents();
    BindComponents();
    LoadPictures(photograph);
    ScaleToScreen();
    SetTabOrder();
    // Bound last: loading the layout raises no handler.
    BindHandlers();
    Edit1->setFocus();
}

TForm1::~TForm1() = default;

QByteArray TForm1::StoredPhotograph()
{
    QFile file(QStringLiteral(":/photograph.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QObject* TForm1::FindComponent(std::string_view name) const
{
    return findChild<QObject*>(ToQString(name));
}

void TForm1::ThrowComponentNotFound(std::string_view name)
{
    throw Exception("Component " + std::string(name) + " not found");
}

// Rows are handled in table order and a row may name another as its parent, so a parent's row must
// come before its children's. An empty parent means the window itself.
void TForm1::CreateControls()
{
    for (const TStoredControl& row : StoredControls()) {
        QWidget* parent = row.Parent.empty() ? this : Component<QWidget>(row.Parent);
        QWidget* control = CreateControl(row, parent);
        // Named at once, since the next row may look this control up as its parent; later steps
        // find it by this name too.
        control->setObjectName(ToQString(row.Name));
        if (row.Font)
            control->setFont(ToWidgetFont(StoredFontOf(*row.Font)));
        // Only hiding is explicit: a child left alone appears with the window, while Qt keeps one
        // hidden by a call hidden when its parent is shown.
        if (!row.Visible)
            control->setVisible(false);
    }
    for (const TStoredSlider& stored : StoredSliders()) {
        auto* slider = Component<TScrollBar>(stored.Name);
        slider->SetParams(stored.Position, stored.Min, stored.Max);
    }
}

void TForm1::LoadNonVisualComponents()
{
    // Each starter serves the hyperlink of the same number, so a command changed here changes what
    // that link starts.
    KcStarter1.SetCommand(Settings::DonationUrl());
    KcStarter2.SetCommand(Settings::BlogUrl());
    KcStarter3.SetCommand(Settings::VideoPartOneUrl());
    KcStarter4.SetCommand(Settings::VideoPartTwoUrl());
    KcStarter5.SetCommand(Settings::VideoPartThreeUrl());
    // Armed for a second in 1990, so it never opens anything by itself.
    KcStarter3.SetAutoStart(true);

    about1.SetCaptionTitle("Tansywick");
    about1.SetVersion(".9 BETA");
    about1.SetEMail(Settings::ContactEmail());
    about1.SetCopyright(Settings::CopyrightNotice());
    about1.SetIcon(QImage(QStringLiteral(":/MAINICON")));
}

void TForm1::BindComponents()
{
    // The names must match the stored rows exactly. The type may be a base of the one made:
    // CreateControl makes a TButton, and QPushButton finds it.
    shape1 = Component<TKcShapeControl>("shape1");
    KcShapeControl1 = Component<TKcShapeControl>("KcShapeControl1");
    shape2 = Component<TKcShapeControl>("shape2");
    Image1 = Component<TImage>("Image1");
    Image2 = Component<TImage>("Image2");
    Image3 = Component<TImage>("Image3");
    textlinks = Component<TImage>("textlinks");
    Controls = Component<QGroupBox>("Controls");
    GroupBox1 = Component<QGroupBox>("GroupBox1");
    Edit1 = Component<QLineEdit>("Edit1");
    ScrollBar1 = Component<TScrollBar>("ScrollBar1");
    ScrollBar2 = Component<TScrollBar>("ScrollBar2");
    ScrollBar3 = Component<TScrollBar>("ScrollBar3");
    ScrollBar4 = Component<TScrollBar>("ScrollBar4");
    Label12 = Component<TLabel>("Label12");
    Button1 = Component<QPushButton>("Button1");
    Button2 = Component<QPushButton>("Button2");
    Button3 = Component<QPushButton>("Button3");
    Button4 = Component<QPushButton>("Button4");
    Button5 = Component<QPushButton>("Button5");
    UxHyperLink1 = Component<TUxHyperLink>("UxHyperLink1");
    UxHyperLink2 = Component<TUxHyperLink>("UxHyperLink2");
    UxHyperLink3 = Component<TUxHyperLink>("UxHyperLink3");
    UxHyperLink4 = Component<TUxHyperLink>("UxHyperLink4");
    UxHyperLink5 = Component<TUxHyperLink>("UxHyperLink5");
    UxScrollText1 = Component<TUxScrollText>("UxScrollText1");
}

void TForm1::LoadPictures(const QByteArray& photograph)
{
    // A picture that cannot be loaded gives a null QImage and no exception, so this load stands
    // outside the try; decoding the photograph can throw.
    Image2->SetPicture(QImage(QStringLiteral(":/ruler.bmp")).convertToFormat(QImage::Format_RGB32));
    try {
        textlinks->SetPicture(DecodeJpeg(photograph));
    } catch (const std::exception& error) {
        // A decoration: say what went wrong and open without it.
        TApplication::ShowException(error);
    }
}

// Scales window, fonts and control edges by one ratio of text heights, or does nothing when the
// heights agree. It must run once only, on the unscaled layout: a second call would scale the
// scaled bounds again.
void TForm1::ScaleToScreen()
{
    const TStoredWindow& stored = StoredWindow();
    const int textHeight = WindowTextHeight(FPixelsPerInch, stored.TextHeight, stored.PixelsPerInch);
    if (textHeight == stored.TextHeight)
        return;
    const auto scaled = [&](int edge) { return ScaledEdge(edge, textHeight, stored.TextHeight); };
    setFont(ScaledWidgetFont(stored.Font, textHeight, stored.TextHeight));
    setFixedSize(scaled(stored.ClientWidth), scaled(stored.ClientHeight));
    for (const TStoredControl& row : StoredControls()) {
        auto* control = Component<QWidget>(row.Name);
        // The live bounds, since a shape's do not come from its row. They are relative to the
        // parent, so scaling a group box and then a control in it does not count twice.
        const QRect bounds = control->geometry();
        const int left = scaled(bounds.left());
        const int top = scaled(bounds.top());
        // The far edge is scaled and the width is the difference, so two controls in one parent
        // that touched still touch: their common edge comes from one number. QRect::right() would
        // not do, being one less than left() + width().
        control->setGeometry(left, top, scaled(bounds.left() + bounds.width()) - left,
            scaled(bounds.top() + bounds.height()) - top);
        // Controls without a font of their own inherit the window's, already scaled above.
        if (row.Font)
            control->setFont(ScaledWidgetFont(*row.Font, textHeight, stored.TextHeight));
    }
}

// Sets the path of the Tab key. Qt links controls in pairs, so each stop is tied to the one before
// it in the sorted list.
void TForm1::SetTabOrder()
{
    struct Stop {
        int ParentOrder;
        int Order;
        QWidget* Control;
    };
    std::vector<Stop> stops;
    for (const TStoredControl& row : StoredControls()) {
        auto* control = Component<QWidget>(row.Name);
        const bool takesFocus = row.Class == TControlClass::Edit || row.Class == TControlClass::ScrollBar
            || row.Class == TControlClass::Button;
        if (!takesFocus)
            continue;
        // The -1 puts controls that stand directly on the window ahead of those in a group: (-1,
        // 5) sorts before (0, 0). Within a group the row's own order decides.
        const int parentOrder = row.Parent.empty() ? -1 : StoredControl(row.Parent).TabOrder;
        stops.push_back({parentOrder, row.TabOrder, control});
    }
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return std::pair(a.ParentOrder, a.Order) < std::pair(b.ParentOrder, b.Order);
    });
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].Control, stops[i].Control);
}

void TForm1::BindHandlers()
{
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(Edit1); });
    ScrollBar1->OnChange = [this](TScrollBar* sender) { ScrollBar1Change(sender); };
    ScrollBar2->OnChange = [this](TScrollBar* sender) { ScrollBar2Change(sender); };
    ScrollBar3->OnChange = [this](TScrollBar* sender) { ScrollBar3Change(sender); };
    ScrollBar4->OnChange = [this](TScrollBar* sender) { ScrollBar4Change(sender); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(Button2); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(Button3); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(Button4); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(Button5); });
    UxHyperLink1->OnClick = [this](TUxHyperLink* sender) { UxHyperLink1Click(sender); };
    UxHyperLink2->OnClick = [this](TUxHyperLink* sender) { UxHyperLink2Click(sender); };
    UxHyperLink3->OnClick = [this](TUxHyperLink* sender) { UxHyperLink3Click(sender); };
    UxHyperLink4->OnClick = [this](TUxHyperLink* sender) { UxHyperLink4Click(sender); };
    UxHyperLink5->OnClick = [this](TUxHyperLink* sender) { UxHyperLink5Click(sender); };
}

void TForm1::Edit1Change(QObject*)
{
    SetPatternText(*shape1, Edit1->text().toStdString());
}

void TForm1::ScrollBar1Change(QObject*)
{
    SetPatternTextSize(*shape1, ScrollBar1->Position());
}

void TForm1::ScrollBar2Change(QObject*)
{
    SetPatternOvalLength(*shape1, ScrollBar2->Position());
    Label12->SetCaption(OvalLengthReadout(ScrollBar2->Position(), FPixelsPerInch, FDecimalSeparator));
}

void TForm1::ScrollBar3Change(QObject*)
{
    SetPatternTextPosition(*shape1, ScrollBar3->Position());
}

void TForm1::ScrollBar4Change(QObject*)
{
    SetPatternLetterSpacing(*shape1, ScrollBar4->Position());
}

namespace {

// Printing goes through these files in the working folder; they stay there.
const QString frontPrintFile = QStringLiteral("mytemp.bmp");
const QString backPrintFile = QStringLiteral("mytemp2.bmp");

// Pattern pixels are enlarged by whole dots only at this printer resolution.
constexpr int requiredPrinterDotsPerInch = 600;

const QString printingRefusal = QStringLiteral(
    "Printing Canceled!\n\n"
    "This program will not scale the pattern correctly with the current printer settings.\n"
    "Change the quality settings of your printer to NORMAL then try to print again.\n"
    "Select properties in the printdialog and look for the Quality settings.\n"
    "The printer needs to be set to 600 dpi for correct scaling.\n\n"
    "I will try to correct this in a future release.\n");

// A pattern pixel prints as a whole number of printer dots, twice the
// screen's pixel (pattern pixels are twice real size). On a screen of more
// than half the printer's dots per inch that number is 0: a blank page.
QString NoWholeDotsRefusal(int screenPixelsPerInch, int dotsPerInchX, int dotsPerInchY)
{
    // Each arg() fills the lowest place number left, so their order counts. The limit is half the
    // smaller resolution: with 600 x 600 dots it is 300, where 600 / 300 / 2 is still 1, while at
    // 301 pixels 600 / 301 is 1 and half of that 0.
    return QStringLiteral("Printing Canceled!\n\n"
                          "This screen has %1 pixels per inch and the printer %2 x %3 dots per inch: the pattern "
                          "cannot be enlarged by a whole number of printer dots, and the page would be blank.\n"
                          "Print from a screen of at most %4 pixels per inch.\n")
        .arg(screenPixelsPerInch)
        .arg(dotsPerInchX)
        .arg(dotsPerInchY)
        .arg(std::min(dotsPerInchX, dotsPerInchY) / 2);
}

QImage LoadBitmapFile(const QString& fileName)
{
    TBitmap bitmap;
    bitmap.LoadFromFile(fileName);
    return bitmap.Image();
}

QImage WithHole(const QImage& front)
{
    // A fresh canvas: black one-pixel pen, solid white brush.
    TBitmap bitmap;
    bitmap.Assign(front);
    bitmap.Canvas().Ellipse(PrintedHole.Left, PrintedHole.Top, PrintedHole.Right, PrintedHole.Bottom);
    return bitmap.Image();
}

} // namespace

void TForm1::Button1Click(QObject*)
{
    if (!PrintDialog1.Execute())
        return;
    TPrinter& printer = Printer();
    // Like a cancelled dialog, a busy printer stops things here, before the back, the files or the
    // pictures have changed.
    if (printer.Printing())
        throw Exception("Printing in progress");

    MatchBackSide(*shape2, *shape1);
    shape1->SaveToBitmapFile(frontPrintFile);
    shape2->SaveToBitmapFile(backPrintFile);
    Image1->SetPicture(LoadBitmapFile(frontPrintFile));
    Image3->SetPicture(LoadBitmapFile(backPrintFile));
    // The hole is added after the files are written: mytemp.bmp holds the front without it, the
    // page shows it.
    Image1->SetPicture(WithHole(Image1->Picture()));

    // Tested once the files and pictures are renewed, so a refusal leaves them up to date and only
    // keeps the job from starting.
    if (printer.LogPixelsX() != requiredPrinterDotsPerInch) {
        ShowMessageDialog(QStringLiteral("Warning"), printingRefusal, TMsgDlgType::mtWarning);
        return;
    }

    // Whole-number division, twice: 600 dots on a 96-pixel screen give 600 / 96 = 6, then 6 / 2 =
    // 3 dots to a pattern pixel; a 120-pixel screen gives 5, then 2.
    const int sx = printer.LogPixelsX() / FPixelsPerInch / 2;
    const int sy = printer.LogPixelsY() / FPixelsPerInch / 2;
    if (sx == 0 || sy == 0) {
        ShowMessageDialog(QStringLiteral("Warning"),
            NoWholeDotsRefusal(FPixelsPerInch, printer.LogPixelsX(), printer.LogPixelsY()), TMsgDlgType::mtWarning);
        return;
    }

    printer.BeginDoc();
    TPrintJob job(printer);
    TCanvas& page = printer.Canvas();
    const QImage& front = Image1->Picture();
    // Positions are printer dots. With both factors at 3, a front of 624 by 281 pixels ends at 200
    // + 3 * 624 = 2072 across and 200 + 3 * 281 = 1043 down, above the back, which starts at 1601.
    page.StretchDraw({201, 201, 200 + sx * front.width(), 200 + sy * front.height()}, front);
    // The back's white surroundings leave the page as it was.
    const QImage back = Image3->DrawnPicture();
    page.StretchDraw({201, 1601, 200 + sx * back.width(), 1600 + sy * back.height()}, back);
    job.End();
}

void TForm1::Button2Click(QObject*)
{
    MatchBackSide(*shape2, *shape1);
    SaveDialog1.SetDefaultExt(QStringLiteral("bmp"));
    SaveDialog1.SetFilter(QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    if (!SaveDialog1.Execute())
        return;
    const QString front = SaveDialog1.FileName();
    shape1->SaveToBitmapFile(front);
    // The user names only the front. BackSideFileName takes off four characters without looking at
    // them, so it counts on an ending such as ".bmp".
    shape2->SaveToBitmapFile(BackSideFileName(front));
}

void TForm1::Button3Click(QObject*)
{
    close();
}

void TForm1::Button4Click(QObject*)
{
    about1.Execute();
}

void TForm1::UxHyperLink1Click(QObject*) { KcStarter1.Start(); }
void TForm1::UxHyperLink2Click(QObject*) { KcStarter2.Start(); }
void TForm1::UxHyperLink3Click(QObject*) { KcStarter3.Start(); }
void TForm1::UxHyperLink4Click(QObject*) { KcStarter4.Start(); }
void TForm1::UxHyperLink5Click(QObject*) { KcStarter5.Start(); }

// Puts the sliders back and leaves the rest to their handlers, which update shape1 and the length
// readout. The text in Edit1 stays.
void TForm1::Button5Click(QObject*)
{
    // Only sliders that moved raise their handler.
    for (const TStoredSlider& stored : StoredSliders())
        Slider(stored.Role)->SetPosition(stored.Position);
}

// The pairing must agree with the handlers above: ScrollBar1 sets the size, ScrollBar2 the length,
// and so on. A new role needs a case here, as Button5Click uses the result unchecked.
TScrollBar* TForm1::Slider(PatternSlider role) const
{
    switch (role) {
    case PatternSlider::Size: return ScrollBar1;
    case PatternSlider::Length: return ScrollBar2;
    case PatternSlider::Position: return ScrollBar3;
    case PatternSlider::Spacing: return ScrollBar4;
    }
    return nullptr;
}

void TForm1::ReadDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    // The locale gives a string and one character is kept, "," for German. front() must not be
    // called on an empty string, hence the fallback.
    FDecimalSeparator = point.isEmpty() ? QChar(u'.') : point.front();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        ReadDecimalSeparator();
    QWidget::changeEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!FPlaced) {
        // Set before moving, so that only the first show places the window: hidden and shown
        // again, it stays where the user has put it.
        FPlaced = true;
        PlaceOnDesktop();
    }
}

void TForm1::PlaceOnDesktop()
{
    const QScreen* desktop = screen();
    if (!desktop)
        return;
    // virtualSize() spans the whole virtual desktop, so with several screens joined the window is
    // centred on them together; frameGeometry() counts title bar and borders in.
    move(CentredWindowOrigin(desktop->virtualSize(), frameGeometry().size()));
}
