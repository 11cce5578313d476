// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The median wall time of a piece of work run several times, so that one
// slow run of a busy machine does not make a row.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

// The median of runs timings, seconds.
inline double MedianSeconds(const std::function<void()>& work, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}
