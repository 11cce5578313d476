#include "pattern/svg_pattern.h"

#include "platform/save_file.h"

#include <numbers>

namespace {
QString Number(double v) { return QString::number(v, 'g', 10); }

// SVG runs Y downward from the top-left corner of what is cut.
class TSvgPlane {
public:
    explicit TSvgPlane(const TPatternShape& s) : FLeft(s.Left), FTop(s.Top) {}
    QString X(TPoint2D p) const { return Number(p.X - FLeft); }
    QString Y(TPoint2D p) const { return Number(FTop - p.Y); }
    QString Point(TPoint2D p) const { return X(p) + u' ' + Y(p); }

private:
    double FLeft, FTop;
};

QString Arc(double radius, bool large, bool sweep, const QString& to)
{
    return QStringLiteral(" A %1 %1 0 %2 %3 %4").arg(Number(radius)).arg(int(large)).arg(int(sweep)).arg(to);
}

QString CutPath(const TPatternShape& s, const TSvgPlane& plane)
{
    const bool large = s.HalfSector > std::numbers::pi / 2;
    // Left to right through the bottom is clockwise on a Y-down page.
    QString d = QStringLiteral("M %1 L %2").arg(plane.Point(s.D1), plane.Point(s.C1));
    d += Arc(s.OuterRadius, large, false, plane.Point(s.C2));
    d += QStringLiteral(" L %1").arg(plane.Point(s.D2));
    if (s.InnerRadius > 0)
        d += Arc(s.InnerRadius, large, true, plane.Point(s.D1));
    return d + QStringLiteral(" Z");
}

QString Line(const TSvgPlane& plane, TPoint2D a, TPoint2D b)
{
    return QStringLiteral("    <path d=\"M %1 L %2\"/>\n").arg(plane.Point(a), plane.Point(b));
}
}  // namespace

QString SvgPattern(const TPatternShape& s, const std::vector<TMeasurementRow>& rows)
{
    const TSvgPlane plane(s);
    const QString width = Number(s.Right - s.Left), height = Number(s.Top - s.Bottom);
    QString svg = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1mm\" height=\"%2mm\" "
                      "viewBox=\"0 0 %1 %2\">\n")
                      .arg(width, height);

    svg += QStringLiteral("  <g id=\"cut\" fill=\"none\" stroke=\"black\" stroke-width=\"0.3\">\n"
                          "    <path d=\"%1\"/>\n  </g>\n")
               .arg(CutPath(s, plane));

    if (!s.Seam.empty()) {
        QString d = QStringLiteral("M ") + plane.Point(s.Seam.front());
        for (std::size_t i = 1; i < s.Seam.size(); ++i)
            d += QStringLiteral(" L ") + plane.Point(s.Seam[i]);
        svg += QStringLiteral("  <g id=\"seam\" fill=\"none\" stroke=\"black\" stroke-width=\"0.2\" "
                              "stroke-dasharray=\"2 1\">\n    <path d=\"%1 Z\"/>\n  </g>\n")
                   .arg(d);
    }

    // The apex lies outside the picture unless the cone is whole; the lines
    // toward it still show where they leave the pattern.
    const TPoint2D apex{0, 0}, outerMid{0, -s.OuterRadius};
    svg += QStringLiteral("  <g id=\"construction\" fill=\"none\" stroke=\"gray\" stroke-width=\"0.1\" "
                          "stroke-dasharray=\"1 1\">\n");
    svg += Line(plane, apex, outerMid);
    svg += Line(plane, apex, s.C1);
    svg += Line(plane, apex, s.C2);
    svg += Line(plane, {-2, 0}, {2, 0});
    svg += QStringLiteral("  </g>\n");

    // The table stands in the middle of the band.
    const double lineHeight = 4;
    const TPoint2D bandMid{0, -(s.InnerRadius + s.OuterRadius) / 2 + lineHeight * double(rows.size()) / 2};
    svg += QStringLiteral("  <g id=\"labels\" font-size=\"3\" text-anchor=\"middle\" fill=\"black\">\n");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TPoint2D at{bandMid.X, bandMid.Y - lineHeight * double(i)};
        svg += QStringLiteral("    <text x=\"%1\" y=\"%2\">%3</text>\n")
                   .arg(plane.X(at), plane.Y(at),
                        (rows[i].Label + QStringLiteral(" = ") + rows[i].Text()).toHtmlEscaped());
    }
    svg += QStringLiteral("  </g>\n</svg>\n");
    return svg;
}

void WriteSvgPattern(const QString& fileName, const TPatternShape& shape, const std::vector<TMeasurementRow>& rows)
{
    const QByteArray data = SvgPattern(shape, rows).toUtf8();
    SaveFile(fileName, [&](QIODevice& file) { return file.write(data) == data.size(); });
}
