// SPDX-License-Identifier: GPL-3.0-or-later
// The development figure: the annular sector centred on the apex O at three
// quarters of the width and opening downward, with the circle it is cut
// from, its bounding rectangle, its lengths, its central angle, its chords
// and its area. h is half the central angle; the arcs run from -pi/2 - h to
// -pi/2 + h.

#include "window/form_main.h"

#include "surface/development.h"
#include "platform/extended.h"
#include "platform/format_float.h"

void TFormMain::DrawDevelopment()
{
    TMyImage* im = Image;
    im->SetOrigin(CheckedMul(im->Width(), 3) / 4, im->Height() / 2);

    const double h = HalfSector;
    const TDevelopmentGeometry g = DevelopmentGeometry(OD, OC, h);
    const auto& [O, D1, C1, D2, C2, OuterMid, InnerMid, RectTR, RectBL, RectTL, RectBR, widerThanHalfDisc] = g;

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
    im->LengthArc(RectBL, RectBR, 0, -1, Format(length, g.Width()));
    im->LengthArc(RectTL, RectBL, -1, 0, Format(length, g.Height()));

    // Past 180 degrees the space outside the right edge is taken by the
    // pattern: write the lengths inside.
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
                    Format(QStringLiteral("%0.1f゜"), CentralAngleDegrees(h)));

    im->Segment(D1, D2);
    im->TextAt(im->DividePoint(D1, D2, 1, 3), 0, 1, Format(length, g.InnerChord()));
    if (widerThanHalfDisc) {
        im->Segment(C1, C2);
        im->TextAt(im->DividePoint(C1, C2, 1, 3), 0, 1, Format(length, g.OuterChord()));
    }

    im->TextAt(BandMid, 0, 0, Format(QStringLiteral("S=%0.2f"), DevelopmentArea(OD, DC, h)));
}
