#pragma once
// The window's picture without a person: the main window with a drawing
// surface of the asked size, the three texts typed in, the draw command given
// once, and the box it would show handed back instead.

#include "platform/message_box.h"

#include <QImage>
#include <QSize>
#include <optional>

struct TWindowDraw {
    std::optional<TShownBox> Box;  // the command's box, if it showed one
    QImage Picture;
};

// Needs the GUI application.
TWindowDraw RunDrawCommand(const QString& top, const QString& bottom, const QString& height, QSize surface);
