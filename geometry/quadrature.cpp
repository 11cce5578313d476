// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/quadrature.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int kMostHalvings = 60;
constexpr std::size_t kMostPanels = 100000;
}  // namespace

TCumulativeIntegral::TCumulativeIntegral(TIntegrand f, const std::vector<double>& ends, double relativeTolerance,
                                         double origin)
    : FIntegrand(std::move(f))
{
    const double a = ends.front(), b = ends.back();
    // Allowed error per unit of width: the panels' shares add up to relativeTolerance of a rough
    // estimate of the whole. Where that estimate is 0, only the 1e-12 test and the caps end the
    // halving.
    const double tolerance = relativeTolerance * std::abs(GaussLegendre(FIntegrand, a, b)) / (b - a);
    struct TPending {
        double End;
        int Halvings;
    };
    std::vector<TPending> todo;  // a stack, the lowest panel on top
    for (auto end = ends.rbegin(); end + 1 != ends.rend(); ++end)
        todo.push_back({*end, 0});
    double at = a, sum = 0;
    while (!todo.empty()) {
        const auto [end, halvings] = todo.back();
        const double mid = (at + end) / 2;
        const double one = GaussLegendre(FIntegrand, at, end);
        const double two = GaussLegendre(FIntegrand, at, mid) + GaussLegendre(FIntegrand, mid, end);
        const double error = std::abs(one - two);
        // A NaN error fails these comparisons, so its panel is accepted. Once kMostPanels is
        // reached, the pending panels are accepted unsplit, so the table still runs on to b.
        if (error > tolerance * (end - at) && error > 1e-12 * std::abs(two) && halvings < kMostHalvings &&
            FStart.size() < kMostPanels) {
            // This entry keeps its End as the upper half and the lower half goes on top, so panels
            // finish in ascending order: 0 to 4 becomes 0 to 2 above 2 to 4.
            todo.back().Halvings = halvings + 1;
            todo.push_back({mid, halvings + 1});
            continue;
        }
        FStart.push_back(at);
        FSum.push_back(sum);
        sum += two;
        at = end;
        todo.pop_back();
    }
    FStart.push_back(b);
    FSum.push_back(sum);
    // Must come last: Sum reads the finished tables and subtracts FAtOrigin, still 0 here.
    FAtOrigin = Sum(0, origin);
}

double TCumulativeIntegral::Sum(double periods, double p) const
{
    if (FStart.empty())
        return std::numeric_limits<double>::quiet_NaN();
    // With starts 0, 1 and closing entry 4, p = 1 takes 1 and p = 4 takes the closing entry.
    const auto panel = std::max(std::upper_bound(FStart.begin(), FStart.end(), p) - 1, FStart.begin());
    const std::size_t i = std::size_t(panel - FStart.begin());
    // Below the first panel (as a fitter looks a little past an end), back from it.
    const double within = p != *panel ? GaussLegendre(FIntegrand, *panel, p) : 0;
    return periods + FSum[i] + within - FAtOrigin;
}

double TCumulativeIntegral::At(double p) const { return Sum(0, p); }

double TCumulativeIntegral::AtPeriodic(double p) const
{
    if (FStart.empty())
        return std::numeric_limits<double>::quiet_NaN();
    const double period = FStart.back() - FStart.front(), middle = (FStart.front() + FStart.back()) / 2;
    // On [0, 4], p = 9 gives remainder(7, 4) = -1, so q = 1 and periods = 2.
    const double q = middle + std::remainder(p - middle, period), periods = std::round((p - q) / period);
    return Sum(periods * FSum.back(), q);
}

double TCumulativeIntegral::Whole() const
{
    return FSum.empty() ? std::numeric_limits<double>::quiet_NaN() : FSum.back();
}

double TCumulativeIntegral::OnPanels(const TIntegrand& g) const
{
    double sum = 0;
    // Without panels this gives 0, not NaN.
    for (std::size_t i = 0; i + 1 < FStart.size(); ++i)
        sum += GaussLegendre(g, FStart[i], FStart[i + 1]);
    return sum;
}
