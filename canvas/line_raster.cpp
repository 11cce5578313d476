// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Liang-Barsky clipping of the segment to [left, right] x [top, bottom].
// Returns false when nothing of it is inside.
bool Clip(double& x0, double& y0, double& x1, double& y1, double left, double top, double right, double bottom)
{
    const double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy;
    x1 = x0 + t1 * dx, y1 = y0 + t1 * dy;
    x0 = nx0, y0 = ny0;
    return true;
}

// The rows of a round pen: for each dy from -r to r, the half-width of the
// pixels whose centres lie within width/2 of the centre.
struct Pen {
    explicit Pen(int width) : width(width), radius(width / 2)
    {
        const double r2 = width * width / 4.0;
        for (int dy = -radius; dy <= radius; ++dy) {
            int half = 0;
            while ((half + 1) * (half + 1) + dy * dy <= r2)
                ++half;
            halfWidths.push_back(half);
        }
        square3 = halfWidths == std::vector<int>{1, 1, 1};
    }
    int width;
    int radius;
    std::vector<int> halfWidths;
    bool square3;  // the 3 x 3 square of a 3-pixel pen
};

}  // namespace

void DrawLine(QImage& image, int x0, int y0, int x1, int y1, QRgb color, int width)
{
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0)
        return;
    // Figures draw with one or two widths; the pen's shape is kept.
    static thread_local Pen pen(1);
    if (pen.width != std::max(width, 1))
        pen = Pen(std::max(width, 1));
    const int r = pen.radius;

    // Clip only when an end lies outside, so that lines on the image keep
    // their exact Bresenham pixels.
    const auto inside = [&](int x, int y) { return x >= -r && y >= -r && x < w + r && y < h + r; };
    if (!inside(x0, y0) || !inside(x1, y1)) {
        double fx0 = x0, fy0 = y0, fx1 = x1, fy1 = y1;
        if (!Clip(fx0, fy0, fx1, fy1, -r, -r, w - 1 + r, h - 1 + r))
            return;
        x0 = int(std::lround(fx0)), y0 = int(std::lround(fy0));
        x1 = int(std::lround(fx1)), y1 = int(std::lround(fy1));
    }

    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* const origin = reinterpret_cast<QRgb*>(bits);

    // Bresenham over the whole (clipped) line, both ends included, calling
    // put with the pixel's index in the bitmap and its coordinates.
    const auto walk = [&](auto put) {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        const qsizetype stepY = sy * stride;
        qsizetype p = qsizetype(y0) * stride + x0;
        int x = x0, y = y0, err = dx + dy;
        for (;;) {
            put(p, x, y);
            if (x == x1 && y == y1)
                break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
                p += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
                p += stepY;
            }
        }
    };

    // Lines wholly on the image, the common case, need no test per pixel;
    // the two pens the figures use get their own loops.
    const bool onImage = std::min(x0, x1) >= r && std::min(y0, y1) >= r && std::max(x0, x1) < w - r &&
                         std::max(y0, y1) < h - r;
    if (onImage && r == 0) {
        walk([origin, color](qsizetype p, int, int) { origin[p] = color; });
        return;
    }
    if (onImage && pen.square3) {
        walk([origin, color, stride](qsizetype p, int, int) {
            for (QRgb* q : {origin + p - stride, origin + p, origin + p + stride})
                q[-1] = q[0] = q[1] = color;
        });
        return;
    }
    walk([&](qsizetype, int cx, int cy) {
        for (int dy = -r; dy <= r; ++dy) {
            const int y = cy + dy;
            if (y < 0 || y >= h)
                continue;
            const int half = pen.halfWidths[dy + r];
            const int left = std::max(cx - half, 0), right = std::min(cx + half, w - 1);
            QRgb* const line = origin + qsizetype(y) * stride;
            std::fill(line + left, line + std::max(left, right + 1), color);
        }
    });
}
