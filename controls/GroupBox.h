#pragma once

#include <QGroupBox>

// A group box drawn the classic way: an etched frame whose top edge runs
// through the middle of the caption, so that children placed a few pixels
// below the box's top sit inside the frame.
class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TGroupBox(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
