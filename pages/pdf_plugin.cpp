// SPDX-License-Identifier: GPL-3.0-or-later
// The plugin karvel-net loads for a PDF: the pages painted with Qt Gui.

#include "canvas/fonts.h"
#include "pages/pdf_pages.h"
#include "pattern/pdf_maker.h"
#include "platform/qt_messages.h"

#include <QFile>
#include <QGuiApplication>
#include <QObject>
#include <QTemporaryDir>
#include <optional>

class TPdfPlugin : public QObject, public TPdfMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KARVEL_PDF_MAKER_IID)
    Q_INTERFACES(TPdfMaker)

public:
    std::unique_ptr<QCoreApplication> Application(char* program) override
    {
        // A platform on the command line wins over QT_QPA_PLATFORM.
        static char platform[] = "-platform", offscreen[] = "offscreen";
        static char* arguments[] = {program, platform, offscreen, nullptr};
        static int count = 3;
        KeepQtMessagesOffStandardError();
        // Qt Gui looks into the runtime folder as it starts; with
        // XDG_RUNTIME_DIR unset it would make $TMPDIR/runtime-$USER for that
        // and leave it behind. It gets a private folder for its start instead,
        // removed once it has started.
        std::optional<QTemporaryDir> runtime;
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            runtime.emplace();
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
        }
        auto application = std::make_unique<QGuiApplication>(count, arguments);
        if (runtime)
            qunsetenv("XDG_RUNTIME_DIR");
        RegisterFontSubstitutes();
        return application;
    }

    QByteArray Pdf(const TPreparedPattern& pattern, const TPatternOptions& options) override
    {
        return PatternPdf(pattern, options);
    }
};

#include "pdf_plugin.moc"
