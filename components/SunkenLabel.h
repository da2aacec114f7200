#pragma once

#include "GraphicControl.h"
#include "GraphicsObjects.h"

#include <string>

// Text pressed into the dialog: the letters in the shadow colour with a
// highlight one pixel below and to the right, wrapped to the width.
class TSunkenLabel : public TGraphicControl {
    Q_OBJECT

public:
    explicit TSunkenLabel(const std::string& text, const TFont& font, QWidget* parent = nullptr);

    const std::string& Text() const { return FText; }
    const TFont& Font() const { return FFont; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void Paint(TCanvas& canvas) override;

private:
    std::string FText;
    TFont FFont;
};
