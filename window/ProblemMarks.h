#pragma once

#include "CuttingProblems.h"
#include "CuttingSettings.h"

#include <QWidget>

#include <optional>
#include <vector>

class TKcShapeControl;

// Red marks over the pattern view where the saw would find a problem, with
// a tooltip saying what each is and what to try; away from them, the
// tooltip tells that the pattern has a menu. A layer of the window of its own, over
// the pattern: it is never part of what is exported or printed, and it
// lets every click through to the pattern beneath.
class TProblemMarks : public QWidget {
    Q_OBJECT

public:
    TProblemMarks(TKcShapeControl& pattern, QWidget* parent);

    // A control lying over the pattern (the key-ring hole's marker) takes
    // the hover where it lies: the marks answer for it there too.
    void AnswerOver(QWidget& control);

    // Lengths in the tips are told in Unit.
    void Show(const std::vector<TCuttingProblem>& problems, const TCuttingSettings& settings, TLengthUnit unit);
    // What the pattern's tooltip says away from every mark.
    void SetPatternTip(const QString& tip) { FPatternTip = tip; }
    const std::vector<TCuttingProblem>& Problems() const { return FProblems; }
    // What the tooltip says at Point (the pattern's pixels): the problem
    // marked there and the first thing to try, if any.
    std::optional<QString> TipAt(QPoint point) const;

    // How far from a problem's place its mark reaches, in pixels.
    static constexpr int MarkRadius = 7;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TKcShapeControl& FPattern;
    std::vector<TCuttingProblem> FProblems;
    TCuttingSettings FSettings;
    TLengthUnit FUnit = TLengthUnit::Millimetres;
    QString FPatternTip;
};
