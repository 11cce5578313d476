#include "pattern/cli.h"

#include "pattern/length_unit.h"
#include "pattern/pdf_pattern.h"
#include "platform/save_file.h"
#include "pattern/svg_pattern.h"
#include "pattern/window_draw.h"
#include "platform/application.h"
#include "platform/extended.h"
#include "platform/text_to_float.h"

#include <QRegularExpression>

namespace {
constexpr int kDone = 0, kFailed = 1, kRejected = 2;

const QString kUsage = QStringLiteral(
    "使い方: karvel-net 上面の直径 下面の直径 高さ [--json] [--png ファイル [--size 幅x高さ]]\n"
    "        [--pdf ファイル] [--svg ファイル] [--unit mm|cm|in] [--paper A4|A3|Letter] [--seam 幅]\n");

// The largest picture the window is asked to draw, per side.
constexpr int kMaxSurface = 10000;

struct TOptions {
    QString Top, Bottom, Height;
    bool Json = false;
    QString Png, Pdf, Svg, Seam;
    QSize Size{1735, 1000};
    TLengthUnit Unit = *LengthUnitNamed(QStringLiteral("mm"));
    QPageSize Paper = *PaperNamed(QStringLiteral("A4"));
};

std::optional<QSize> SizeNamed(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSurface || size.height() > kMaxSurface)
        return std::nullopt;
    return size;
}

// Everything that is not an option is one of the three inputs, so "-5" is
// a number for the draw command to reject.
std::optional<TOptions> ParseArguments(const QStringList& arguments)
{
    TOptions o;
    QStringList inputs;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"--json") {
            o.Json = true;
            continue;
        }
        static const QStringList withValue = {QStringLiteral("--png"), QStringLiteral("--size"), QStringLiteral("--pdf"),
                                              QStringLiteral("--svg"), QStringLiteral("--unit"), QStringLiteral("--paper"),
                                              QStringLiteral("--seam")};
        if (!withValue.contains(a)) {
            if (a.startsWith(u"--"))
                return std::nullopt;
            inputs << a;
            continue;
        }
        if (++i == arguments.size())
            return std::nullopt;
        const QString& v = arguments[i];
        if (a == u"--png")
            o.Png = v;
        else if (a == u"--pdf")
            o.Pdf = v;
        else if (a == u"--svg")
            o.Svg = v;
        else if (a == u"--seam")
            o.Seam = v;
        else if (a == u"--size") {
            const auto size = SizeNamed(v);
            if (!size)
                return std::nullopt;
            o.Size = *size;
        } else if (a == u"--unit") {
            const auto unit = LengthUnitNamed(v);
            if (!unit)
                return std::nullopt;
            o.Unit = *unit;
        } else {
            const auto paper = PaperNamed(v);
            if (!paper)
                return std::nullopt;
            o.Paper = *paper;
        }
    }
    if (inputs.size() != 3)
        return std::nullopt;
    o.Top = inputs[0];
    o.Bottom = inputs[1];
    o.Height = inputs[2];
    return o;
}

// Runs one step as the window runs a handler; its error box comes back.
template <class F>
std::optional<TShownBox> Guarded(F&& step)
{
    std::optional<TShownBox> shown;
    const TBoxObserver previous = SetBoxObserver([&](const TShownBox& box) {
        if (!shown)
            shown = box;
    });
    Application->Guarded(std::forward<F>(step));
    SetBoxObserver(previous);
    return shown;
}

int Report(const TShownBox& box, QTextStream& err)
{
    err << box.Text << Qt::endl;
    return box.Kind == TBoxKind::Message ? kRejected : kFailed;
}
}  // namespace

int RunKarvelNet(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const std::optional<TOptions> options = ParseArguments(arguments);
    if (!options) {
        err << kUsage << Qt::flush;
        return kRejected;
    }
    const TOptions& o = *options;

    const TWindowDraw drawn = RunDrawCommand(o.Top, o.Bottom, o.Height, o.Size);
    if (drawn.Box)
        return Report(*drawn.Box, err);
    const std::vector<TMeasurementRow> rows = MeasurementRows(drawn.Measurements);

    // The tab's width goes through the inputs' conversion and check.
    double seam = 0;
    TPatternShape shape;
    if (const auto box = Guarded([&] {
            if (!o.Seam.isEmpty())
                seam = StoreDouble(StrToFloat(o.Seam));
            if (seam < 0)
                ShowMessage(QStringLiteral("　　不適切なデータ　　"));
            else
                shape = PatternShape(drawn.Measurements, o.Unit.Millimetres, seam);
        }))
        return Report(*box, err);

    std::optional<TPageTiling> tiling;
    if (!o.Pdf.isEmpty()) {
        tiling = PlanPages(shape, o.Paper);
        if (!tiling) {
            err << QStringLiteral("型紙が %1 ページに収まりません").arg(kMaxPages) << Qt::endl;
            return kRejected;
        }
    }

    if (const auto box = Guarded([&] {
            if (!o.Png.isEmpty())
                SaveFile(o.Png, [&](QIODevice& file) { return drawn.Picture.save(&file, "PNG"); });
            if (tiling)
                WritePdfPattern(o.Pdf, shape, *tiling, o.Paper, o.Unit, rows);
            if (!o.Svg.isEmpty())
                WriteSvgPattern(o.Svg, shape, rows);
        }))
        return Report(*box, err);

    out << (o.Json ? MeasurementJson(rows) : MeasurementReport(rows)) << Qt::flush;
    return kDone;
}
