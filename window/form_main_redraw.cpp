// SPDX-License-Identifier: GPL-3.0-or-later
// The redraw sequence: fit the scale to the surface's width, wipe it, and
// draw the side view and the development.

#include "window/form_main.h"

#include "platform/extended.h"

void TFormMain::Redraw()
{
    // OC spans a fifth of the width: FUnit * s * OC = Width / 5 pixels. Only
    // the width enters the fit.
    const double s = StoreDouble(Extended(Image->Width()) / (Extended(Image->Unit()) * OC) / 5);
    Image->Clear();
    Image->ResetTransform();
    Image->Scale(s, s);
    Image->SetFontSize(10);
    DrawSideView();
    DrawDevelopment();
}
