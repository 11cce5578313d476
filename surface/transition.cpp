// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/transition.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

namespace {
constexpr double kPi = std::numbers::pi;
// Sizes the squares of the lengths keep within the doubles.
constexpr double kLargest = 1e100, kSmallest = 1e-100;

using TVector = TTransition::TVector;
TVector operator-(TVector a, TVector b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TVector operator+(TVector a, TVector b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
TVector operator*(TVector a, double k) { return {a.X * k, a.Y * k, a.Z * k}; }
double Dot(TVector a, TVector b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
TVector Cross(TVector a, TVector b) { return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X}; }
double Norm(TVector a) { return std::hypot(a.X, a.Y, a.Z); }
TVector Unit(TVector a) { return a * (1 / Norm(a)); }
bool Same(TVector a, TVector b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }
double TriangleArea(TVector a, TVector b, TVector c) { return Norm(Cross(b - a, c - a)) / 2; }

// A side or corner of any number, taken round the four.
int Quarter(int k) { return (k % 4 + 4) % 4; }

TPoint2D Plus(TPoint2D p, TPoint2D v, double k) { return {p.X + k * v.X, p.Y + k * v.Y}; }

// The refusal of a size that is not a positive number the doubles can
// square, or of an offset beyond them.
std::optional<TTransitionRefusal> Unfit(double value, TTransitionInput input, bool positive)
{
    if (positive && !(value > 0))
        return TTransitionRefusal{TTransitionFault::NotPositive, input, 0};
    if (!(std::abs(value) <= kLargest))
        return TTransitionRefusal{TTransitionFault::OutOfRange, input, kLargest};
    if (positive && value < kSmallest)
        return TTransitionRefusal{TTransitionFault::OutOfRange, input, kSmallest};
    return std::nullopt;
}

// Every line of the loop is at least the height long: below 1e-9 of the
// part's reach it would be lost in the rounding of the developed points.
std::optional<TTransitionRefusal> TooFlat(double height, std::initializer_list<double> sizes)
{
    double reach = 0;
    for (const double size : sizes)
        reach = std::max(reach, std::abs(size));
    if (height < 1e-9 * reach)
        return TTransitionRefusal{TTransitionFault::TooFlat, TTransitionInput::Height, 1e-9 * reach};
    return std::nullopt;
}
}  // namespace

TSeamLine TSeamLine::OfIndex(int index)
{
    const int i = (index % 12 + 12) % 12;
    return {i / 3, TPlace(i % 3)};
}

std::vector<TSeamLine> SeamLines(TSeamLine first, int pieces)
{
    if (pieces != 2 && pieces != 4)
        return {first};
    std::vector<TSeamLine> seams;
    for (int k = 0; k < pieces; ++k)
        seams.push_back(TSeamLine::OfIndex(first.Index() + 12 / pieces * k));
    return seams;
}

TMadeTransition TTransition::Round(double width, double length, double diameter, double height, double offsetX,
                                   double offsetY)
{
    using enum TTransitionInput;
    for (const auto& [value, input, positive] : {std::tuple{width, Width, true}, {length, Length, true},
                                                 {diameter, Diameter, true}, {height, Height, true},
                                                 {offsetX, OffsetX, false}, {offsetY, OffsetY, false}})
        if (const auto refusal = Unfit(value, input, positive))
            return *refusal;
    if (const auto refusal = TooFlat(height, {width, length, diameter, offsetX, offsetY}))
        return *refusal;
    // In plan the circle must keep off every corner: its diameter below
    // twice the nearest corner's distance from its centre.
    double nearest = kLargest * 4;
    for (const double x : {width / 2, -width / 2})
        for (const double y : {length / 2, -length / 2})
            nearest = std::min(nearest, std::hypot(x - offsetX, y - offsetY));
    if (!(diameter / 2 < nearest))
        return TTransitionRefusal{TTransitionFault::RoundOverCorner, Diameter, 2 * nearest};
    TTransition t;
    t.FWidth = width, t.FLength = length, t.FRadius = diameter / 2, t.FHeight = height;
    t.FX = offsetX, t.FY = offsetY;
    t.Build();
    return t;
}

TMadeTransition TTransition::Hopper(double width, double length, double topWidth, double topLength, double height,
                                    double offsetX, double offsetY)
{
    using enum TTransitionInput;
    for (const auto& [value, input, positive] :
         {std::tuple{width, Width, true}, {length, Length, true}, {topWidth, TopWidth, true},
          {topLength, TopLength, true}, {height, Height, true}, {offsetX, OffsetX, false},
          {offsetY, OffsetY, false}})
        if (const auto refusal = Unfit(value, input, positive))
            return *refusal;
    if (const auto refusal = TooFlat(height, {width, length, topWidth, topLength, offsetX, offsetY}))
        return *refusal;
    TTransition t;
    t.FHopper = true;
    t.FWidth = width, t.FLength = length, t.FTopWidth = topWidth, t.FTopLength = topLength, t.FHeight = height;
    t.FX = offsetX, t.FY = offsetY;
    t.Build();
    return t;
}

void TTransition::Build()
{
    const double x = FWidth / 2, y = FLength / 2;
    FCorners = {TVector{x, y, 0}, {-x, y, 0}, {-x, -y, 0}, {x, -y, 0}};
    std::array<TVector, 4> tops;
    if (FHopper) {
        const double tx = FTopWidth / 2, ty = FTopLength / 2;
        tops = {TVector{FX + tx, FY + ty, FHeight}, {FX - tx, FY + ty, FHeight}, {FX - tx, FY - ty, FHeight},
                {FX + tx, FY - ty, FHeight}};
    }
    // The apexes exactly where the circle faces +x, +y, -x, -y.
    const std::array<TVector, 4> apexes = {TVector{FX + FRadius, FY, FHeight}, {FX, FY + FRadius, FHeight},
                                           {FX - FRadius, FY, FHeight}, {FX, FY - FRadius, FHeight}};
    for (int s = 0; s < 4; ++s) {
        const TVector start = FCorners[(s + 3) % 4], end = FCorners[s];
        FBottoms[3 * s] = start;
        FBottoms[3 * s + 1] = (start + end) * 0.5;
        FBottoms[3 * s + 2] = end;
        if (FHopper) {
            FTops[3 * s] = tops[(s + 3) % 4];
            FTops[3 * s + 1] = (tops[(s + 3) % 4] + tops[s]) * 0.5;
            FTops[3 * s + 2] = tops[s];
        } else {
            FTops[3 * s] = FTops[3 * s + 1] = FTops[3 * s + 2] = apexes[s];
        }
    }
    if (FHopper)
        return;
    for (int corner = 0; corner < 4; ++corner) {
        // The fan's quarter [a, b] in turns from the direction towards its
        // tip (taken within half a turn of the quarter's middle), where the
        // doubles are finest about the speed's peak.
        const TVector tip = FCorners[corner];
        const double toward = std::atan2(tip.Y - FY, tip.X - FX), middle = (corner + 0.5) * kPi / 2;
        FReach[corner] = std::hypot(tip.X - FX, tip.Y - FY);
        FToward[corner] = toward + 2 * kPi * std::round((middle - toward) / (2 * kPi));
        const double a = corner * kPi / 2 - FToward[corner], b = (corner + 1) * kPi / 2 - FToward[corner];
        // The speed peaks at the arc's point nearest the tip, sharply where
        // the round passes low and near it: the first panels grow from there
        // twice as wide each, both ways, so that no rule steps over the peak.
        const double peak = std::clamp(0.0, a, b);
        const double width = std::clamp(0.01 * Generator(corner, peak).Length / FRadius, 1e-15, 0.1);
        std::vector<double> ends{a, b, peak};
        for (double w = width; w < kPi / 2; w *= 2)
            for (const double end : {peak - w, peak + w})
                if (end > a && end < b)
                    ends.push_back(end);
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        // Held by value, so that a copied transition integrates its own fans.
        const TFan fan{FReach[corner], FRadius, FHeight};
        FTurn[corner] = TCumulativeIntegral([fan](double turn) { return fan.Speed(turn); }, ends, 1e-13, a);
    }
}

TTransition::TGenerator TTransition::TFan::Generator(double turn) const
{
    // With the tip P at distance R from the centre in plan, towards psi,
    // and g = R - r: in plan |C - P|^2 = g^2 + 4 r R sin^2((phi - psi) / 2)
    // and (C - P) . n = 2 R sin^2((phi - psi) / 2) - g, both free of the
    // cancellation of C - P where the round passes close by the tip.
    // The sizes keep the squares within the doubles: no hypot wanted.
    const double gap = Reach - Radius, half = std::sin(turn / 2);
    return {std::sqrt(gap * gap + 4 * Radius * Reach * half * half + Height * Height), 2 * Reach * half * half - gap,
            Radius * Reach * std::sin(turn)};
}

TTransition::TGenerator TTransition::Generator(int corner, double turn) const
{
    return TFan{FReach[corner], FRadius, FHeight}.Generator(turn);
}

double TTransition::GeneratorLength(int corner, double phi) const
{
    corner = Quarter(corner);
    return Generator(corner, phi - FToward[corner]).Length;
}

double TTransition::TFan::Speed(double turn) const
{
    // |C' x (C - P)| / rho^2; C' x (C - P) = r (H cos phi, H sin phi,
    // -(C - P) . n).
    const TGenerator g = Generator(turn);
    return Radius * std::sqrt(Height * Height + g.Outward * g.Outward) / (g.Length * g.Length);
}

double TTransition::Speed(int corner, double turn) const { return TFan{FReach[corner], FRadius, FHeight}.Speed(turn); }

double TTransition::Turned(int corner, double phi) const
{
    // A little past either end (as the fitter looks) too.
    return FTurn[corner].At(phi - FToward[corner]);
}

TPoint2D TTransition::TopPoint(const TFanPlacement& fan, double phi) const
{
    const double direction = fan.Direction - Turned(fan.Corner, phi), rho = GeneratorLength(fan.Corner, phi);
    return {fan.Tip.X + rho * std::cos(direction), fan.Tip.Y + rho * std::sin(direction)};
}

TPoint2D TTransition::TopTangent(const TFanPlacement& fan, double phi) const
{
    // The point moves out along its generator at rho' and, turning
    // clockwise, across it at rho times the speed.
    const double turn = phi - FToward[fan.Corner];
    const TGenerator g = Generator(fan.Corner, turn);
    const double along = g.Along / g.Length, across = g.Length * Speed(fan.Corner, turn);
    const double direction = fan.Direction - Turned(fan.Corner, phi), c = std::cos(direction), s = std::sin(direction);
    const TPoint2D t{along * c + across * s, along * s - across * c};
    const double length = std::hypot(t.X, t.Y);
    return {t.X / length, t.Y / length};
}

TDevelopedRun TTransition::Develop(TSeamLine from, TSeamLine to, int bendsPerFan) const
{
    from = TSeamLine::OfIndex(from.Index());
    const int first = from.Index();
    int steps = (TSeamLine::OfIndex(to.Index()).Index() - first + 12) % 12;
    if (steps == 0)
        steps = 12;
    TDevelopedRun run;
    TPoint2D bottom{0, 0}, top{0, Norm(FTops[first] - FBottoms[first])};
    run.Lines.push_back({from, {bottom, top, top.Y}});
    run.Bottom.push_back(bottom);
    for (int k = 0; k < steps; ++k) {
        const int line = (first + k) % 12, next = (line + 1) % 12;
        const TSeamLine at = TSeamLine::OfIndex(next);
        if (line % 3 == 2 && FHopper) {
            // End and the next Start are one corner line.
            if (k + 1 == steps)
                run.Lines.back().At = at;
            continue;
        }
        if (line % 3 == 2) {
            const int corner = line / 3;
            const TFanPlacement fan{corner, corner * kPi / 2, (corner + 1) * kPi / 2, bottom,
                                    std::atan2(top.Y - bottom.Y, top.X - bottom.X)};
            for (int j = 1; j <= bendsPerFan; ++j) {
                const double phi = fan.From + (fan.To - fan.From) * j / (bendsPerFan + 1);
                run.Bends.push_back({bottom, TopPoint(fan, phi), GeneratorLength(corner, phi)});
            }
            const TPoint2D end = TopPoint(fan, fan.To);
            run.Top.push_back({top, end, int(run.Fans.size())});
            run.Fans.push_back(fan);
            top = end;
        } else {
            // A flat face turns into the plane about its first line: a point
            // lies along the line by its part along u, the line's direction,
            // and to its right (all the face does) by |u x (q - b0)|, which
            // keeps its digits on a sliver of a face.
            const TVector b0 = FBottoms[line], t0 = FTops[line], u = Unit(t0 - b0);
            const double length = std::hypot(top.X - bottom.X, top.Y - bottom.Y);
            const TPoint2D U{(top.X - bottom.X) / length, (top.Y - bottom.Y) / length}, V{U.Y, -U.X};
            const auto develop = [&](TVector q) {
                return Plus(Plus(bottom, U, Dot(q - b0, u)), V, Norm(Cross(u, q - b0)));
            };
            const TPoint2D nextTop = Same(FTops[next], t0) ? top : develop(FTops[next]);
            bottom = develop(FBottoms[next]);
            if (!(nextTop == top))
                run.Top.push_back({top, nextTop});
            top = nextTop;
            run.Bottom.push_back(bottom);
        }
        run.Lines.push_back({at, {bottom, top, Norm(FTops[next] - FBottoms[next])}});
    }
    return run;
}

double TTransition::FaceHeight(int side) const
{
    side = Quarter(side);
    const TVector start = FBottoms[3 * side], along = FBottoms[3 * side + 2] - start;
    return Norm(Cross(along, FTops[3 * side] - start)) / Norm(along);
}

double TTransition::FanArea(int corner) const
{
    return FTurn[corner].OnPanels([&](double turn) {
        const double outward = Generator(corner, turn).Outward;
        return FRadius * std::sqrt(FHeight * FHeight + outward * outward) / 2;
    });
}

double TTransition::TopLength() const
{
    return FHopper ? 2 * (FTopWidth + FTopLength) : 2 * kPi * FRadius;
}

double TTransition::LateralArea() const
{
    double area = 0;
    for (int s = 0; s < 4; ++s) {
        const TVector b0 = FBottoms[3 * s], b1 = FBottoms[3 * s + 2], t0 = FTops[3 * s], t1 = FTops[3 * s + 2];
        area += TriangleArea(b0, b1, t0) + TriangleArea(b1, t1, t0);
        if (!FHopper)
            area += FanArea(s);
    }
    return area;
}
