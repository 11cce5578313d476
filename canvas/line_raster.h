// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Aliased lines written straight into a 32-bit image.
//
// A line of width 1 is the Bresenham line between its ends, both included.
// A wider line stamps a round pen, the pixels whose centres lie within
// width/2 of the pen's centre, at every pixel of that Bresenham line: the
// swept disc gives round ends and joins, and every pixel the pen touches is
// exactly its colour, so that a border fill can find it. No path stroker is
// involved, and the cost is a few writes per pixel of length.
//
// Ends may lie anywhere in the 32-bit range: the line is first clipped to the
// image, widened by the pen.

#include <QImage>

void DrawLine(QImage& image, int x0, int y0, int x1, int y1, QRgb color, int width);
