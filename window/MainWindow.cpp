/*
 * Builds the window from its stored layout, finds the controls in it by name and turns what the
 * user does into changes to the pattern. The text box and the sliders write a property of shape1
 * and then have the pattern recut, so the cut follows what was just written. Links, printing,
 * exporting and the about box are handed to components the form holds. The pixels per inch are
 * taken once, at construction, and serve the layout, the length readout and printing alike.
 */
#include "MainWindow.h"

#include "PatternUnits.h"

#include "Application.h"
#include "Color.h"
#include "FontMapping.h"
#include "Image.h"
#include "JpegImage.h"
#include "KcShapeControl.h"
#include "Label.h"
#include "LengthReadout.h"
#include "PatternMenu.h"
#include "PatternOutput.h"
#include "PatternSettings.h"
#include "Screen.h"
#include "ScrollBar.h"
#include "Settings.h"
#include "StoredLayout.h"
#include "UxHyperLink.h"
#include "UxScrollText.h"
#include "WindowBuilder.h"
#include "WindowPlacement.h"

#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

// CustomizeWindowHint drops the default title bar, so the hints listed are the ones asked for.
// Maximize is not among them, in keeping with the fixed size set below.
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

    // The controls must exist before BindComponents looks them up, and the pointers must be bound
    // before LoadPictures uses Image2 and textlinks.
    CreateStoredControls(*this);
    LoadNonVisualComponents();
    BindComponents();
    LoadPictures(photograph);
    ScaleStoredLayout(*this, FPixelsPerInch);
    SetStoredTabOrder(*this);
    BuildPatternMenu();
    setAcceptDrops(true);
    // No handler is bound yet, so nothing above has recut the pattern through one; this call makes
    // the first cut.
    RecutPattern();
    // Bound last: loading the layout raises no handler.
    BindHandlers();
    Edit1->setFocus();
}

// Defined here because the header only declares TPatternMenu, and the unique_ptr that owns it
// needs the whole class to destroy it.
TForm1::~TForm1() = default;

QByteArray TForm1::StoredPhotograph()
{
    QFile file(QStringLiteral(":/photograph.jpg"));
    // Failing to open gives an empty array, not an exception; the constructor then passes that on
    // to DecodeJpeg.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QObject* TForm1::FindComponent(std::string_view name) const
{
    // Searches children at any depth by object name and gives null when none matches, which
    // Component turns into a throw.
    return findChild<QObject*>(ToQString(name));
}

void TForm1::ThrowStoredComponentNotFound(std::string_view name) { ThrowComponentNotFound(name); }

void TForm1::LoadNonVisualComponents()
{
    // The numbers pair up: UxHyperLink1Click starts KcStarter1, and so on to 5, so changing a
    // command here changes where that link leads.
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

// Names must match the stored layout exactly. A control of another type fails the cast in
// Component and throws just as a missing one does, and that exception leaves the constructor. The
// pointers own nothing: the controls are the window's children.
void TForm1::BindComponents()
{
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
    // The ruler is loaded outside the try, which covers the photograph alone.
    Image2->SetPicture(QImage(QStringLiteral(":/ruler.bmp")).convertToFormat(QImage::Format_RGB32));
    try {
        textlinks->SetPicture(DecodeJpeg(photograph));
    } catch (const std::exception& error) {
        // A decoration: say what went wrong and open without it.
        TApplication::ShowException(error);
    }
}

void TForm1::BindHandlers()
{
    // textChanged also fires when code sets the text, not just on typing. The lambdas here call
    // virtual methods, so an override in a derived class is the one that runs.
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
    RecutPattern();
}

void TForm1::ScrollBar1Change(QObject*)
{
    SetPatternTextSize(*shape1, ScrollBar1->Position());
    RecutPattern();
}

void TForm1::ScrollBar2Change(QObject*)
{
    SetPatternOvalLength(*shape1, ScrollBar2->Position());
    RecutPattern();
    Label12->SetCaption(OvalLengthReadout(ScrollBar2->Position(), FPixelsPerInch, FDecimalSeparator));
}

void TForm1::ScrollBar3Change(QObject*)
{
    SetPatternTextPosition(*shape1, ScrollBar3->Position());
    RecutPattern();
}

void TForm1::ScrollBar4Change(QObject*)
{
    SetPatternLetterSpacing(*shape1, ScrollBar4->Position());
    RecutPattern();
}

void TForm1::Button1Click(QObject*)
{
    PrintPattern(PrintDialog1, *shape1, *shape2, *Image1, *Image3, FPixelsPerInch);
}

void TForm1::Button2Click(QObject*) { ExportPattern(SaveDialog1, *shape1, *shape2); }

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

// Puts the sliders back to their stored positions and the name on one line. The text itself is
// left alone.
void TForm1::Button5Click(QObject*)
{
    // A name fitted on two lines goes back to the one line it was typed on.
    const bool twoLines = shape1->Caption().LineBreak() != 0;
    // Cleared before the sliders move, because their handlers recut at once and should already see
    // the name on one line.
    SetPatternLineBreak(*shape1, 0);
    // Only sliders that moved raise their handler.
    for (const TStoredSlider& stored : StoredSliders())
        Slider(stored.Role)->SetPosition(stored.Position);
    // With every slider already at its stored position no handler runs, and this is the only recut
    // that shows the joined line. If two sliders moved, the pattern has been cut twice already and
    // is cut a third time here.
    if (twoLines)
        RecutPattern();
}

TScrollBar* TForm1::Slider(PatternSlider role) const
{
    // A new role needs a case here: Button5Click uses the result without testing for null.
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
    // Just the first character is kept, so "," gives a comma. The empty case is tested first
    // because front() needs a non-empty string.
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
    // Places the window on its first showing only, so one hidden and shown again stays where the
    // user moved it.
    if (!FPlaced) {
        FPlaced = true;
        PlaceOnDesktop();
    }
}

void TForm1::PlaceOnDesktop()
{
    const QScreen* desktop = screen();
    if (!desktop)
        return;
    // virtualSize spans all the screens of the desktop: two of 1920 by 1080 side by side count as
    // 3840 by 1080. The frame's size is used, so the title bar is included in the centring.
    move(CentredWindowOrigin(desktop->virtualSize(), frameGeometry().size()));
}
