#pragma once
// karvel-net: the measurements of a truncated cone on standard output, and
// the pattern at true size for cutting (PDF tiled on paper, SVG) or the
// window's picture (PNG).
//
// Exit status: 0 done; 2 a rejected input, an option or a pattern that can't
// be made as asked (nothing written); 1 a platform error (a number that is
// no number or leaves the double range, a file that can't be written).
// Messages go to standard error, the window's worded as its boxes word them.

#include <QStringList>
#include <QTextStream>

// Whether the command line asks for a picture or a PDF, which need the GUI
// application (fonts, the window); everything else runs on the core alone.
bool KarvelNetNeedsGui(const QStringList& arguments);

int RunKarvelNet(const QStringList& arguments, QTextStream& out, QTextStream& err);
