/*
 * Builds the about box window and runs it. Execute has CreateForm make a window from the settings
 * as they stand at that moment, runs it modally and turns the dialog result into a TModalResult.
 * CreateForm gathers the rows in nested layouts, hands those to the form, and only then fixes the
 * size and place, because the height depends on the finished content. Esc goes through the OK
 * button's click, which is connected to the form's accept.
 */
#include "KcAboutDlg.h"

#include "Application.h"
#include "FontMapping.h"
#include "IconPicture.h"
#include "Shell.h"
#include "SunkenLabel.h"
#include "SystemInfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The e-mail row: a link until the desktop refuses it, plain disabled text
// after that for the rest of this showing.
class TMailLink : public QLabel {
public:
    TMailLink(const std::string& address, QWidget* parent)
        : QLabel(QString::fromStdString(address), parent)
        , FAddress(address)
    {
        QPalette linkPalette = palette();
        linkPalette.setColor(QPalette::WindowText, Qt::blue);
        setPalette(linkPalette);
        QFont linkFont = font();
        linkFont.setUnderline(true);
        setFont(linkFont);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release position is tested against the label itself, so a press that is dragged off
        // and let go elsewhere opens nothing.
        if (event->button() != Qt::LeftButton || !isEnabled() || !rect().contains(event->position().toPoint()))
            return;
        if (Shell::Open(MailtoUrl(FAddress)))
            return;
        // The empty palette and font drop the link's own look, so the label takes on the form's
        // again with its disabled colour. Being disabled also makes the test above turn away later
        // clicks.
        setEnabled(false);
        setPalette(QPalette());
        setFont(QFont());
        unsetCursor();
    }

private:
    std::string FAddress;
};

// The label has no parent yet; it gets one when its column joins the form's layout. Plain text
// format shows markup characters in a setting as they are.
QLabel* AddRow(QVBoxLayout* column, const char* name, const std::string& text)
{
    auto* label = new QLabel(QString::fromStdString(text));
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    column->addWidget(label);
    return label;
}

QLabel* AddInfo(QGridLayout* grid, int row, const char* name, const QString& caption, const QString& value)
{
    auto* captionLabel = new QLabel(caption);
    captionLabel->setObjectName(QLatin1String(name) + QLatin1String("Caption"));
    auto* valueLabel = new QLabel(value);
    valueLabel->setObjectName(QLatin1String(name));
    grid->addWidget(captionLabel, row, 0);
    grid->addWidget(valueLabel, row, 1);
    return valueLabel;
}

TFont DialogFont()
{
    TFont font;
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    return font;
}

} // namespace

// DecodedMode takes each character literally, so a '?' is encoded as %3F and stays part of the
// path instead of starting a query.
QUrl MailtoUrl(const std::string& address)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(QString::fromStdString(address), QUrl::DecodedMode);
    return url;
}

// Only a bare Esc is handled here. With a modifier held, or before SetOkButton was called, the key
// goes to QDialog.
void TKcAboutForm::keyPressEvent(QKeyEvent* event)
{
    // OK is also the cancel button: Esc presses it instead of rejecting.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && FOkButton) {
        FOkButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The owner is only pointed to, so it must still exist whenever a window is built. Null is allowed
// and centres the window on the primary screen.
TKcAboutDlg::TKcAboutDlg(QWidget* owner)
    : FOwner(owner)
{
}

std::unique_ptr<TKcAboutForm> TKcAboutDlg::CreateForm() const
{
    auto form = std::make_unique<TKcAboutForm>(FOwner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
            | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form->setWindowTitle(QString::fromStdString(FCaptionTitle));
    // Set before the rows are made: the version row copies the form's font and the mail link
    // derives its own from it.
    form->setFont(ToQFont(DialogFont()));

    auto* rows = new QVBoxLayout;
    TFont titleFont;
    titleFont.SetName("Arial");
    titleFont.SetSize(FAppNameSize);
    titleFont.SetStyle(fsBold);
    const std::string title = FAppname.empty() ? TApplication::Title().toStdString() : FAppname;
    auto* titleLabel = new TSunkenLabel(title, titleFont);
    titleLabel->setObjectName(QStringLiteral("title"));
    rows->addWidget(titleLabel);

    QLabel* version = AddRow(rows, "version", FVersion);
    // Taken from the form because the version label has no parent yet, so its own font would not
    // be the dialog's.
    QFont bold = form->font();
    bold.setBold(true);
    version->setFont(bold);
    AddRow(rows, "description", FDescription)->setVisible(!FDescription.empty());
    AddRow(rows, "copyright", FCopyright);

    auto* mail = new TMailLink(FEMail, form.get());
    mail->setObjectName(QStringLiteral("email"));
    // Left alignment keeps the link as narrow as its text, so the empty part of the row neither
    // shows the hand cursor nor takes clicks.
    rows->addWidget(mail, 0, Qt::AlignLeft);

    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    rows->addWidget(line);

    auto* info = new QGridLayout;
    AddInfo(info, 0, "memory", QStringLiteral("Available Memory:"),
        SystemInfo::MemoryText(SystemInfo::TotalPhysicalMemoryKB()));
    AddInfo(info, 1, "platform", QStringLiteral("Platform, CPU:"),
        SystemInfo::PlatformText(SystemInfo::ProcessorCount(), SystemInfo::ProcessorDescription()));
    info->setColumnStretch(1, 1);
    rows->addLayout(info);
    rows->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(new TIconPicture(FIcon), 0, Qt::AlignTop);
    top->addLayout(rows, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, form.get(), &QDialog::accept);
    // Without this the form would not know the button, and Esc would reject the dialog and give
    // mrCancel.
    form->SetOkButton(ok);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    // This layout belongs to the form, so adding the nested ones makes the form the parent of
    // their widgets and they are destroyed with it.
    auto* layout = new QVBoxLayout(form.get());
    layout->addLayout(top);
    layout->addLayout(buttons);

    // The width comes first, since wrapped rows need it to tell their height.
    form->setFixedWidth(FormWidth);
    form->setFixedHeight(layout->totalHeightForWidth(FormWidth));
    const QScreen* screen = FOwner ? FOwner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The screen's own origin is added: 440 pixels on a 1920 wide screen that begins at x =
        // 1920 give 1920 + 740 = 2660.
        const QRect area = screen->geometry();
        form->move(area.x() + (area.width() - form->width()) / 2, area.y() + (area.height() - form->height()) / 2);
    }
    ok->setFocus();
    return form;
}

TModalResult TKcAboutDlg::Execute()
{
    const std::unique_ptr<TKcAboutForm> form = CreateForm();
    // Any result other than Accepted counts as mrCancel; mrNone is not returned.
    return form->exec() == QDialog::Accepted ? mrOk : mrCancel;
}
