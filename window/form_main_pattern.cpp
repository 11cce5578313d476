// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pattern commands: save, print, options.

#include "window/form_main.h"
#include "window/pattern_export.h"
#include "window/pattern_options_dialog.h"
#include "window/pattern_settings.h"

#include "controls/application.h"
#include "controls/message_box.h"

#include <QDir>
#include <QFileDialog>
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
    SetBounds(ButtonPattern, 56, 44, 65, 25);
    SetAnchors(ButtonPattern, akLeft | akBottom);
    ButtonPattern->SetCaption(QStringLiteral("型紙"));
    ButtonPattern->SetTabStop(false);
    ButtonPattern->setObjectName(QStringLiteral("ButtonPattern"));
    auto* menu = new QMenu(ButtonPattern);
    menu->addActions({ActionSavePattern, ActionPrintPattern, ActionPatternOptions});
    ButtonPattern->setMenu(menu);
}

void TFormMain::WithDrawnCone(const std::function<void(const TFrustum&)>& command)
{
    if (!FDrawSucceeded) {
        ShowMessage(QStringLiteral("描画できていないため、型紙を作れません。正しい寸法で描画してください。"));
        return;
    }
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
        const TLastPatternFile last = LoadLastPatternFile();
        const TPatternFileType& lastType = PatternFileTypeFor({}, last.Filter);

        // Qt's own dialog, the same on every desktop.
        QFileDialog dialog(this, QStringLiteral("型紙を保存"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QStringList filters;
        for (const TPatternFileType& type : PatternFileTypes())
            filters << type.Filter;
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(lastType.Filter);
        // A name typed without an extension takes the chosen type's.
        dialog.setDefaultSuffix(lastType.Suffix);
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog](const QString& filter) { dialog.setDefaultSuffix(PatternFileTypeFor({}, filter).Suffix); });
        dialog.setDirectory(last.Folder.isEmpty() ? QDir::currentPath() : last.Folder);
        dialog.selectFile(QStringLiteral("型紙.") + lastType.Suffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;

        const QString fileName = dialog.selectedFiles().front();
        const TPatternFileType& type = PatternFileTypeFor(fileName, dialog.selectedNameFilter());
        SavePattern(pattern, options, fileName, type);
        StoreLastPatternFile({QFileInfo(fileName).absolutePath(), type.Filter});
    });
}

void TFormMain::PrintPatternCommand()
{
    WithDrawnCone([this](const TFrustum& cone) {
        const TPdfContent pages = PatternPages(cone, PatternOptionsFrom(LoadPatternChoices()));
        QPrinter printer(QPrinter::HighResolution);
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
