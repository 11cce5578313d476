// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// karvel-net: the measurements of a truncated cone on standard output, and
// the pattern at true size for cutting (PDF tiled on paper, SVG, DXF).
//
// Exit status: 0 done; 2 a rejected input, option or pattern that can't be
// made as asked (nothing written); 1 a platform error (a number that is no
// number or leaves the double range, a file that can't be written, a PDF
// that can't be made). Messages go to standard error, the window's worded
// as its boxes word them.

#include "cli/command_line.h"
#include "shapes/prepare.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringList>
#include <QTextStream>
#include <functional>

// Makes the PDF; see pdf_maker.h.
using TPdfWriter = std::function<QByteArray(const TPreparedPattern&, const TPatternOptions&)>;

// One command line, read once.
class TKarvelNet {
public:
    explicit TKarvelNet(const QStringList& arguments);

    // Whether it asks for a PDF, which needs Qt Gui.
    bool AsksForPdf() const;

    // Carries the command out: the report, or the one file named "-", on
    // out, messages on err. Without pdf, asking for a PDF is a platform error.
    int Run(QIODevice& out, QTextStream& err, const TPdfWriter& pdf = {}) const;

private:
    TCommandLine FParsed;
};
