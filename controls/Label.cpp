/*
 * Keeps a label's size in step with its text and font: caption, auto-size and font changes all end
 * in FitToText, which does nothing while auto-size is off.
 */
#include "Label.h"

#include <QEvent>
#include <QFontMetrics>

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Markup in a caption stays literal, matching the width measured from the raw text.
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void TLabel::SetCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    FitToText();
}

void TLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    FitToText();
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void TLabel::FitToText()
{
    if (!FAutoSize)
        return;
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(text()), metrics.height());
}
