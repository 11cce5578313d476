// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ASCII-art bitmaps for pixel tests: one character a pixel, the characters
// of the screen colours' table.
//   '.' white   '#' black   'Y' yellow   'R' red   'B' blue   'L' lime
// A failed comparison names the first pixel that differs and both colours.

#include "printers.h"
#include "screen_colors.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Art = std::vector<std::string>;

inline ScreenRgb ColorOfArt(char c)
{
    for (const ScreenColor& s : kScreenColors)
        if (s.art == c && c != '\0')
            return s.shown;
    ADD_FAILURE() << "no screen colour is drawn as '" << c << "'";
    return kWhite;
}

inline char ArtOfColor(ScreenRgb c)
{
    for (const ScreenColor& s : kScreenColors)
        if (s.shown == c && s.art != '\0')
            return s.art;
    return '?';
}

inline QImage ImageFromArt(const Art& art)
{
    QImage image(int(art[0].size()), int(art.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ColorOfArt(art[y][x]).Pixel());
    return image;
}

inline ::testing::AssertionResult ImageMatchesArt(const QImage& image, const Art& art)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const ScreenRgb got = ScreenRgb::OfPixel(pixel);
            const ScreenRgb want = ColorOfArt(art[y][x]);
            if (got != want || qAlpha(pixel) != 0xFF)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << got << " ('" << ArtOfColor(got) << "') of alpha "
                       << qAlpha(pixel) << ", expected " << want << " ('" << art[y][x] << "')";
        }
    return ::testing::AssertionSuccess();
}
