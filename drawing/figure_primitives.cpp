// SPDX-License-Identifier: GPL-3.0-or-later
// Figure primitives of the surface: paths, polygons, fills, aligned texts,
// arcs drawn as chords, circles and rectangles. Every point goes through the
// world-to-pixel mapping on its own, when it is drawn.

#include "drawing/my_image.h"

#include "platform/errors.h"
#include "platform/extended.h"

#include <cstddef>

namespace {

// Indexing as the platform checks it: an index outside the array (as the last
// index of an empty one is) raises the range-check error.
const TPoint2D& At(const std::vector<TPoint2D>& Pts, std::ptrdiff_t i)
{
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(Pts.size()))
        throw ERangeError();
    return Pts[static_cast<std::size_t>(i)];
}

TPoint2D EllipsePoint(double CX, double CY, double RX, double RY, double Angle)
{
    Extended sine, cosine;
    SinCos(Angle, sine, cosine);
    return {StoreDouble(Extended(CX) + Extended(RX) * cosine), StoreDouble(Extended(CY) + Extended(RY) * sine)};
}

}  // namespace

void TMyImage2::Polyline(std::vector<TPoint2D> Pts)
{
    MoveTo(At(Pts, 0));
    for (std::size_t i = 1; i < Pts.size(); ++i)
        LineTo(Pts[i]);
}

void TMyImage2::Polygon(std::vector<TPoint2D> Pts)
{
    MoveTo(At(Pts, static_cast<std::ptrdiff_t>(Pts.size()) - 1));
    for (const TPoint2D& p : Pts)
        LineTo(p);
}

void TMyImage2::FillPolygon(std::vector<TPoint2D> Pts)
{
    // Outlined first in a near twin of the pen colour, so that the fill stops
    // at this outline only and not at earlier lines of the pen colour; the
    // second outline covers it in the pen colour itself.
    SetPenColor(Canvas()->Pen.Color() ^ 3);
    Polygon(Pts);
    double sumX = 0;
    double sumY = 0;
    for (const TPoint2D& p : Pts) {
        sumX = StoreDouble(Extended(sumX) + p.X);
        sumY = StoreDouble(Extended(sumY) + p.Y);
    }
    const Extended count = static_cast<long double>(Pts.size());
    // The vertex average, which a concave outline need not contain.
    FloodFillAt(StoreDouble(sumX / count), StoreDouble(sumY / count), fsBorder);
    SetPenColor(Canvas()->Pen.Color() ^ 3);
    Polygon(Pts);
}

void TMyImage2::FloodFillAt(double X, double Y, TFillStyle Style)
{
    int px, py;
    ToDevice(X, Y, px, py);
    TCanvas* canvas = Canvas();
    const TColor color = Style == fsBorder ? canvas->Pen.Color() : canvas->Pixel(px, py);
    canvas->FloodFill(px, py, color, Style);
}

void TMyImage2::FloodFillAt(const TPoint2D& P, TFillStyle Style) { FloodFillAt(P.X, P.Y, Style); }

void TMyImage2::TextAt(double X, double Y, std::int8_t H, std::int8_t V, const QString& Text)
{
    int px, py;
    ToDevice(X, Y, px, py);
    TCanvas* canvas = Canvas();
    const int ht = canvas->TextHeight(Text);
    const int w = canvas->TextWidth(Text);
    const int left = H == 0 ? CheckedSub(px, w / 2) : H > 0 ? CheckedAdd(px, H) : CheckedAdd(CheckedSub(px, w), H);
    const int top = V == 0 ? CheckedSub(py, ht / 2) : V > 0 ? CheckedSub(CheckedSub(py, ht), V) : CheckedSub(py, V);
    canvas->TextOut(left, top, Text);
}

void TMyImage2::TextAt(const TPoint2D& P, std::int8_t H, std::int8_t V, const QString& Text)
{
    TextAt(P.X, P.Y, H, V, Text);
}

void TMyImage2::EllipseArcN(int N, double CX, double CY, double RX, double RY, double StartAngle,
                            double EndAngle)
{
    // Divided before anything is drawn, so N = 0 fails on a clean surface.
    const double step = StoreDouble((Extended(EndAngle) - StartAngle) / N);
    MoveTo(EllipsePoint(CX, CY, RX, RY, StartAngle));
    // Each angle from i and the step, so rounding errors do not pile up.
    for (int i = 1; i <= N; ++i)
        LineTo(EllipsePoint(CX, CY, RX, RY, StoreDouble(Extended(i) * step + StartAngle)));
}

void TMyImage2::EllipseArc(double CX, double CY, double RX, double RY, double StartAngle, double EndAngle)
{
    EllipseArcN(360, CX, CY, RX, RY, StartAngle, EndAngle);
}

void TMyImage2::EllipseArc(const TPoint2D& Center, double RX, double RY, double StartAngle, double EndAngle)
{
    EllipseArc(Center.X, Center.Y, RX, RY, StartAngle, EndAngle);
}

void TMyImage2::Arc(const TPoint2D& Center, double R, double StartAngle, double EndAngle)
{
    EllipseArc(Center, R, R, StartAngle, EndAngle);
}

void TMyImage2::LabelledArc(double CX, double CY, double R, double StartAngle, double EndAngle, std::int8_t H,
                            std::int8_t V, const QString& Text)
{
    EllipseArc(CX, CY, R, R, StartAngle, EndAngle);
    const double mid = StoreDouble((Extended(StartAngle) + EndAngle) / 2);
    TextAt(EllipsePoint(CX, CY, R, R, mid), H, V, Text);
}

void TMyImage2::LabelledArc(const TPoint2D& Center, double R, double StartAngle, double EndAngle, std::int8_t H,
                            std::int8_t V, const QString& Text)
{
    LabelledArc(Center.X, Center.Y, R, StartAngle, EndAngle, H, V, Text);
}

void TMyImage2::Circle(const TPoint2D& Center, double R)
{
    constexpr double kTwoPi = 6.283185307179586;  // the double nearest to 2 pi
    EllipseArc(Center.X, Center.Y, R, R, 0, kTwoPi);
}

void TMyImage2::Rectangle(double X1, double X2, double Y1, double Y2)
{
    MoveTo(X1, Y1);
    LineTo(X1, Y2);
    LineTo(X2, Y2);
    LineTo(X2, Y1);
    LineTo(X1, Y1);
}

void TMyImage2::Rectangle(const TPoint2D& P1, const TPoint2D& P2) { Rectangle(P1.X, P2.X, P1.Y, P2.Y); }
