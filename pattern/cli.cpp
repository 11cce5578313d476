#include "pattern/cli.h"

#include "pattern/length_unit.h"
#include "pattern/pdf_pattern.h"
#include "platform/save_file.h"
#include "pattern/svg_pattern.h"
#include "pattern/window_draw.h"
#include "platform/errors.h"
#include "platform/extended.h"
#include "platform/message_box.h"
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

// Runs one step; a platform error comes back as the text of the window's
// error box.
template <class F>
std::optional<QString> Failure(F&& step)
{
    try {
        step();
        return std::nullopt;
    } catch (const std::exception& error) {
        return ErrorBoxText(ErrorMessage(error));
    }
}

int Fail(const QString& message, int status, QTextStream& err)
{
    err << message << Qt::endl;
    return status;
}
}  // namespace

bool KarvelNetNeedsGui(const QStringList& arguments)
{
    const std::optional<TOptions> options = ParseArguments(arguments);
    return options && (!options->Png.isEmpty() || !options->Pdf.isEmpty());
}

int RunKarvelNet(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const std::optional<TOptions> options = ParseArguments(arguments);
    if (!options) {
        err << kUsage << Qt::flush;
        return kRejected;
    }
    const TOptions& o = *options;

    // The window's conversion, checks and arithmetic, in its order.
    TFrustum cone;
    bool accepted = false;
    if (const auto failure = Failure([&] {
            cone.ReadInputs(o.Top, o.Bottom, o.Height);
            accepted = cone.InputsAccepted();
            if (accepted)
                cone.Derive();
        }))
        return Fail(*failure, kFailed, err);
    if (!accepted)
        return Fail(RejectedInputText(), kRejected, err);

    // The tab's width goes through the inputs' conversion and check.
    double seam = 0;
    TDevelopmentMeasures measures;
    TPatternShape shape;
    if (const auto failure = Failure([&] {
            measures = DevelopmentMeasures(cone);
            if (!o.Seam.isEmpty())
                seam = StoreDouble(StrToFloat(o.Seam));
            if (seam >= 0)
                shape = PatternShape(cone, o.Unit.Millimetres, seam);
        }))
        return Fail(*failure, kFailed, err);
    if (seam < 0)
        return Fail(RejectedInputText(), kRejected, err);
    const std::vector<TMeasurementRow> rows = MeasurementRows(cone, measures);

    std::optional<TPageTiling> tiling;
    if (!o.Pdf.isEmpty()) {
        tiling = PlanPages(shape, o.Paper);
        if (!tiling)
            return Fail(QStringLiteral("型紙が %1 ページに収まりません").arg(kMaxPages), kRejected, err);
    }

    // Only the window's own picture needs the window.
    QImage picture;
    if (!o.Png.isEmpty()) {
        const TWindowDraw drawn = RunDrawCommand(o.Top, o.Bottom, o.Height, o.Size);
        if (drawn.Box)
            return Fail(drawn.Box->Text, drawn.Box->Kind == TBoxKind::Message ? kRejected : kFailed, err);
        picture = drawn.Picture;
    }

    if (const auto failure = Failure([&] {
            if (!o.Png.isEmpty())
                SaveFile(o.Png, [&](QIODevice& file) { return picture.save(&file, "PNG"); });
            if (tiling)
                WritePdfPattern(o.Pdf, shape, *tiling, o.Paper, o.Unit, rows);
            if (!o.Svg.isEmpty())
                WriteSvgPattern(o.Svg, shape, rows);
        }))
        return Fail(*failure, kFailed, err);

    out << (o.Json ? MeasurementJson(rows) : MeasurementReport(rows)) << Qt::flush;
    return kDone;
}
