#pragma once
// ASCII-art bitmaps for pixel tests: one character a pixel.
//   '.' white   '#' black   'Y' yellow   'R' red   'B' blue   'L' lime
// A failed comparison names the first pixel that differs and both colours.

#include "printers.h"
#include "canvas/colors.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Art = std::vector<std::string>;

inline TColor ColorOfArt(char c)
{
    switch (c) {
    case '#': return clBlack;
    case 'Y': return clYellow;
    case 'R': return clRed;
    case 'B': return clBlue;
    case 'L': return clLime;
    default: return clWhite;
    }
}

inline char ArtOfColor(TColor c)
{
    for (char a : std::string("#YRBL."))
        if (ColorOfArt(a) == c)
            return a;
    return '?';
}

inline QImage ImageFromArt(const Art& art)
{
    QImage image(int(art[0].size()), int(art.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ColorToRgb(ColorOfArt(art[y][x])));
    return image;
}

inline ::testing::AssertionResult ImageMatchesArt(const QImage& image, const Art& art)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const TColor got = RgbToColor(image.pixel(x, y));
            const TColor want = ColorOfArt(art[y][x]);
            if (got != want || qAlpha(image.pixel(x, y)) != 0xFF)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << image.pixel(x, y) << " ('"
                       << ArtOfColor(got) << "'), expected " << want << " ('" << art[y][x] << "')";
        }
    return ::testing::AssertionSuccess();
}
