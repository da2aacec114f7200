#pragma once

// Patterns as the window draws them, in an installed face or in a face made
// in memory for one test suite: Face names its family and gives its glyphs
// (see OutlineFontData.h).
#include "KcShapeControl.h"
#include "PatternLayout.h"
#include "PatternSettings.h"

#include "Bitmap.h"
#include "Color.h"
#include "OutlineFontData.h"

#include <QFontDatabase>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>
#include <string>

// The window's stored pattern in a widget of its own, with what a test
// changes, and its pixels as a bitmap gets them.
class PatternTest : public ::testing::Test {
protected:
    void SetUp() override { window.setProperty("TColor", clBtnFace); }

    // The stored pattern with Text in Family (the stencil face when empty),
    // at Size when one is given.
    TKcShapeControl& Pattern(const std::string& text, const std::string& family, std::optional<int> size = {})
    {
        LoadPatternView(shape);
        TPatternSettings settings = StoredPatternSettings();
        settings.Text = text;
        settings.FontFamily = family;
        settings.TextSize = size.value_or(settings.TextSize);
        ApplyPatternSettings(shape, settings);
        return shape;
    }

    QImage Painted()
    {
        TBitmap bitmap;
        shape.PaintToBitmap(bitmap);
        return bitmap.Image().copy();
    }

    QWidget window;
    TKcShapeControl shape{&window};
};

template <class Face>
class InMemoryFaceTest : public PatternTest {
protected:
    static void SetUpTestSuite()
    {
        font = QFontDatabase::addApplicationFontFromData(OutlineFont(Face::Family, Face::Glyphs()));
        ASSERT_GE(font, 0) << "the in-memory face was refused";
    }
    static void TearDownTestSuite() { QFontDatabase::removeApplicationFont(font); }

    // The stored pattern with Text in the face.
    TKcShapeControl& Pattern(const std::string& text) { return PatternTest::Pattern(text, Face::Family); }

    static inline int font = -1;
};
