// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern painted with QPainter, with the kinds of line every format
// draws: the PDF's pages and the window's preview paint it the same way.

#include "pattern/choices.h"
#include "pattern/pattern_shape.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

QFont TextFont(double points, bool bold = false);
QColor ColourOf(const TLineStyle& style);

// A kind of line's pen, scale times as wide (and its dashes as long) as the
// kind's own millimetres.
QPen PenOf(TLineKind kind, double scale);

// A text whose baseline starts at (or is centred on, or ends at) a point of
// the painter's current coordinates, upright on the device whatever they are.
void UprightText(QPainter& painter, QPointF at, double points, const QString& text,
                 Qt::Alignment align = Qt::AlignLeft, bool bold = false, double degrees = 0,
                 const QColor& colour = Qt::black);

// The pattern in the painter's coordinates, which must map world
// millimetres (Y up) to the device; pens penScale times their width, so
// that a picture scale times smaller keeps them as wide as penScale = 1/scale
// asks, and the texts with them; a textScale other than 0 sizes the texts
// on their own (1: as tall on the device as on paper, whatever the scale),
// but for the labels inside the parts, which keep the pens' scale.
void PaintPattern(QPainter& painter, const TPatternShape& shape, bool cutOnly, double penScale, double textScale = 0);

// The box of every piece of a pattern and of each of its lines and texts,
// found once, so that each of many pages paints only what reaches it: a
// page that painted every line clipped wrote the whole pattern into the
// PDF once a page (an elbow of 360 gores on 433 pages, 170 MB).
class TPatternBoxes {
public:
    explicit TPatternBoxes(const TPatternShape& shape);  // which must outlive it

    // The sheets and pieces that reach box, each piece with its whole cut
    // outline and the folds, marks, bend lines and texts that reach it.
    TPatternShape Within(const TBox& box) const;

private:
    struct TPieceBoxes {
        TBox Piece;
        std::vector<TBox> Folds, Marks, Bends, Texts;
    };
    const TPatternShape& FShape;
    std::vector<TPieceBoxes> FPieces;
};

// As above, only what can show in within (world millimetres), the painter's
// clip: what lies further off than the widest pen's half width is left out.
void PaintPattern(QPainter& painter, const TPatternBoxes& boxes, const TBox& within, bool cutOnly, double penScale,
                  double textScale = 0);
