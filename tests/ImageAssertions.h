#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

// Pixel checks that leave the picture behind when they fail, so a person
// can open it.
QString SaveForInspection(const QImage& image, const QString& name);

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, QColor expected, const char* name);

bool IsBlack(QRgb pixel);
bool IsWhite(QRgb pixel);

// The smallest rectangle inside Area that holds every pixel that is not
// white; empty when there is none.
QRect InkWithin(const QImage& image, QRect area);
