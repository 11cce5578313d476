// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/search.h"

#include <algorithm>
#include <cmath>

// Narrows a bracket around a minimum or around the point where a condition changes, asking the
// caller's function at inner points. The two predicate searches move whichever end the answer
// matches, so the last call that returned true was at the returned value, and a caller may keep
// what it made there.
double GoldenMinimum(const std::function<double(double)>& f, double lo, double hi, int steps)
{
    const double golden = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < steps; ++i) {
        const double a = hi - golden * (hi - lo), b = lo + golden * (hi - lo);
        if (f(a) > f(b))
            lo = a;
        else
            hi = b;
    }
    return (lo + hi) / 2;
}

double LastHolding(const std::function<bool(double)>& predicate, double holds, double fails, int steps)
{
    for (int i = 0; i < steps; ++i) {
        const double mid = (holds + fails) / 2;
        (predicate(mid) ? holds : fails) = mid;
    }
    return holds;
}

double LastHoldingWhole(const std::function<bool(double)>& predicate, double holds, double fails)
{
    // From holds 8 and fails 4, with 5 the least that holds, it asks 6, then 5, and stops.
    while (std::abs(fails - holds) > 1) {
        const double mid = std::floor((holds + fails) / 2);
        // Ends that are no whole numbers may floor outside them.
        if (!(mid > std::min(holds, fails) && mid < std::max(holds, fails)))
            break;
        (predicate(mid) ? holds : fails) = mid;
    }
    return holds;
}
