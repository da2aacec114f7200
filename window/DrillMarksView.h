#pragma once

#include "PatternCutting.h"

#include <QWidget>

class TKcShapeControl;

// Where the maker drills to thread the blade into each cut inside the
// wood, drawn over the pattern view when asked. A layer of the window of
// its own, like the problem marks: never part of what is exported or
// printed from the window's classic buttons, and it lets every click
// through to the pattern beneath. Hidden until shown.
class TDrillMarksView : public QWidget {
    Q_OBJECT

public:
    TDrillMarksView(TKcShapeControl& pattern, QWidget* parent);

    void Show(const TPatternCut& cut);
    const std::vector<TDrillPoint>& DrillPoints() const { return FCut.DrillPoints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TKcShapeControl& FPattern;
    TPatternCut FCut;
};
