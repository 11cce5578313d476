// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/polygon.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/register/point.hpp>

#include <algorithm>

// Answers questions about polygons through Boost.Geometry, with the point type registered so that
// corners go in unconverted. Area, cover, self-crossing and polygon-to-polygon distance work on a
// corrected copy; the distances from a point to the edges walk the rings directly, as the way
// round makes no difference there. Simplified picks its corners itself and takes only distances
// from the library.
BOOST_GEOMETRY_REGISTER_POINT_2D(TPoint2D, double, boost::geometry::cs::cartesian, X, Y)

namespace {
namespace bg = boost::geometry;
// Counterclockwise and open, as the rings are kept; correct() turns each
// the way Boost.Geometry wants, holes against the outline.
using TBoostRing = bg::model::ring<TPoint2D, false, false>;
using TBoostPolygon = bg::model::polygon<TPoint2D, false, false>;
using TSegment2D = bg::model::segment<TPoint2D>;

TBoostPolygon BoostPolygon(const TPolygon& polygon)
{
    TBoostPolygon p;
    p.outer().assign(polygon.Outer.begin(), polygon.Outer.end());
    for (const TRing& hole : polygon.Holes)
        p.inners().emplace_back(hole.begin(), hole.end());
    // Rings may come either way round; uncorrected, a clockwise outline would measure as a
    // negative area.
    bg::correct(p);
    return p;
}

template <typename F> void EachEdge(const TRing& ring, F&& edge)
{
    // The remainder joins the last corner back to the first; an empty ring has no edges.
    for (std::size_t k = 0; k < ring.size(); ++k)
        edge(k, TSegment2D(ring[k], ring[(k + 1) % ring.size()]));
}
}  // namespace

double Area(const TPolygon& polygon) { return bg::area(BoostPolygon(polygon)); }

bool Covers(const TPolygon& polygon, TPoint2D p) { return bg::covered_by(p, BoostPolygon(polygon)); }

bool CrossesItself(const TRing& ring) { return bg::intersects(BoostPolygon({ring, {}}).outer()); }

double DistanceToEdges(const TPolygon& polygon, TPoint2D p)
{
    // Stays infinite for a polygon without corners.
    double least = std::numeric_limits<double>::infinity();
    const auto nearer = [&](std::size_t, const TSegment2D& s) { least = std::min(least, bg::distance(p, s)); };
    EachEdge(polygon.Outer, nearer);
    for (const TRing& hole : polygon.Holes)
        EachEdge(hole, nearer);
    return least;
}

std::size_t NearestEdge(const TRing& ring, TPoint2D p)
{
    std::size_t nearest = 0;
    double least = std::numeric_limits<double>::infinity();
    EachEdge(ring, [&](std::size_t k, const TSegment2D& s) {
        // Comparable distances keep the order without the square root. On a tie the lower edge
        // number stays.
        if (const double d = bg::comparable_distance(p, s); d < least)
            least = d, nearest = k;
    });
    return nearest;
}

double Distance(const TPolygon& a, const TPolygon& b) { return bg::distance(BoostPolygon(a), BoostPolygon(b)); }

TRing ConvexHull(const TRing& points)
{
    bg::model::multi_point<TPoint2D> cloud(points.begin(), points.end());
    TBoostRing hull;
    bg::convex_hull(cloud, hull);
    return TRing(hull.begin(), hull.end());
}

TRing Simplified(const TRing& ring, double tolerance)
{
    // Split at the first corner and the one farthest from it, each half
    // then at its corner farthest from the chord, while one strays.
    const std::size_t n = ring.size();
    if (n < 4)
        return ring;
    std::size_t far = 0;
    for (std::size_t i = 1; i < n; ++i)
        if (bg::comparable_distance(ring[i], ring[0]) > bg::comparable_distance(ring[far], ring[0]))
            far = i;
    std::vector<bool> keep(n);
    keep[0] = keep[far] = true;
    // n in the second span stands for corner 0 reached again, which is why the chord takes its end
    // modulo n.
    std::vector<std::pair<std::size_t, std::size_t>> spans = {{0, far}, {far, n}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        const TSegment2D chord(ring[from], ring[to % n]);
        std::size_t worst = from;
        // Starting from the tolerance means a corner exactly at it doesn't count as straying.
        double most = tolerance;
        for (std::size_t i = from + 1; i < to; ++i)
            if (const double d = bg::distance(ring[i], chord); d > most)
                most = d, worst = i;
        // The worst corner lies strictly between the span's ends, so both halves are shorter and
        // the loop ends. For (0, 0), (5, 0.1), (10, 0), (10, 10), (0, 10) and tolerance 0.5, far
        // is 3; span 0 to 3 splits at corner 2, and corner 1, only 0.1 off its chord, is dropped.
        if (worst != from) {
            keep[worst] = true;
            spans.emplace_back(from, worst);
            spans.emplace_back(worst, to);
        }
    }
    TRing kept;
    // Spans are taken last in, first out, so the flags are read in index order to keep the ring's
    // own order.
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i])
            kept.push_back(ring[i]);
    return kept;
}
