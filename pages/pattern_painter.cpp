// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/pattern_painter.h"

#include "canvas/fonts.h"
#include "pattern/pattern_walk.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

// Paints a pattern shape through QPainter. PaintPattern hands a sink to WalkPattern; the sink
// builds up one QPainterPath between BeginPath and EndPath, then strokes it with the pen of the
// kind given at the start. Texts leave the painter's coordinates and are drawn upright in device
// space by UprightText, which restores the painter afterwards.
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
    // Scale is left out here because the pen's width already carries it: a 3 mm dash on a 0.3 mm
    // line is 10 widths at any scale.
    if (style.Dash > 0)
        pen.setDashPattern({style.Dash / style.Width, style.Gap / style.Width});
    return pen;
}

void UprightText(QPainter& painter, QPointF at, double points, const QString& text, Qt::Alignment align, bool bold,
                 double degrees, const QColor& colour)
{
    // Mapped before the reset below, which discards the transform that gives the point its
    // meaning.
    const QPointF device = painter.transform().map(at);
    painter.save();
    painter.resetTransform();
    painter.translate(device);
    painter.rotate(degrees);
    painter.setFont(TextFont(points, bold));
    painter.setPen(colour);
    const double width = painter.fontMetrics().horizontalAdvance(text);
    const double x = align & Qt::AlignHCenter ? -width / 2 : align & Qt::AlignRight ? -width : 0;
    // Device Y points down, so a capital height of 10 puts the baseline 5 below the point.
    const double y = align & Qt::AlignVCenter ? painter.fontMetrics().capHeight() / 2.0 : 0;
    painter.drawText(QPointF(x, y), text);
    painter.restore();
}

namespace {
// Each path drawn as it ends.
class TPainterSink final : public TPatternSink {
public:
    TPainterSink(QPainter& painter, double penScale)
        : TPatternSink({std::numbers::pi / 18, 0, 1e-4}), FPainter(painter), FPenScale(penScale)
    {
    }

    void BeginPath(TLineKind kind, TPoint2D from, bool) override
    {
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
        // Handle length of the cubic: 10 degrees at radius 100 gives about 5.82. It turns negative
        // when the angles run backwards, which reverses both handles.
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
        // Millimetres to points, shrunk with the picture: size 5 at penScale 2 becomes 2.5 mm,
        // about 7.1 points.
        UprightText(FPainter, {t.At.X, t.At.Y}, t.Size / FPenScale * 72 / 25.4, t.Text,
                    Qt::AlignHCenter | Qt::AlignVCenter, false, 0, ColourOf(LineStyleOf(TLineKind::Text)));
    }

private:
    QPainter& FPainter;
    double FPenScale;
    TLineKind FKind = TLineKind::Cut;
    QPainterPath FPath;
};
}  // namespace

void PaintPattern(QPainter& painter, const TPatternShape& shape, bool cutOnly, double penScale)
{
    // Without this, drawPath would fill the outlines with whatever brush the caller left set.
    painter.setBrush(Qt::NoBrush);
    TPainterSink sink(painter, penScale);
    WalkPattern(shape, cutOnly, sink);
}
