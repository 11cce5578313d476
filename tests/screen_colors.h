// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of the picture as a person sees them, 0xRRGGBB. Pixel tests
// expect these numbers and never the program's own colour words, so that a
// wrong colour word cannot be wrong in the expectation as well.

#include "canvas/colors.h"
#include "controls/image_control.h"

#include <QImage>
#include <QRgb>
#include <compare>
#include <cstdio>
#include <ostream>
#include <string_view>

// A colour on the screen: a pixel less its alpha.
struct ScreenRgb {
    QRgb rgb;  // 0xRRGGBB

    static constexpr ScreenRgb OfPixel(QRgb pixel) { return {pixel & 0xFFFFFFu}; }
    // Where the colour word is drawn with, what it shows.
    static constexpr ScreenRgb OfWord(TColor word) { return OfPixel(ColorToRgb(word)); }
    // The pixel of an RGB32 bitmap or a screenshot.
    constexpr QRgb Pixel() const { return 0xFF000000u | rgb; }

    friend constexpr auto operator<=>(ScreenRgb, ScreenRgb) = default;
};

struct ScreenColor {
    ScreenRgb shown;
    const char* name;
    char art;  // its character in ASCII-art bitmaps, or none
};

inline constexpr ScreenColor kScreenColors[] = {
    {{0xFFFFFF}, "white", '.'},   // the cleared surface
    {{0x000000}, "black", '#'},   // outlines, the side view's axis, diameters and height, the arcs' lengths
    {{0xFFFF00}, "yellow", 'Y'},  // the trapezoid and the band
    {{0xFF0000}, "red", 'R'},     // the slant lengths, OD and DC
    {{0x00FF00}, "lime", 'L'},    // the development's bounding rectangle, its width and height
    {{0x0000FF}, "blue", 'B'},    // the central angle, the chords, the area
    // The side view's outline before its fill, with 3 in the red byte so
    // that the fill stops at it alone; black covers it at once.
    {{0x030000}, "black's twin", '\0'},
};

// A colour of the table by its name; a name not in it does not compile.
constexpr ScreenRgb Named(std::string_view name)
{
    for (const ScreenColor& s : kScreenColors)
        if (s.name == name)
            return s.shown;
    throw "no such screen colour";
}

inline constexpr ScreenRgb kWhite = Named("white");
inline constexpr ScreenRgb kBlack = Named("black");
inline constexpr ScreenRgb kYellow = Named("yellow");
inline constexpr ScreenRgb kRed = Named("red");
inline constexpr ScreenRgb kLime = Named("lime");
inline constexpr ScreenRgb kBlue = Named("blue");
inline constexpr ScreenRgb kBlackTwin = Named("black's twin");

// "00ff00 lime", or the number alone for a colour the picture has no use for.
inline std::ostream& operator<<(std::ostream& os, ScreenRgb c)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06x", c.rgb);
    os << hex;
    for (const ScreenColor& s : kScreenColors)
        if (s.shown == c)
            os << ' ' << s.name;
    return os;
}

// What the image shows at a pixel inside it.
inline ScreenRgb ShownAt(TImage& image, int x, int y) { return ScreenRgb::OfPixel(image.Bitmap().pixel(x, y)); }
