/*
 * Edits one length as text in a chosen unit while its value is kept in pattern pixels. Show writes
 * a length and remembers both the text and the exact pixels behind it; Meant returns those pixels
 * while the text is untouched and otherwise reads what was typed. Changing the unit runs
 * ConvertTo, which rewrites a readable length in the new unit. Pixels is the final check: it
 * returns a usable length or throws an ECuttingLengthError worded for the user.
 */
#include "LengthField.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr TLengthUnit ChooserUnits[] = {TLengthUnit::Millimetres, TLengthUnit::Inches};

QString UnitWords(TLengthUnit unit)
{
    return unit == TLengthUnit::Inches ? QStringLiteral("inches") : QStringLiteral("millimetres");
}

// What the field takes, said in its unit as the field itself shows lengths.
QString TakesText(const QString& name, TLengthUnit unit)
{
    return unit == TLengthUnit::Inches
        ? QStringLiteral("%1 in inches: a decimal such as 0.0625, a fraction such as 1/16 or 3/64, or a mixed "
                         "number such as 1 1/2; or a length with mm.")
              .arg(name)
        : QStringLiteral("%1 in millimetres, such as 1.5; or a length with in, such as 1/16 in.").arg(name);
}

// In pattern pixels: a sixteenth of an inch, or a millimetre and a half.
double ExampleLength(TLengthUnit unit)
{
    return unit == TLengthUnit::Inches ? PatternPixelsPer(unit) / 16.0 : 1.5 * PatternPixelsPer(unit);
}

} // namespace

TLengthField::TLengthField(const QString& name, double pixels, TLengthUnit unit, QChar decimalSeparator, QWidget* parent)
    : QWidget(parent)
    , FName(name)
    , FDecimalSeparator(decimalSeparator)
{
    Number = new QLineEdit(this);
    Unit = new QComboBox(this);
    for (TLengthUnit choice : ChooserUnits)
        Unit->addItem(UnitSymbol(choice), int(choice));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Number, 1);
    row->addWidget(Unit);
    Unit->setCurrentIndex(Unit->findData(int(unit)));
    Show(pixels, unit);
    // Connected only after the unit and length are in place: adding the first item and setting the
    // index also change the current index, and ConvertTo would then run before there was a length
    // to convert.
    connect(Unit, &QComboBox::currentIndexChanged, this, [this] { ConvertTo(ChosenUnit()); });
    connect(Number, &QLineEdit::textChanged, this, &TLengthField::MarkUnreadable);
}

// An empty field is not marked while typing; Pixels refuses it with a message of its own.
bool TLengthField::Unreadable() const { return !Number->text().trimmed().isEmpty() && !Meant(); }

// Told as it is typed, before OK says why: red letters and a tooltip.
void TLengthField::MarkUnreadable()
{
    const bool unreadable = Unreadable();
    QPalette palette = Number->palette();
    palette.setColor(QPalette::Text, unreadable ? QColor(Qt::red) : QApplication::palette(Number).color(QPalette::Text));
    Number->setPalette(palette);
    Number->setToolTip(unreadable ? QStringLiteral("Not a length: %1").arg(TakesText(FName, FShownUnit))
                                  : TakesText(FName, FShownUnit));
}

TLengthUnit TLengthField::ChosenUnit() const
{
    return TLengthUnit(Unit->currentData().toInt());
}

// Works through the combo box, so its change signal runs ConvertTo; choosing the unit already
// selected does nothing.
void TLengthField::ChooseUnit(TLengthUnit unit)
{
    Unit->setCurrentIndex(Unit->findData(int(unit)));
}

void TLengthField::Show(double pixels, TLengthUnit unit)
{
    FShownPixels = pixels;
    ShowUnit(unit);
    // Set before setText, whose textChanged signal runs MarkUnreadable and, through it, Meant,
    // which compares the text with this one.
    FShownText = Format(pixels, unit);
    Number->setText(*FShownText);
}

// The combo box has already changed by now, but FShownUnit has not, and Meant needs the old unit
// to read a bare number. ShowUnit must therefore come after it.
void TLengthField::ConvertTo(TLengthUnit unit)
{
    // Something unreadable stays as typed, for its message on OK.
    if (const std::optional<double> pixels = Meant())
        Show(*pixels, unit);
    else {
        ShowUnit(unit);
        // Forgets the old pairing of text and pixels. If the field showed 5 for millimetres, then
        // held "abc" while the unit changed to inches, typing 5 again must mean inches and not
        // match the old text.
        FShownText.reset();
    }
}

void TLengthField::ShowUnit(TLengthUnit unit)
{
    FShownUnit = unit;
    Unit->setToolTip(TakesText(FName, unit));
    MarkUnreadable();
}

std::optional<double> TLengthField::Meant() const
{
    // Avoids losing precision to rounding: 1/64 inch is 0.396875 mm but shows as 0.3969, and
    // untouched text still yields the exact length.
    if (FShownText && Number->text() == *FShownText)
        return FShownPixels;
    const std::optional<TTypedLength> typed = ReadTypedLength(Number->text(), FDecimalSeparator);
    if (!typed)
        return std::nullopt;
    // A unit in the text wins over the field's own, so "1/16 in" is a sixteenth of an inch in a
    // millimetre field too.
    return typed->Number * PatternPixelsPer(typed->Unit.value_or(FShownUnit));
}

QString TLengthField::Format(double pixels, TLengthUnit unit) const
{
    // Inches as a rule reads them where a sixty-fourth says them exactly;
    // else four significant digits, never an exponent.
    const double value = pixels / PatternPixelsPer(unit);
    if (unit == TLengthUnit::Inches)
        if (const std::optional<QString> fraction = InchesAsFraction(value))
            return *fraction;
    // The power of ten sets the decimals: 12.5 has magnitude 1, so two decimals give 12.50,
    // trimmed below to 12.5. Zero and negative values have no usable logarithm and count as 0. The
    // limits keep every whole digit of a large number and at most six decimals of a small one.
    const int magnitude = value > 0.0 ? int(std::floor(std::log10(value))) : 0;
    QString text = QString::number(value, 'f', std::clamp(3 - magnitude, 0, 6));
    // Zeros are trimmed only after a decimal point; without this test 1500 would become 15.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // Comes last because the trimming above looks for a point.
    return text.replace(u'.', FDecimalSeparator);
}

double TLengthField::Pixels(int ovalLength) const
{
    const QString typed = Number->text().trimmed();
    const TLengthUnit unit = ChosenUnit();
    const QString example = Format(ExampleLength(unit), unit);
    if (typed.isEmpty())
        throw ECuttingLengthError(
            QStringLiteral("%1 is empty: type a length in %2, such as %3.").arg(FName, UnitWords(unit), example).toStdString());
    const std::optional<double> pixels = Meant();
    // All the arguments go into one arg call, which substitutes them in a single pass, so a "%1"
    // in the typed text is quoted rather than replaced.
    if (!pixels)
        throw ECuttingLengthError(QStringLiteral("%1 must be a number of %2, such as %3; not \"%4\".")
                                      .arg(FName, UnitWords(unit), example, typed)
                                      .toStdString());
    const TCuttingLengthFault fault = CuttingLengthFault(*pixels, ovalLength);
    if (fault == TCuttingLengthFault::None)
        return *pixels;
    // As typed, with the chooser's unit when the text names none.
    const bool unitTyped = ReadTypedLength(typed, FDecimalSeparator).value_or(TTypedLength{}).Unit.has_value();
    const QString length = unitTyped ? typed : typed + u' ' + UnitSymbol(unit);
    if (fault == TCuttingLengthFault::NotMoreThanZero)
        throw ECuttingLengthError(QStringLiteral("%1 must be more than 0, not %2.").arg(FName, length).toStdString());
    if (fault == TCuttingLengthFault::ShorterThanShortest)
        throw ECuttingLengthError(QStringLiteral("%1 must be at least %2, not %3.")
                                      .arg(FName, ShortestCuttingLengthText(), length)
                                      .toStdString());
    // Only the two faults of size against the oval reach this point, and the oval's length is
    // given in the chooser's unit so that the two can be compared.
    throw ECuttingLengthError(QStringLiteral("%1 of %2 is %3 the oval, which is %4 %5 long.")
                                  .arg(FName, length,
                                      fault == TCuttingLengthFault::LongerThanOval ? QStringLiteral("longer than")
                                                                                   : QStringLiteral("as long as"),
                                      Format(ovalLength, unit), UnitSymbol(unit))
                                  .toStdString());
}
