#include "DrillMarksView.h"

#include "DrillMarks.h"
#include "KcShapeControl.h"

#include <QEvent>
#include <QPainter>

TDrillMarksView::TDrillMarksView(TKcShapeControl& pattern, QWidget* parent)
    : QWidget(parent)
    , FPattern(pattern)
{
    setObjectName(QStringLiteral("DrillMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(pattern.geometry());
    // The marks follow the pattern as the oval's length changes.
    pattern.installEventFilter(this);
    hide();
}

void TDrillMarksView::Show(const TPatternCut& cut)
{
    if (cut.DrillPoints == FCut.DrillPoints && cut.Drill == FCut.Drill)
        return;
    // Only the marks are kept: not the bridging the cut shares.
    FCut = TPatternCut{};
    FCut.DrillPoints = cut.DrillPoints;
    FCut.Drill = cut.Drill;
    update();
}

void TDrillMarksView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Blue: apart from the pattern's black and the problems' red.
    painter.setPen(QColor(0, 90, 220));
    PaintDrillMarks(painter, FCut, 1);
}

bool TDrillMarksView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &FPattern && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        setGeometry(FPattern.geometry());
    return QWidget::eventFilter(watched, event);
}
