#pragma once
// The main window: the input panel at the right edge, the drawing surface
// over the rest, and the draw command.

#include "drawing/my_image.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/image_control.h"
#include "platform/timer.h"

class TFormMain : public TForm {
public:
    TFormMain();

    // Controls of the form description, in their order.
    TPanel* PanelMain;
    TPanel* PanelBottom;
    TButton* ButtonClose;
    TTimer* TimerCreate;
    TPanel* PanelAD;
    TEdit* EditAD;
    TPanel* PanelBC;
    TEdit* EditBC;
    TPanel* PanelMN;
    TEdit* EditMN;
    TPanel* PanelDraw;
    TButton* ButtonDraw;

    // The drawing surface, created by the first timer event.
    TMyImage* Image = nullptr;

    // The measurements of the truncated cone (see ButtonDrawClick).
    double AD = 0, BC = 0, MN = 0;
    double OM = 0, ON = 0, OD = 0, OC = 0, DC = 0;
    double ArcAD = 0, ArcBC = 0, HalfSector = 0;

    void ButtonCloseClick(QObject* Sender);
    void ButtonSaveClick(QObject* Sender);
    void ButtonEraseClick(QObject* Sender);
    void ButtonDrawClick(QObject* Sender);
    void TimerCreateTimer(QObject* Sender);

    void DrawSideView();
    void DrawDevelopment();
    void Redraw();

    void ImageMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void ImageMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

private:
    void CreateControls();
};

extern TFormMain* FormMain;
