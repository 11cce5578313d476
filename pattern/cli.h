#pragma once
// karvel-net: the window's draw command from the command line, with the
// measurements on standard output and the pattern written as a picture of
// the window (PNG) or at true size for cutting (PDF, SVG).
//
// Exit status: 0 done, 2 rejected input or command line, 1 a platform error;
// messages go to standard error as the window's boxes word them.

#include <QStringList>
#include <QTextStream>

// Whether the command line asks for a picture or a PDF, which need the GUI
// application (fonts, the window); everything else runs on the core alone.
bool KarvelNetNeedsGui(const QStringList& arguments);

int RunKarvelNet(const QStringList& arguments, QTextStream& out, QTextStream& err);
