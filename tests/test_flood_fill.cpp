// SPDX-License-Identifier: GPL-3.0-or-later
// The scanline flood fill, on small bitmaps drawn as ASCII art.

#include "art.h"
#include "canvas/flood_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <queue>
#include <random>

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
    image.fill(kWhite.Pixel());
    for (int y = 1; y < n; y += 2) {
        for (int x = 0; x < n; ++x)
            image.setPixel(x, y, kBlack.Pixel());
        // Alternate the gap between the right and the left end.
        image.setPixel((y / 2) % 2 == 0 ? n - 1 : 0, y, kWhite.Pixel());
    }
    FloodFillImage(image, 0, 0, clBlack, fsBorder, clYellow);
    long walls = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const ScreenRgb c = ScreenRgb::OfPixel(image.pixel(x, y));
            ASSERT_TRUE(c == kBlack || c == kYellow) << x << ", " << y << ": " << c;
            walls += c == kBlack;
        }
    EXPECT_EQ(walls, long(n / 2) * (n - 1));
}

// The fill against a plain breadth-first one on random blotches of four
// colours, the fill colour among them, on widths around the fill's four-pixel
// steps: every painted pixel, every run end and every image edge must agree.
void ReferenceFill(QImage& image, int x, int y, QRgb color, TFillStyle style, QRgb fill)
{
    const auto inArea = [&](QRgb p) { return style == fsBorder ? p != color : p == color; };
    if (!inArea(image.pixel(x, y)) || (style == fsSurface && fill == color))
        return;
    std::vector<bool> seen(std::size_t(image.width() * image.height()));
    std::queue<QPoint> queue;
    queue.push({x, y});
    seen[std::size_t(y * image.width() + x)] = true;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop();
        for (const QPoint n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)}) {
            if (!image.rect().contains(n) || seen[std::size_t(n.y() * image.width() + n.x())] ||
                !inArea(image.pixel(n)))
                continue;
            seen[std::size_t(n.y() * image.width() + n.x())] = true;
            queue.push(n);
        }
        image.setPixel(p, fill);
    }
}

TEST(FloodFill, AgreesWithABreadthFirstFillOnRandomImages)
{
    // The fill is given colour words; the images and the reference fill
    // hold what the screen shows for them.
    const struct {
        TColor word;
        ScreenRgb shown;
    } palette[] = {{clWhite, kWhite}, {clBlack, kBlack}, {clYellow, kYellow}, {clRed, kRed}};
    const auto showing = [&](QRgb pixel) -> const auto& {
        return *std::find_if(std::begin(palette), std::end(palette),
                             [&](const auto& p) { return p.shown.Pixel() == pixel; });
    };
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        const int w = 1 + int(rng() % 40), h = 1 + int(rng() % 9);
        QImage image(w, h, QImage::Format_RGB32);
        // Blotches rather than noise, so that runs are long enough to take
        // the four-pixel steps.
        image.fill(palette[rng() % 4].shown.Pixel());
        for (int blotch = int(rng() % 6); blotch > 0; --blotch) {
            const int bx = int(rng() % unsigned(w)), by = int(rng() % unsigned(h));
            const QRgb c = palette[rng() % 4].shown.Pixel();
            for (int y = by; y < std::min(h, by + 1 + int(rng() % 4)); ++y)
                for (int x = bx; x < std::min(w, bx + 1 + int(rng() % 9)); ++x)
                    image.setPixel(x, y, c);
        }
        // A wall from top to bottom cuts the first columns off from the rest,
        // so that a fill running over a row's end into the next row's first
        // pixel paints a pixel it cannot reach.
        if (rng() % 2) {
            const int wall = int(rng() % unsigned(w));
            for (int y = 0; y < h; ++y)
                image.setPixel(wall, y, kBlack.Pixel());
        }
        const int x = int(rng() % unsigned(w)), y = int(rng() % unsigned(h));
        const TFillStyle style = rng() % 2 ? fsBorder : fsSurface;
        const auto& color = showing(style == fsBorder ? kBlack.Pixel() : image.pixel(x, y));
        const auto& fill = palette[rng() % 4];

        QImage expected = image.copy();
        ReferenceFill(expected, x, y, color.shown.Pixel(), style, fill.shown.Pixel());
        FloodFillImage(image, x, y, color.word, style, fill.word);
        ASSERT_EQ(image, expected) << "round " << round << ": " << w << "x" << h << " from " << x << ", " << y;
    }
}

}  // namespace
