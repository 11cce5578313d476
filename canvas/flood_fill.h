// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Flood fill on a 32-bit image.
//
//   fsSurface: paints the 4-connected area of pixels of `color` around the
//              start pixel.
//   fsBorder:  paints every pixel 4-connected to the start pixel without
//              crossing a pixel of `color` (the border).
//
// A scanline fill with an explicit stack of spans: each pixel is painted once
// and each row segment is looked at a bounded number of times, so the cost is
// linear in the pixels painted, plus clearing a bit per pixel of the image in
// the border style; no recursion, so no stack depth limit.
// Nothing is painted when the start pixel is outside the image or (border
// style) is itself of the border colour.

#include "canvas/colors.h"

#include <QImage>

enum TFillStyle { fsSurface = 0, fsBorder = 1 };

void FloodFillImage(QImage& image, int x, int y, TColor color, TFillStyle style, TColor fill);
