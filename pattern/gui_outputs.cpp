/*
 * Bundles the PDF maker with a function that runs the draw command and encodes its picture as PNG.
 */
#include "pattern/gui_outputs.h"

#include "pattern/pdf_pattern.h"
#include "pattern/window_draw.h"

#include <QBuffer>

TGuiOutputs KarvelNetGuiOutputs()
{
    return {PatternPdf, [](const QString& top, const QString& bottom, const QString& height, QSize size) {
                const TWindowDraw drawn = RunDrawCommand(top, bottom, height, size);
                TWindowPicture picture{{}, drawn.Box};
                QBuffer png(&picture.Png);
                // With a box set nothing is encoded; a failed save drops any partial bytes.
                if (!drawn.Box && png.open(QIODevice::WriteOnly) && !drawn.Picture.save(&png, "PNG"))
                    picture.Png.clear();
                return picture;
            }};
}
