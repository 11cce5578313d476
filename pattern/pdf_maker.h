// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What karvel-net asks of the plugin that makes its PDF. The plugin brings Qt
// Gui with it, so that everything else karvel-net does runs on QtCore alone;
// it is loaded only when a PDF is asked for.

#include "pattern/pattern_files.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtPlugin>
#include <memory>

class TPdfMaker {
public:
    virtual ~TPdfMaker() = default;

    // The application painting needs: Qt Gui on the offscreen platform,
    // whatever platform or display the environment names. It is given the
    // program's name alone, so that no file name is taken for one of Qt's
    // own options.
    virtual std::unique_ptr<QCoreApplication> Application(char* program) = 0;

    // The PDF's bytes, made under that application. Raises EPatternRejected
    // for too many pages, an error when a page could not be painted.
    virtual QByteArray Pdf(const TPreparedPattern& pattern, const TPatternOptions& options) = 0;
};

#define KARVEL_PDF_MAKER_IID "io.github.karvelp.karvelp.PdfMaker/1"
Q_DECLARE_INTERFACE(TPdfMaker, KARVEL_PDF_MAKER_IID)

// The plugin's file name, in the program's library folder.
inline const QString kPdfPluginFile = QStringLiteral("libkarvel-pdf.so");
