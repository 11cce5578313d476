// The draw command: read and check the three inputs, derive every
// measurement the figures need, redraw.

#include "app/form_main.h"

#include "platform/message_box.h"

void TFormMain::ButtonDrawClick(QObject*)
{
    ReadInputs(EditAD->Text(), EditBC->Text(), EditMN->Text());
    if (!InputsAccepted()) {
        ShowMessage(RejectedInputText());
        return;
    }
    Derive();
    Redraw();
}
