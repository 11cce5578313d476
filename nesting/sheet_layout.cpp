// SPDX-License-Identifier: GPL-3.0-or-later
#include "nesting/sheet_layout.h"

#include "nesting/no_fit_polygons.h"
#include "pattern/pattern_shape.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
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
constexpr long kLeastTries = 2000;  // the first fill's, even with no search
constexpr int kSearchedTurns = 12;  // turns a whole turn is stepped in for the search

TPoint2D Turned(TPoint2D p, double angle, bool mirrored)
{
    const double x = mirrored ? -p.X : p.X, c = std::cos(angle), s = std::sin(angle);
    return {x * c - p.Y * s, x * s + p.Y * c};
}

TBox BoxOf(const TRing& polygon)
{
    TBox box;
    for (TPoint2D p : polygon)
        box.Add(p);
    return box;
}

TBoxSize TurnedBox(const TRing& hull, double angle)
{
    TBox box;
    for (TPoint2D p : hull)
        box.Add(Turned(p, angle, false));
    return {box.Width(), box.Height()};
}

// The turn in [0, pi) that comes closest to fitting width by height: the
// least of how far either side stands over, sampled, then narrowed.
std::pair<double, double> ClosestTurn(const TRing& hull, double width, double height)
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
    TRing Polygon;  // the reach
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

// Whether the two parts keep the clearance.
bool Clear(const TPlaced& a, const TPlaced& b, double clearance)
{
    if (a.Box.Left > b.Box.Right + clearance || b.Box.Left > a.Box.Right + clearance ||
        a.Box.Bottom > b.Box.Top + clearance || b.Box.Bottom > a.Box.Top + clearance)
        return true;
    return Distance({a.Polygon, {}}, {b.Polygon, {}}) >= clearance;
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
    const auto corners = [&](const TRing& corners, const TRing& edges, TPoint2D along, const TBox& edgeBox) {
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
    std::vector<std::pair<int, TPoint2D>> Ways;  // each part's no-fit way and where its first corner lies
    TBox Used;
    double SmallestMiss = INFINITY;  // the area of the smallest part that found no room
};

// A part turned one of its ways, at the origin, made once.
struct TWay {
    double Angle;
    bool Mirrored;
    TPlaced Turned;
    int NoFit = -1;  // its number among the no-fit polygons'
    bool SearchOnly = false;  // taken only where the search picks it, never among the best of all
};

// The ways the fills weigh a part in, where none is picked: those before
// the ways only the search picks.
std::span<const TWay> Weighed(const std::vector<TWay>& ways)
{
    const auto end = std::find_if(ways.begin(), ways.end(), [](const TWay& w) { return w.SearchOnly; });
    return {ways.data(), std::size_t(end - ways.begin())};
}

struct TTrial {
    TPlaced Part;
    double Angle;
    bool Mirrored;
    double Score;
    int NoFit;
};

class TNesting {
public:
    // Parts that overlap are no distance apart, as are parts that touch: with
    // no clearance asked, the parts are kept a few nanometres apart, so that
    // their distance tells them from overlapping ones.
    TNesting(double width, double height, double margin, double clearance, TLie lie)
        : FWidth(width), FHeight(height), FMargin(margin), FClearance(std::max(clearance, 2 * kRest)), FLie(lie)
    {
    }

    // The part turned and mirrored each way that may nest it, of those the
    // lie allows: its own, the smallest box's and a quarter turn from it,
    // the turn that fits the sheet, each also a half turn round, and
    // mirrored; then, for the search to pick one at a time, its own turned
    // each twelfth of a whole turn between, and mirrored.
    std::vector<TWay> Ways(const TPart& part) const
    {
        std::vector<double> angles = {0};
        if (FLie.Turns == TPartTurns::Any)
            angles = AnyTurns(part);
        const std::size_t weighed = angles.size();
        if (FLie.Turns == TPartTurns::Any)
            for (int k = 1; k < kSearchedTurns / 2; ++k)
                angles.push_back(2 * kPi * k / kSearchedTurns);
        std::vector<TWay> ways;
        for (std::size_t a = 0; a < angles.size(); ++a)
            for (double turn : {angles[a], angles[a] + kPi}) {
                if (FLie.Turns == TPartTurns::None && turn != 0)
                    continue;
                for (bool mirrored : {false, true}) {
                    if (mirrored && !FLie.Mirror)
                        continue;
                    TWay way{std::remainder(turn, 2 * kPi), mirrored, {}};
                    way.SearchOnly = a >= weighed;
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
        const TRing hull = ConvexHull(part.Body);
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
        Settle(sheet, placed);
        return placed;
    }

    // The part, clear of the sheet's, pushed down and left in turn until it
    // rests against the margin or another part.
    void Settle(const TSheet& sheet, TPlaced& placed) const
    {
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
                best = TTrial{*placed, way.Angle, way.Mirrored, score, way.NoFit};
        }
        return best;
    }

    // The best place for the part on the sheet of those its no-fit polygons
    // leave, each way given: the one whose box has its centre lowest, then
    // leftmost, so that the parts settle from the sheet's bottom edge up and
    // the room above them stays whole. It is pushed down and left from
    // there; tried counts the tries. A place is checked against the parts'
    // true outlines before it is taken.
    std::optional<TTrial> PlaceAmong(const TSheet& sheet, std::span<const TWay> ways, TNoFitPolygons& noFits,
                                     long& tried) const
    {
        struct TCandidate {
            double Score;
            const TWay* Way;
            TPoint2D Shift;
        };
        std::vector<TCandidate> candidates;
        for (const TWay& way : ways) {
            // Where the way's first corner may go for its body to keep the margin.
            const TPoint2D first = way.Turned.Polygon.front();
            const TBox& body = way.Turned.Body;
            const TBox room{FMargin - body.Left + first.X, FWidth - FMargin - body.Right + first.X,
                            FMargin - body.Bottom + first.Y, FHeight - FMargin - body.Top + first.Y};
            // A try among many parts costs more: half a try a part.
            tried += 1 + long(sheet.Ways.size()) / 2;
            for (TPoint2D at : noFits.FreeCorners(way.NoFit, room, sheet.Ways)) {
                const double dx = at.X - first.X, dy = at.Y - first.Y;
                const TBox moved{body.Left + dx, body.Right + dx, body.Bottom + dy, body.Top + dy};
                // Twice the centre's height, by the sheet's width, and twice its x.
                candidates.push_back(
                    {(moved.Bottom + moved.Top) * FWidth + moved.Left + moved.Right, &way, {dx, dy}});
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const TCandidate& a, const TCandidate& b) { return a.Score < b.Score; });
        for (const TCandidate& c : candidates) {
            TTrial trial{c.Way->Turned, c.Way->Angle, c.Way->Mirrored, c.Score, c.Way->NoFit};
            Move(trial.Part, c.Shift.X, c.Shift.Y);
            if (std::all_of(sheet.Parts.begin(), sheet.Parts.end(),
                            [&](const TPlaced& q) { return Clear(trial.Part, q, FClearance - kRest); })) {
                Settle(sheet, trial.Part);
                return trial;
            }
        }
        return std::nullopt;
    }

private:
    double FWidth, FHeight, FMargin, FClearance;
    TLie FLie;
};

}  // namespace

TPoint2D TPlacement::Place(TPoint2D p) const
{
    const TPoint2D q = Turned(p, Angle, Mirrored);
    return {At.X + q.X, At.Y + q.Y};
}

TBoxSize SmallestBox(const TRing& polygon, TPartTurns turns)
{
    // A half turn keeps the box as drawn.
    if (turns != TPartTurns::Any) {
        const TBox box = BoxOf(polygon);
        return {box.Width(), box.Height()};
    }
    const TRing hull = ConvexHull(polygon);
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

double BoxOverrun(const TRing& polygon, double width, double height, TPartTurns turns)
{
    if (turns != TPartTurns::Any) {
        const TBoxSize box = SmallestBox(polygon, turns);
        return std::max(box.Width - width, box.Height - height);
    }
    return ClosestTurn(ConvexHull(polygon), width, height).second;
}

namespace {
struct TLayout {
    std::vector<TPlacement> Placements;
    std::vector<TSheet> Sheets;
};

// Part i on the sheet numbered index as the trial has it.
void Put(TLayout& layout, TSheet& sheet, int index, const TPart& part, std::size_t i, TTrial& trial)
{
    sheet.Used.Add(trial.Part.Body);
    // Where the turned part's first point went: the placement's shift.
    const TPoint2D turned = Turned(part.Reach.front(), trial.Angle, trial.Mirrored);
    const TPoint2D first = trial.Part.Polygon.front();
    layout.Placements[i] = {index, trial.Angle, trial.Mirrored, {first.X - turned.X, first.Y - turned.Y}};
    sheet.Ways.emplace_back(trial.NoFit, first);
    sheet.Parts.push_back(std::move(trial.Part));
}

// A layout is better for fewer sheets, then for less of the parts' area on
// the last one, which a better layout may empty, then for a smaller box
// used on it.
struct TQuality {
    std::size_t Sheets;
    double LastArea, LastUsed;
    bool operator<(const TQuality& o) const
    {
        if (Sheets != o.Sheets)
            return Sheets < o.Sheets;
        if (std::abs(LastArea - o.LastArea) > 1e-9 * std::max(LastArea, o.LastArea))
            return LastArea < o.LastArea;
        return LastUsed < o.LastUsed * (1 - 1e-9);
    }
};
TQuality QualityOf(const TLayout& layout, const std::vector<double>& areas)
{
    const TBox& last = layout.Sheets.back().Used;
    double area = 0;
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (std::size_t(layout.Placements[i].Sheet) + 1 == layout.Sheets.size())
            area += areas[i];
    return {layout.Sheets.size(), area, last.Width() * last.Height()};
}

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
        Put(layout, sheet, index, parts[i], i, trial);
        placed[i] = true;
    };
    for (std::size_t i : order) {
        if (placed[i])
            continue;
        const std::span<const TWay> kept = Weighed(ways[i]);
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
                    if (auto next = nesting.Place(filling.Sheet, Weighed(ways[j]))) {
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

// What the search varies: the order the parts are placed in, and the way
// each lies (-1 for the best of its ways where it goes).
struct TGenome {
    std::vector<std::size_t> Order;
    std::vector<int> Way;
};

// The tries spent: the places looked for and the no-fit polygons made.
long Spent(long tried, const TNoFitPolygons& noFits) { return tried + kNoFitTries * noFits.Made(); }

// The parts in the genome's order, each on the first of the last few
// sheets where its no-fit polygons leave it room, else on a new one; at
// most mostSheets sheets, and given up once tries are spent.
std::optional<TLayout> NoFitFill(const TNesting& nesting, const std::vector<TPart>& parts,
                                 const std::vector<std::vector<TWay>>& ways, const TGenome& genome,
                                 TNoFitPolygons& noFits, std::size_t mostSheets, long& tried, long tries)
{
    TLayout layout;
    layout.Placements.resize(parts.size());
    for (std::size_t i : genome.Order) {
        if (Spent(tried, noFits) >= tries)
            return std::nullopt;
        const int way = genome.Way[i];
        const std::span<const TWay> kept =
            way < 0 ? Weighed(ways[i]) : std::span<const TWay>(&ways[i][std::size_t(way)], 1);
        const std::size_t open = layout.Sheets.size() > kOpenSheets ? layout.Sheets.size() - kOpenSheets : 0;
        std::optional<TTrial> trial;
        std::size_t s = open;
        for (; s < layout.Sheets.size(); ++s)
            if ((trial = nesting.PlaceAmong(layout.Sheets[s], kept, noFits, tried)))
                break;
        if (!trial) {
            if (layout.Sheets.size() == mostSheets)
                return std::nullopt;
            layout.Sheets.emplace_back();
            if (!(trial = nesting.PlaceAmong(layout.Sheets.back(), kept, noFits, tried)))
                return std::nullopt;
        }
        Put(layout, layout.Sheets[s], int(s), parts[i], i, *trial);
    }
    return layout;
}

// No layout takes fewer sheets than this, for parts of the areas given on
// sheets whose room inside the margin is room: the parts' bodies lie apart
// inside it, so a sheet holds no more of their area than the room, and no
// more parts than the smallest whose areas add up to at most the room.
// The room is taken a millionth larger, for the areas' rounding and the
// parts' rest a micrometre short of the clearance.
std::size_t FewestSheets(std::vector<double> areas, double room)
{
    const double most = room * (1 + 1e-6);
    std::sort(areas.begin(), areas.end());
    double total = 0;
    std::size_t onOne = 0;
    for (double a : areas) {
        total += a;
        onOne += total <= most;
    }
    const std::size_t byArea = std::size_t(std::max(1.0, std::ceil(total / most)));
    const std::size_t byCount = onOne == 0 ? areas.size() : (areas.size() + onOne - 1) / onOne;
    return std::max(byArea, byCount);
}
}  // namespace

std::optional<std::vector<TPlacement>> LayOutParts(const std::vector<TPart>& parts, double width, double height,
                                                   double margin, double clearance, TLie lie, long tries)
{
    if (parts.empty())
        return std::vector<TPlacement>{};
    const auto started = std::chrono::steady_clock::now();
    TNesting nesting(width, height, margin, clearance, lie);
    TNoFitPolygons noFits(clearance);
    std::vector<std::size_t> order(parts.size());
    std::vector<double> areas(parts.size());
    std::vector<std::vector<TWay>> ways;
    // A part the same as one before it but for its place (a cone's pieces)
    // shares its ways' no-fit polygons.
    const auto same = [](const TRing& a, const TRing& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (std::abs(a[k].X - a[0].X - b[k].X + b[0].X) > 1e-6 || std::abs(a[k].Y - a[0].Y - b[k].Y + b[0].Y) > 1e-6)
                return false;
        return true;
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        order[i] = i, areas[i] = Area({parts[i].Body, {}});
        ways.push_back(nesting.Ways(parts[i]));
        const auto alike = std::find_if(parts.begin(), parts.begin() + std::ptrdiff_t(i), [&](const TPart& p) {
            return same(p.Reach, parts[i].Reach) && same(p.Body, parts[i].Body);
        });
        const std::size_t first = std::size_t(alike - parts.begin());
        for (std::size_t k = 0; k < ways.back().size(); ++k) {
            TWay& way = ways.back()[k];
            if (first < i && ways[first].size() == ways.back().size()) {
                way.NoFit = ways[first][k].NoFit;
                continue;
            }
            TRing outline = way.Turned.Polygon;
            for (TPoint2D& p : outline)
                p = {p.X - way.Turned.Polygon.front().X, p.Y - way.Turned.Polygon.front().Y};
            way.NoFit = noFits.WayOf(outline);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return areas[a] > areas[b] * (1 + 1e-9); });
    auto best = Greedy(nesting, parts, ways, order, areas);
    if (!best)
        return std::nullopt;
    const std::size_t fewest = FewestSheets(areas, (width - 2 * margin) * (height - 2 * margin));
    TGenome genome{order, std::vector<int>(parts.size(), -1)};
    long tried = 0;
    std::optional<TQuality> current;
    // The first fill may spend the tries of the search after it, and more
    // parts than the tries can place leave the bottom-left fill's layout.
    if (auto filled = NoFitFill(nesting, parts, ways, genome, noFits, best->Sheets.size(), tried,
                                std::max(tries, kLeastTries))) {
        current = QualityOf(*filled, areas);
        if (*current < QualityOf(*best, areas))
            best = std::move(filled);
    }
    // A walk over orders and turns from the largest first, each step one
    // swap of two unlike parts or one part's way, kept where no worse; the
    // numbers drawn are the same on every machine.
    std::mt19937 random(1);
    const double safety = 30.0 * double(tries) / double(kTriesPerSecond);
    while (Spent(tried, noFits) < tries && best->Sheets.size() > fewest &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() < safety) {
        TGenome next = genome;
        const std::size_t a = random() % parts.size(), b = random() % parts.size();
        if (random() % 2 == 0 && ways[next.Order[a]].front().NoFit != ways[next.Order[b]].front().NoFit)
            std::swap(next.Order[a], next.Order[b]);
        else
            next.Way[a] = int(random() % (ways[a].size() + 1)) - 1;
        auto filled = NoFitFill(nesting, parts, ways, next, noFits, best->Sheets.size(), tried, tries);
        if (!filled)
            continue;
        const TQuality quality = QualityOf(*filled, areas);
        if (!current || !(*current < quality))
            genome = std::move(next), current = quality;
        if (quality < QualityOf(*best, areas))
            best = std::move(filled);
    }
    return best->Placements;
}
