/*
 * Runs karvel-net from its arguments to its exit status. ParseArguments turns the command line
 * into options, a request for help or a usage error, and RunKarvelNet answers the last two at
 * once. Otherwise it converts and checks the three inputs, prepares the pattern, makes each
 * requested output in memory, saves them all in one call and only then prints the measurements.
 * Steps that may throw run inside Failure, which turns an exception into a message and a status
 * for Fail to print and return. KarvelNetNeedsGui parses the same arguments separately, so that
 * the caller can choose its application first.
 */
#include "pattern/cli.h"

#include "cone/wall.h"
#include "pattern/paper_names.h"
#include "platform/errors.h"
#include "platform/extended.h"
#include "platform/save_file.h"
#include "platform/text_to_float.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <variant>

namespace {
constexpr int kDone = 0, kFailed = 1, kRejected = 2;

// Goes to standard error after the reason of every usage error, and into the help text in place of
// its %1.
const QString kUsage = QStringLiteral(
    "使い方 usage: karvel-net 上面の直径 下面の直径 高さ TOP BOTTOM HEIGHT [--json] [--unit mm|cm|in]\n"
    "        [--pdf FILE [--paper A4|A3|Letter]] [--svg FILE] [--dxf FILE] [--seam W] [--cut-only]\n"
    "        [--thickness T [--measured inside|outside|mean]] [--pieces N]\n"
    "        [--png FILE [--size WxH]] [--help]\n");

// The %1 is filled with kUsage by QString::arg, so a percent sign followed by a digit anywhere
// else in this text would be taken for a placeholder too.
const QString kHelp = QStringLiteral(
    "karvel-net: 円錐台の側面の展開図を実寸で書き出します。\n"
    "The development (flat pattern) of a truncated cone, at true size.\n"
    "\n"
    "%1\n"
    "入力 inputs:\n"
    "  上面の直径 TOP, 下面の直径 BOTTOM, 高さ HEIGHT, in the unit of --unit: each at least 0.\n"
    "  TOP = BOTTOM is a cylinder (a rectangle); TOP > BOTTOM gives the pattern of the cone turned over.\n"
    "\n"
    "オプション options:\n"
    "  --json              寸法を JSON で出します（既定: 文章）\n"
    "                      measurements as JSON (default: text lines)\n"
    "  --unit mm|cm|in     入力と出力の単位（既定: mm）\n"
    "                      unit of the inputs and of every output (default: mm)\n"
    "  --pdf FILE          型紙を実寸で用紙に分割した PDF（1 ページ目は全体図と貼り合わせ方）\n"
    "                      the pattern tiled on paper at true size, first page an overview\n"
    "  --paper A4|A3|Letter  PDF の用紙（既定: A4）\n"
    "                      paper of the PDF (default: A4)\n"
    "  --svg FILE          型紙を実寸の SVG で（層 cut, fold, marks, text）\n"
    "                      the pattern as SVG at true size (layers cut, fold, marks, text)\n"
    "  --dxf FILE          型紙を実寸の DXF で（レーザー・プラズマ・CNC 用、層 CUT, FOLD, MARKS, TEXT）\n"
    "                      the pattern as DXF at true size, real arcs and lines on layers CUT, FOLD, MARKS, TEXT\n"
    "  --seam W            右の直線の辺に幅 W ののりしろ（単位は --unit、既定: なし）\n"
    "                      a glue tab W wide on the right straight edge, in the unit (default: none)\n"
    "  --cut-only          SVG・DXF・PDF に切る線だけを描きます（レーザー・プロッタ用）\n"
    "                      SVG, DXF and PDF carry the cut lines alone (for a laser or a plotter)\n"
    "  --thickness T       板厚 T（単位は --unit、既定: 0）。型紙は板の中心面で作ります\n"
    "                      sheet thickness T in the unit (default: 0); the pattern is laid out on the middle surface\n"
    "  --measured inside|outside|mean  入力の直径が内面・外面・中心面のどれか（既定: mean）\n"
    "                      whether the diameters typed are the wall's inner, outer or middle surface (default: mean)\n"
    "  --pieces N          型紙を N 枚の等しい片に分けます（番号と合印つき、既定: 1）\n"
    "                      the pattern in N equal pieces, numbered, with match marks (default: 1)\n"
    "  --png FILE          ウィンドウの図を PNG で\n"
    "                      the window's picture as PNG\n"
    "  --size WxH          その図の大きさ（ピクセル、既定: 1735x1000、最大 10000x10000）\n"
    "                      size of that picture in pixels (default: 1735x1000, at most 10000x10000)\n"
    "  --help              この説明 / this help\n"
    "\n"
    "終了コード exit status: 0 done; 2 rejected input or options, nothing written;\n"
    "  1 a number that is no number or leaves the double range, or a file that can't be written.\n");

// The largest picture the window is asked to draw, per side.
constexpr int kMaxSurface = 10000;

// The command line after parsing, each field starting at its default. An empty path means that
// output was not asked for. The three inputs stay text here, because the picture is asked for with
// the text as typed and the conversion belongs to RunKarvelNet.
struct TOptions {
    QString Top, Bottom, Height;
    bool Json = false, CutOnly = false;
    // Seam is kept as text, unlike Thickness: empty means no tab, and RunKarvelNet converts it
    // where a failure is reported as a platform error.
    QString Png, Pdf, Svg, Dxf, Seam;
    double Thickness = 0;
    TMeasuredSurface Measured = TMeasuredSurface::Mean;
    int Pieces = 1;
    QSize Size{1735, 1000};
    // Dereferenced without a check, so the unit table must keep a row named "mm".
    TLengthUnit Unit = *LengthUnitNamed(QStringLiteral("mm"));
    QString Paper = QStringLiteral("A4");
};

struct THelp {};
struct TUsageError {
    QString Reason;
};
using TParsed = std::variant<TOptions, THelp, TUsageError>;

// Reads "WxH" in pixels, or gives nothing. "800x600" becomes 800 by 600; "0x600" and "10001x600"
// have the right form but fail the range check below.
std::optional<QSize> SizeNamed(const QString& text)
{
    // At most five digits a side, so toInt can't overflow before the range is checked.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxSurface || size.height() > kMaxSurface)
        return std::nullopt;
    return size;
}

// The file a path names, so that two spellings of one file compare equal.
QString SameFile(const QString& path)
{
    const QFileInfo info(path);
    // canonicalFilePath resolves symbolic links but is empty for a file that doesn't exist, so a
    // new file is compared by its absolute path.
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// Everything that is not an option is one of the three inputs, so "-5" is
// a number for the checks to reject.
TParsed ParseArguments(const QStringList& arguments)
{
    // Looked for before anything else, so --help wins wherever it stands, even beside arguments
    // that would be refused.
    if (arguments.contains(QStringLiteral("--help")))
        return THelp{};
    TOptions o;
    QStringList inputs;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"--json" || a == u"--cut-only") {
            (a == u"--json" ? o.Json : o.CutOnly) = true;
            continue;
        }
        // Options that take the next argument as their value. A name added here needs its own
        // branch below, or it falls to the last one and is checked as a paper.
        static const QStringList withValue = {
            QStringLiteral("--png"),  QStringLiteral("--size"),      QStringLiteral("--pdf"),
            QStringLiteral("--svg"),  QStringLiteral("--dxf"),       QStringLiteral("--unit"),
            QStringLiteral("--paper"), QStringLiteral("--seam"),     QStringLiteral("--thickness"),
            QStringLiteral("--measured"), QStringLiteral("--pieces")};
        if (!withValue.contains(a)) {
            if (a.startsWith(u"--"))
                return TUsageError{QStringLiteral("知らないオプション unknown option: %1").arg(a)};
            inputs << a;
            continue;
        }
        // Steps on to the value, so the loop doesn't see it again as an input. Anything starting
        // with two dashes counts as the next option, not a value: "--pdf --json" is refused, while
        // "--seam -5" gets through to the later checks.
        if (++i == arguments.size() || arguments[i].startsWith(u"--"))
            return TUsageError{QStringLiteral("%1 の値がありません: %1 needs a value").arg(a)};
        // An option given twice keeps its last value.
        const QString& v = arguments[i];
        // Both placeholders are filled in one call, so a "%1" inside the typed value is shown as
        // it is and not replaced in turn.
        const auto bad = [&] { return TUsageError{QStringLiteral("%1 の値が不正です invalid value: %2").arg(a, v)}; };
        if (a == u"--png")
            o.Png = v;
        else if (a == u"--pdf")
            o.Pdf = v;
        else if (a == u"--svg")
            o.Svg = v;
        else if (a == u"--dxf")
            o.Dxf = v;
        else if (a == u"--seam")
            o.Seam = v;
        else if (a == u"--thickness") {
            // Read as the inputs are; anything but a number of at least 0 is refused here.
            try {
                // A failed conversion is a usage error here, with status 2 and the usage text, not
                // the error box's words.
                o.Thickness = StoreDouble(StrToFloat(v));
            } catch (const Exception&) {
                return TUsageError{QStringLiteral("--thickness の値が数値ではありません not a number: %1").arg(v)};
            }
            if (o.Thickness < 0)
                return TUsageError{QStringLiteral("--thickness は 0 以上にしてください must be at least 0: %1").arg(v)};
        } else if (a == u"--measured") {
            const auto measured = MeasuredSurfaceNamed(v);
            if (!measured)
                return bad();
            o.Measured = *measured;
        } else if (a == u"--pieces") {
            // Six digits at most keep toInt from overflowing. "0" fits the form and is refused by
            // the comparison; no upper limit beyond 999999 is set here.
            static const QRegularExpression whole(QStringLiteral("^[0-9]{1,6}$"));
            if (!whole.match(v).hasMatch() || v.toInt() < 1)
                return TUsageError{QStringLiteral("--pieces は 1 以上の整数にしてください must be a whole number of "
                                                  "at least 1: %1")
                                       .arg(v)};
            o.Pieces = v.toInt();
        }
        else if (a == u"--size") {
            const auto size = SizeNamed(v);
            if (!size)
                return bad();
            o.Size = *size;
        } else if (a == u"--unit") {
            const auto unit = LengthUnitNamed(v);
            if (!unit)
                return bad();
            o.Unit = *unit;
        } else {
            // Only --paper is left by now, since withValue let no other name through.
            if (!PaperNames().contains(v))
                return bad();
            o.Paper = v;
        }
    }
    // Counted after the loop, so an unknown option or a bad value is reported before a wrong
    // number of inputs.
    if (inputs.size() != 3)
        return TUsageError{QStringLiteral("数値が三つ要ります: three numbers are needed, %1 given").arg(inputs.size())};
    o.Top = inputs[0];
    o.Bottom = inputs[1];
    o.Height = inputs[2];

    QStringList targets;
    // Outputs not asked for are empty and skipped, or two of them would count as the same file.
    for (const QString* path : {&o.Png, &o.Pdf, &o.Svg, &o.Dxf})
        if (!path->isEmpty()) {
            if (targets.contains(SameFile(*path)))
                return TUsageError{QStringLiteral("二つの出力に同じファイル: one file for two outputs: %1").arg(*path)};
            targets << SameFile(*path);
        }
    return o;
}

// Runs one step; a platform error comes back as the text of the window's
// error box, a pattern that can't be made as its own message.
struct TFailure {
    QString Message;
    int Status;
};

template <class F>
std::optional<TFailure> Failure(F&& step)
{
    // The rejection's handler comes first because handlers are tried in order: a rejection must
    // end in status 2 and its own words, not in the general handler's status 1.
    try {
        step();
        return std::nullopt;
    } catch (const EPatternRejected& rejected) {
        return TFailure{rejected.Message(), kRejected};
    } catch (const std::exception& error) {
        return TFailure{ErrorBoxText(ErrorMessage(error)), kFailed};
    }
}

int Fail(const TFailure& failure, QTextStream& err)
{
    err << failure.Message << Qt::endl;
    return failure.Status;
}
}  // namespace

// False for help and for usage errors as well, so those are answered without the GUI application.
bool KarvelNetNeedsGui(const QStringList& arguments)
{
    const TParsed parsed = ParseArguments(arguments);
    const auto* o = std::get_if<TOptions>(&parsed);
    return o && (!o->Png.isEmpty() || !o->Pdf.isEmpty());
}

int RunKarvelNet(const QStringList& arguments, QTextStream& out, QTextStream& err, const TGuiOutputs& gui)
{
    const TParsed parsed = ParseArguments(arguments);
    if (std::holds_alternative<THelp>(parsed)) {
        out << kHelp.arg(kUsage) << Qt::flush;
        return kDone;
    }
    // A usage error ends here with nothing written, its reason first and the usage after it.
    if (const auto* usage = std::get_if<TUsageError>(&parsed)) {
        err << usage->Reason << u'\n' << kUsage << Qt::flush;
        return kRejected;
    }
    const TOptions& o = std::get<TOptions>(parsed);

    // The window's conversion; its checks, but for a top that is not smaller
    // than the bottom: a cylinder or the cone turned over.
    TFrustum cone;
    if (const auto failure = Failure([&] { cone.ReadInputs(o.Top, o.Bottom, o.Height); }))
        return Fail(*failure, err);
    // AD and BC may not both be 0, but one of them may: 0 and 100 pass, 0 and 0 are refused. An MN
    // of 0 passes this check.
    if (cone.AD < 0 || cone.BC < 0 || cone.MN < 0 || (cone.AD == 0 && cone.BC == 0))
        return Fail({RejectedInputText(), kRejected}, err);

    // The tab's width goes through the inputs' conversion; a negative one is
    // rejected like a negative input.
    TPatternOptions options{o.Unit, o.Paper, 0, o.CutOnly, o.Thickness, o.Measured, o.Pieces};
    // Declared outside the step below because the report at the end still needs its rows and
    // facts.
    TPreparedPattern pattern;
    // Every output is made in memory first, then all are written together.
    std::vector<std::pair<QString, QByteArray>> files;
    if (const auto failure = Failure([&] {
            // Must come before PreparePattern, which gets the tab's width through options. Without
            // --seam it stays 0.
            if (!o.Seam.isEmpty())
                options.Seam = StoreDouble(StrToFloat(o.Seam));
            pattern = PreparePattern(cone, options);
            if (!o.Pdf.isEmpty()) {
                // No PDF function and an empty result are treated alike: the throw becomes a
                // platform error with status 1, and no file has been saved yet.
                const QByteArray pdf = gui.Pdf ? gui.Pdf(pattern, options) : QByteArray();
                if (pdf.isEmpty())
                    throw EFCreateError(o.Pdf);
                files.emplace_back(o.Pdf, pdf);
            }
            if (!o.Svg.isEmpty())
                files.emplace_back(o.Svg, PatternSvg(pattern, options));
            if (!o.Dxf.isEmpty())
                files.emplace_back(o.Dxf, PatternDxf(pattern, options));
        }))
        return Fail(*failure, err);
    // Only the window's own picture needs the window.
    if (!o.Png.isEmpty()) {
        const TWindowPicture drawn = gui.Picture ? gui.Picture(o.Top, o.Bottom, o.Height, o.Size) : TWindowPicture{};
        // The window showed a box instead of a picture. Its text is passed on; a box of kind
        // Message counts as rejected input, any other as a platform error.
        if (drawn.Box)
            return Fail({drawn.Box->Text, drawn.Box->Kind == TBoxKind::Message ? kRejected : kFailed}, err);
        if (drawn.Png.isEmpty())
            return Fail({ErrorBoxText(EFCreateError(o.Png).Message()), kFailed}, err);
        files.emplace_back(o.Png, drawn.Png);
    }
    // The first point at which files are saved, so a failure in any step above leaves none behind.
    if (const auto failure = Failure([&] { SaveFiles(files); }))
        return Fail(*failure, err);

    const TReportFacts facts{pattern.Cylinder, pattern.TurnedOver};
    // Printed last, so standard output stays empty when anything failed.
    out << (o.Json ? MeasurementJson(pattern.Rows, o.Unit, facts) : MeasurementReport(pattern.Rows, o.Unit, facts))
        << Qt::flush;
    return kDone;
}
