// SPDX-License-Identifier: GPL-3.0-or-later
// The world-coordinate image: construction, drawing attributes, whole-surface
// fills, the transform, the world-to-pixel mapping and straight lines.

#include "drawing/my_image.h"

#include "platform/extended.h"

#include <cmath>

TMyImage2::TMyImage2(QWidget* AOwner) : TImage(AOwner)
{
    SetParent(AOwner);
    SetAlign(this, alClient);
    SetOrigin(Width() / 2, Height() / 2);
    SetUnit(60);
    InitTransform();
}

void TMyImage2::SetPenColor(TColor Color) { Canvas()->Pen.SetColor(Color); }
void TMyImage2::SetPenWidth(int Width) { Canvas()->Pen.SetWidth(Width); }
void TMyImage2::SetBrushColor(TColor Color) { Canvas()->Brush.SetColor(Color); }
void TMyImage2::SetBrushStyle(TBrushStyle Style) { Canvas()->Brush.SetStyle(Style); }
void TMyImage2::SetFontSize(int Size) { Canvas()->Font.SetSize(Size); }
void TMyImage2::SetFontColor(TColor Color) { Canvas()->Font.SetColor(Color); }

void TMyImage2::SetColor(TColor Color)
{
    SetPenColor(Color);
    SetFontColor(Color);
}

void TMyImage2::FillWith(TColor Color)
{
    TCanvas* canvas = Canvas();
    const TColor oldColor = canvas->Brush.Color();
    const TBrushStyle oldStyle = canvas->Brush.Style();
    canvas->Brush.SetColor(Color);
    canvas->Brush.SetStyle(bsSolid);
    canvas->FillRect(canvas->ClipRect());
    // Colour first: giving a clear brush a colour makes it solid, and the
    // style set after it puts the clear style back.
    canvas->Brush.SetColor(oldColor);
    canvas->Brush.SetStyle(oldStyle);
}

void TMyImage2::Clear() { FillWith(clWhite); }

TPoint2D TMyImage2::Point2D(double X, double Y) const { return {X, Y}; }

void TMyImage2::SetOrigin(int X, int Y) { FOrigin = {X, Y}; }
void TMyImage2::SetUnit(int N) { FUnit = N; }

void TMyImage2::ResetTransform()
{
    FMatrix[0][0] = 1, FMatrix[0][1] = 0, FMatrix[0][2] = 0;
    FMatrix[1][0] = 0, FMatrix[1][1] = 1, FMatrix[1][2] = 0;
}

void TMyImage2::InitTransform() { ResetTransform(); }

void TMyImage2::Scale(double SX, double SY)
{
    for (double& m : FMatrix[0])
        m = StoreDouble(Extended(m) * SX);
    for (double& m : FMatrix[1])
        m = StoreDouble(Extended(m) * SY);
}

namespace {

// The mapping's steps over Real: checked extended numbers in general, or
// plain long doubles when X and Y are finite. The matrix always is, so then
// no product or sum of doubles can leave the extended range and the checks
// of every step could never fire; the store to double and the rounding keep
// theirs.
template <class Real>
void Map(const double (&M)[2][3], TPoint Origin, int Unit, double X, double Y, int& PX, int& PY)
{
    const double t1 = StoreDouble(Real(M[0][0]) * X + Real(M[0][1]) * Y + M[0][2]);
    const double t2 = StoreDouble(Real(M[1][0]) * X + Real(M[1][1]) * Y + M[1][2]);
    const std::int32_t px = RoundToInt32(Real(Origin.X) + Real(Unit) * t1);
    const std::int32_t py = RoundToInt32(Real(Origin.Y) - Real(Unit) * t2);
    PX = px;
    PY = py;
}

}  // namespace

void TMyImage2::ToDevice(double X, double Y, int& PX, int& PY) const
{
    if (std::isfinite(X) && std::isfinite(Y))
        Map<long double>(FMatrix, FOrigin, FUnit, X, Y, PX, PY);
    else
        Map<Extended>(FMatrix, FOrigin, FUnit, X, Y, PX, PY);
}

void TMyImage2::MoveTo(double X, double Y)
{
    int px, py;
    ToDevice(X, Y, px, py);
    Canvas()->MoveTo(px, py);
}

void TMyImage2::MoveTo(const TPoint2D& P) { MoveTo(P.X, P.Y); }

void TMyImage2::LineTo(double X, double Y)
{
    int px, py;
    ToDevice(X, Y, px, py);
    Canvas()->LineTo(px, py);
}

void TMyImage2::LineTo(const TPoint2D& P) { LineTo(P.X, P.Y); }

void TMyImage2::Segment(const TPoint2D& P1, const TPoint2D& P2)
{
    MoveTo(P1);
    LineTo(P2);
}
