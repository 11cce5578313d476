// The development: the annular sector that rolls up into the lateral surface,
// centred on the apex O at three quarters of the width and opening downward,
// with the circle it is cut from, its bounding rectangle, its lengths, its
// central angle, its chords and its area.
//
//                  O
//             D1 /   \ D2        inner arc, radius OD
//               /     \          straight edges, length DC
//           C1 '-.___.-' C2      outer arc, radius OC
//
// h is half the central angle; the arcs run from -pi/2 - h to -pi/2 + h.

#include "app/form_main.h"

#include "platform/extended.h"
#include "platform/format_float.h"

namespace {
// -pi/2 and pi/180 held in extended precision.
constexpr Extended kMinusHalfPi{-1.5707963267948966193L};
constexpr Extended kRadiansPerDegree{0.017453292519943295769L};
}  // namespace

void TFormMain::DrawDevelopment()
{
    TMyImage* im = Image;
    im->SetOrigin(CheckedMul(im->Width(), 3) / 4, im->Height() / 2);

    const double h = HalfSector;
    const Extended sinH = Sin(h), cosH = Cos(h);
    const TPoint2D O = im->Point2D(0, 0);
    const TPoint2D D1 = im->Point2D(StoreDouble(-(Extended(OD) * sinH)), StoreDouble(-(Extended(OD) * cosH)));
    const TPoint2D C1 = im->Point2D(StoreDouble(-(Extended(OC) * sinH)), StoreDouble(-(Extended(OC) * cosH)));
    const TPoint2D D2 = im->Point2D(-D1.X, D1.Y);
    const TPoint2D C2 = im->Point2D(-C1.X, C1.Y);
    const TPoint2D OuterMid = im->Point2D(0, -OC);
    const TPoint2D InnerMid = im->Point2D(0, -OD);

    // Narrower than a half disc, the outer arc's ends bound the rectangle at
    // the sides and the inner arc's ends at the top; wider, the outer arc
    // passes the angle 0, so its tangent X = OC is the side and its ends the top.
    const TPoint2D RectTR = D1.Y > C1.Y ? im->Point2D(C2.X, D1.Y) : im->Point2D(OC, C1.Y);
    const TPoint2D RectBL = im->Point2D(-RectTR.X, -OC);
    const TPoint2D RectTL = im->Point2D(RectBL.X, RectTR.Y);
    const TPoint2D RectBR = im->Point2D(RectTR.X, RectBL.Y);

    im->SetPenColor(clBlack);
    im->SetPenWidth(1);
    im->Circle(O, OC);
    im->Polyline({C2, O, C1});

    const double start = StoreDouble(kMinusHalfPi - h);
    const double end = StoreDouble(kMinusHalfPi + h);
    im->SetPenWidth(3);
    im->Segment(D1, C1);
    im->Segment(C2, D2);
    im->Arc(O, OC, start, end);
    im->Arc(O, OD, start, end);

    const TPoint2D BandMid = im->MidPoint(OuterMid, InnerMid);
    im->SetBrushColor(clYellow);
    im->SetBrushStyle(bsSolid);
    im->FloodFillAt(BandMid, fsBorder);
    im->SetBrushStyle(bsClear);

    im->SetFontColor(im->Canvas()->Pen.Color());
    const QString length = QStringLiteral("%0.1f");
    im->TextAt(OuterMid, 1, -1, Format(length, ArcBC));
    im->TextAt(InnerMid, 1, -1, Format(length, ArcAD));

    // A length arc lies right of its directed chord: the width hangs below
    // the bottom edge, the height stands left of the left edge.
    im->SetPenWidth(1);
    im->SetColor(clLime);
    im->Rectangle(RectBL, RectTR);
    im->LengthArc(RectBL, RectBR, 0, -1, Format(length, Extended(RectBR.X) - RectBL.X));
    im->LengthArc(RectTL, RectBL, -1, 0, Format(length, Extended(RectTR.Y) - RectBR.Y));

    // Past 180 degrees the outer arc's ends rise above the apex and the space
    // outside the right edge is taken by the pattern: write the lengths inside.
    const bool widerThanHalfDisc = C1.Y > 0;
    im->SetPenWidth(1);
    im->SetColor(clRed);
    if (widerThanHalfDisc) {
        im->LengthArc(O, D2, 1, -1, Format(length, OD));
        im->LengthArc(D2, C2, 1, -1, Format(length, DC));
    } else {
        im->LengthArc(D2, O, 1, 1, Format(length, OD));
        im->LengthArc(C2, D2, 1, 1, Format(length, DC));
    }

    im->SetColor(clBlue);
    im->LabelledArc(O, OC / 12, start, end, 1, -1,
                    Format(QStringLiteral("%0.1f゜"), Extended(2) * h / kRadiansPerDegree));

    im->Segment(D1, D2);
    im->TextAt(im->DividePoint(D1, D2, 1, 3), 0, 1, Format(length, Extended(D2.X) - D1.X));
    if (widerThanHalfDisc) {
        im->Segment(C1, C2);
        im->TextAt(im->DividePoint(C1, C2, 1, 3), 0, 1, Format(length, Extended(C2.X) - C1.X));
    }

    // The band's area h * (OC^2 - OD^2), in a form that keeps OD = 0 exact.
    const double S = StoreDouble((Extended(2) * OD + DC) * DC * h);
    im->TextAt(BandMid, 0, 0, Format(QStringLiteral("S=%0.2f"), S));
}
