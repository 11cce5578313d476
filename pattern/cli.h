#pragma once
// karvel-net: the measurements of a truncated cone on standard output, and
// the pattern at true size for cutting (PDF tiled on paper, SVG) or the
// window's picture (PNG).
//
// Exit status: 0 done; 2 a rejected input, an option or a pattern that can't
// be made as asked (nothing written); 1 a platform error (a number that is
// no number or leaves the double range, a file that can't be written).
// Messages go to standard error, the window's worded as its boxes word them.

#include "pattern/pattern_files.h"
#include "platform/message_box.h"

#include <QByteArray>
#include <QSize>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

// Whether the command line asks for a picture or a PDF, which need the GUI
// application (fonts, the window); everything else runs on QtCore alone.
bool KarvelNetNeedsGui(const QStringList& arguments);

// The window's picture as PNG, or the box the window showed instead.
struct TWindowPicture {
    QByteArray Png;
    std::optional<TShownBox> Box;
};

// The outputs that need the GUI application, given by the program that has
// one (see gui_outputs.h); without them, asking for a PDF or a picture is a
// platform error.
struct TGuiOutputs {
    std::function<QByteArray(const TPreparedPattern&, const TPatternOptions&)> Pdf;
    std::function<TWindowPicture(const QString& top, const QString& bottom, const QString& height, QSize size)>
        Picture;
};

int RunKarvelNet(const QStringList& arguments, QTextStream& out, QTextStream& err, const TGuiOutputs& gui = {});
