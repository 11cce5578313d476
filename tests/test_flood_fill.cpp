// The scanline flood fill, on small bitmaps drawn as ASCII art.

#include "art.h"
#include "platform/flood_fill.h"

#include <gtest/gtest.h>

namespace {

struct FillCase {
    const char* name;
    Art before;
    int x, y;
    TColor color;
    TFillStyle style;
    TColor fill;
    Art after;
};

TEST(FloodFill, Table)
{
    const FillCase cases[] = {
        {"border: a box, its inside filled",
         {"#####", "#...#", "#...#", "#####"}, 2, 1, clBlack, fsBorder, clYellow,
         {"#####", "#YYY#", "#YYY#", "#####"}},
        {"border: other colours inside are painted over, the fill colour does not stop it",
         {"#######", "#.R.Y.#", "#.YYY.#", "#.....#", "#######"}, 1, 1, clBlack, fsBorder, clYellow,
         {"#######", "#YYYYY#", "#YYYYY#", "#YYYYY#", "#######"}},
        {"border: a concave U reached by going back up",
         {"#########", "#.#...#.#", "#.#.#.#.#", "#...#...#", "#########"}, 1, 1, clBlack, fsBorder, clBlue,
         {"#########", "#B#BBB#B#", "#B#B#B#B#", "#BBB#BBB#", "#########"}},
        {"border: stops only at the border colour, runs to the bitmap's edges",
         {"..R..", ".###.", ".#.#.", ".###."}, 0, 0, clBlack, fsBorder, clYellow,
         {"YYYYY", "Y###Y", "Y#.#Y", "Y###Y"}},
        {"border: diagonal gaps do not leak",
         {"....", ".#..", "#.#.", ".#.."}, 1, 2, clBlack, fsBorder, clRed,
         {"....", ".#..", "#R#.", ".#.."}},
        {"border: a start pixel of the border colour paints nothing",
         {"###", "#.#", "###"}, 0, 0, clBlack, fsBorder, clYellow,
         {"###", "#.#", "###"}},
        {"surface: the connected area of the start colour only",
         {"..#..", "..#..", "RR#..", "..#.."}, 0, 0, clWhite, fsSurface, clLime,
         {"LL#..", "LL#..", "RR#..", "..#.."}},
        {"surface: painting an area in its own colour changes nothing",
         {"..#", "..#"}, 0, 0, clWhite, fsSurface, clWhite,
         {"..#", "..#"}},
        {"surface: a start pixel of another colour paints nothing",
         {"R..", "..."}, 0, 0, clWhite, fsSurface, clBlue,
         {"R..", "..."}},
        {"outside the bitmap nothing is painted",
         {"...", "..."}, 3, 0, clBlack, fsBorder, clYellow,
         {"...", "..."}},
        {"negative coordinates are outside too",
         {"...", "..."}, -1, 1, clWhite, fsSurface, clYellow,
         {"...", "..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = ImageFromArt(c.before);
        FloodFillImage(image, c.x, c.y, c.color, c.style, c.fill);
        EXPECT_TRUE(ImageMatchesArt(image, c.after));
    }
}

// A serpentine corridor a million pixels long would overflow any recursive
// fill; every corridor pixel must be painted and no wall pixel.
TEST(FloodFill, SerpentineNeedsNoRecursion)
{
    const int n = 1001;
    QImage image(n, n, QImage::Format_RGB32);
    image.fill(ColorToRgb(clWhite));
    for (int y = 1; y < n; y += 2) {
        for (int x = 0; x < n; ++x)
            image.setPixel(x, y, ColorToRgb(clBlack));
        // Alternate the gap between the right and the left end.
        image.setPixel((y / 2) % 2 == 0 ? n - 1 : 0, y, ColorToRgb(clWhite));
    }
    FloodFillImage(image, 0, 0, clBlack, fsBorder, clYellow);
    long walls = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const TColor c = RgbToColor(image.pixel(x, y));
            ASSERT_TRUE(c == clBlack || c == clYellow) << x << ", " << y;
            walls += c == clBlack;
        }
    EXPECT_EQ(walls, long(n / 2) * (n - 1));
}

}  // namespace
