// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/svg_writer.h"

#include "pattern/measurement_table.h"
#include "pattern/piece_labels.h"
#include "pattern/pattern_walk.h"

#include <cmath>
#include <numbers>

namespace {
// Builds the whole SVG drawing as one string from a pattern and its measurement table. SvgDocument
// first widens the shape's extent by the table and a margin, and that box fixes the plane that
// turns world points into page coordinates. WalkPattern then feeds the pattern to TSvgLayers,
// which gathers the markup in one string for each line kind; the table and the title are appended
// to those same strings. The layers are written out last, so the box must be final before the
// first point is turned into text.
constexpr double kMargin = 5;  // mm around everything drawn
constexpr double kTextSize = TMeasurementTable::kTextSize;

constexpr double kResolution = 1e-4;  // mm, the last digit written
// QString::number ignores the locale and 'f' never gives an exponent, so the result is always
// valid in a path: 12.5 becomes "12.5000".
QString Number(double v) { return QString::number(v, 'f', 4); }

// Zeros pad the number to six hex digits, so 0xff becomes "#0000ff"; unpadded it would not be the
// same colour.
QString Colour(unsigned rgb) { return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')); }

// SVG runs Y downward from the top-left corner of the drawing.
class TSvgPlane {
public:
    // Top is the largest world Y, so FTop - p.Y is 0 at the upper edge and grows downward: with a
    // top of 50, a point at Y 20 lands at 30.
    explicit TSvgPlane(const TBox& drawing) : FLeft(drawing.Left), FTop(drawing.Top) {}
    QString Point(TPoint2D p) const { return Number(p.X - FLeft) + u' ' + Number(FTop - p.Y); }
    QString X(TPoint2D p) const { return Number(p.X - FLeft); }
    QString Y(TPoint2D p) const { return Number(FTop - p.Y); }

private:
    double FLeft, FTop;
};

// The pattern's paths and texts, each into the layer of its kind.
class TSvgLayers final : public TPatternSink {
public:
    explicit TSvgLayers(const TSvgPlane& plane)
        : TPatternSink({std::numbers::pi / 2, 0, kResolution}), FPlane(plane), FLayers(LineStyles().size())
    {
    }

    // The kind's number is the index, unchecked, so the kinds must count from 0 and stay below the
    // number of entries in LineStyles().
    QString& Of(TLineKind kind) { return FLayers[std::size_t(kind)]; }

    void BeginPath(TLineKind kind, TPoint2D from, bool) override
    {
        FKind = kind;
        FPath = QStringLiteral("M ") + FPlane.Point(from);
    }
    void LineTo(const TSegment& line) override { FPath += QStringLiteral(" L ") + FPlane.Point(line.To); }
    // Counterclockwise in the world is clockwise-negative on the Y-down page: sweep flag 0.
    void ArcTo(const TSegment& arc) override
    {
        // The first flag picks the shorter of the two possible arcs. That is right only because
        // the constructor asks the base for pieces of at most a quarter turn. The second follows
        // the direction: angles from 0 to 90 degrees give 0, from 90 back to 0 give 1.
        FPath += QStringLiteral(" A %1 %1 0 0 %2 %3")
                     .arg(Number(arc.Radius))
                     .arg(arc.EndAngle > arc.StartAngle ? 0 : 1)
                     .arg(FPlane.Point(arc.To));
    }
    void EndPath(bool closed) override
    {
        // A path reaches its layer only here, under the kind kept since BeginPath; one begun but
        // not ended would be lost at the next BeginPath.
        Of(FKind) += QStringLiteral("    <path d=\"%1%2\"/>\n").arg(FPath, closed ? QStringLiteral(" Z") : QString());
    }
    // A turned text turns about its centre, clockwise on the Y-down page.
    void Text(const TPatternText& t) override
    {
        // World angles grow counterclockwise while SVG's rotate turns clockwise, hence the minus:
        // an angle of pi/2 becomes rotate(-90).
        const double degrees = -t.Angle * 180 / std::numbers::pi;
        const QString turn = std::abs(degrees) < kResolution
                                 ? QString()
                                 : QStringLiteral(" transform=\"rotate(%1 %2 %3)\"")
                                       .arg(Number(degrees), FPlane.X(t.At), FPlane.Y(t.At));
        // All five values go in with one arg call, which fills the places in a single pass, so a
        // "%1" within the text itself is left alone.
        Of(TLineKind::Text) += QStringLiteral("    <text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"middle\" "
                                              "dominant-baseline=\"central\"%5>%4</text>\n")
                                   .arg(FPlane.X(t.At), FPlane.Y(t.At), Number(t.Size), t.Text.toHtmlEscaped(), turn);
    }

private:
    // Held by reference, so the plane must outlive the layers.
    const TSvgPlane& FPlane;
    std::vector<QString> FLayers;  // by kind
    TLineKind FKind = TLineKind::Cut;
    QString FPath;
};

// A kind's look: lines stroked, texts filled.
QString LayerStyle(const TLineStyle& style)
{
    // The font set on the group is what the measurement table's lines inherit, as they carry no
    // size of their own; the pattern's texts override the size with theirs.
    if (style.Kind == TLineKind::Text)
        return QStringLiteral("fill=\"%1\" stroke=\"none\" font-family=\"IPAPGothic, sans-serif\" font-size=\"%2\"")
            .arg(Colour(style.Colour), Number(kTextSize));
    QString look =
        QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"%2\"").arg(Colour(style.Colour)).arg(style.Width);
    if (style.Dash > 0)
        look += QStringLiteral(" stroke-dasharray=\"%1 %2\"").arg(style.Dash).arg(style.Gap);
    return look;
}

QString Layer(const QString& name, const QString& style, const QString& content)
{
    return QStringLiteral("  <g id=\"%1\" inkscape:groupmode=\"layer\" inkscape:label=\"%1\" %2>\n%3  </g>\n")
        .arg(name, style, content);
}
}  // namespace

QString SvgDocument(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit,
                    const TReportFacts& facts, bool cutOnly, TLanguage language)
{
    TMeasurementTable table = MeasurementTable(shape, rows, unit, facts, language);
    if (cutOnly)
        table.Lines.clear();
    // The shape's extent holds its own texts.
    TBox drawing = shape.Extent;
    drawing.Add(table.Extent());
    drawing.Left -= kMargin;
    drawing.Right += kMargin;
    drawing.Bottom -= kMargin;
    drawing.Top += kMargin;

    const TSvgPlane plane(drawing);
    TSvgLayers layers(plane);
    // The words go into a copy of the shape that lasts just for this walk, so the caller's shape
    // keeps its texts.
    WalkPattern(InWords(shape, language, facts.TurnedOver), cutOnly, layers);
    // With cutOnly the lines were cleared above and this adds nothing.
    for (int i = 0; i < table.Lines.size(); ++i)
        layers.Of(TLineKind::Text) += QStringLiteral("    <text x=\"%1\" y=\"%2\" text-anchor=\"start\">%3</text>\n")
                                          .arg(plane.X(table.Baseline(i)), plane.Y(table.Baseline(i)),
                                               table.Lines[i].toHtmlEscaped());
    if (!cutOnly && !table.Title.isEmpty()) {
        const TBox frame = table.TitleFrame();
        QString& title = layers.Of(TLineKind::Title);
        title += QStringLiteral("    <path d=\"M %1 L %2 L %3 L %4 Z\"/>\n")
                     .arg(plane.Point({frame.Left, frame.Top}), plane.Point({frame.Right, frame.Top}),
                          plane.Point({frame.Right, frame.Bottom}), plane.Point({frame.Left, frame.Bottom}));
        // The layer strokes the frame; its words are filled as the table's are.
        const TLineStyle& words = LineStyleOf(TLineKind::Title);
        for (int i = 0; i < table.Title.size(); ++i)
            title += QStringLiteral("    <text x=\"%1\" y=\"%2\" text-anchor=\"start\" fill=\"%3\" stroke=\"none\" "
                                    "font-family=\"IPAPGothic, sans-serif\" font-size=\"%4\">%5</text>\n")
                         .arg(plane.X(table.TitleBaseline(i)), plane.Y(table.TitleBaseline(i)), Colour(words.Colour),
                              Number(kTextSize), table.Title[i].toHtmlEscaped());
    }

    // The same two numbers give the size in mm and the viewBox, which makes one user unit one
    // millimetre.
    const QString width = Number(drawing.Width()), height = Number(drawing.Height());
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
                      "width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n")
                      .arg(width, height);
    // The order of LineStyles() is also the painting order: a later group lies over an earlier
    // one. With cutOnly, whatever other layers hold is dropped here.
    for (const TLineStyle& style : LineStyles())
        if (!cutOnly || style.Kind == TLineKind::Cut)
            svg += Layer(style.Name, LayerStyle(style), layers.Of(style.Kind));
    return svg + QStringLiteral("</svg>\n");
}
