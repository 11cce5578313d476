// SPDX-License-Identifier: GPL-3.0-or-later
// The three-dimensional view state of the surface: direction, up vector,
// target and eye, with the rotation into view coordinates and the parallel
// projection derived from them.

#include "drawing/my_image.h"

#include "platform/extended.h"

#include <cmath>

namespace {

// Below this length a turn has no defined angle and is skipped, and an eye
// this close to the view plane gets the stand-in ratio.
constexpr double kTiny = 1e-10;
// Stands in for the infinite ratio of an eye in the view plane.
constexpr double kHugeRatio = 1e20;

Extended Dot(const double (&Row)[3], Extended X, Extended Y, Extended Z)
{
    return Extended(Row[0]) * X + Extended(Row[1]) * Y + Extended(Row[2]) * Z;
}

// Multiplies R from the left by the rotation in the plane of rows P and Q.
// Both new values of a column come from the old ones.
void Turn(double (&R)[3][3], int P, int Q, double C, double S)
{
    for (int i = 0; i < 3; ++i) {
        const double p = StoreDouble(Extended(C) * R[P][i] - Extended(S) * R[Q][i]);
        const double q = StoreDouble(Extended(S) * R[P][i] + Extended(C) * R[Q][i]);
        R[P][i] = p;
        R[Q][i] = q;
    }
}

}  // namespace

TMyImage3::TMyImage3(QWidget* AOwner) : TMyImage2(AOwner) { InitView(); }

void TMyImage3::InitView()
{
    SetDirection(0, 0, 1);
    SetUpVector(0, 1, 0);
    SetTarget(0, 0, 0);
    SetEye(std::sqrt(3.0), 1, 6);
    SetViewFlag();
}

void TMyImage3::SetDirection(double X, double Y, double Z)
{
    const Extended length = Sqrt(Extended(X) * X + Extended(Y) * Y + Extended(Z) * Z);
    // All three before storing: the zero vector fails on 0/0 and must leave
    // the previous direction in place.
    const TPoint3D unit{StoreDouble(X / length), StoreDouble(Y / length), StoreDouble(Z / length)};
    FDirection = unit;
    UpdateRotation();
}

void TMyImage3::SetUpVector(double X, double Y, double Z)
{
    FUp = {X, Y, Z};
    UpdateRotation();
}

void TMyImage3::SetTarget(double X, double Y, double Z)
{
    FTarget = {X, Y, Z};
    UpdateProjection();
}

void TMyImage3::SetEye(double X, double Y, double Z)
{
    FEye = {X, Y, Z};
    UpdateProjection();
}

void TMyImage3::SetViewFlag() { FViewFlag = 1; }

void TMyImage3::RotateX(double C, double S) { Turn(FRotation, 1, 2, C, S); }
void TMyImage3::RotateY(double C, double S) { Turn(FRotation, 2, 0, C, S); }
void TMyImage3::RotateZ(double C, double S) { Turn(FRotation, 0, 1, C, S); }

void TMyImage3::UpdateRotation()
{
    auto& R = FRotation;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            R[i][j] = i == j ? 1 : 0;

    const TPoint3D& D = FDirection;
    // Into the view's XZ plane, unless the direction already lies along X.
    const Extended r1 = Sqrt(Extended(D.Y) * D.Y + Extended(D.Z) * D.Z);
    if (r1 > Extended(kTiny))
        RotateX(StoreDouble(D.Z / r1), StoreDouble(D.Y / r1));
    RotateY(StoreDouble(r1), -D.X);

    // Up to the view's positive Y axis, unless it is zero or along the
    // direction.
    const Extended e = Dot(R[0], FUp.X, FUp.Y, FUp.Z);
    const Extended f = Dot(R[1], FUp.X, FUp.Y, FUp.Z);
    const Extended r2 = Sqrt(e * e + f * f);
    if (r2 > Extended(kTiny))
        RotateZ(StoreDouble(f / r2), StoreDouble(e / r2));

    UpdateProjection();
}

void TMyImage3::UpdateProjection()
{
    ToView(FEye.X, FEye.Y, FEye.Z, FEyeView.X, FEyeView.Y, FEyeView.Z);
    const bool inViewPlane = std::fabs(FEyeView.Z) < kTiny;
    const Extended a = inViewPlane ? Extended(kHugeRatio) : FEyeView.X / Extended(FEyeView.Z);
    const Extended b = inViewPlane ? Extended(kHugeRatio) : FEyeView.Y / Extended(FEyeView.Z);

    const auto& R = FRotation;
    TPoint2D* const axes[3] = {&FAxisX, &FAxisY, &FAxisZ};
    for (int j = 0; j < 3; ++j)
        *axes[j] = {StoreDouble(R[0][j] - a * R[2][j]), StoreDouble(R[1][j] - b * R[2][j])};
}

void TMyImage3::ToView(double X, double Y, double Z, double& VX, double& VY, double& VZ) const
{
    const Extended dx = Extended(X) - FTarget.X;
    const Extended dy = Extended(Y) - FTarget.Y;
    const Extended dz = Extended(Z) - FTarget.Z;
    const double vx = StoreDouble(Dot(FRotation[0], dx, dy, dz));
    const double vy = StoreDouble(Dot(FRotation[1], dx, dy, dz));
    const double vz = StoreDouble(Dot(FRotation[2], dx, dy, dz));
    VX = vx;
    VY = vy;
    VZ = vz;
}
