// SPDX-License-Identifier: GPL-3.0-or-later
#include "nesting/no_fit_polygons.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace {
using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

constexpr double kUnitsPerMm = 1e4;
// Units grown beyond the clearance: the rounding of two parts' corners, of
// a placed part's place and of a corner of the free room, half a unit's
// diagonal each, and the unit the room is widened by.
constexpr cInt kSlack = 3;
constexpr std::size_t kMostCorners = 24;

cInt Units(double mm) { return cInt(std::llround(mm * kUnitsPerMm)); }
double Mm(cInt units) { return double(units) / kUnitsPerMm; }

Path PathOf(const TRing& ring)
{
    Path path;
    for (TPoint2D p : ring)
        path.push_back({Units(p.X), Units(p.Y)});
    return path;
}

// Counterclockwise, which Clipper's union with the non-zero rule adds up.
Path Counterclockwise(Path path)
{
    if (!ClipperLib::Orientation(path))
        ClipperLib::ReversePath(path);
    return path;
}

Paths Grown(const Paths& paths, double delta)
{
    // Mitred corners, squared off at twice the distance: a polygon that
    // holds the round growth, with no more corners than the part's.
    ClipperLib::ClipperOffset offset(2.0);
    offset.AddPaths(paths, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    Paths grown;
    offset.Execute(grown, delta);
    return grown;
}

struct TBounds {
    cInt Left, Right, Bottom, Top;
};

TBounds BoundsOf(const Paths& paths)
{
    TBounds b{INT64_MAX, INT64_MIN, INT64_MAX, INT64_MIN};
    for (const Path& path : paths)
        for (const IntPoint& p : path)
            b = {std::min(b.Left, p.X), std::max(b.Right, p.X), std::min(b.Bottom, p.Y), std::max(b.Top, p.Y)};
    return b;
}

struct TWay {
    Path Held;   // the outline, or a coarser ring that holds it
    Path Grown;  // Held grown by the clearance
};

// Outlines in the order of their corners, for the numbers of the ways.
struct TPathOrder {
    bool operator()(const Path& a, const Path& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](IntPoint p, IntPoint q) {
            return p.X < q.X || (p.X == q.X && p.Y < q.Y);
        });
    }
};

struct TNoFit {
    Paths Polygon;
    TBounds Bounds;
};
}  // namespace

struct TNoFitPolygons::TData {
    double Clearance;
    std::map<Path, int, TPathOrder> Numbers;
    std::vector<TWay> Ways;
    std::map<std::pair<int, int>, TNoFit> NoFits;

    // Where moving's origin comes closer than the clearance to fixed's at
    // the origin: the sum of fixed grown and moving turned half round, with
    // the places where one lies wholly inside the other, which the sum of
    // the outlines alone leaves out.
    const TNoFit& NoFit(int fixed, int moving)
    {
        const auto found = NoFits.find({fixed, moving});
        if (found != NoFits.end())
            return found->second;
        const Path& grown = Ways[std::size_t(fixed)].Grown;
        Path turned = Ways[std::size_t(moving)].Held;
        for (IntPoint& p : turned)
            p = {-p.X, -p.Y};
        Paths sum;
        ClipperLib::MinkowskiSum(turned, grown, sum, true);
        ClipperLib::Clipper all;
        all.AddPaths(sum, ClipperLib::ptSubject, true);
        Path inside = grown, around = turned;
        for (IntPoint& p : inside)
            p = {p.X + turned.front().X, p.Y + turned.front().Y};
        for (IntPoint& p : around)
            p = {p.X + grown.front().X, p.Y + grown.front().Y};
        all.AddPath(Counterclockwise(inside), ClipperLib::ptSubject, true);
        all.AddPath(Counterclockwise(around), ClipperLib::ptSubject, true);
        Paths united;
        all.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        // Closed by kSlack units: where the sum meets the parts inside each
        // other, rounding leaves slivers of holes that no part fits.
        TNoFit noFit;
        noFit.Polygon = Grown(Grown(united, double(kSlack)), -double(kSlack));
        noFit.Bounds = BoundsOf(noFit.Polygon);
        return NoFits.emplace(std::pair{fixed, moving}, std::move(noFit)).first->second;
    }
};

TNoFitPolygons::TNoFitPolygons(double clearance) : F(std::make_unique<TData>()) { F->Clearance = clearance; }

TNoFitPolygons::~TNoFitPolygons() = default;

long TNoFitPolygons::Made() const { return long(F->NoFits.size()); }

int TNoFitPolygons::WayOf(const TRing& outline)
{
    Path exact = Counterclockwise(PathOf(outline));
    const auto [at, added] = F->Numbers.emplace(exact, int(F->Ways.size()));
    if (!added)
        return at->second;
    TWay way;
    way.Held = exact;
    // A coarser ring for many corners: within tolerance of the outline,
    // then grown by it, so that it holds the outline.
    if (outline.size() > kMostCorners) {
        TBox box;
        for (TPoint2D p : outline)
            box.Add(p);
        double tolerance = std::hypot(box.Width(), box.Height()) * 1e-4;
        TRing coarse = Simplified(outline, tolerance);
        while (coarse.size() > kMostCorners)
            coarse = Simplified(outline, tolerance *= 2);
        const Paths held = coarse.size() >= 3 ? Grown({Counterclockwise(PathOf(coarse))}, tolerance * kUnitsPerMm) : Paths{};
        if (held.size() == 1)
            way.Held = held.front();
    }
    const Paths grown = Grown({way.Held}, std::ceil(F->Clearance * kUnitsPerMm) + kSlack);
    way.Grown = grown.empty() ? way.Held : grown.front();
    F->Ways.push_back(std::move(way));
    return at->second;
}

std::vector<TPoint2D> TNoFitPolygons::FreeCorners(int moving, const TBox& room,
                                                  const std::vector<std::pair<int, TPoint2D>>& placed)
{
    if (!(room.Left <= room.Right && room.Bottom <= room.Top))
        return {};
    // A unit wider each way, which the growth takes in, so that a part that
    // fits exactly leaves free room of some area, not a line or a point.
    const TBounds r{cInt(std::ceil(room.Left * kUnitsPerMm)) - 1, cInt(std::floor(room.Right * kUnitsPerMm)) + 1,
                    cInt(std::ceil(room.Bottom * kUnitsPerMm)) - 1, cInt(std::floor(room.Top * kUnitsPerMm)) + 1};
    ClipperLib::Clipper free;
    free.AddPath({{r.Left, r.Bottom}, {r.Right, r.Bottom}, {r.Right, r.Top}, {r.Left, r.Top}}, ClipperLib::ptSubject, true);
    for (const auto& [way, at] : placed) {
        const TNoFit& noFit = F->NoFit(way, moving);
        const cInt x = Units(at.X), y = Units(at.Y);
        const TBounds& b = noFit.Bounds;
        if (noFit.Polygon.empty() || b.Left + x >= r.Right || b.Right + x <= r.Left || b.Bottom + y >= r.Top || b.Top + y <= r.Bottom)
            continue;
        for (Path path : noFit.Polygon) {
            for (IntPoint& p : path)
                p = {p.X + x, p.Y + y};
            free.AddPath(path, ClipperLib::ptClip, true);
        }
    }
    Paths left;
    free.Execute(ClipperLib::ctDifference, left, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    std::vector<TPoint2D> corners;
    for (const Path& path : left)
        for (const IntPoint& p : path)
            corners.push_back({std::clamp(Mm(p.X), room.Left, room.Right), std::clamp(Mm(p.Y), room.Bottom, room.Top)});
    return corners;
}
