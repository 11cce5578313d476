// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Searches along one variable: where a function is least, and how far a
// condition still holds.

#include <functional>

// The point of [lo, hi] where f is least, by golden sections: each step
// keeps the part about the lower of two inner points (the upper part where
// they tie), steps times, and returns the middle of what is left.
// ASSUMPTION: f has one minimum in [lo, hi] (falls, then rises); sample it
// first where it may have more.
double GoldenMinimum(const std::function<double(double)>& f, double lo, double hi, int steps = 60);

// How far from holds towards fails the predicate still holds, by halving
// steps times: the last midpoint that held, or holds itself when none did.
// holds may lie above or below fails.
// ASSUMPTION: the predicate holds at holds (it is not asked there), fails at
// fails, and changes once between them.
double LastHolding(const std::function<bool(double)>& predicate, double holds, double fails, int steps = 60);

// The same over whole numbers: the one nearest fails that holds, when
// holds and fails are whole numbers; the midpoints are rounded down.
double LastHoldingWhole(const std::function<bool(double)>& predicate, double holds, double fails);
