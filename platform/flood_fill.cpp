#include "platform/flood_fill.h"

#include <vector>

namespace {

// In the image's own pixel words the alpha byte of an opaque 32-bit image is
// always 0xFF. The border fill marks a painted pixel by writing its new colour
// with alpha 0 and restores the alpha when it is done, so it needs no visited
// map and never paints a pixel twice, even when the fill colour occurs inside
// the area.
constexpr QRgb kRgbMask = 0x00FFFFFFu;

struct Span {
    int y;
    int left, right;  // inclusive, on the row the span was painted on
    int direction;    // the row to scan next: y + direction
};

template <class Fillable>
void ScanFill(QImage& image, int x, int y, QRgb paint, Fillable fillable, std::vector<Span>& painted)
{
    const int w = image.width();
    const int h = image.height();
    const auto row = [&](int r) { return reinterpret_cast<QRgb*>(image.scanLine(r)); };

    std::vector<Span> stack;
    // Paints the run through (sx, sy) and returns its extent.
    const auto fillRun = [&](int sx, int sy, int& left, int& right) {
        QRgb* line = row(sy);
        left = sx;
        right = sx;
        while (left > 0 && fillable(line[left - 1]))
            --left;
        while (right + 1 < w && fillable(line[right + 1]))
            ++right;
        for (int i = left; i <= right; ++i)
            line[i] = paint;
        painted.push_back({sy, left, right, 0});
    };
    // Queues every run of fillable pixels on row ny between left and right.
    const auto scanRow = [&](int ny, int left, int right, int direction) {
        if (ny < 0 || ny >= h)
            return;
        QRgb* line = row(ny);
        for (int i = left; i <= right; ++i) {
            if (!fillable(line[i]))
                continue;
            int l, r;
            fillRun(i, ny, l, r);
            stack.push_back({ny, l, r, direction});
            // The run may stick out beyond the parent span: look back there.
            if (l < left - 1)
                stack.push_back({ny, l, left - 2, -direction});
            if (r > right + 1)
                stack.push_back({ny, right + 2, r, -direction});
            i = r;
        }
    };

    int l, r;
    fillRun(x, y, l, r);
    stack.push_back({y, l, r, 1});
    stack.push_back({y, l, r, -1});
    while (!stack.empty()) {
        const Span s = stack.back();
        stack.pop_back();
        scanRow(s.y + s.direction, s.left, s.right, s.direction);
    }
}

}  // namespace

void FloodFillImage(QImage& image, int x, int y, TColor color, TFillStyle style, TColor fill)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    const QRgb target = ColorToRgb(color) & kRgbMask;
    const QRgb paint = ColorToRgb(fill);
    const QRgb start = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & kRgbMask;
    std::vector<Span> painted;

    if (style == fsSurface) {
        // Painting the area in its own colour would change nothing.
        if (start != target || (paint & kRgbMask) == target)
            return;
        ScanFill(image, x, y, paint, [target](QRgb p) { return p == (target | 0xFF000000u); }, painted);
        return;
    }

    if (start == target)
        return;
    const QRgb mark = paint & kRgbMask;
    ScanFill(image, x, y, mark,
             [target](QRgb p) { return (p >> 24) != 0 && (p & kRgbMask) != target; }, painted);
    for (const Span& s : painted) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(s.y));
        for (int i = s.left; i <= s.right; ++i)
            line[i] = paint;
    }
}
