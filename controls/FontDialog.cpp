/*
 * Asks for a font family through a replaceable runner kept in one function-local static, or
 * through Qt's dialog while that is empty.
 */
#include "FontDialog.h"

#include <QFontDialog>

namespace {

TFontDialog::TRunner& Runner()
{
    static TFontDialog::TRunner runner;
    return runner;
}

} // namespace

std::optional<QString> TFontDialog::ChooseFamily(const QString& current, QWidget* parent)
{
    if (Runner())
        return Runner()(current);
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, QFont(current), parent, QStringLiteral("Font"));
    // A cancelled getFont still returns a font, so only the flag tells a cancel from a choice.
    if (!chosen)
        return std::nullopt;
    return font.family();
}

TFontDialog::TRunner TFontDialog::SetRunner(TRunner runner)
{
    std::swap(runner, Runner());
    return runner;
}
