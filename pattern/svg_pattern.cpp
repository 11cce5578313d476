/*
 * Turns a pattern shape and its measurement table into the text of one SVG document. The work runs
 * in two passes over the same data: the first grows a box around the shape, the table lines and
 * the piece texts, the second writes every element relative to that box's top-left corner. The box
 * must therefore be final before the plane that converts coordinates is built from it. Elements
 * collect in one string for each layer and are wrapped in groups at the end, where cutOnly lets
 * just the cut group through.
 */
#include "pattern/svg_pattern.h"

#include "pattern/measurement_table.h"

#include <QStringList>
#include <cmath>
#include <numbers>

namespace {
constexpr double kMargin = 5;      // mm around everything drawn
constexpr double kTextSize = TMeasurementTable::kTextSize;

// QString::number ignores the locale, so the decimal sign is a point, as SVG needs, and the 'f'
// format keeps exponents out.
QString Number(double v) { return QString::number(v, 'f', 4); }

// SVG runs Y downward from the top-left corner of the drawing.
class TSvgPlane {
public:
    explicit TSvgPlane(const TBox& drawing) : FLeft(drawing.Left), FTop(drawing.Top) {}
    QString Point(TPoint2D p) const { return Number(p.X - FLeft) + u' ' + Number(FTop - p.Y); }
    QString X(TPoint2D p) const { return Number(p.X - FLeft); }
    QString Y(TPoint2D p) const { return Number(FTop - p.Y); }

private:
    double FLeft, FTop;
};

// A segment's path data from its start on. Counterclockwise in the world is
// clockwise-negative on the Y-down page: sweep flag 0.
QString PathData(const TSegment& s, const TSvgPlane& plane)
{
    if (!s.IsArc)
        return QStringLiteral(" L ") + plane.Point(s.To);
    const double sweep = s.EndAngle - s.StartAngle;
    // Each part turns at most a quarter, so the large-arc flag can stay 0. A sweep of 100 degrees
    // gives ceil(1.11) = 2 parts of 50 degrees; a sweep of zero still gives one part, which keeps
    // the division below valid.
    const int parts = std::max(1, int(std::ceil(std::abs(sweep) / (std::numbers::pi / 2))));
    QString d;
    for (int i = 1; i <= parts; ++i) {
        // The last part ends on the stored end point rather than a computed one, so rounding opens
        // no gap to the next segment.
        const TPoint2D to = i == parts ? s.To : s.OnCircle(s.StartAngle + sweep * i / parts);
        d += QStringLiteral(" A %1 %1 0 0 %2 %3").arg(Number(s.Radius)).arg(sweep > 0 ? 0 : 1).arg(plane.Point(to));
    }
    return d;
}

// Needs at least one segment. Only the first From is written; every later segment starts where the
// one before ended, so the list has to be in order and connected.
QString Outline(const std::vector<TSegment>& segments, const TSvgPlane& plane)
{
    QString d = QStringLiteral("M ") + plane.Point(segments.front().From);
    for (const TSegment& s : segments)
        d += PathData(s, plane);
    return d + QStringLiteral(" Z");
}

// The three-string arg replaces all markers in one pass, so a percent sign with a digit inside the
// content is left as it is. Chained arg calls would substitute into it.
QString Layer(const QString& name, const QString& style, const QString& content)
{
    return QStringLiteral("  <g id=\"%1\" inkscape:groupmode=\"layer\" inkscape:label=\"%1\" %2>\n%3  </g>\n")
        .arg(name, style, content);
}

// Every segment becomes an open path of its own, so the segments need not touch; an empty list
// gives an empty string.
QString Paths(const std::vector<TSegment>& segments, const TSvgPlane& plane)
{
    QString paths;
    for (const TSegment& s : segments)
        paths += QStringLiteral("    <path d=\"M %1%2\"/>\n").arg(plane.Point(s.From), PathData(s, plane));
    return paths;
}

QString Text(TPoint2D at, const QString& anchor, const QString& text, const TSvgPlane& plane)
{
    return QStringLiteral("    <text x=\"%1\" y=\"%2\" text-anchor=\"%3\">%4</text>\n")
        .arg(plane.X(at), plane.Y(at), anchor, text.toHtmlEscaped());
}

// A generous width for a line of the table: full-width characters a square.
double TextWidth(const QString& text)
{
    double em = 0;
    // Counts UTF-16 units, so a character stored as a surrogate pair counts as two squares. Two
    // Latin letters and one kanji give 0.6 + 0.6 + 1 = 2.2 em.
    for (const QChar c : text)
        em += c.unicode() >= 0x2000 ? 1 : 0.6;
    return em * kTextSize;
}
}  // namespace

QString SvgPattern(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit,
                   bool cutOnly)
{
    TMeasurementTable table = MeasurementTable(shape, rows, unit);
    if (cutOnly)
        table.Lines.clear();
    TBox drawing = shape.Extent;
    for (int i = 0; i < table.Lines.size(); ++i) {
        const TPoint2D at = table.Baseline(i);
        drawing.Add(TPoint2D{at.X + TextWidth(table.Lines[i]), at.Y - kTextSize});
        drawing.Add(TPoint2D{at.X, at.Y + kTextSize});
    }
    // These texts are centred on At, so two opposite corners half a width and half a size away
    // cover them. TextWidth measures at kTextSize, hence the scaling: ten Latin letters at size 5
    // are 30 mm wide and reach 15 mm to either side.
    for (const TPiece& piece : shape.Pieces)
        for (const TPatternText& t : piece.Texts)
            if (!cutOnly)
                for (double side : {-0.5, 0.5})
                    drawing.Add(TPoint2D{t.At.X + side * TextWidth(t.Text) * t.Size / kTextSize,
                                         t.At.Y + side * t.Size});
    drawing.Left -= kMargin;
    drawing.Right += kMargin;
    drawing.Bottom -= kMargin;
    drawing.Top += kMargin;

    const TSvgPlane plane(drawing);
    QString cut, folds, marks, texts;
    for (const TPiece& piece : shape.Pieces) {
        cut += QStringLiteral("    <path d=\"%1\"/>\n").arg(Outline(piece.Cut, plane));
        folds += Paths(piece.Folds, plane);
        marks += Paths(piece.Marks, plane);
        for (const TPatternText& t : piece.Texts)
            texts += QStringLiteral("    <text x=\"%1\" y=\"%2\" font-size=\"%3\" text-anchor=\"middle\" "
                                    "dominant-baseline=\"central\">%4</text>\n")
                         .arg(plane.X(t.At), plane.Y(t.At), Number(t.Size), t.Text.toHtmlEscaped());
    }
    // Table lines carry no font size of their own and inherit it from the text group, unlike the
    // piece texts above.
    for (int i = 0; i < table.Lines.size(); ++i)
        texts += Text(table.Baseline(i), QStringLiteral("start"), table.Lines[i], plane);

    // The same numbers serve as millimetres and as viewBox units, which makes one drawing unit 1
    // mm, stroke widths and dashes included.
    const QString width = Number(drawing.Width()), height = Number(drawing.Height());
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" "
                      "width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %1 %2\">\n")
                      .arg(width, height);
    svg += Layer(QStringLiteral("cut"), QStringLiteral("fill=\"none\" stroke=\"#000000\" stroke-width=\"0.3\""), cut);
    if (!cutOnly) {
        svg += Layer(QStringLiteral("fold"),
                     QStringLiteral("fill=\"none\" stroke=\"#000000\" stroke-width=\"0.3\" stroke-dasharray=\"2 1\""),
                     folds);
        svg += Layer(QStringLiteral("marks"), QStringLiteral("fill=\"none\" stroke=\"#0000ff\" stroke-width=\"0.1\""),
                     marks);
        svg += Layer(QStringLiteral("text"),
                     QStringLiteral("fill=\"#0000ff\" stroke=\"none\" font-family=\"IPAPGothic, sans-serif\" "
                                    "font-size=\"%1\"")
                         .arg(Number(kTextSize)),
                     texts);
    }
    return svg + QStringLiteral("</svg>\n");
}
