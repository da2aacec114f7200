#pragma once

// Patterns drawn in a face made in memory for one test suite: Face names
// its family and gives its glyphs (see OutlineFontData.h).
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

#include <string>

template <class Face>
class InMemoryFaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        font = QFontDatabase::addApplicationFontFromData(OutlineFont(Face::Family, Face::Glyphs()));
        ASSERT_GE(font, 0) << "the in-memory face was refused";
    }
    static void TearDownTestSuite() { QFontDatabase::removeApplicationFont(font); }

    void SetUp() override { window.setProperty("TColor", clBtnFace); }

    // The stored pattern with Text in the face.
    TKcShapeControl& Pattern(const std::string& text)
    {
        LoadPatternView(shape);
        TPatternSettings settings = StoredPatternSettings();
        settings.Text = text;
        settings.FontFamily = Face::Family;
        ApplyPatternSettings(shape, settings);
        return shape;
    }

    QImage Painted()
    {
        TBitmap bitmap;
        shape.PaintToBitmap(bitmap);
        return bitmap.Image().copy();
    }

    static inline int font = -1;
    QWidget window;
    TKcShapeControl shape{&window};
};
