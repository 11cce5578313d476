// SPDX-License-Identifier: GPL-3.0-or-later
// The draw command: read and check the three inputs, derive every
// measurement the figures need, redraw.

#include "window/form_main.h"

#include "controls/message_box.h"

void TFormMain::ButtonDrawClick(QObject*)
{
    // An error below ends the command here and leaves this false.
    FDrawSucceeded = false;
    ReadInputs(EditAD->Text(), EditBC->Text(), EditMN->Text());
    if (!InputsAccepted()) {
        ShowMessage(RejectedInputText());
        return;
    }
    Derive();
    Redraw();
    FDrawSucceeded = true;
}
