// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, split at newlines into the three edit boxes, given to the draw
// command of a real main window: it ends in a new picture, the rejection box
// or the error box, and never stores a NaN or an infinity.

#include "window/offscreen_window.h"
#include "controls/application.h"
#include "controls/message_box.h"

#include <cmath>
#include <cstdlib>

namespace {

TFormMain* Window()
{
    static TFormMain* form = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_draw_command";
        static char* argv[] = {name, nullptr};
        // Kept for the whole run: libFuzzer ends the process with exit(), and
        // the window must not outlive a destroyed application.
        new TApplication(argc, argv);
        FormMain = new TFormMain;
        if (!ShowWithSurface(*FormMain, QSize(400, 300)))
            std::abort();
        return FormMain;
    }();
    return form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    TFormMain* form = Window();
    const QStringList texts =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    form->EditAD->SetText(texts.value(0));
    form->EditBC->SetText(texts.value(1));
    form->EditMN->SetText(texts.value(2));

    int boxes = 0;
    SetBoxObserver([&](const TShownBox&) { ++boxes; });
    form->ButtonDraw->click();
    SetBoxObserver({});

    const double fields[] = {form->AD, form->BC, form->MN, form->OM, form->ON, form->OD,
                             form->OC, form->DC, form->ArcAD, form->ArcBC, form->HalfSector};
    for (double f : fields)
        if (!std::isfinite(f))
            std::abort();
    if (boxes > 1)
        std::abort();
    if (boxes == 0) {
        // A new picture: the measurements are those of a truncated cone. Half
        // the central angle reaches pi for a flat cone, give or take the
        // rounding of ArcBC / OC / 2.
        const double piAndRounding = 3.1415926535897932 + 1e-15;
        if (!(form->AD >= 0 && form->AD < form->BC && form->MN > 0 && form->OM >= 0 && form->ON > 0 &&
              form->OC > 0 && form->OD >= 0 && form->HalfSector >= 0 && form->HalfSector <= piAndRounding))
            std::abort();
    }
    return 0;
}
