#pragma once

#include "CuttingLength.h"
#include "Object.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;

// A length a field cannot take; the message names the field and says why.
class ECuttingLengthError : public Exception {
public:
    using Exception::Exception;
};

// One length of the saw or the wood: a number and its unit, inches or
// millimetres. Choosing the other unit converts what is shown. Inches show
// as a fraction where a sixty-fourth says them exactly ("1/16"), else as a
// decimal; either reads back to the length shown. A value
// left as it was shown keeps every digit it came with, so OK on an
// untouched field changes nothing.
class TLengthField : public QWidget {
    Q_OBJECT

public:
    // Name: how messages call the field, such as "Bridge width".
    TLengthField(const QString& name, double pixels, TLengthUnit unit, QChar decimalSeparator,
        QWidget* parent = nullptr);

    QLineEdit* Number = nullptr;
    QComboBox* Unit = nullptr;

    const QString& Name() const { return FName; }
    TLengthUnit ChosenUnit() const;
    void ChooseUnit(TLengthUnit unit);

    // Whether the text says no length at all, shown on the field as it is
    // typed; an empty field is not yet unreadable.
    bool Unreadable() const;

    // The length in pattern pixels, under the command line's rules for an
    // oval OvalLength pattern pixels long; throws ECuttingLengthError.
    double Pixels(int ovalLength) const;

private:
    void Show(double pixels, TLengthUnit unit);
    void ConvertTo(TLengthUnit unit);
    // The unit the text is read in, and the tooltips that say so.
    void ShowUnit(TLengthUnit unit);
    void MarkUnreadable();
    // The pixels the text means, whatever the rules: typed or as shown.
    std::optional<double> Meant() const;
    QString Format(double pixels, TLengthUnit unit) const;

    QString FName;
    QChar FDecimalSeparator;
    double FShownPixels = 0.0;
    // None once what is shown no longer says FShownPixels.
    std::optional<QString> FShownText;
    TLengthUnit FShownUnit = TLengthUnit::Millimetres;
};
