// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pattern commands: save, print, options.

#include "window/form_main.h"
#include "window/pattern_export.h"
#include "window/pattern_file_dialog.h"
#include "window/pattern_options_dialog.h"
#include "window/pattern_settings.h"

#include "controls/application.h"
#include "controls/message_box.h"

#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>

void TFormMain::CreatePatternCommands()
{
    const auto action = [this](const QString& text, QKeySequence shortcut, void (TFormMain::*command)()) {
        auto* a = new QAction(text, this);
        a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, [this, command] { Application->Guarded([&] { (this->*command)(); }); });
        addAction(a);
        return a;
    };
    ActionSavePattern = action(QStringLiteral("型紙を保存…"), QKeySequence::Save, &TFormMain::SavePatternCommand);
    ActionPrintPattern = action(QStringLiteral("型紙を印刷…"), QKeySequence::Print, &TFormMain::PrintPatternCommand);
    ActionPatternOptions = action(QStringLiteral("型紙の設定…"), {}, &TFormMain::PatternOptionsCommand);

    ButtonPattern = new TButton(PanelBottom);
    // Wider than 終了 for its key and its menu's arrow, about the same centre.
    SetBounds(ButtonPattern, 48, 44, 81, 25);
    SetAnchors(ButtonPattern, akLeft | akBottom);
    ButtonPattern->SetCaption(QStringLiteral("型紙(&K)"));
    // Enter presses it when it has the focus, as Space and Alt+K do.
    ButtonPattern->setAutoDefault(true);
    ButtonPattern->setObjectName(QStringLiteral("ButtonPattern"));
    auto* menu = new QMenu(ButtonPattern);
    menu->addActions({ActionSavePattern, ActionPrintPattern, ActionPatternOptions});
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

void TFormMain::SavePatternCommand()
{
    WithDrawnCone([this](const TFrustum& cone) {
        // A tab that does not fit is told before the file is asked for.
        const TPatternOptions options = PatternOptionsFrom(LoadPatternChoices());
        const TPreparedPattern pattern = PreparePattern(cone, options);
        TPatternFileDialog dialog(this, LoadLastPatternFile());
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QString fileName = dialog.FileName();
        const TPatternFileType& type = dialog.FileType();
        SavePattern(pattern, options, fileName, type);
        StoreLastPatternFile({QFileInfo(fileName).absolutePath(), type.Filter});
        NoticeSaved->Show(QStringLiteral("保存しました:\n%1").arg(QFileInfo(fileName).fileName()));
    });
}

void TFormMain::PrintPatternCommand()
{
    WithDrawnCone([this](const TFrustum& cone) {
        const TPdfContent pages = PatternPages(cone, PatternOptionsFrom(LoadPatternChoices()));
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(PrintJobName(cone, pages.Unit));
        SetUpPrinter(printer, pages);
        QPrintDialog dialog(&printer, this);
        dialog.setWindowTitle(QStringLiteral("型紙を印刷"));
        // Every page belongs to the pattern.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (dialog.exec() == QDialog::Accepted)
            PrintPattern(printer, pages);
    });
}

void TFormMain::PatternOptionsCommand()
{
    TPatternOptionsDialog dialog(this, LoadPatternChoices());
    if (dialog.exec() == QDialog::Accepted)
        StorePatternChoices(dialog.Choices());
}
