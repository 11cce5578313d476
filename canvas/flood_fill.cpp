// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas/flood_fill.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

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

// Which pixels a fill may paint by their colour, and the painting of runs of
// them up to a limit. Eight pixels at a time where the processor allows, since
// runs are what the fill spends its time on.
template <class Derived>
struct Fillable {
    // Paints from i rightwards, up to end or the first pixel not to be
    // painted, and returns where it stopped.
    int PaintRight(QRgb* line, int i, int end, QRgb paint) const
    {
        const auto& self = static_cast<const Derived&>(*this);
#if defined(__SSE2__)
        const __m128i quad = _mm_set1_epi32(int(paint));
        for (; i + 8 <= end; i += 8) {
            auto* at = reinterpret_cast<__m128i*>(line + i);
            if (!self.AllOf(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)))
                break;
            _mm_storeu_si128(at, quad);
            _mm_storeu_si128(at + 1, quad);
        }
#endif
        for (; i < end && self(line[i]); ++i)
            line[i] = paint;
        return i;
    }
    // Paints from i - 1 leftwards, down to begin or the first pixel not to be
    // painted, and returns the leftmost pixel painted (i when none was).
    int PaintLeft(QRgb* line, int i, int begin, QRgb paint) const
    {
        const auto& self = static_cast<const Derived&>(*this);
#if defined(__SSE2__)
        const __m128i quad = _mm_set1_epi32(int(paint));
        for (; i - 8 >= begin; i -= 8) {
            auto* at = reinterpret_cast<__m128i*>(line + i - 8);
            if (!self.AllOf(_mm_loadu_si128(at), _mm_loadu_si128(at + 1)))
                break;
            _mm_storeu_si128(at, quad);
            _mm_storeu_si128(at + 1, quad);
        }
#endif
        for (; i > begin && self(line[i - 1]); --i)
            line[i - 1] = paint;
        return i;
    }
};

// Border style: any colour but the border's.
struct NotBorder : Fillable<NotBorder> {
    QRgb border;
    bool operator()(QRgb p) const { return p != border; }
#if defined(__SSE2__)
    bool AllOf(__m128i v, __m128i w) const
    {
        const __m128i b = _mm_set1_epi32(int(border));
        return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi32(v, b), _mm_cmpeq_epi32(w, b))) == 0;
    }
#endif
};

// Surface style: of the area's colour.
struct OfColor : Fillable<OfColor> {
    QRgb color;
    bool operator()(QRgb p) const { return p == color; }
#if defined(__SSE2__)
    bool AllOf(__m128i v, __m128i w) const
    {
        const __m128i c = _mm_set1_epi32(int(color));
        return _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(v, c), _mm_cmpeq_epi32(w, c))) == 0xFFFF;
    }
#endif
};

// The pixels a border fill has painted, a bit each: the fill colour may be
// in the area beforehand, so painted pixels cannot be told by their colour.
class PaintedMap {
public:
    // The bits are kept from one fill to the next: a fresh allocation of
    // this size would come from the system and fault in page by page.
    PaintedMap(int w, int h) : FWords((w + 63) / 64), FBits(Storage())
    {
        FBits.assign(std::size_t(FWords) * std::size_t(h), 0);
    }

    // The first painted pixel of row y in [x, end), or end.
    int NextPainted(int y, int x, int end) const { return Next(y, x, end, 0); }
    // The first unpainted pixel of row y in [x, end), or end.
    int NextUnpainted(int y, int x, int end) const { return Next(y, x, end, ~std::uint64_t(0)); }

    // The pixel after the last painted one of row y left of x, or 0.
    int AfterPaintedLeftOf(int y, int x) const
    {
        const std::uint64_t* row = Row(y);
        for (int i = x - 1; i >= 0; i = (i & ~63) - 1) {
            const std::uint64_t word = row[i >> 6] & (~std::uint64_t(0) >> (63 - (i & 63)));
            if (word)
                return (i & ~63) + 64 - std::countl_zero(word);
        }
        return 0;
    }

    void Paint(int y, int left, int right)
    {
        std::uint64_t* row = Row(y);
        for (int i = left; i <= right; i = (i | 63) + 1) {
            const int last = std::min(right, i | 63);
            const int count = last - i + 1;
            row[i >> 6] |= (count == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1) << (i & 63);
        }
    }

private:
    std::uint64_t* Row(int y) { return FBits.data() + std::size_t(y) * std::size_t(FWords); }
    const std::uint64_t* Row(int y) const { return FBits.data() + std::size_t(y) * std::size_t(FWords); }

    // The first pixel in [x, end) whose bit differs from flip's.
    int Next(int y, int x, int end, std::uint64_t flip) const
    {
        const std::uint64_t* row = Row(y);
        for (int i = x; i < end; i = (i | 63) + 1) {
            const std::uint64_t word = (row[i >> 6] ^ flip) >> (i & 63);
            if (word)
                return std::min(end, i + std::countr_zero(word));
        }
        return end;
    }

    static std::vector<std::uint64_t>& Storage()
    {
        static thread_local std::vector<std::uint64_t> bits;
        return bits;
    }

    int FWords;
    std::vector<std::uint64_t>& FBits;
};

// Surface style needs no map: a painted pixel has left the area's colour.
struct NoMap {
    int NextPainted(int, int, int end) const { return end; }
    int NextUnpainted(int, int x, int) const { return x; }
    int AfterPaintedLeftOf(int, int) const { return 0; }
    void Paint(int, int, int) {}
};

template <class Predicate, class Map>
void ScanFill(const Pixels& pixels, int x, int y, QRgb paint, const Predicate& fillable, Map& map)
{
    std::vector<Span> stack;
    // Paints the run through (sx, sy) and returns its extent.
    const auto fillRun = [&](int sx, int sy, int& left, int& right) {
        QRgb* line = pixels.row(sy);
        right = fillable.PaintRight(line, sx, map.NextPainted(sy, sx, pixels.w), paint) - 1;
        left = fillable.PaintLeft(line, sx, map.AfterPaintedLeftOf(sy, sx), paint);
        map.Paint(sy, left, right);
    };
    // Queues every run of fillable pixels on row ny between left and right.
    const auto scanRow = [&](int ny, int left, int right, int direction) {
        if (ny < 0 || ny >= pixels.h)
            return;
        const QRgb* line = pixels.row(ny);
        for (int i = map.NextUnpainted(ny, left, right + 1); i <= right;
             i = map.NextUnpainted(ny, i + 1, right + 1)) {
            if (!fillable(line[i]))
                continue;
            int l, r;
            fillRun(i, ny, l, r);
            stack.push_back({ny, l, r, direction});
            // The row after next is scanned soon over about the same pixels:
            // ask for them now, since a large bitmap is mostly not in cache.
            if (const int ahead = ny + 2 * direction; ahead >= 0 && ahead < pixels.h) {
                const QRgb* row = pixels.row(ahead);
                for (int p = l; p <= r; p += 16)
                    __builtin_prefetch(row + p, 1);
            }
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
    const QRgb start = pixels.row(y)[x];

    if (style == fsSurface) {
        // Painting the area in its own colour would change nothing.
        if (start != target || paint == target)
            return;
        NoMap none;
        ScanFill(pixels, x, y, paint, OfColor{{}, target}, none);
        return;
    }

    if (start == target)
        return;
    PaintedMap painted(pixels.w, pixels.h);
    ScanFill(pixels, x, y, paint, NotBorder{{}, target}, painted);
}
