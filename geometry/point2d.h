// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A point or vector in world units: X to the right, Y upward.

struct TPoint2D {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TPoint2D&, const TPoint2D&) = default;
};

inline double Dot(TPoint2D a, TPoint2D b) { return a.X * b.X + a.Y * b.Y; }
// The z of the cross product: above 0 where b lies counterclockwise of a.
inline double Cross(TPoint2D a, TPoint2D b) { return a.X * b.Y - a.Y * b.X; }
inline TPoint2D Minus(TPoint2D a, TPoint2D b) { return {a.X - b.X, a.Y - b.Y}; }
// p moved k times v.
inline TPoint2D Along(TPoint2D p, TPoint2D v, double k) { return {p.X + k * v.X, p.Y + k * v.Y}; }
