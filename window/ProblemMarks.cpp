/*
 * Draws a ring at each cutting problem on a layer laid exactly over the pattern, and supplies the
 * tooltips for that area. The layer takes no mouse events itself, so it filters the events of the
 * pattern and of the controls given to AnswerOver. Show stores the problems, which both paintEvent
 * and TipAt read. Because the layer keeps the pattern's geometry, a problem's place serves
 * unchanged as a drawing position and as a hover position.
 */
#include "ProblemMarks.h"

#include "KcShapeControl.h"
#include "PatternFormats.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

TProblemMarks::TProblemMarks(TKcShapeControl& pattern, QWidget* parent)
    : QWidget(parent)
    , FPattern(pattern)
{
    setObjectName(QStringLiteral("ProblemMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // The pattern's geometry is in its parent's coordinates, so the parent given here has to be
    // the pattern's own parent for the two to coincide.
    setGeometry(pattern.geometry());
    // The marks follow the pattern as the oval's length changes; the
    // pattern beneath answers for their tooltips.
    pattern.installEventFilter(this);
    raise();
}

void TProblemMarks::AnswerOver(QWidget& control) { control.installEventFilter(this); }

void TProblemMarks::Show(const std::vector<TCuttingProblem>& problems, const TCuttingSettings& settings, TLengthUnit unit)
{
    // Stored before the early return: a change of unit alone alters the tips, which are worded
    // when asked for, but not the rings, so it needs no repaint.
    FUnit = unit;
    if (problems == FProblems && settings == FSettings)
        return;
    FProblems = problems;
    FSettings = settings;
    update();
}

std::optional<QString> TProblemMarks::TipAt(QPoint point) const
{
    if (!isVisible())
        return std::nullopt;
    // Where rings overlap, the first problem in the list answers. The reach is 7 + 2 = 9 pixels:
    // an offset of (6, 6) is about 8.5 away and hits, (7, 7) is about 9.9 and misses.
    for (const TCuttingProblem& problem : FProblems) {
        const QPointF d = QPointF(point) - problem.Where;
        if (std::hypot(d.x(), d.y()) <= MarkRadius + 2)
            return QString::fromStdString(DescribeProblem(problem.Kind, FSettings, FUnit) + "\nTry: "
                + ProblemRemedy(problem.Kind, FSettings) + ".");
    }
    return std::nullopt;
}

void TProblemMarks::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(220, 0, 0), 2));
    painter.setBrush(Qt::NoBrush);
    for (const TCuttingProblem& problem : FProblems)
        painter.drawEllipse(problem.Where, MarkRadius, MarkRadius);
}

bool TProblemMarks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &FPattern && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        setGeometry(FPattern.geometry());
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* help = static_cast<QHelpEvent*>(event);
        auto* over = static_cast<QWidget*>(watched);
        // A control over the pattern reports the hover in its own pixels, so the point goes up to
        // the shared parent and down into the pattern before TipAt compares it.
        const QPoint onPattern = over == &FPattern
            ? help->pos()
            : FPattern.mapFrom(parentWidget(), over->mapTo(parentWidget(), help->pos()));
        if (const std::optional<QString> tip = TipAt(onPattern)) {
            QToolTip::showText(help->globalPos(), *tip, over);
            return true;
        }
        if (!FPatternTip.isEmpty()) {
            QToolTip::showText(help->globalPos(), FPatternTip, over);
            return true;
        }
        // With nothing to say, an earlier tip is taken down; returning true keeps the watched
        // control from handling the event itself.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
