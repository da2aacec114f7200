#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <gtest/gtest.h>

#include <vector>

// Pixel checks that leave the picture behind when they fail, so a person
// can open it.
QString SaveForInspection(const QImage& image, const QString& name);

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, QColor expected, const char* name);

bool IsBlack(QRgb pixel);
bool IsWhite(QRgb pixel);

// The white pixels 4-connected to Start, a flag a pixel row by row: on a
// pattern, the wood a saw leaves joined to that place, since every cut is
// outlined in black.
std::vector<bool> WhiteReachedFrom(const QImage& image, QPoint start);

// The smallest rectangle inside Area that holds every pixel that is not
// the background's colour (white unless told); empty when there is none.
QRect InkWithin(const QImage& image, QRect area, QRgb background = qRgb(255, 255, 255));

// How many pixels inside Area (the whole picture when Area is null) are
// not white.
int InkPixels(const QImage& image, QRect area = {});

// Every pixel pure black or pure white, as a cutting line must be; else
// the first other pixel is named and the picture left behind as Name.
::testing::AssertionResult OnlyBlackAndWhite(const QImage& image, const QString& name);

// The same size and the same colour at every pixel; else the first
// difference and the count are named, and the two pictures and a map of
// the differences (red where they differ) are left behind under Name.
::testing::AssertionResult SamePixels(const QImage& expected, const QImage& actual, const QString& name);
