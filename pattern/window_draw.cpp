/*
 * Runs one draw command through the main form on a surface of the given size and returns the
 * picture together with the first message box shown. An observer catches the box; a surface that
 * cannot be prepared yields an error box instead.
 */
#include "pattern/window_draw.h"

#include "app/offscreen_window.h"
#include "platform/application.h"

TWindowDraw RunDrawCommand(const QString& top, const QString& bottom, const QString& height, QSize surface)
{
    TWindowDraw result;
    const TBoxObserver previous = SetBoxObserver([&](const TShownBox& box) {
        if (!result.Box)
            result.Box = box;
    });

    TFormMain form;
    FormMain = &form;
    if (ShowWithSurface(form, surface)) {
        // Only the command for these inputs counts, not the start-up's.
        result.Box.reset();
        form.EditAD->SetText(top);
        form.EditBC->SetText(bottom);
        form.EditMN->SetText(height);
        form.ButtonDraw->click();
        result.Picture = form.Image->Bitmap().copy();
    } else {
        result.Box = TShownBox{TBoxKind::Error, Application->Title(),
                               ErrorBoxText(QStringLiteral("描画面を用意できません"))};
    }

    form.hide();
    FormMain = nullptr;
    // The observer writes into the local result, so it must be replaced before the function
    // returns.
    SetBoxObserver(previous);
    return result;
}
