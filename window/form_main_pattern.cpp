// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pattern commands: the pattern window, save, print.

#include "window/form_main.h"
#include "window/pattern_export.h"
#include "window/pattern_file_dialog.h"
#include "window/pattern_settings.h"
#include "window/pattern_window.h"

#include "controls/application.h"
#include "controls/message_box.h"

#include <QMenu>

namespace {
// The main window's cone is written with the pattern window's options, not
// with that window's shape: the notice and the print dialog say so.
const QString kSavedWithOptions = QStringLiteral("型紙の設定で保存しました");
const QString kPrintWithOptions = QStringLiteral("メイン画面の円錐台を型紙の設定で印刷");
}  // namespace

void TFormMain::CreatePatternCommands()
{
    const auto action = [this](const QString& text, QKeySequence shortcut, void (TFormMain::*command)()) {
        auto* a = new QAction(text, this);
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, [this, command] { Application->Guarded([&] { (this->*command)(); }); });
        addAction(a);
        return a;
    };
    ActionPatternWindow = action(QStringLiteral("型紙…"), QKeySequence(Qt::CTRL | Qt::Key_K), &TFormMain::PatternWindowCommand);
    ActionSavePattern = action(QStringLiteral("型紙を保存…"), QKeySequence::Save, &TFormMain::SavePatternCommand);
    ActionPrintPattern = action(QStringLiteral("型紙を印刷…"), QKeySequence::Print, &TFormMain::PrintPatternCommand);

    ButtonPattern = new TButton(PanelBottom);
    // Wider than 終了 for its key and its menu's arrow, about the same centre.
    SetBounds(ButtonPattern, 48, 44, 81, 25);
    SetAnchors(ButtonPattern, akLeft | akBottom);
    ButtonPattern->SetCaption(QStringLiteral("型紙(&K)"));
    // Enter presses it when it has the focus, as Space and Alt+K do.
    ButtonPattern->setAutoDefault(true);
    ButtonPattern->setObjectName(QStringLiteral("ButtonPattern"));
    auto* menu = new QMenu(ButtonPattern);
    menu->addActions({ActionPatternWindow, ActionSavePattern, ActionPrintPattern});
    ButtonPattern->setMenu(menu);

    NoticeSaved = new TNotice(PanelMain);
    NoticeSaved->setObjectName(QStringLiteral("NoticeSaved"));
    SetBounds(NoticeSaved, 1, 165, 183, 48);
    SetAlign(NoticeSaved, alTop);
}

void TFormMain::WithDrawnCone(const std::function<void(const TFrustum&)>& command)
{
    // Until the start-up timer has made the surface, the draw command has
    // nothing to draw on.
    if (!Image)
        return;
    ButtonDrawClick(this);
    if (!FDrawSucceeded)
        return;
    const TFrustum cone = *this;
    try {
        command(cone);
    } catch (const EPatternRejected& rejected) {
        ShowMessage(RefusalText(rejected));
    }
}

void TFormMain::PatternWindowCommand()
{
    if (!PatternWindow) {
        PatternWindow = new TPatternWindow(this);
        // It tells whether its cone is still the boxes'.
        for (TEdit* edit : {EditAD, EditBC, EditMN})
            connect(edit, &QLineEdit::textChanged, PatternWindow,
                    [this] { PatternWindow->SetMainCone(EditAD->Text(), EditBC->Text(), EditMN->Text()); });
    }
    PatternWindow->Open(EditAD->Text(), EditBC->Text(), EditMN->Text());
}

void TFormMain::SavePatternCommand()
{
    WithDrawnCone([this](const TFrustum& cone) {
        // A tab that does not fit is told before the file is asked for.
        const TPatternOptions options = PatternOptionsFrom(LoadPatternChoices());
        SavePatternAs(this, PreparePattern(cone, options), options, *NoticeSaved, kSavedWithOptions,
                      PatternFileStem(QStringLiteral("円錐台"), {EditAD->Text(), EditBC->Text(), EditMN->Text()}));
    });
}

void TFormMain::PrintPatternCommand()
{
    WithDrawnCone([this](const TFrustum& cone) {
        const TPatternOptions options = PatternOptionsFrom(LoadPatternChoices());
        const TPdfContent pages = PdfContent(PreparePattern(cone, options), options);
        PrintPatternWithDialog(this, pages, ConeJobName(cone, pages.Unit), kPrintWithOptions);
    });
}
