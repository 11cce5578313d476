// The draw command: read and check the three inputs, complete the truncated
// cone to a whole cone, derive every measurement the figures need, redraw.

#include "app/form_main.h"

#include "platform/extended.h"
#include "platform/message_box.h"
#include "platform/text_to_float.h"

void TFormMain::ButtonDrawClick(QObject*)
{
    // Each field is stored before the next text is read; a failing
    // conversion leaves its field and the later ones as they were.
    AD = StoreDouble(StrToFloat(EditAD->Text()));
    BC = StoreDouble(StrToFloat(EditBC->Text()));
    MN = StoreDouble(StrToFloat(EditMN->Text()));

    if (AD < 0 || AD >= BC || MN < 0) {
        ShowMessage(QStringLiteral("　　不適切なデータ　　"));
        return;
    }

    // Each line is evaluated in extended precision and stored as a double
    // before the next one reads it. A height of 0 fails at OD (0/0); huge
    // inputs fail at the first line whose result leaves the double range.
    // OM : MN = AD : (BC - AD), from the similar triangles OMD and ONC.
    OM = StoreDouble(Extended(MN) * AD / (Extended(BC) - AD));
    ON = StoreDouble(Extended(MN) + OM);
    OC = StoreDouble(Sqrt(Extended(ON) * ON + (Extended(BC) / 2) * (Extended(BC) / 2)));
    OD = StoreDouble(Extended(OC) * OM / ON);
    DC = StoreDouble(Extended(OC) - OD);
    ArcBC = StoreDouble(Pi * BC);
    ArcAD = StoreDouble(Pi * AD);
    // Half the angle of the sector whose outer arc, of radius OC, is as long
    // as the bottom circumference.
    HalfSector = StoreDouble(Extended(ArcBC) / OC / 2);

    Redraw();
}
