// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/application.h"

#include "platform/errors.h"
#include "canvas/fonts.h"
#include "controls/form.h"
#include "platform/format_settings.h"
#include "controls/message_box.h"

#include <QFileInfo>
#include <QLibraryInfo>

// Starts Qt, owns the forms and runs the event loop, with one global pointer through which
// handlers reach the error box. The constructor sets that pointer last, after fonts and number
// settings are ready, so forms are created after it.
TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : FQApp(std::make_unique<QApplication>(argc, argv))
{
    // The window is Japanese whatever the user's language; without the
    // translations Qt's texts stay English.
    if (FQtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&FQtTexts);
    RegisterFontSubstitutes();
    GetFormatSettings();
    Application = this;
}

TApplication::~TApplication()
{
    // Forms go first, while the global pointer and the QApplication still exist: widgets must not
    // outlive the latter.
    FForms.clear();
    Application = nullptr;
}

void TApplication::AddForm(std::unique_ptr<TForm> form) { FForms.push_back(std::move(form)); }

int TApplication::Run()
{
    if (TForm* main = MainForm())
        main->ShowByWindowState();
    return QApplication::exec();
}

void TApplication::Terminate() { QCoreApplication::quit(); }

QString TApplication::Title() const { return TitleOfProgram(QCoreApplication::applicationFilePath()); }

QString TitleOfProgram(const QString& path)
{
    // Only the last suffix is dropped: "My.Tool.exe" gives "My.Tool", then "My.tool".
    const QString name = QFileInfo(path).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

void TApplication::ShowException(const std::exception& error)
{
    ShowErrorBox(ErrorMessage(error));
}
