#include "pattern/window_draw.h"

#include "app/form_main.h"
#include "platform/application.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
// The input panel's width; the surface takes the rest of the client area.
constexpr int kInputPanelWidth = 185;

// The start-up timer fires once the window has been painted.
bool WaitForSurface(const TFormMain& form)
{
    QElapsedTimer clock;
    clock.start();
    while (!form.Image || form.TimerCreate->Enabled()) {
        if (clock.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
}  // namespace

TWindowDraw RunDrawCommand(const QString& top, const QString& bottom, const QString& height, QSize surface)
{
    TWindowDraw result;
    const TBoxObserver previous = SetBoxObserver([&](const TShownBox& box) {
        if (!result.Box)
            result.Box = box;
    });

    TFormMain form;
    FormMain = &form;
    form.resize(surface.width() + kInputPanelWidth, surface.height());
    form.show();
    if (WaitForSurface(form)) {
        // Only the command for these inputs counts, not the start-up's.
        result.Box.reset();
        form.EditAD->SetText(top);
        form.EditBC->SetText(bottom);
        form.EditMN->SetText(height);
        form.ButtonDraw->click();
        if (!result.Box)
            Application->Guarded([&] { result.Measurements = PatternMeasurements(form); });
        result.Picture = form.Image->Bitmap().copy();
    } else {
        result.Box = TShownBox{TBoxKind::Error, Application->Title(),
                               ErrorBoxText(QStringLiteral("描画面を用意できません"))};
    }

    form.hide();
    FormMain = nullptr;
    SetBoxObserver(previous);
    return result;
}
