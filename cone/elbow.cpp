// SPDX-License-Identifier: GPL-3.0-or-later
#include "cone/elbow.h"

#include <cmath>

// Turns an elbow's measurements into cylinders: the joint angle sets their lengths, and half of it
// the slope of each cut. 90 degrees in 4 gores gives joints of 30 and cuts of 15.
double TElbow::Joint() const { return Angle / (Gores - 1) * TEccentricCone::kTurn / 180; }

double TElbow::EndLength() const { return Radius * std::tan(Joint() / 2); }

std::vector<TEccentricCone> ElbowGores(const TElbow& elbow, double scale)
{
    const double d = elbow.Diameter * scale, cut = elbow.Joint() / 2;
    std::vector<TEccentricCone> gores;
    for (int k = 0; k < elbow.Gores; ++k) {
        const bool first = k == 0, last = k == elbow.Gores - 1;
        const double length = (first || last ? elbow.EndLength() : elbow.MiddleLength()) * scale;
        gores.emplace_back(d, d, length, 0, last ? 0 : cut, first ? 0 : -cut);
    }
    return gores;
}
