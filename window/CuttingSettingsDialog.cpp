/*
 * Asks for six cutting lengths in one form and keeps the answer as a TCuttingSettings. The
 * constructor fills one TLengthField for each length from the current settings, and accept() reads
 * them back through TLengthField::Pixels, which throws an ECuttingLengthError whose text is shown
 * to the user as it stands. FSettings is replaced only once all six have been read, so a refused
 * OK or a cancel leaves Settings() as it was.
 */
#include "CuttingSettingsDialog.h"

#include "LengthField.h"
#include "MessageDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Caption = QStringLiteral("Cutting Settings");

} // namespace

TCuttingSettingsDialog::TCuttingSettingsDialog(
    const TCuttingSettings& current, int ovalLength, QChar decimalSeparator, TLengthUnit unit, QWidget* parent)
    : QDialog(parent)
    , FSettings(current)
    , FOvalLength(ovalLength)
{
    setObjectName(QStringLiteral("CuttingSettingsDialog"));
    setWindowTitle(Caption);
    const auto field = [&](const QString& name, double pixels) {
        return new TLengthField(name, pixels, unit, decimalSeparator, this);
    };
    BridgeWidth = field(QStringLiteral("Bridge width"), current.BridgeWidth);
    MinimumWall = field(QStringLiteral("Minimum wall"), current.MinimumWall);
    Blade = field(QStringLiteral("Blade"), current.Blade);
    HoleClearance = field(QStringLiteral("Hole clearance"), current.HoleClearance);
    RimClearance = field(QStringLiteral("Rim clearance"), current.RimClearance);
    Drill = field(QStringLiteral("Drill"), current.Drill);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    // accept is virtual, so this connection through QDialog's member still runs the override
    // below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Bridge width:"), BridgeWidth);
    form->addRow(QStringLiteral("&Minimum wall:"), MinimumWall);
    form->addRow(QStringLiteral("B&lade:"), Blade);
    form->addRow(QStringLiteral("&Hole clearance:"), HoleClearance);
    form->addRow(QStringLiteral("&Rim clearance:"), RimClearance);
    form->addRow(QStringLiteral("&Drill:"), Drill);
    form->addRow(buttons);
    // A TLengthField is a composite, so each label's shortcut is pointed at the line edit inside
    // it. The buttons' row is left out because it has no label.
    for (TLengthField* length : {BridgeWidth, MinimumWall, Blade, HoleClearance, RimClearance, Drill})
        qobject_cast<QLabel*>(form->labelForField(length))->setBuddy(length->Number);
}

void TCuttingSettingsDialog::accept()
{
    // Starting from a copy carries through whatever has no field here, such as BridgeIslands.
    TCuttingSettings chosen = FSettings;
    const std::pair<TLengthField*, double*> lengths[] = {
        {BridgeWidth, &chosen.BridgeWidth}, {MinimumWall, &chosen.MinimumWall}, {Blade, &chosen.Blade},
        {HoleClearance, &chosen.HoleClearance}, {RimClearance, &chosen.RimClearance}, {Drill, &chosen.Drill}};
    for (const auto& [field, value] : lengths) {
        try {
            *value = field->Pixels(FOvalLength);
        } catch (const ECuttingLengthError& error) {
            ShowMessageDialog(Caption, QString::fromStdString(error.what()), TMsgDlgType::mtError);
            field->Number->setFocus();
            field->Number->selectAll();
            return;
        }
    }
    // Stored before the base class emits accepted, so that a slot on that signal already sees the
    // new lengths.
    FSettings = chosen;
    QDialog::accept();
}
