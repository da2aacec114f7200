#pragma once

#include <QDialog>
#include <QImage>
#include <QUrl>
#include <memory>
#include <string>

class QPushButton;

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// The about box's window: icon on the left; title, version, description,
// copyright, e-mail link and the machine's memory and processor on the
// right; OK below. Enter and Esc both press OK.
class TKcAboutForm : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

    QPushButton* OkButton() const { return FOkButton; }
    void SetOkButton(QPushButton* button) { FOkButton = button; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* FOkButton = nullptr;
};

// The about box as a setting of its owner: Execute builds a fresh window
// from the settings, shows it modally over the owner and destroys it when
// it closes.
class TKcAboutDlg {
public:
    static constexpr int FormWidth = 440;

    explicit TKcAboutDlg(QWidget* owner = nullptr);

    // The title bar.
    const std::string& CaptionTitle() const { return FCaptionTitle; }
    void SetCaptionTitle(const std::string& value) { FCaptionTitle = value; }
    // The first row; blank means the application's title.
    const std::string& Appname() const { return FAppname; }
    void SetAppname(const std::string& value) { FAppname = value; }
    // Points of the first row's letters.
    int AppNameSize() const { return FAppNameSize; }
    void SetAppNameSize(int value) { FAppNameSize = value; }
    const std::string& Version() const { return FVersion; }
    void SetVersion(const std::string& value) { FVersion = value; }
    const std::string& Description() const { return FDescription; }
    void SetDescription(const std::string& value) { FDescription = value; }
    const std::string& Copyright() const { return FCopyright; }
    void SetCopyright(const std::string& value) { FCopyright = value; }
    // A bare address; the link writes to it through the desktop.
    const std::string& EMail() const { return FEMail; }
    void SetEMail(const std::string& value) { FEMail = value; }
    const QImage& Icon() const { return FIcon; }
    void SetIcon(const QImage& value) { FIcon = value; }

    // Shows the box and waits until it is closed: mrOk through OK, Enter or
    // Esc; mrCancel through the title bar's close button.
    TModalResult Execute();

    // The window Execute shows, built from the current settings.
    std::unique_ptr<TKcAboutForm> CreateForm() const;

private:
    QWidget* FOwner;
    std::string FCaptionTitle;
    std::string FAppname;
    int FAppNameSize = 22;
    std::string FVersion;
    std::string FDescription;
    std::string FCopyright;
    std::string FEMail;
    QImage FIcon;
};

// What the e-mail link opens for an address: the address is the whole
// message target, so characters such as '?' cannot add fields to it.
QUrl MailtoUrl(const std::string& address);
