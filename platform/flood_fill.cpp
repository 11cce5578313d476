#include "platform/flood_fill.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// In the image's own pixel words the alpha byte of an opaque 32-bit image is
// always 0xFF. The border fill marks a painted pixel by writing its new colour
// with alpha 0 and restores the alpha when it is done, so it needs no visited
// map and never paints a pixel twice, even when the fill colour occurs inside
// the area.
constexpr QRgb kRgbMask = 0x00FFFFFFu;
constexpr QRgb kOpaque = 0xFF000000u;

struct Span {
    int y;
    int left, right;  // inclusive, on the row the span was painted on
    int direction;    // the row to scan next: y + direction
};

// The pixels of an image, taken once: QImage's own row access checks for
// sharing and caching on every call.
struct Pixels {
    explicit Pixels(QImage& image)
        : bits(image.bits()), stride(image.bytesPerLine()), w(image.width()), h(image.height())
    {
    }
    QRgb* row(int r) const { return reinterpret_cast<QRgb*>(bits + qsizetype(r) * stride); }
    uchar* bits;
    qsizetype stride;
    int w, h;
};

// Which pixels a fill paints, and the painting of runs of them. A painted
// pixel is never fillable again, so painting as the run is scanned needs no
// second pass; four pixels at a time where the processor allows, since runs
// are what the fill spends its time on.
template <class Derived>
struct Fillable {
    // Paints from i rightwards, up to end or the first pixel not to be
    // painted, and returns where it stopped.
    int PaintRight(QRgb* line, int i, int end, QRgb paint) const
    {
        const auto& self = static_cast<const Derived&>(*this);
#if defined(__SSE2__)
        const __m128i quad = _mm_set1_epi32(int(paint));
        for (; i + 4 <= end; i += 4) {
            auto* at = reinterpret_cast<__m128i*>(line + i);
            if (_mm_movemask_ps(_mm_castsi128_ps(self.Quad(_mm_loadu_si128(at)))) != 0xF)
                break;
            _mm_storeu_si128(at, quad);
        }
#endif
        for (; i < end && self(line[i]); ++i)
            line[i] = paint;
        return i;
    }
    // Paints from i - 1 leftwards, down to the image's edge or the first
    // pixel not to be painted, and returns the leftmost pixel painted (i when
    // none was).
    int PaintLeft(QRgb* line, int i, QRgb paint) const
    {
        const auto& self = static_cast<const Derived&>(*this);
#if defined(__SSE2__)
        const __m128i quad = _mm_set1_epi32(int(paint));
        for (; i >= 4; i -= 4) {
            auto* at = reinterpret_cast<__m128i*>(line + i - 4);
            if (_mm_movemask_ps(_mm_castsi128_ps(self.Quad(_mm_loadu_si128(at)))) != 0xF)
                break;
            _mm_storeu_si128(at, quad);
        }
#endif
        for (; i > 0 && self(line[i - 1]); --i)
            line[i - 1] = paint;
        return i;
    }
};

// Border style: not yet painted (opaque, so negative as a signed word) and
// not the border.
struct NotBorder : Fillable<NotBorder> {
    QRgb border;
    bool operator()(QRgb p) const { return std::int32_t(p) < 0 && p != border; }
#if defined(__SSE2__)
    __m128i Quad(__m128i v) const
    {
        return _mm_andnot_si128(_mm_cmpeq_epi32(v, _mm_set1_epi32(int(border))),
                                _mm_cmplt_epi32(v, _mm_setzero_si128()));
    }
#endif
};

// Surface style: of the area's colour.
struct OfColor : Fillable<OfColor> {
    QRgb color;
    bool operator()(QRgb p) const { return p == color; }
#if defined(__SSE2__)
    __m128i Quad(__m128i v) const { return _mm_cmpeq_epi32(v, _mm_set1_epi32(int(color))); }
#endif
};

template <class Predicate>
void ScanFill(const Pixels& pixels, int x, int y, QRgb paint, const Predicate& fillable,
              std::vector<Span>* painted)
{
    std::vector<Span> stack;
    // Paints the run through (sx, sy) and returns its extent.
    const auto fillRun = [&](int sx, int sy, int& left, int& right) {
        QRgb* line = pixels.row(sy);
        right = fillable.PaintRight(line, sx, pixels.w, paint) - 1;
        left = fillable.PaintLeft(line, sx, paint);
        if (painted)
            painted->push_back({sy, left, right, 0});
    };
    // Queues every run of fillable pixels on row ny between left and right.
    const auto scanRow = [&](int ny, int left, int right, int direction) {
        if (ny < 0 || ny >= pixels.h)
            return;
        const QRgb* line = pixels.row(ny);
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
    const QRgb target = ColorToRgb(color);
    const QRgb paint = ColorToRgb(fill);
    const Pixels pixels(image);
    const QRgb start = pixels.row(y)[x] | kOpaque;

    if (style == fsSurface) {
        // Painting the area in its own colour would change nothing.
        if (start != target || paint == target)
            return;
        ScanFill(pixels, x, y, paint, OfColor{{}, target}, nullptr);
        return;
    }

    if (start == target)
        return;
    std::vector<Span> painted;
    ScanFill(pixels, x, y, paint & kRgbMask, NotBorder{{}, target}, &painted);
    for (const Span& s : painted)
        std::fill(pixels.row(s.y) + s.left, pixels.row(s.y) + s.right + 1, paint);
}
