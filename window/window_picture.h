#pragma once
// The window's picture without a person: the main window with a drawing
// surface of the asked size, the three texts typed in, the draw command given
// once, and the box it would show handed back instead.

#include "controls/message_box.h"

#include <QImage>
#include <QSize>
#include <QStringList>
#include <optional>

struct TWindowDraw {
    std::optional<TShownBox> Box;  // the command's box, if it showed one
    QImage Picture;
};

// Needs the GUI application.
TWindowDraw RunDrawCommand(const QString& top, const QString& bottom, const QString& height, QSize surface);

// KarvelP --png FILE [--size WxH] TOP BOTTOM HEIGHT: the window's picture
// drawn off screen and written as PNG, without a display. Exit status as
// karvel-net's: 0 written; 2 a command line not understood or the inputs
// rejected (「不適切なデータ」); 1 the window's error box or a file that
// can't be written. Starts its own application, which sees none of the
// arguments.
bool AsksForWindowPicture(const QStringList& arguments);
int WriteWindowPicture(const QStringList& arguments, char* program);
