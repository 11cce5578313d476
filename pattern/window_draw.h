#pragma once
// The window's draw command run without a person: the main window with a
// drawing surface of the asked size, the three texts typed in, the command
// given once, and the box it would show handed back instead.

#include "pattern/measurements.h"
#include "platform/message_box.h"

#include <QImage>
#include <QSize>
#include <optional>

struct TWindowDraw {
    std::optional<TShownBox> Box;  // the command's (or the measurements') box
    TPatternMeasurements Measurements;
    QImage Picture;
};

TWindowDraw RunDrawCommand(const QString& top, const QString& bottom, const QString& height, QSize surface);
