// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part painted into an image: a lightly shaded solid, its faces, edges
// and a few generators drawn far to near so that the front hides the back,
// then the axes dashed and the dimensions in the pattern's blue, each text at
// a fixed size where it covers the least of what is drawn, with a leader
// back to its place when it had to move off.

#include "pages/part_model.h"
#include "pages/part_view.h"

#include <QImage>
#include <QRectF>
#include <vector>

struct TPartLabel {
    QString Key, Text;
    QRectF Box;  // in the image's pixels
};

// Fills image and paints the part on it; the labels as placed.
std::vector<TPartLabel> PaintPart(QImage& image, const TPartModel& model, const TPartView& view);

// Fills image and says why there is no part to show.
void PaintPartMessage(QImage& image, const QString& message);
