// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's picture without a person: the main window with a drawing
// surface of the asked size, never shown on a screen, the three texts typed
// in, the draw command given once, and the box it would show handed back
// instead.

#include "controls/message_box.h"

#include <QImage>
#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>

// Hands the picture to use while the window still holds it (the picture is
// not copied: at the largest size it is 400 MB); nothing when the command
// showed a box, which comes back instead. Needs the GUI application.
std::optional<TShownBox> DrawWindowPicture(const QString& top, const QString& bottom, const QString& height,
                                           QSize surface, const std::function<void(const QImage&)>& use);

// KarvelP --png FILE [--size WxH] TOP BOTTOM HEIGHT: the window's picture
// drawn off screen and written as PNG, without a display. Exit status as
// karvel-net's: 0 written; 2 a command line not understood or the inputs
// rejected (「不適切なデータ」); 1 the window's error box or a file that
// can't be written. Starts its own application, which sees none of the
// arguments.
bool AsksForWindowPicture(const QStringList& arguments);
int WriteWindowPicture(const QStringList& arguments, char* program);
