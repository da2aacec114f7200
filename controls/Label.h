#pragma once

#include <QLabel>

// A text label on the parent's background. With AutoSize (the default) it
// takes the size of its text in its font whenever either changes; its left
// and top edges stay where they are.
class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FitToText();

    bool FAutoSize = true;
};
