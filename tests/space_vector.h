// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A point or direction in space, for the tests that build a part in space
// themselves and hold its development to it.

#include <cmath>

struct TVec {
    double X = 0, Y = 0, Z = 0;
    TVec operator-(TVec o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    TVec operator+(TVec o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    TVec operator*(double k) const { return {X * k, Y * k, Z * k}; }
    double Dot(TVec o) const { return X * o.X + Y * o.Y + Z * o.Z; }
    TVec Cross(TVec o) const { return {Y * o.Z - Z * o.Y, Z * o.X - X * o.Z, X * o.Y - Y * o.X}; }
    double Length() const { return std::sqrt(Dot(*this)); }
};
