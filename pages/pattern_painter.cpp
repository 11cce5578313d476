// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pattern_painter.h"

#include "canvas/fonts.h"
#include "pattern/pattern_walk.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

// Paints patterns through a sink: PaintPattern wraps the painter in a TPainterSink, and
// WalkPattern feeds it paths, gathered from BeginPath to EndPath and then drawn, and texts, which
// go through UprightText. For many small clips, TPatternBoxes keeps boxes found once, and its
// Within picks out a smaller shape that the second PaintPattern passes on to the first.
QFont TextFont(double points, bool bold)
{
    QFont font(kProportionalGothic);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QColor ColourOf(const TLineStyle& style) { return QColor(QRgb(style.Colour)); }

// Qt counts dashes in pen widths.
QPen PenOf(TLineKind kind, double scale)
{
    const TLineStyle& style = LineStyleOf(kind);
    QPen pen(ColourOf(style), style.Width * scale, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    // Scale needs no place here, for Qt multiplies the pattern by the pen's width: width 0.5 and
    // dash 3 give 6 widths, 3 long at scale 1 and 30 at scale 10.
    if (style.Dash > 0)
        pen.setDashPattern({style.Dash / style.Width, style.Gap / style.Width});
    return pen;
}

void UprightText(QPainter& painter, QPointF at, double points, const QString& text, Qt::Alignment align, bool bold,
                 double degrees, const QColor& colour)
{
    // The point must be mapped before the transform is reset; afterwards only device coordinates
    // are left, in which the text is not mirrored by a Y that runs up.
    const QPointF device = painter.transform().map(at);
    painter.save();
    painter.resetTransform();
    painter.translate(device);
    painter.rotate(degrees);
    painter.setFont(TextFont(points, bold));
    painter.setPen(colour);
    // Measured after setFont, in the font that is drawn. A width of 40 starts at -20 when centred
    // and at -40 when aligned right.
    const double width = painter.fontMetrics().horizontalAdvance(text);
    const double x = align & Qt::AlignHCenter ? -width / 2 : align & Qt::AlignRight ? -width : 0;
    const double y = align & Qt::AlignVCenter ? painter.fontMetrics().capHeight() / 2.0 : 0;
    painter.drawText(QPointF(x, y), text);
    painter.restore();
}

namespace {
// Each path drawn as it ends.
class TPainterSink final : public TPatternSink {
public:
    TPainterSink(QPainter& painter, double penScale, double textScale)
        : TPatternSink({std::numbers::pi / 18, 0, 1e-4}), FPainter(painter), FPenScale(penScale), FTextScale(textScale)
    {
    }

    void BeginPath(TLineKind kind, TPoint2D from, bool) override
    {
        // The kind is kept until EndPath, where the pen is chosen.
        FKind = kind;
        FPath = QPainterPath(QPointF(from.X, from.Y));
    }
    void LineTo(const TSegment& line) override { FPath.lineTo(line.To.X, line.To.Y); }
    // One cubic for at most 10 degrees: a quarter circle in one piece would
    // stray by 0.03 % of the radius, a 10-degree piece strays by less than a
    // micrometre per metre.
    void ArcTo(const TSegment& arc) override
    {
        const double b = arc.StartAngle, e = arc.EndAngle, r = arc.Radius;
        const double cx = arc.Centre.X, cy = arc.Centre.Y;
        // The length of the control handles along the tangents at both ends: radius 100 over 10
        // degrees gives 4 / 3 * tan(2.5°) * 100 = 5.82. A clockwise arc makes it negative, which
        // turns the handles round. The curve starts at the path's current point and ends at arc.To
        // itself, so the next segment joins exactly.
        const double k = 4.0 / 3 * std::tan((e - b) / 4) * r;
        FPath.cubicTo(cx + r * std::cos(b) - k * std::sin(b), cy + r * std::sin(b) + k * std::cos(b),
                      cx + r * std::cos(e) + k * std::sin(e), cy + r * std::sin(e) - k * std::cos(e), arc.To.X,
                      arc.To.Y);
    }
    void EndPath(bool closed) override
    {
        if (closed)
            FPath.closeSubpath();
        FPainter.setPen(PenOf(FKind, FPenScale));
        FPainter.drawPath(FPath);
    }
    void Text(const TPatternText& t) override
    {
        // A label stands inside its part as the files have it, so at the
        // pens' scale. Y runs up in the world and down on the device: a turn
        // counterclockwise is a negative one there.
        const double scale = t.Label == TPieceLabel::None ? FTextScale : FPenScale;
        // UprightText works in device space, where the painter's scale no longer acts, so the size
        // is divided by it here: 3.5 mm at scale 1 is 3.5 * 72 / 25.4 = 9.92 points, at scale 2
        // half that.
        UprightText(FPainter, {t.At.X, t.At.Y}, t.Size / scale * 72 / 25.4, t.Text,
                    Qt::AlignHCenter | Qt::AlignVCenter, false, -t.Angle * 180 / std::numbers::pi,
                    ColourOf(LineStyleOf(TLineKind::Text)));
    }

private:
    QPainter& FPainter;
    double FPenScale, FTextScale;
    TLineKind FKind = TLineKind::Cut;
    QPainterPath FPath;
};
}  // namespace

void PaintPattern(QPainter& painter, const TPatternShape& shape, bool cutOnly, double penScale, double textScale)
{
    // Without this a closed outline would be filled with whatever brush the painter had.
    painter.setBrush(Qt::NoBrush);
    TPainterSink sink(painter, penScale, textScale == 0 ? penScale : textScale);
    WalkPattern(shape, cutOnly, sink);
}

namespace {
bool Meet(const TBox& a, const TBox& b)
{
    // Touching counts as meeting, so a level or upright line, whose box has no height or width, is
    // found too.
    return a.Left <= b.Right && b.Left <= a.Right && a.Bottom <= b.Top && b.Bottom <= a.Top;
}

std::vector<TBox> BoxesOf(const std::vector<TSegment>& segments)
{
    std::vector<TBox> boxes(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i)
        boxes[i].Add(segments[i]);
    return boxes;
}

template <class Item>
std::vector<Item> Reaching(const std::vector<Item>& items, const std::vector<TBox>& boxes, const TBox& box)
{
    std::vector<Item> reached;
    // Items and boxes run in parallel, and the order of the items is kept.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (Meet(boxes[i], box))
            reached.push_back(items[i]);
    return reached;
}
}  // namespace

TPatternBoxes::TPatternBoxes(const TPatternShape& shape) : FShape(shape)
{
    FPieces.reserve(shape.Pieces.size());
    for (const TPiece& piece : shape.Pieces) {
        TPieceBoxes& boxes = FPieces.emplace_back(
            TPieceBoxes{ExtentOf(piece), BoxesOf(piece.Folds), BoxesOf(piece.Marks), BoxesOf(piece.Bends), {}});
        // Wrapped in a piece that holds nothing else, a text gets its own box from ExtentOf.
        for (const TPatternText& text : piece.Texts)
            boxes.Texts.push_back(ExtentOf(TPiece{{}, {}, {}, {text}}));
    }
}

TPatternShape TPatternBoxes::Within(const TBox& box) const
{
    TPatternShape within;
    for (const TBox& sheet : FShape.Sheets)
        if (Meet(sheet, box)) {
            within.Sheets.push_back(sheet);
            within.Extent.Add(sheet);
        }
    for (std::size_t i = 0; i < FPieces.size(); ++i) {
        const TPieceBoxes& boxes = FPieces[i];
        if (!Meet(boxes.Piece, box))
            continue;
        // FPieces follows the order of FShape.Pieces, so the shape must not change after the boxes
        // are made.
        const TPiece& piece = FShape.Pieces[i];
        // The values are matched to TPiece's members by position alone; reordering those means
        // reordering these.
        within.Pieces.push_back({piece.Cut, Reaching(piece.Folds, boxes.Folds, box),
                                 Reaching(piece.Marks, boxes.Marks, box), Reaching(piece.Texts, boxes.Texts, box),
                                 Reaching(piece.Bends, boxes.Bends, box), {}, piece.Seams, piece.Holes, piece.Scribed});
        within.Extent.Add(boxes.Piece);
    }
    return within;
}

void PaintPattern(QPainter& painter, const TPatternBoxes& boxes, const TBox& within, bool cutOnly, double penScale,
                  double textScale)
{
    const auto widest = std::max_element(LineStyles().begin(), LineStyles().end(),
                                         [](const TLineStyle& a, const TLineStyle& b) { return a.Width < b.Width; });
    // A line just outside the clip still shows half its pen inside: with a widest style of 0.5 and
    // penScale 10, the box grows by 2.5 on each side.
    const double reach = widest->Width * penScale / 2;
    const TBox grown{within.Left - reach, within.Right + reach, within.Bottom - reach, within.Top + reach};
    PaintPattern(painter, boxes.Within(grown), cutOnly, penScale, textScale);
}
