// SPDX-License-Identifier: GPL-3.0-or-later
#include "nesting/sheet_layout.h"

#include "pattern/pattern_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace {
constexpr double kPi = std::numbers::pi;
// A part comes to rest this far short of touching the clearance, so that
// the next push starts clear of it; the parts' polygons already hold them
// with room to spare.
constexpr double kRest = 1e-6;
constexpr int kStarts = 8;  // drop points along the sheet's top and right edges, each
constexpr std::size_t kOpenSheets = 4;  // the last sheets a part may still go on
constexpr std::size_t kLookAhead = 12;  // parts tried in filling a new sheet, each way of its first
constexpr std::size_t kLookAheadParts = 24;  // parts beyond which a new sheet starts its best way only

TPoint2D Turned(TPoint2D p, double angle, bool mirrored)
{
    const double x = mirrored ? -p.X : p.X, c = std::cos(angle), s = std::sin(angle);
    return {x * c - p.Y * s, x * s + p.Y * c};
}

TBox BoxOf(const TPolygon& polygon)
{
    TBox box;
    for (TPoint2D p : polygon)
        box.Add(p);
    return box;
}

double Cross(TPoint2D o, TPoint2D a, TPoint2D b) { return (a.X - o.X) * (b.Y - o.Y) - (a.Y - o.Y) * (b.X - o.X); }

// The convex hull, counterclockwise (monotone chain).
TPolygon Hull(TPolygon points)
{
    std::sort(points.begin(), points.end(), [](TPoint2D a, TPoint2D b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    if (points.size() < 3)
        return points;
    TPolygon hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

TBoxSize TurnedBox(const TPolygon& hull, double angle)
{
    TBox box;
    for (TPoint2D p : hull)
        box.Add(Turned(p, angle, false));
    return {box.Width(), box.Height()};
}

// The turn in [0, pi) that comes closest to fitting width by height: the
// least of how far either side stands over, sampled, then narrowed.
std::pair<double, double> ClosestTurn(const TPolygon& hull, double width, double height)
{
    const auto over = [&](double a) {
        const TBoxSize b = TurnedBox(hull, a);
        return std::max(b.Width - width, b.Height - height);
    };
    constexpr int kSamples = 720;
    double best = 0, bestOver = over(0);
    for (int i = 1; i < kSamples; ++i) {
        const double a = kPi * i / kSamples, o = over(a);
        if (o < bestOver)
            best = a, bestOver = o;
    }
    // Golden section over the neighbouring samples: the box's sides are
    // smooth in the angle between the hull's corners.
    double lo = best - kPi / kSamples, hi = best + kPi / kSamples;
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 60 && hi - lo > 1e-12; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        (over(a) < over(b) ? hi : lo) = over(a) < over(b) ? b : a;
    }
    const double mid = (lo + hi) / 2, midOver = over(mid);
    return midOver < bestOver ? std::pair{mid, midOver} : std::pair{best, bestOver};
}

struct TPlaced {
    TPolygon Polygon;  // the reach
    TBox Box;          // the reach's
    TBox Body;         // the body's
};

void Move(TPlaced& part, double dx, double dy)
{
    for (TPoint2D& p : part.Polygon)
        p = {p.X + dx, p.Y + dy};
    for (TBox* box : {&part.Box, &part.Body})
        *box = {box->Left + dx, box->Right + dx, box->Bottom + dy, box->Top + dy};
}

double SquaredToSegment(TPoint2D p, TPoint2D a, TPoint2D b)
{
    const TPoint2D q = NearestOnEdge(p, a, b);
    return (p.X - q.X) * (p.X - q.X) + (p.Y - q.Y) * (p.Y - q.Y);
}


bool Crossing(TPoint2D a, TPoint2D b, TPoint2D c, TPoint2D d)
{
    const double abc = Cross(a, b, c), abd = Cross(a, b, d), cda = Cross(c, d, a), cdb = Cross(c, d, b);
    return ((abc > 0) != (abd > 0)) && ((cda > 0) != (cdb > 0));
}

// Whether the two parts keep the clearance: no edges crossing, no corner of
// either within it of an edge of the other (which is then their outlines'
// distance), and neither inside the other.
bool Clear(const TPlaced& a, const TPlaced& b, double clearance)
{
    if (a.Box.Left > b.Box.Right + clearance || b.Box.Left > a.Box.Right + clearance ||
        a.Box.Bottom > b.Box.Top + clearance || b.Box.Bottom > a.Box.Top + clearance)
        return true;
    if (InsidePolygon(a.Polygon.front(), b.Polygon) || InsidePolygon(b.Polygon.front(), a.Polygon))
        return false;
    const TPolygon &pa = a.Polygon, &pb = b.Polygon;
    const auto apart = [&](TPoint2D p, TPoint2D q, TPoint2D r, TPoint2D s, double c) {
        return std::max(p.X, q.X) + c < std::min(r.X, s.X) || std::max(r.X, s.X) + c < std::min(p.X, q.X) ||
               std::max(p.Y, q.Y) + c < std::min(r.Y, s.Y) || std::max(r.Y, s.Y) + c < std::min(p.Y, q.Y);
    };
    for (std::size_t i = 0, j = pa.size() - 1; i < pa.size(); j = i++)
        for (std::size_t k = 0, l = pb.size() - 1; k < pb.size(); l = k++)
            if (!apart(pa[j], pa[i], pb[l], pb[k], 0) && Crossing(pa[j], pa[i], pb[l], pb[k]))
                return false;
    const double cc = clearance * clearance;
    for (const auto& [p, q] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        const TPolygon& edges = q->Polygon;
        const TBox& box = q->Box;
        for (TPoint2D v : p->Polygon) {
            if (v.X < box.Left - clearance || v.X > box.Right + clearance || v.Y < box.Bottom - clearance ||
                v.Y > box.Top + clearance)
                continue;
            for (std::size_t i = 0, j = edges.size() - 1; i < edges.size(); j = i++)
                if (!apart(v, v, edges[j], edges[i], clearance) && SquaredToSegment(v, edges[j], edges[i]) < cc)
                    return false;
        }
    }
    return true;
}

// How far p can go along the unit vector u before it comes within c of the
// segment ab; infinity when it never does. p starts at least c from it.
double Travel(TPoint2D p, TPoint2D u, TPoint2D a, TPoint2D b, double c)
{
    double t = INFINITY;
    // The round ends.
    for (TPoint2D e : {a, b}) {
        const double ex = p.X - e.X, ey = p.Y - e.Y;
        const double half = u.X * ex + u.Y * ey, rest = ex * ex + ey * ey - c * c;
        const double discriminant = half * half - rest;
        if (half < 0 && discriminant > 0)
            t = std::min(t, std::max(0.0, -half - std::sqrt(discriminant)));
    }
    // The sides, c either side of the segment.
    const double lx = b.X - a.X, ly = b.Y - a.Y, length = std::hypot(lx, ly);
    if (length == 0)
        return t;
    const double nx = -ly / length, ny = lx / length;
    const double h = nx * (p.X - a.X) + ny * (p.Y - a.Y), towards = nx * u.X + ny * u.Y;
    double side = INFINITY;
    if (h >= c && towards < 0)
        side = (h - c) / -towards;
    else if (h <= -c && towards > 0)
        side = (-c - h) / towards;
    if (side < t) {
        const double along = (lx * (p.X + side * u.X - a.X) + ly * (p.Y + side * u.Y - a.Y)) / length;
        if (along >= 0 && along <= length)
            t = side;
    }
    return t;
}

// How far the moving part can go along u, at most limit, before it comes
// within c of the fixed one.
double Travel(const TPlaced& moving, TPoint2D u, const TPlaced& fixed, double c, double limit)
{
    TBox swept = moving.Box;
    swept.Add(TPoint2D{moving.Box.Left + u.X * limit, moving.Box.Bottom + u.Y * limit});
    if (swept.Left > fixed.Box.Right + c || fixed.Box.Left > swept.Right + c || swept.Bottom > fixed.Box.Top + c ||
        fixed.Box.Bottom > swept.Top + c)
        return limit;
    double t = limit;
    const auto corners = [&](const TPolygon& corners, const TPolygon& edges, TPoint2D along, const TBox& edgeBox) {
        for (TPoint2D v : corners) {
            // A corner whose whole path keeps clear of the edges' box.
            const double x0 = std::min(v.X, v.X + along.X * t), x1 = std::max(v.X, v.X + along.X * t);
            const double y0 = std::min(v.Y, v.Y + along.Y * t), y1 = std::max(v.Y, v.Y + along.Y * t);
            if (x0 > edgeBox.Right + c || x1 < edgeBox.Left - c || y0 > edgeBox.Top + c || y1 < edgeBox.Bottom - c)
                continue;
            for (std::size_t i = 0, j = edges.size() - 1; i < edges.size(); j = i++) {
                const TPoint2D a = edges[j], b = edges[i];
                if (std::max(a.X, b.X) + c < x0 || std::min(a.X, b.X) - c > x1 || std::max(a.Y, b.Y) + c < y0 ||
                    std::min(a.Y, b.Y) - c > y1)
                    continue;
                t = std::min(t, Travel(v, along, a, b, c));
            }
        }
    };
    corners(moving.Polygon, fixed.Polygon, u, fixed.Box);
    corners(fixed.Polygon, moving.Polygon, {-u.X, -u.Y}, moving.Box);
    return t;
}

struct TSheet {
    std::vector<TPlaced> Parts;
    TBox Used;
    double SmallestMiss = INFINITY;  // the area of the smallest part that found no room
};

// A part turned one of its ways, at the origin, made once.
struct TWay {
    double Angle;
    bool Mirrored;
    TPlaced Turned;
};

struct TTrial {
    TPlaced Part;
    double Angle;
    bool Mirrored;
    double Score;
};

class TNesting {
public:
    TNesting(double width, double height, double margin, double clearance, TLie lie)
        : FWidth(width), FHeight(height), FMargin(margin), FClearance(clearance), FLie(lie)
    {
    }

    // The part turned and mirrored each way that may nest it, of those the
    // lie allows: its own, the smallest box's and a quarter turn from it,
    // the turn that fits the sheet, each also a half turn round, and
    // mirrored.
    std::vector<TWay> Ways(const TPart& part) const
    {
        std::vector<double> angles = {0};
        if (FLie.Turns == TPartTurns::Any)
            angles = AnyTurns(part);
        std::vector<TWay> ways;
        for (double angle : angles)
            for (double turn : {angle, angle + kPi}) {
                if (FLie.Turns == TPartTurns::None && turn != 0)
                    continue;
                for (bool mirrored : {false, true}) {
                    if (mirrored && !FLie.Mirror)
                        continue;
                    TWay way{std::remainder(turn, 2 * kPi), mirrored, {}};
                    for (TPoint2D p : part.Reach)
                        way.Turned.Polygon.push_back(Turned(p, way.Angle, mirrored));
                    way.Turned.Box = BoxOf(way.Turned.Polygon);
                    for (TPoint2D p : part.Body)
                        way.Turned.Body.Add(Turned(p, way.Angle, mirrored));
                    ways.push_back(std::move(way));
                }
            }
        return ways;
    }

    // The turns worth trying where any is allowed: its own, the smallest
    // box's and a quarter turn from it, and the turn that fits the sheet.
    std::vector<double> AnyTurns(const TPart& part) const
    {
        const TPolygon hull = Hull(part.Body);
        std::vector<double> angles = {0};
        // Of equal boxes (a symmetric part has two), the least turn in [0,
        // pi), so that parts alike list their ways alike.
        double least = INFINITY, leastAngle = 0;
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const TPoint2D a = hull[i], b = hull[(i + 1) % hull.size()];
            const double angle = std::fmod(-std::atan2(b.Y - a.Y, b.X - a.X) + 2 * kPi, kPi);
            const TBoxSize box = TurnedBox(hull, angle);
            const double area = box.Width * box.Height;
            if (area < least * (1 - 1e-9) || (area <= least * (1 + 1e-9) && angle < leastAngle))
                least = std::min(least, area), leastAngle = angle;
        }
        angles.push_back(leastAngle);
        angles.push_back(leastAngle + kPi / 2);
        angles.push_back(ClosestTurn(hull, FWidth - 2 * FMargin, FHeight - 2 * FMargin).first);
        return angles;
    }

    // The part dropped onto the sheet the way given: the first clear start
    // along the top edge from the right, then down the right edge, pushed
    // down and left in turn until it rests.
    std::optional<TPlaced> Drop(const TSheet& sheet, const TWay& way) const
    {
        const double roomX = FWidth - 2 * FMargin - way.Turned.Body.Width();
        const double roomY = FHeight - 2 * FMargin - way.Turned.Body.Height();
        if (roomX < 0 || roomY < 0)
            return std::nullopt;
        TPlaced placed = way.Turned;
        Move(placed, FWidth - FMargin - placed.Body.Right, FHeight - FMargin - placed.Body.Top);
        const auto clear = [&](const TPlaced& p) {
            return std::all_of(sheet.Parts.begin(), sheet.Parts.end(),
                               [&](const TPlaced& q) { return Clear(p, q, FClearance); });
        };
        bool started = false;
        for (int k = 0; k < 2 * kStarts && !started; ++k) {
            TPlaced trial = placed;
            if (k < kStarts)
                Move(trial, -roomX * k / kStarts, 0);
            else
                Move(trial, 0, -roomY * (k - kStarts + 1) / kStarts);
            if (clear(trial))
                placed = trial, started = true;
        }
        if (!started)
            return std::nullopt;
        const double c = FClearance - kRest;
        // The parts ahead of the push, nearest first: once the next box
        // lies further than the push already found, none after it can stop
        // it, so a full sheet costs a few parts a push, not all of them.
        std::vector<std::pair<double, const TPlaced*>> ahead;
        for (int i = 0; i < 100; ++i) {
            double moved = 0;
            for (TPoint2D u : {TPoint2D{0, -1}, TPoint2D{-1, 0}}) {
                double t = u.X < 0 ? placed.Body.Left - FMargin : placed.Body.Bottom - FMargin;
                ahead.clear();
                for (const TPlaced& q : sheet.Parts) {
                    const TBox &a = placed.Box, &b = q.Box;
                    const bool across = u.X < 0 ? a.Bottom <= b.Top + c && b.Bottom <= a.Top + c
                                                : a.Left <= b.Right + c && b.Left <= a.Right + c;
                    if (across)
                        ahead.emplace_back(u.X < 0 ? a.Left - b.Right - c : a.Bottom - b.Top - c, &q);
                }
                std::sort(ahead.begin(), ahead.end(),
                          [](const auto& x, const auto& y) { return x.first < y.first; });
                for (const auto& [distance, q] : ahead) {
                    if (distance > t)
                        break;
                    t = std::min(t, Travel(placed, u, *q, c, t));
                }
                t = std::max(0.0, t - kRest);
                Move(placed, u.X * t, u.Y * t);
                moved += t;
            }
            if (moved < 1e-4)
                break;
        }
        return placed;
    }

    // The best way to place the part on the sheet: the one that leaves the
    // sheet's parts in the smallest box, the lowest, then the leftmost.
    std::optional<TTrial> Place(const TSheet& sheet, std::span<const TWay> ways) const
    {
        std::optional<TTrial> best;
        for (const TWay& way : ways) {
            const auto placed = Drop(sheet, way);
            if (!placed)
                continue;
            TBox used = sheet.Used;
            used.Add(placed->Body);
            const double score = used.Width() * used.Height() + 1e-6 * (placed->Body.Top * FWidth + placed->Body.Right);
            if (!best || score < best->Score)
                best = TTrial{*placed, way.Angle, way.Mirrored, score};
        }
        return best;
    }

private:
    double FWidth, FHeight, FMargin, FClearance;
    TLie FLie;
};

double Area(const TPolygon& polygon)
{
    double area = 0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
        area += polygon[j].X * polygon[i].Y - polygon[i].X * polygon[j].Y;
    return std::abs(area) / 2;
}
}  // namespace

TPoint2D NearestOnEdge(TPoint2D p, TPoint2D a, TPoint2D b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y, ll = dx * dx + dy * dy;
    const double t = ll > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / ll, 0.0, 1.0) : 0;
    return {a.X + t * dx, a.Y + t * dy};
}

bool InsidePolygon(TPoint2D p, const TPolygon& polygon)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const TPoint2D a = polygon[i], b = polygon[j];
        if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

TPoint2D TPlacement::Place(TPoint2D p) const
{
    const TPoint2D q = Turned(p, Angle, Mirrored);
    return {At.X + q.X, At.Y + q.Y};
}

TBoxSize SmallestBox(const TPolygon& polygon, TPartTurns turns)
{
    // A half turn keeps the box as drawn.
    if (turns != TPartTurns::Any) {
        const TBox box = BoxOf(polygon);
        return {box.Width(), box.Height()};
    }
    const TPolygon hull = Hull(polygon);
    TBoxSize least{INFINITY, INFINITY};
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const TPoint2D a = hull[i], b = hull[(i + 1) % hull.size()];
        const TBoxSize box = TurnedBox(hull, -std::atan2(b.Y - a.Y, b.X - a.X));
        if (box.Width * box.Height < least.Width * least.Height)
            least = box;
    }
    if (least.Width < least.Height)
        std::swap(least.Width, least.Height);
    return least;
}

double BoxOverrun(const TPolygon& polygon, double width, double height, TPartTurns turns)
{
    if (turns != TPartTurns::Any) {
        const TBoxSize box = SmallestBox(polygon, turns);
        return std::max(box.Width - width, box.Height - height);
    }
    return ClosestTurn(Hull(polygon), width, height).second;
}

namespace {
struct TLayout {
    std::vector<TPlacement> Placements;
    std::vector<TSheet> Sheets;
};

// The parts, the largest first, each on the first sheet with room for it,
// each turned one of its ways that keep sets.
// The parts, the largest first, each on the first sheet with room for it.
// A new sheet is filled at once: its first part each of its ways, the
// parts after it as they come, and the way that fills it most is taken.
std::optional<TLayout> Greedy(const TNesting& nesting, const std::vector<TPart>& parts,
                              const std::vector<std::vector<TWay>>& ways,
                              const std::vector<std::size_t>& order, const std::vector<double>& areas)
{
    TLayout layout;
    layout.Placements.resize(parts.size());
    std::vector<bool> placed(parts.size());
    const auto put = [&](TSheet& sheet, int index, std::size_t i, TTrial& trial) {
        sheet.Used.Add(trial.Part.Body);
        // Where the turned part's first point went: the placement's shift.
        const TPoint2D turned = Turned(parts[i].Reach.front(), trial.Angle, trial.Mirrored);
        layout.Placements[i] = {index, trial.Angle, trial.Mirrored,
                                {trial.Part.Polygon.front().X - turned.X, trial.Part.Polygon.front().Y - turned.Y}};
        sheet.Parts.push_back(std::move(trial.Part));
        placed[i] = true;
    };
    for (std::size_t i : order) {
        if (placed[i])
            continue;
        const auto& kept = ways[i];
        bool done = false;
        // Only the last few sheets are still open: the others are as full
        // as the parts after them could make them, and the work stays linear.
        const std::size_t open = layout.Sheets.size() > kOpenSheets ? layout.Sheets.size() - kOpenSheets : 0;
        for (std::size_t s = open; s < layout.Sheets.size() && !done; ++s)
            if (areas[i] < layout.Sheets[s].SmallestMiss) {
                if (auto trial = nesting.Place(layout.Sheets[s], kept)) {
                    put(layout.Sheets[s], int(s), i, *trial);
                    done = true;
                } else {
                    layout.Sheets[s].SmallestMiss = areas[i];
                }
            }
        if (done)
            continue;
        // The new sheet's fillings, one for each way of its first part.
        struct TFilling {
            TSheet Sheet;
            std::vector<std::pair<std::size_t, TTrial>> Trials;
        };
        // Each way of the first part on its own; with many parts, whose
        // sheets would take that many times as long, the best of all at once.
        std::vector<std::span<const TWay>> firsts;
        if (parts.size() <= kLookAheadParts)
            for (const TWay& way : kept)
                firsts.emplace_back(&way, 1);
        else
            firsts.emplace_back(kept);
        std::optional<TFilling> best;
        for (const std::span<const TWay> first : firsts) {
            TFilling filling;
            auto placedFirst = nesting.Place(filling.Sheet, first);
            if (!placedFirst)
                continue;
            filling.Sheet.Used.Add(placedFirst->Part.Body);
            filling.Sheet.Parts.push_back(placedFirst->Part);
            filling.Trials.emplace_back(i, std::move(*placedFirst));
            std::size_t tried = 0;
            for (std::size_t j : order)
                if (!placed[j] && j != i && areas[j] < filling.Sheet.SmallestMiss && ++tried <= kLookAhead) {
                    if (auto next = nesting.Place(filling.Sheet, ways[j])) {
                        filling.Sheet.Used.Add(next->Part.Body);
                        filling.Sheet.Parts.push_back(next->Part);
                        filling.Trials.emplace_back(j, std::move(*next));
                    } else {
                        filling.Sheet.SmallestMiss = areas[j];
                    }
                }
            const auto room = [](const TFilling& f) { return f.Sheet.Used.Width() * f.Sheet.Used.Height(); };
            if (!best || filling.Trials.size() > best->Trials.size() ||
                (filling.Trials.size() == best->Trials.size() && room(filling) < room(*best)))
                best = std::move(filling);
        }
        if (!best)
            return std::nullopt;
        layout.Sheets.emplace_back();
        for (auto& [j, trial] : best->Trials)
            put(layout.Sheets.back(), int(layout.Sheets.size() - 1), j, trial);
        layout.Sheets.back().SmallestMiss = best->Sheet.SmallestMiss;
    }
    return layout;
}
}  // namespace

std::optional<std::vector<TPlacement>> LayOutParts(const std::vector<TPart>& parts, double width, double height,
                                                   double margin, double clearance, TLie lie)
{
    TNesting nesting(width, height, margin, clearance, lie);
    std::vector<std::size_t> order(parts.size());
    std::vector<double> areas(parts.size());
    std::vector<std::vector<TWay>> ways;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        order[i] = i, areas[i] = Area(parts[i].Body);
        ways.push_back(nesting.Ways(parts[i]));
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return areas[a] > areas[b] * (1 + 1e-9); });
    auto layout = Greedy(nesting, parts, ways, order, areas);
    if (!layout)
        return std::nullopt;
    return layout->Placements;
}
