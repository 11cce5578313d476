// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of line looks the same in every format: one pattern with a glue
// tab and pieces, written by karvel-net as SVG, DXF and PDF and read back by
// readers of their own (the SVG's layer groups, ezdxf, poppler), draws each
// kind in the width, colour and dashes stated here, in millimetres.

#include "pattern_fixture.h"
#include "svg_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>
#include <optional>
#include <set>

namespace {

constexpr double kMmPerPoint = 25.4 / 72;

// How each kind is drawn; DXF names the colour by its colour index.
struct TKindLook {
    QString Kind;
    double Width;  // mm
    unsigned Colour;  // 0xRRGGBB
    int ColourIndex;
    std::vector<double> Dashes;  // mm: dash, gap; none for a solid line
};
const std::vector<TKindLook> kKinds = {
    {"cut", 0.30, 0x000000, 7, {}},
    {"fold", 0.30, 0x000000, 7, {2, 1}},
    {"marks", 0.15, 0x0000ff, 5, {}},
    {"text", 0.15, 0x0000ff, 5, {}},
};

// One thing drawn as its file says it looks; what the format does not say is
// left out.
struct TLook {
    std::optional<double> Width;  // mm
    std::optional<unsigned> Colour;
    std::optional<int> ColourIndex;
    std::vector<double> Dashes;  // mm
};
using TLooks = std::map<QString, std::vector<TLook>>;  // by kind

// To a micrometre, which is finer than the formats' rounding and far
// coarser than any difference between kinds.
std::string Described(const TLook& look)
{
    QStringList words;
    if (look.Width)
        words << QString::number(*look.Width, 'f', 3) + QStringLiteral(" mm");
    if (look.Colour)
        words << QStringLiteral("#%1").arg(*look.Colour, 6, 16, QLatin1Char('0'));
    if (look.ColourIndex)
        words << QStringLiteral("colour index %1").arg(*look.ColourIndex);
    words << (look.Dashes.empty() ? QStringLiteral("solid") : QStringLiteral("dashes"));
    for (double d : look.Dashes)
        words << QString::number(d, 'f', 3);
    return words.join(u' ').toStdString();
}

std::vector<double> Times(std::vector<double> values, double k)
{
    for (double& v : values)
        v = std::abs(v) * k;  // DXF writes a gap negative
    return values;
}

std::map<QString, QString> Attributes(const QString& tag)
{
    static const QRegularExpression attribute(QStringLiteral("([\\w:-]+)=\"([^\"]*)\""));
    std::map<QString, QString> found;
    for (auto it = attribute.globalMatch(tag); it.hasNext();) {
        const auto match = it.next();
        found[match.captured(1)] = match.captured(2);
    }
    return found;
}

// The layers' looks, each path and text inheriting its group's unless it
// says otherwise.
TLooks SvgLooks(const QString& svg)
{
    const auto size =
        QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\"[^>]*viewBox=\"0 0 ([0-9.]+) ")).match(svg);
    EXPECT_TRUE(size.hasMatch());
    const double mm = size.captured(1).toDouble() / size.captured(2).toDouble();
    static const QRegularExpression element(QStringLiteral("<(path|text)\\b([^>]*)>"));
    TLooks looks;
    for (const TKindLook& k : kKinds) {
        const QString group = Group(svg, k.Kind);
        for (auto it = element.globalMatch(group); it.hasNext();) {
            const auto match = it.next();
            auto attributes = Attributes(match.captured(2));
            attributes.merge(Attributes(group.section(u'\n', 0, 0)));  // the element's own first
            TLook look;
            if (match.captured(1) == u"text") {
                look.Colour = attributes[QStringLiteral("fill")].mid(1).toUInt(nullptr, 16);
            } else {
                look.Colour = attributes[QStringLiteral("stroke")].mid(1).toUInt(nullptr, 16);
                look.Width = attributes[QStringLiteral("stroke-width")].toDouble() * mm;
                look.Dashes = Times(Numbers(attributes[QStringLiteral("stroke-dasharray")]), mm);
            }
            looks[k.Kind].push_back(look);
        }
    }
    return looks;
}

// Every entity's look by its layer, as ezdxf resolves it (tests/read_dxf.py).
TLooks DxfLooks(const QString& file)
{
    const TRun python =
        RunChild(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KARVEL_SOURCE_DIR "/tests/read_dxf.py"), file});
    const QJsonObject read = QJsonDocument::fromJson(python.OutBytes).object();
    EXPECT_FALSE(read.isEmpty()) << python.Err.toStdString();
    const std::map<int, double> unitMm = {{1, 25.4}, {4, 1}, {5, 10}};  // $INSUNITS: in, mm, cm
    const auto unit = unitMm.find(read["insunits"].toInt());
    EXPECT_NE(unit, unitMm.end());
    TLooks looks;
    for (const QJsonValue& e : read["entities"].toArray()) {
        const QJsonObject look = e["look"].toObject();
        std::vector<double> dashes;
        for (const QJsonValue& d : look["dashes"].toArray())
            dashes.push_back(d.toDouble());
        looks[e["layer"].toString().toLower()].push_back(
            {look["lineweight"].toInt() / 100.0, {}, look["color"].toInt(), Times(dashes, unit->second)});
    }
    return looks;
}

// pdftocairo's rgb(r%,g%,b%).
unsigned PercentColour(const QString& css)
{
    unsigned rgb = 0;
    for (double percent : Numbers(css))
        rgb = rgb << 8 | unsigned(std::lround(percent * 255 / 100));
    return rgb;
}

// A CSS style's declarations.
std::map<QString, QString> Declarations(const QString& style)
{
    std::map<QString, QString> found;
    for (const QString& d : style.split(u';', Qt::SkipEmptyParts))
        found[d.section(u':', 0, 0).trimmed()] = d.section(u':', 1).trimmed();
    return found;
}

// Which kind of the pattern a path in world millimetres is, by its shape:
// the outline has the arcs, a mark is a 3 mm tick, the fold one long line.
// Nothing for the overview's page cells.
QString KindOfPath(const QString& d)
{
    if (d.contains(u'C'))
        return QStringLiteral("cut");
    std::vector<std::vector<QPointF>> subpaths;  // closed ones marked by a repeated start
    const QStringList tokens = d.split(u' ', Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size();) {
        const QString op = tokens[i++];
        if (op == u"Z") {
            subpaths.back().push_back(subpaths.back().front());
            continue;
        }
        if (op == u"M")
            subpaths.emplace_back();
        subpaths.back().push_back({tokens[i].toDouble(), tokens[i + 1].toDouble()});
        i += 2;
    }
    const auto length = [](const std::vector<QPointF>& p) {
        return std::hypot(p[1].x() - p[0].x(), p[1].y() - p[0].y());
    };
    std::erase_if(subpaths, [](const std::vector<QPointF>& p) { return p.size() < 2; });  // a bare move
    if (subpaths.empty() || std::any_of(subpaths.begin(), subpaths.end(), [](const auto& p) { return p.size() != 2; }))
        return {};
    // 3 mm ticks; a page's points fall on the PDF's device grid, within a
    // few thousandths of a millimetre on a page drawn smaller than true size.
    if (std::all_of(subpaths.begin(), subpaths.end(), [&](const auto& p) { return std::abs(length(p) - 3) < 0.01; }))
        return QStringLiteral("marks");
    return subpaths.size() == 1 ? QStringLiteral("fold") : QString();
}

// Every page's pattern as pdftocairo draws it: the paths in world
// coordinates (Y up, unlike the page's own lines), widths and dashes through
// their transform's scale; the glyphs of the piece numbers where pdftotext
// finds those words.
TLooks PdfLooks(const QString& pdf)
{
    const auto count = QRegularExpression(QStringLiteral("Pages:\\s+([0-9]+)")).match(Tool("pdfinfo", {pdf}));
    EXPECT_TRUE(count.hasMatch());
    static const QRegularExpression path(
        QStringLiteral("<path style=\"([^\"]*)\" d=\"([^\"]*)\" transform=\"matrix\\(([^)]*)\\)\""));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">[0-9]+/[0-9]+<"));
    static const QRegularExpression glyph(
        QStringLiteral("<g style=\"fill:([^;]*);[^\"]*\">\\s*<use [^>]*x=\"([0-9.-]+)\" y=\"([0-9.-]+)\""));
    TLooks looks;
    QTemporaryDir dir;
    for (int page = 1; page <= count.captured(1).toInt(); ++page) {
        const QString number = QString::number(page), svgFile = dir.filePath(QStringLiteral("page%1.svg").arg(page));
        Tool("pdftocairo", {"-svg", "-f", number, "-l", number, pdf, svgFile});
        const QString svg = ReadText(svgFile);
        for (auto it = path.globalMatch(svg); it.hasNext();) {
            const auto match = it.next();
            const std::vector<double> m = Numbers(match.captured(3));
            const QString kind = m.size() == 6 && m[3] < 0 ? KindOfPath(match.captured(2)) : QString();
            if (kind.isEmpty())
                continue;
            const double mm = std::sqrt(std::abs(m[0] * m[3] - m[1] * m[2])) * kMmPerPoint;
            auto style = Declarations(match.captured(1));
            looks[kind].push_back({style[QStringLiteral("stroke-width")].toDouble() * mm,
                                   PercentColour(style[QStringLiteral("stroke")]), {},
                                   Times(Numbers(style[QStringLiteral("stroke-dasharray")]), mm)});
        }
        std::vector<QRectF> numbers;
        const QString words = Tool("pdftotext", {"-bbox", "-f", number, "-l", number, pdf, "-"});
        for (auto it = word.globalMatch(words); it.hasNext();) {
            const auto w = it.next();
            numbers.push_back(QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                     QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))
                                  .adjusted(-0.5, -0.5, 0.5, 0.5));
        }
        for (auto it = glyph.globalMatch(svg); it.hasNext();) {
            const auto g = it.next();
            const QPointF at(g.captured(2).toDouble(), g.captured(3).toDouble());
            if (std::any_of(numbers.begin(), numbers.end(), [&](const QRectF& r) { return r.contains(at); }))
                looks[QStringLiteral("text")].push_back({{}, PercentColour(g.captured(1)), {}, {}});
        }
    }
    return looks;
}

TEST(LineKinds, EveryFormatDrawsEachKindAlike)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath("net.svg"), dxf = dir.filePath("net.dxf"), pdf = dir.filePath("net.pdf");
    // In centimetres, which the DXF's coordinates and dashes are written in.
    const TRun run = RunProgram({"3", "9", "4", "--unit", "cm", "--seam", "0.5", "--pieces", "2", "--svg", svg,
                                 "--dxf", dxf, "--pdf", pdf});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();

    struct TFormat {
        std::string Name;
        TLooks Looks;
        bool ColourIndex;  // names its colours by index
        bool TextWidth;    // gives its texts a line width
    };
    const std::vector<TFormat> formats = {
        {"SVG", SvgLooks(ReadText(svg)), false, false},
        {"DXF", DxfLooks(dxf), true, true},
        {"PDF", PdfLooks(pdf), false, false},
    };
    for (const TFormat& f : formats)
        for (const TKindLook& k : kKinds) {
            TLook expected{k.Width, k.Colour, k.ColourIndex, k.Dashes};
            if (f.ColourIndex)
                expected.Colour.reset();
            else
                expected.ColourIndex.reset();
            if (k.Kind == u"text" && !f.TextWidth)
                expected.Width.reset();
            const auto drawn = f.Looks.find(k.Kind);
            std::set<std::string> looks;
            for (const TLook& look : drawn == f.Looks.end() ? std::vector<TLook>{} : drawn->second)
                looks.insert(Described(look));
            EXPECT_EQ(looks, std::set<std::string>{Described(expected)}) << f.Name << ' ' << k.Kind.toStdString();
        }
}

}  // namespace
