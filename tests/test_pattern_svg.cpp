// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern's shape and its SVG: kinds of line in their layers, the glue
// tab folded on the edge and cut around, clear of the piece; arcs that every
// renderer draws; the table beside the pattern, never across a cut line.

#include "pattern_fixture.h"
#include "svg_reader.h"
#include "pattern/svg_writer.h"

#include <QRectF>
#include <map>

namespace {

constexpr double kPi = std::numbers::pi;

// The SVG's point of a world point: the path's first point is D1's.
struct TSvgFrame {
    QPointF Origin;  // where the world origin lands
    QPointF Of(TPoint2D p) const { return Origin + QPointF(p.X, -p.Y); }
};

TSvgFrame FrameOf(const QString& svg, const TPatternShape& shape)
{
    const auto cut = SvgPaths(Group(svg, "cut"));
    EXPECT_FALSE(cut.empty());
    const TPoint2D d1 = shape.Pieces.front().Cut.front().From;
    return {cut.front().front().From - QPointF(d1.X, -d1.Y)};
}

QSizeF ViewBox(const QString& svg)
{
    const auto size = QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\" viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\""))
                          .match(svg);
    EXPECT_TRUE(size.hasMatch());
    EXPECT_EQ(size.captured(3), size.captured(1));
    EXPECT_EQ(size.captured(4), size.captured(2));
    return {size.captured(1).toDouble(), size.captured(2).toDouble()};
}

TEST(PatternSvg, EveryKindOfLineHasItsLayer)
{
    const TMeasured m = Measured("71.8", "224.1", "53.8");
    const TPatternShape shape = PatternShape(m.Cone, Millimetres(), TJoin{TJoinKind::Tab, 10});
    const QString svg = SvgDocument(shape, m.Rows(), Millimetres(), {}, false);
    for (const QString& layer : {"cut", "fold", "marks", "text"})
        EXPECT_TRUE(svg.contains(QStringLiteral("<g id=\"%1\" inkscape:groupmode=\"layer\" inkscape:label=\"%1\"").arg(layer)))
            << layer.toStdString();
    EXPECT_TRUE(Group(svg, "cut").contains("stroke=\"#000000\""));
    EXPECT_FALSE(Group(svg, "cut").contains("dasharray"));
    EXPECT_TRUE(Group(svg, "fold").contains("stroke-dasharray"));
    EXPECT_EQ(SvgPaths(Group(svg, "fold")).size(), 1u);
    EXPECT_FALSE(SvgPaths(Group(svg, "marks")).empty());
    EXPECT_TRUE(Group(svg, "text").contains(QStringLiteral("外側の半径 outer radius OC = 137.2 mm")));

    const QString laser = SvgDocument(shape, m.Rows(), Millimetres(), {}, true);
    EXPECT_EQ(SvgPaths(Group(laser, "cut")), SvgPaths(Group(svg, "cut")));
    for (const QString& layer : {"fold", "marks", "bend", "text"})
        EXPECT_TRUE(Group(laser, layer).isEmpty()) << layer.toStdString();
    EXPECT_FALSE(laser.contains("<text"));
}


// The cut outline at true size: each arc of the SVG on the pattern's circle,
// a quarter turn at most, the arcs together sweeping the central angle.
TEST(PatternSvg, ArcsAreTrueSizeAndEveryRendererDrawsThem)
{
    struct Case {
        QString Top, Bottom, Height, Unit;
    };
    const std::vector<Case> cases = {
        {"71.8", "224.1", "53.8", "mm"}, {"50", "100", "200", "cm"}, {"1", "3", "2", "in"},
        {"0", "224.1", "53.8", "mm"},    {"0", "100", "0.0001", "mm"},  // 360 degrees less a hair
        {"99", "100", "0.001", "mm"},  // nearly 180
    };
    for (const Case& c : cases) {
        const std::string name = (c.Top + ' ' + c.Bottom + ' ' + c.Height + ' ' + c.Unit).toStdString();
        const TMeasured m = Measured(c.Top, c.Bottom, c.Height);
        const TLengthUnit unit = *LengthUnitNamed(c.Unit);
        const TPatternShape shape = PatternShape(m.Cone, unit, TJoin{});
        const QString svg = SvgDocument(shape, m.Rows(unit), unit, {}, false);
        const TSvgFrame frame = FrameOf(svg, shape);
        const auto cut = SvgPaths(Group(svg, "cut"));
        ASSERT_EQ(cut.size(), 1u) << name;
        std::map<double, double> sweeps;  // by radius
        for (const TSvgSegment& s : cut.front()) {
            if (!s.IsArc)
                continue;
            EXPECT_EQ(s.Large, 0) << name;
            const double chord = std::hypot(s.To.x() - s.From.x(), s.To.y() - s.From.y());
            EXPECT_GT(chord, 0) << name << ": an arc whose ends print the same is dropped";
            EXPECT_LE(chord, s.Radius * std::sqrt(2.0) + 1e-4) << name;
            sweeps[s.Radius] += 2 * std::asin(std::min(1.0, chord / (2 * s.Radius)));
            // Both ends on the circle about the apex, to the printed 0.1 µm.
            for (QPointF end : {s.From, s.To})
                EXPECT_NEAR(std::hypot(end.x() - frame.Origin.x(), end.y() - frame.Origin.y()), s.Radius, 2e-4) << name;
        }
        const std::vector<double> radii = m.Cone.OD > 0 ? std::vector<double>{m.Cone.OD, m.Cone.OC}
                                                        : std::vector<double>{m.Cone.OC};
        ASSERT_EQ(sweeps.size(), radii.size()) << name;
        for (double r : radii) {
            const auto it = sweeps.find(QString::number(r * unit.Millimetres, 'f', 4).toDouble());
            ASSERT_NE(it, sweeps.end()) << name << " radius " << r;
            // The printed ends (0.1 µm) hold each angle to about 1e-4 / r.
            EXPECT_NEAR(it->second, 2 * m.Cone.HalfSector, 2e-5) << name;
        }
    }
}

// An arc that bulges from its chord by less than the file's last digit
// (0.1 um) is written as the line it is: renderers draw arcs of 10^9 mm
// radius millimetres off. Each written end is where the pattern's is.
TEST(PatternSvg, NearCylindersArcsAreStraightLines)
{
    // Near-cylinders, and a needle of a cone whose arcs bulge 0.025 um.
    for (const QStringList& inputs : {QStringList{"99.999999", "100", "50"}, QStringList{"99.99999", "100", "50"},
                                      QStringList{"1", "2", "100000"}}) {
        const QString top = inputs.join(u' ');
        const TMeasured m = Measured(inputs[0], inputs[1], inputs[2]);
        const TPatternShape shape = PatternShape(m.Cone, Millimetres(), TJoin{TJoinKind::Tab, 5});
        const QString svg = SvgDocument(shape, m.Rows(), Millimetres(), {}, false);
        const TSvgFrame frame = FrameOf(svg, shape);
        const auto cut = SvgPaths(Group(svg, "cut"));
        ASSERT_EQ(cut.size(), 1u);
        const std::vector<TSegment>& outline = shape.Pieces.front().Cut;
        ASSERT_EQ(cut.front().size(), outline.size()) << top.toStdString();
        for (std::size_t i = 0; i < outline.size(); ++i) {
            EXPECT_FALSE(cut.front()[i].IsArc) << top.toStdString() << " segment " << i;
            const QPointF to = cut.front()[i].To - frame.Origin;
            EXPECT_NEAR(to.x(), outline[i].To.X, 2e-4) << top.toStdString() << " segment " << i;
            EXPECT_NEAR(-to.y(), outline[i].To.Y, 2e-4) << top.toStdString() << " segment " << i;
        }
    }
}

// The table stands beside the pattern, inside the drawing.
TEST(PatternSvg, LabelsStayOffThePatternAndOnTheDrawing)
{
    for (const QStringList& inputs : {QStringList{"99", "100", "50"}, QStringList{"10", "11", "1000"},
                                      QStringList{"10", "100", "1"}, QStringList{"71.8", "224.1", "53.8"}}) {
        const std::string name = inputs.join(' ').toStdString();
        const TMeasured m = Measured(inputs[0], inputs[1], inputs[2]);
        const TPatternShape shape = PatternShape(m.Cone, Millimetres(), TJoin{});
        const QString svg = SvgDocument(shape, m.Rows(), Millimetres(), {}, false);
        const QSizeF view = ViewBox(svg);
        const TSvgFrame frame = FrameOf(svg, shape);
        const QRectF pattern(frame.Of({shape.Extent.Left, shape.Extent.Top}),
                             frame.Of({shape.Extent.Right, shape.Extent.Bottom}));
        EXPECT_TRUE(QRectF(QPointF(0, 0), view).contains(pattern)) << name;
        static const QRegularExpression text(
            QStringLiteral("<text x=\"([0-9.-]+)\" y=\"([0-9.-]+)\" text-anchor=\"start\"[^>]*>([^<]*)<"));
        int texts = 0;
        for (auto it = text.globalMatch(svg); it.hasNext(); ++texts) {
            const auto t = it.next();
            const double x = t.captured(1).toDouble(), y = t.captured(2).toDouble();
            // A full-width character is as wide as the text is high (3.5).
            const QRectF box(x, y - 3.5, 3.5 * t.captured(3).size(), 4.5);
            EXPECT_FALSE(box.intersects(pattern)) << name << ": " << t.captured(3).toStdString();
            EXPECT_GE(box.left(), 0) << name;
            EXPECT_GE(box.top(), 0) << name;
            EXPECT_LE(box.bottom(), view.height()) << name;
        }
        EXPECT_EQ(texts, 16) << name;
    }
}

// Inside the annular sector: between the radii and within the central angle.
bool OnTheSector(TPoint2D p, double inner, double outer, double h)
{
    const double r = std::hypot(p.X, p.Y);
    const double fromBottom = std::abs(std::atan2(p.X, -p.Y));  // 0 straight down
    return r > inner && r < outer && fromBottom < h;
}

// The tab is folded on D2-C2 and cut around; it stays outside the sector and
// clear of the other straight edge, its far side as wide as asked.
TEST(PatternShape, TabFoldsOnTheEdgeAndStaysOffThePiece)
{
    struct Case {
        QString Top, Bottom, Height;
        double Width;
    };
    const std::vector<Case> cases = {
        {"50", "100", "200", 10},   {"71.8", "224.1", "53.8", 10}, {"0", "224.1", "53.8", 10},
        {"10", "100", "10", 5.8},   {"10", "20", "100", 3},        {"0", "100", "30", 20},
        // Narrow tabs beside the apex: a 1.6 mm gap, and a cone of 2 mm.
        {"0", "100", "5", 0.5},     {"0", "2", "1", 0.5},
    };
    for (const Case& c : cases) {
        const std::string name = (c.Top + ' ' + c.Bottom + ' ' + c.Height).toStdString();
        const TMeasured m = Measured(c.Top, c.Bottom, c.Height);
        const TPatternShape shape = PatternShape(m.Cone, Millimetres(), TJoin{TJoinKind::Tab, c.Width});
        ASSERT_EQ(shape.Pieces.size(), 1u) << name;
        const TPiece& piece = shape.Pieces.front();
        const TDevelopmentGeometry g = DevelopmentGeometry(m.Cone.OD, m.Cone.OC, m.Cone.HalfSector);

        // Folded along the edge D2-C2, from where the tab leaves it (D2, or
        // further out where D2 lies too near the other edge) to C2.
        ASSERT_EQ(piece.Folds.size(), 1u) << name;
        const TPoint2D base = piece.Folds[0].From;
        EXPECT_LT(DistanceTo({TSegment::Line(g.D2, g.C2)}, base), 1e-9) << name;
        EXPECT_EQ(piece.Folds[0].To, g.C2) << name;
        for (std::size_t i = 0; i < piece.Cut.size(); ++i)
            EXPECT_EQ(piece.Cut[i].From, piece.Cut[(i + piece.Cut.size() - 1) % piece.Cut.size()].To) << name << " " << i;
        EXPECT_TRUE(std::none_of(piece.Cut.begin(), piece.Cut.end(), [&](const TSegment& s) {
            return !s.IsArc && s.From == g.C2 && s.To == base;
        })) << name << ": the folded edge is not cut";

        // The tab's three cut lines, from C2 round to where it leaves the edge.
        std::vector<TSegment> tab;
        for (const TSegment& s : piece.Cut)
            if (!s.IsArc && (tab.empty() ? s.From == g.C2 : tab.back().To != base))
                tab.push_back(s);
        ASSERT_EQ(tab.size(), 3u) << name;
        EXPECT_EQ(tab.back().To, base) << name;
        const double ex = g.C2.X - g.D2.X, ey = g.C2.Y - g.D2.Y, length = std::hypot(ex, ey);
        for (TPoint2D corner : {tab[1].From, tab[1].To})
            EXPECT_NEAR((ex * (corner.Y - g.D2.Y) - ey * (corner.X - g.D2.X)) / length, c.Width, 1e-9) << name;

        for (const TPoint2D& p : Samples(tab, 0.05))
            if (p != g.C2 && p != base)
                EXPECT_FALSE(OnTheSector(p, m.Cone.OD, m.Cone.OC, m.Cone.HalfSector)) << name << " at " << p.X << "," << p.Y;
        // Every point of the tab keeps a millimetre (at most the tab's width)
        // from the other edge, so that the strip between them can be cut.
        const std::vector<TSegment> otherEdge{TSegment::Line(g.D1, g.C1)};
        for (const TPoint2D& p : Samples(tab, 0.01))
            EXPECT_GE(DistanceTo(otherEdge, p), std::min(1.0, c.Width) - 1e-9) << name << " at " << p.X << "," << p.Y;
        const TPoint2D middle{(tab[1].From.X + tab[1].To.X + g.C2.X + g.D2.X) / 4,
                              (tab[1].From.Y + tab[1].To.Y + g.C2.Y + g.D2.Y) / 4};
        EXPECT_FALSE(OnTheSector(middle, m.Cone.OD, m.Cone.OC, m.Cone.HalfSector)) << name;
    }
}

}  // namespace
