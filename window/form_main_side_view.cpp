// SPDX-License-Identifier: GPL-3.0-or-later
// The side view: the axial section of the truncated cone completed to a
// whole cone, in the left half of the surface.
//
//              O            apex, at a quarter of the width
//             / \           removed tip, thin
//          A +-M-+ D        top diameter
//           /  |  \         truncated cone, thick, yellow
//        B +---N---+ C      bottom diameter

#include "window/form_main.h"

#include "platform/format_float.h"

void TFormMain::DrawSideView()
{
    TMyImage* im = Image;
    im->SetOrigin(im->Width() / 4, im->Height() / 2);

    const TPoint2D O = im->Point2D(0, 0);
    const TPoint2D A = im->Point2D(-AD / 2, -OM);
    const TPoint2D D = im->Point2D(AD / 2, -OM);
    const TPoint2D B = im->Point2D(-BC / 2, -ON);
    const TPoint2D C = im->Point2D(BC / 2, -ON);
    const TPoint2D M = im->Point2D(0, -OM);
    const TPoint2D N = im->Point2D(0, -ON);

    im->SetPenColor(clBlack);
    im->SetPenWidth(1);
    im->Polygon({O, A, D});

    im->SetPenColor(clBlack);
    im->SetPenWidth(3);
    im->SetBrushColor(clYellow);
    im->SetBrushStyle(bsSolid);
    im->FillPolygon({A, B, C, D});

    im->SetBrushStyle(bsClear);
    im->SetColor(clBlack);
    im->SetPenWidth(1);
    im->Segment(M, N);

    const QString length = QStringLiteral("%0.1f");
    im->TextAt(im->MidPoint(M, N), -1, 0, Format(length, MN));
    im->TextAt(M, 0, 1, Format(length, AD));
    im->TextAt(N, 0, -1, Format(length, BC));

    // A length arc lies right of its directed chord: C -> D and D -> O put
    // both outside the right-hand slant edge.
    im->SetColor(clRed);
    im->LengthArc(C, D, 1, 1, Format(length, DC));
    im->LengthArc(D, O, 1, 1, Format(length, OD));
}
