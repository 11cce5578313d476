// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing surface: an image control that draws in world coordinates.
//
//   TImage            the platform's image control
//     TMyImage2       world-to-pixel mapping, pen/brush/font, lines, paths,
//                     fills, aligned texts, arcs as chords, rectangles
//       TMyImage3     plane constructions and length arcs; 3-D view state
//         TMyImage    the class the main window creates
//
// A world point (X, Y) lands on the pixel
//   (FOrigin.X + FUnit*(M11*X + M12*Y + M13), FOrigin.Y - FUnit*(M21*X + M22*Y + M23))
// rounded to the nearest integer, ties to even. Every point is mapped on its
// own, when it is drawn; nothing is cached.
//
// Operations on one point come in pairs: (X, Y) and TPoint2D, the point form
// passing its coordinates on. Errors are the platform's (range check for a
// pixel beyond 32 bits, floating-point errors); what was drawn before stays.

#include "geometry/point2d.h"
#include "canvas/canvas.h"
#include "controls/image_control.h"

#include <QString>
#include <cstdint>
#include <vector>

class TMyImage2 : public TImage {
public:
    // AOwner becomes owner and parent; the surface aligns itself to fill the
    // parent's free client area, puts the origin at its own centre, 60 pixels
    // per unit and the identity transform. It does not touch the canvas.
    explicit TMyImage2(QWidget* AOwner);

    TPoint Origin() const { return FOrigin; }
    int Unit() const { return FUnit; }
    double Matrix(int row, int column) const { return FMatrix[row - 1][column - 1]; }

    // Pen, brush and font act on the canvas at once.
    void SetPenColor(TColor Color);
    void SetPenWidth(int Width);
    void SetBrushColor(TColor Color);
    void SetBrushStyle(TBrushStyle Style);
    void SetFontSize(int Size);
    void SetFontColor(TColor Color);
    void SetColor(TColor Color);

    // Fills the whole bitmap and leaves the brush as it was.
    void FillWith(TColor Color);
    void Clear();

    TPoint2D Point2D(double X, double Y) const;
    void SetOrigin(int X, int Y);
    void SetUnit(int N);
    void ResetTransform();
    void InitTransform();
    // Scales the output of the current transform: row 1 by SX, row 2 by SY.
    void Scale(double SX, double SY);
    void ToDevice(double X, double Y, int& PX, int& PY) const;

    void MoveTo(double X, double Y);
    void MoveTo(const TPoint2D& P);
    void LineTo(double X, double Y);
    void LineTo(const TPoint2D& P);
    void Segment(const TPoint2D& P1, const TPoint2D& P2);

    // Paths and polygons. An empty array raises the range-check error before
    // anything is drawn.
    void Polyline(std::vector<TPoint2D> Pts);
    // The closed outline Pts[High], Pts[0], ..., Pts[High].
    void Polygon(std::vector<TPoint2D> Pts);
    // The outline of Polygon, flood-filled with the brush from the vertex
    // average up to an outline drawn in the pen colour xor 3, then drawn
    // again in the pen colour.
    void FillPolygon(std::vector<TPoint2D> Pts);

    void FloodFillAt(double X, double Y, TFillStyle Style);
    void FloodFillAt(const TPoint2D& P, TFillStyle Style);

    // H: 0 centres, > 0 starts H pixels right of the point, < 0 ends -H
    // pixels left of it. V: 0 centres, > 0 puts the bottom V pixels above the
    // point, < 0 the top -V pixels below it.
    void TextAt(double X, double Y, std::int8_t H, std::int8_t V, const QString& Text);
    void TextAt(const TPoint2D& P, std::int8_t H, std::int8_t V, const QString& Text);

    // Arcs of the axis-parallel ellipse as N chords (360 for EllipseArc),
    // counterclockwise when EndAngle > StartAngle.
    void EllipseArcN(int N, double CX, double CY, double RX, double RY, double StartAngle, double EndAngle);
    void EllipseArc(double CX, double CY, double RX, double RY, double StartAngle, double EndAngle);
    void EllipseArc(const TPoint2D& Center, double RX, double RY, double StartAngle, double EndAngle);
    void Arc(const TPoint2D& Center, double R, double StartAngle, double EndAngle);
    // A circular arc with Text by the point at its middle angle.
    void LabelledArc(double CX, double CY, double R, double StartAngle, double EndAngle, std::int8_t H,
                     std::int8_t V, const QString& Text);
    void LabelledArc(const TPoint2D& Center, double R, double StartAngle, double EndAngle, std::int8_t H,
                     std::int8_t V, const QString& Text);
    void Circle(const TPoint2D& Center, double R);
    // The two X values first, then the two Y values.
    void Rectangle(double X1, double X2, double Y1, double Y2);
    void Rectangle(const TPoint2D& P1, const TPoint2D& P2);

private:
    TPoint FOrigin;
    int FUnit = 0;
    double FMatrix[2][3] = {};
};

struct TPoint3D {
    double X = 0;
    double Y = 0;
    double Z = 0;
    friend bool operator==(const TPoint3D&, const TPoint3D&) = default;
};

class TMyImage3 : public TMyImage2 {
public:
    explicit TMyImage3(QWidget* AOwner);

    // Plane constructions.
    double Distance(const TPoint2D& P1, const TPoint2D& P2) const;
    // The apex of the triangle erected on P1-P2 to the left of the direction
    // P1 -> P2, with the rotation's sine taken as 0.866; drawn through
    // Polygon when Draw is true.
    TPoint2D EquilateralApex(const TPoint2D& P1, const TPoint2D& P2, bool Draw);
    TPoint2D EquilateralApex(const TPoint2D& P1, const TPoint2D& P2);
    // The point dividing P1-P2 internally in the ratio M : N from P1.
    TPoint2D DividePoint(const TPoint2D& P1, const TPoint2D& P2, double M, double N) const;
    TPoint2D MidPoint(const TPoint2D& P1, const TPoint2D& P2) const;
    // A 60-degree arc from P1 to P2 about the apex of their triangle, on the
    // right of the direction P1 -> P2, with S at its middle.
    void LengthArc(const TPoint2D& P1, const TPoint2D& P2, std::int8_t H, std::int8_t V, const QString& S);

    // Three-dimensional view state; no drawing reads it.
    void InitView();
    void SetDirection(double X, double Y, double Z);
    void SetUpVector(double X, double Y, double Z);
    void SetTarget(double X, double Y, double Z);
    void SetEye(double X, double Y, double Z);
    void SetViewFlag();
    void UpdateRotation();
    void UpdateProjection();
    void ToView(double X, double Y, double Z, double& VX, double& VY, double& VZ) const;

    TPoint2D AxisX() const { return FAxisX; }
    TPoint2D AxisY() const { return FAxisY; }
    TPoint2D AxisZ() const { return FAxisZ; }
    double Rotation(int row, int column) const { return FRotation[row - 1][column - 1]; }
    TPoint3D Target() const { return FTarget; }
    TPoint3D Eye() const { return FEye; }
    TPoint3D EyeView() const { return FEyeView; }
    TPoint3D Direction() const { return FDirection; }
    TPoint3D Up() const { return FUp; }
    std::uint8_t ViewFlag() const { return FViewFlag; }

private:
    void RotateX(double C, double S);
    void RotateY(double C, double S);
    void RotateZ(double C, double S);

    TPoint2D FAxisX;
    TPoint2D FAxisY;
    TPoint2D FAxisZ;
    double FRotation[3][3] = {};
    TPoint3D FTarget;
    TPoint3D FEye;
    TPoint3D FEyeView;
    TPoint3D FDirection;
    TPoint3D FUp;
    std::uint8_t FViewFlag = 0;
};

class TMyImage : public TMyImage3 {
public:
    using TMyImage3::TMyImage3;
};
