// SPDX-License-Identifier: GPL-3.0-or-later
#include "cone/eccentric.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr double kTwoPi = 2 * TEccentricCone::kTurn;

// Ten-point Gauss-Legendre on [a, b]: exact for polynomials of degree 19.
template <class F>
double GaussLegendre(const F& f, double a, double b)
{
    static constexpr std::pair<double, double> kNodes[] = {
        {0.1488743389816312108848260, 0.2955242247147528701738930},
        {0.4333953941292471907992659, 0.2692667193099963550912269},
        {0.6794095682990244062343274, 0.2190863625159820439955349},
        {0.8650633666889845107320967, 0.1494513491505805931457763},
        {0.9739065285171717200779640, 0.0666713443086881375935688},
    };
    const double mid = (a + b) / 2, half = (b - a) / 2;
    double sum = 0;
    for (const auto& [x, w] : kNodes)
        sum += w * (f(mid - half * x) + f(mid + half * x));
    return sum * half;
}
}  // namespace

TEccentricCone::TEccentricCone(double top, double bottom, double height, double offset)
    : FR(bottom / 2), FK(bottom > 0 ? top / bottom : 1), FE(offset), FH(height)
{
    if (Cylinder()) {
        FHeight = std::hypot(FE, FH);
        FA = FE / FHeight;
    } else {
        FA = FE / (1 - FK);
        FHeight = FH / (1 - FK);
    }
    // Panels halved until one rule and its two halves agree to 1e-13 of the
    // whole: the speed peaks sharply where the apex nears the bottom circle.
    const double whole = GaussLegendre([this](double p) { return Speed(p); }, 0, kTwoPi);
    const double tolerance = 1e-13 * std::abs(whole) / kTwoPi;
    std::vector<std::pair<double, double>> todo{{kTwoPi, 0}};  // a stack, the lowest panel on top
    double at = 0, sum = 0;
    while (!todo.empty()) {
        const auto [end, depth] = todo.back();
        const double mid = (at + end) / 2;
        const auto speed = [this](double p) { return Speed(p); };
        const double one = GaussLegendre(speed, at, end);
        const double two = GaussLegendre(speed, at, mid) + GaussLegendre(speed, mid, end);
        if (std::abs(one - two) > tolerance * (end - at) && depth < 40) {
            todo.back().second = depth + 1;
            todo.emplace_back(mid, depth + 1);
            continue;
        }
        FPanelStart.push_back(at);
        FPanelSum.push_back(sum);
        sum += two;
        at = end;
        todo.pop_back();
    }
    FPanelStart.push_back(kTwoPi);
    FPanelSum.push_back(sum);
}

double TEccentricCone::Speed(double p) const
{
    const double c = std::cos(p), s = std::sin(p);
    if (Cylinder())
        return FR * std::sqrt(1 - FA * FA * s * s);
    const double across = FR - FA * c;
    const double l2 = across * across + FA * FA * s * s + FHeight * FHeight;
    return FR * std::sqrt(across * across + FHeight * FHeight) / l2;
}

double TEccentricCone::Integral(double p) const
{
    const double turns = std::floor(p / kTwoPi);
    const double q = std::clamp(p - turns * kTwoPi, 0.0, kTwoPi);
    const auto panel = std::max(std::upper_bound(FPanelStart.begin(), FPanelStart.end(), q) - 1, FPanelStart.begin());
    const std::size_t i = std::size_t(panel - FPanelStart.begin());
    const double within = q > *panel ? GaussLegendre([this](double x) { return Speed(x); }, *panel, q) : 0;
    return turns * FPanelSum.back() + FPanelSum[i] + within;
}

double TEccentricCone::Angle(double p) const { return Integral(p); }

double TEccentricCone::Distance(double p, bool top) const
{
    if (Cylinder())
        return top ? 0 : FHeight;
    const double across = FR - FA * std::cos(p), side = FA * std::sin(p);
    const double l = std::sqrt(across * across + side * side + FHeight * FHeight);
    return top ? FK * l : l;
}

double TEccentricCone::GeneratorLength(double p) const
{
    return Cylinder() ? FHeight : Distance(p, false) - Distance(p, true);
}

TPoint2D TEccentricCone::Point(double p, bool top) const
{
    if (Cylinder()) {
        const double y = FR * FA * std::cos(p);
        return {Integral(p), top ? y : y - FHeight};
    }
    const double rho = Distance(p, top), angle = Integral(p);
    return {rho * std::cos(angle), rho * std::sin(angle)};
}

TPoint2D TEccentricCone::Tangent(double p) const
{
    TPoint2D t;
    if (Cylinder()) {
        t = {Speed(p), -FR * FA * std::sin(p)};
    } else {
        // Along the generator L' = a R sin p / L, across it L theta'.
        const double l = Distance(p, false), angle = Integral(p);
        const double along = FA * FR * std::sin(p) / l, across = l * Speed(p);
        t = {along * std::cos(angle) - across * std::sin(angle), along * std::sin(angle) + across * std::cos(angle)};
    }
    const double length = std::hypot(t.X, t.Y);
    return {t.X / length, t.Y / length};
}

double TEccentricCone::LateralArea() const
{
    if (Cylinder())
        return FHeight * FPanelSum.back();
    // Half of |(B - A) x B'| = R sqrt((R - a cos p)^2 + h^2) between the two circles.
    const auto strip = [this](double p) {
        const double across = FR - FA * std::cos(p);
        return FR * std::sqrt(across * across + FHeight * FHeight);
    };
    double sum = 0;
    for (std::size_t i = 0; i + 1 < FPanelStart.size(); ++i)
        sum += GaussLegendre(strip, FPanelStart[i], FPanelStart[i + 1]);
    return (1 - FK * FK) / 2 * sum;
}

double TEccentricCone::Normal(double p) const
{
    // The normal (h cos p, h sin p, R - a cos p), scaled by 1 - k.
    const double across = FR * (1 - FK) - FE * std::cos(p);
    return std::sqrt(FH * FH + across * across) / FH;
}

double TEccentricCone::WallStep() const { return (Normal(0) + Normal(kTurn)) / 2; }

double TEccentricCone::WallDeviation() const
{
    // The circle meets the true middle at p = 0 and pi; its centre moves by
    // half their difference, the same at both ends.
    const double shift = (Normal(0) - Normal(kTurn)) / 2;
    double worst = 0;
    for (int i = 0; i <= 3600; ++i) {
        const double p = kTwoPi * i / 3600;
        worst = std::max(worst, std::abs(Normal(p) - WallStep() - shift * std::cos(p)) / 2);
    }
    return worst;
}
