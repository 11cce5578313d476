// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the input panel at the right edge, the drawing surface
// over the rest, and the draw command.

#include "surface/frustum.h"
#include "drawing/my_image.h"
#include "controls/controls.h"
#include "controls/form.h"
#include "controls/image_control.h"
#include "controls/notice.h"
#include "controls/timer.h"

#include <QAction>
#include <functional>

class TPatternWindow;

// The measurements of the truncated cone are the window's own fields (AD,
// BC, MN, OM, ...), written by the draw command and read by the figures.
class TFormMain : public TForm, public TFrustum {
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

    // The pattern at true size: a button above 終了 with a menu of the three
    // commands, opened by Alt+K too; the pattern window on Ctrl+K, saving and
    // printing the cone drawn on Ctrl+S and Ctrl+P. Below the draw button,
    // the name of the file last saved, for a while.
    TButton* ButtonPattern;
    QAction* ActionPatternWindow;
    QAction* ActionSavePattern;
    QAction* ActionPrintPattern;
    TNotice* NoticeSaved;
    // Made when first opened.
    TPatternWindow* PatternWindow = nullptr;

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

    // The pattern window opens with the cone the boxes hold. Saving and
    // printing ask for what they need in a dialog of their own and give the
    // draw command first, so that they make the cone the boxes show, Enter
    // pressed or not.
    void PatternWindowCommand();
    void SavePatternCommand();
    void PrintPatternCommand();

private:
    void CreateControls();
    void CreatePatternCommands();
    // Gives the draw command and runs command on a copy of its cone when it
    // ended in a picture; otherwise the draw command has said why.
    void WithDrawnCone(const std::function<void(const TFrustum&)>& command);

    bool FDrawSucceeded = false;
};

extern TFormMain* FormMain;
