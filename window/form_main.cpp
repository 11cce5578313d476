// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's form description and its handlers but the draw command.

#include "window/form_main.h"

#include "canvas/fonts.h"
#include "controls/message_box.h"

// Builds the main window's controls in code, ties them to their handlers and starts the first
// drawing. The constructor makes the input column at the right but leaves the drawing surface to a
// one-millisecond timer, whose event creates it, wipes it and gives the draw command. Image is
// therefore null until that event, and the save and erase handlers test it before use.
TFormMain* FormMain = nullptr;

namespace {
// A panel of the input column: 41 pixels high, stacked from the top, with the
// 16-pixel fixed gothic font that its edit box inherits.
TPanel* InputPanel(QWidget* parent, int top, const QString& caption)
{
    auto* panel = new TPanel(parent);
    SetBounds(panel, 1, top, 183, 41);
    panel->setFont(MakeFont(kFixedGothic, 16));
    panel->SetCaption(caption);
    SetAlign(panel, alTop);
    return panel;
}

TEdit* InputEdit(TPanel* panel, const QString& text)
{
    auto* edit = new TEdit(panel);
    // Ends at 114 + 56 = 170 across and 9 + 24 = 33 down, inside the panel's 183 by 41.
    SetBounds(edit, 114, 9, 56, 24);
    edit->SetText(text);
    return edit;
}
}  // namespace

TFormMain::TFormMain()
{
    CreateControls();
}

void TFormMain::CreateControls()
{
    SetCaption(QStringLiteral("円錐台の展開図"));
    SetDesignBounds(10, 9, 778, 550);
    SetPosition(poScreenCenter);
    SetWindowState(wsMaximized);
    setFont(MakeFont(kProportionalGothic, 12));

    PanelMain = new TPanel(this);
    // One pixel wider on each side than the panels it holds: 1 + 183 + 1 = 185.
    SetBounds(PanelMain, 577, 0, 185, 512);
    PanelMain->setFont(MakeFont(kProportionalGothic, 15));
    SetAlign(PanelMain, alRight);

    // Each top is the one before plus the panel height of 41: 1, 42, 83, 124. The saved notice
    // made by CreatePatternCommands goes on at 165, so another panel here moves that one too.
    PanelAD = InputPanel(PanelMain, 1, QStringLiteral("上面の直径＝　　　　"));
    EditAD = InputEdit(PanelAD, QStringLiteral(" 71.8"));
    PanelBC = InputPanel(PanelMain, 42, QStringLiteral("下面の直径＝　　　　"));
    EditBC = InputEdit(PanelBC, QStringLiteral("224.1"));
    PanelMN = InputPanel(PanelMain, 83, QStringLiteral("　　　高さ＝　　　　"));
    EditMN = InputEdit(PanelMN, QStringLiteral("53.8"));
    PanelDraw = InputPanel(PanelMain, 124, QString());

    ButtonDraw = new TButton(PanelDraw);
    SetBounds(ButtonDraw, 62, 3, 64, 32);
    SetAnchors(ButtonDraw, akLeft | akBottom);
    ButtonDraw->SetCaption(QStringLiteral("描画"));
    ButtonDraw->setFont(MakeFont(kProportionalGothic, 15));
    ButtonDraw->SetDefault(true);
    ButtonDraw->OnClick = [this](QObject* sender) { ButtonDrawClick(sender); };
    SetDefaultButton(ButtonDraw);

    PanelBottom = new TPanel(PanelMain);
    SetBounds(PanelBottom, 1, 394, 183, 117);
    PanelBottom->SetBevelOuter(bvNone);
    SetAlign(PanelBottom, alBottom);

    ButtonClose = new TButton(PanelBottom);
    SetBounds(ButtonClose, 56, 77, 65, 25);
    SetAnchors(ButtonClose, akLeft | akBottom);
    ButtonClose->SetCaption(QStringLiteral("終了"));
    // Enter presses it when it has the focus, and the draw button elsewhere.
    ButtonClose->setAutoDefault(true);
    ButtonClose->OnClick = [this](QObject* sender) { ButtonCloseClick(sender); };

    // Needs PanelBottom and PanelMain, the parents of its button and its notice, and must run
    // before SetTabOrder, which reads ButtonPattern; that field has no initial value.
    CreatePatternCommands();

    // The controls carry the names of the form description.
    const std::pair<QObject*, const char*> names[] = {
        {this, "FormMain"},         {PanelMain, "PanelMain"}, {PanelBottom, "PanelBottom"},
        {ButtonClose, "ButtonClose"}, {PanelAD, "PanelAD"},   {EditAD, "EditAD"},
        {PanelBC, "PanelBC"},       {EditBC, "EditBC"},       {PanelMN, "PanelMN"},
        {EditMN, "EditMN"},         {PanelDraw, "PanelDraw"}, {ButtonDraw, "ButtonDraw"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1String(name));

    // Tab order within PanelMain: PanelDraw, PanelAD, PanelBC, PanelMN,
    // PanelBottom (型紙, 終了).
    SetTabOrder({ButtonDraw, EditAD, EditBC, EditMN, ButtonPattern, ButtonClose});

    // Set up last, since its handler gives the draw command, which reads the three edit boxes.
    TimerCreate = new TTimer(this);
    TimerCreate->setObjectName(QStringLiteral("TimerCreate"));
    TimerCreate->SetInterval(1);
    TimerCreate->OnTimer = [this](QObject* sender) { TimerCreateTimer(sender); };
    TimerCreate->SetEnabled(true);
}

// Runs as the start-up step. ShowWithSurface waits for what it leaves behind: an Image and a
// disabled timer.
void TFormMain::TimerCreateTimer(QObject* Sender)
{
    if (!Image) {
        Image = new TMyImage(this);
        Image->setObjectName(QStringLiteral("Image"));
    }
    // Redraw wipes the surface as well, but refused inputs end the draw command before it gets
    // there; this wipe is then the only one.
    Image->Clear();
    Image->OnMouseDown = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { ImageMouseDown(s, b, sh, x, y); };
    Image->OnMouseMove = [this](QObject* s, TShiftState sh, int x, int y) { ImageMouseMove(s, sh, x, y); };
    Image->OnMouseUp = [this](QObject* s, TMouseButton b, TShiftState sh, int x, int y) { ImageMouseUp(s, b, sh, x, y); };
    // Disabled before the draw command, which may stop at a message box: a timer still running
    // could fire again while the message waits.
    TimerCreate->SetEnabled(false);
    ButtonDrawClick(Sender);
}

void TFormMain::ButtonCloseClick(QObject*) { Close(); }

void TFormMain::ButtonSaveClick(QObject*)
{
    // No surface yet means no picture: nothing is written and no message appears.
    if (!Image)
        return;
    const QString fileName = QStringLiteral("Shiryou.bmp");
    Image->SaveToFile(fileName);
    ShowMessage(QStringLiteral("%1 に保存しました").arg(fileName));
}

// Wipes the picture only. The boxes and the measurements stay, so the draw command can bring it
// back.
void TFormMain::ButtonEraseClick(QObject*)
{
    if (Image)
        Image->Clear();
}

void TFormMain::ImageMouseDown(QObject*, TMouseButton, TShiftState, int, int) {}
void TFormMain::ImageMouseMove(QObject*, TShiftState, int, int) {}
void TFormMain::ImageMouseUp(QObject*, TMouseButton, TShiftState, int, int) {}
