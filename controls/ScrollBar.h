#pragma once

#include "Object.h"

#include <QScrollBar>
#include <functional>

// A horizontal slider that behaves like a classic desktop scroll bar: a tab
// stop, Right and Down increase, Left and Up decrease, Home and End go to
// the ends, and OnChange fires only when the position really changes,
// also when it is set in code.
class TScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit TScrollBar(QWidget* parent = nullptr);

    std::function<void(TScrollBar*)> OnChange;

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Position() const { return value(); }
    int SmallChange() const { return singleStep(); }
    int LargeChange() const { return pageStep(); }
    int PageSize() const { return FPageSize; }

    // Raises "Scrollbar property out of range" when Max < Min or Max < PageSize.
    void SetParams(int position, int min, int max);
    // Clamped to [Min, Max]; no event when nothing changes.
    void SetPosition(int value);
    void SetSmallChange(int value) { setSingleStep(value); }
    void SetLargeChange(int value) { setPageStep(value); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int FPageSize = 0;
};
