// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/karvel_net.h"

#include "shapes/shape_inputs.h"
#include "nesting/sheet_fitting.h"
#include "platform/errors.h"
#include "platform/format_float.h"
#include "platform/save_file.h"

#include <QFileDevice>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {
constexpr int kDone = 0, kFailed = 1, kRejected = 2;

QString ChoicesOf(const QString& key) { return PatternOption(key).Choices.join(u'|'); }

QString Usage()
{
    return QStringLiteral(
               "使い方 usage: karvel-net 上面の直径 下面の直径 高さ TOP BOTTOM HEIGHT [--json] [--unit %1]\n"
               "        [--pdf FILE [--paper %2]] [--svg FILE] [--dxf FILE] [--seam W] [--cut-only]\n"
               "        [--thickness T [--measured %3]] [--pieces N] [--offset E] [--top-slope A]\n"
               "        [--bottom-slope A] [--seam-at %4] [--bend-lines N] [--largest-on WxH|%2]\n"
               "        [--sheet WxH|%2 [--gap G] [--prefer %5] [--turns %6] [--no-mirror]] [--title NAME] [--help] [--version]\n"
               "      karvel-net elbow 直径 曲げ半径 角度 ピースの数 DIAMETER RADIUS ANGLE GORES [options]\n")
        .arg(ChoicesOf("unit"), ChoicesOf("paper"), ChoicesOf("measured"), ChoicesOf("seam-at"), ChoicesOf("prefer"),
             ChoicesOf("turns"));
}

QString Help()
{
    return QStringLiteral(
               "karvel-net: 円錐台の側面の展開図を実寸で書き出します。\n"
               "The development (flat pattern) of a truncated cone, at true size.\n"
               "\n"
               "%1\n"
               "入力 inputs:\n"
               "  上面の直径 TOP, 下面の直径 BOTTOM, 高さ HEIGHT, in the unit of --unit: each at least 0.\n"
               "  TOP = BOTTOM is a cylinder (a rectangle); TOP > BOTTOM gives the pattern of the cone turned over.\n"
               "  elbow: 管の直径 DIAMETER、中心線の曲げ半径 RADIUS（直径の半分以上）、曲げ角度 ANGLE（0 より大きく 180 まで）、\n"
               "  ピースの数 GORES（2 以上、両端は半分のピース）の分割エルボ。a segmented elbow: DIAMETER across, bend radius\n"
               "  RADIUS at the centreline (at least DIAMETER / 2), turning by ANGLE degrees (above 0, at most 180) in GORES\n"
               "  gores (at least 2, the two at the ends half gores); each gore's pattern, numbered, the seam on the throat.\n"
               "\n"
               "オプション options:\n"
               "  --json              寸法を JSON で出します（既定: 文章）\n"
               "                      measurements as JSON (default: text lines)\n"
               "  --unit %2入力と出力の単位（既定: %3）\n"
               "                      unit of the inputs and of every output (default: %3)\n"
               "  --pdf FILE          型紙を実寸で用紙に分割した PDF（1 ページ目は全体図と貼り合わせ方、実寸のページは %4 まで）\n"
               "                      the pattern tiled on paper at true size, first page an overview (at most %4 pages at true size)\n"
               "  --paper %5PDF の用紙（既定: %6）\n"
               "                      paper of the PDF (default: %6)\n"
               "  --svg FILE          型紙を実寸の SVG で（層 cut, fold, marks, text, title）\n"
               "                      the pattern as SVG at true size (layers cut, fold, marks, text, title)\n"
               "  --dxf FILE          型紙を実寸の DXF で（レーザー・プラズマ・CNC 用、層 CUT, FOLD, MARKS, TEXT, TITLE）\n"
               "                      the pattern as DXF at true size, real arcs and lines on layers CUT, FOLD, MARKS, TEXT, TITLE\n"
               "  --seam W            右の直線の辺に幅 W ののりしろ（単位は --unit、既定: なし）\n"
               "                      a glue tab W wide on the right straight edge, in the unit (default: none)\n"
               "  --cut-only          SVG・DXF・PDF に切る線だけを描きます（レーザー・プロッタ用）\n"
               "                      SVG, DXF and PDF carry the cut lines alone (for a laser or a plotter)\n"
               "  --thickness T       板厚 T（単位は --unit、既定: 0）。型紙は板厚の中心の面で作ります\n"
               "                      sheet thickness T in the unit (default: 0); the pattern is laid out on the middle surface\n"
               "  --measured %7入力の直径が板厚の中心・内面・外面のどれか（既定: %8）\n"
               "                      whether the diameters typed are the wall's middle, inner or outer surface (default: %8)\n"
               "  --pieces N          型紙を N 枚の等しい片に分けます（番号と合印つき、%9 から %10 まで、既定: %11）\n"
               "                      the pattern in N equal pieces, numbered, with match marks (%9 to %10, default: %11)\n"
               "  --offset E          上面の中心を下面の中心から +x の向きに E ずらした偏心円錐台（単位は --unit、既定: 0）\n"
               "                      an eccentric cone: the top's centre E off the bottom's towards +x, in the unit\n"
               "                      (default: 0); its edges are developed exactly and written as fitted arcs\n"
               "  --top-slope A, --bottom-slope A 上面・下面を +x の向きに上がる角度 A（度、-80 より大きく 80 より小さい）の\n"
               "                      平面で中心を通して切ります（既定: 0）。the end cut by a plane through its centre,\n"
               "                      tilted by A degrees rising towards +x (-80 < A < 80, default: 0), developed exactly\n"
               "  --seam-at short|long|throat|back 継ぎ目（直線の辺）を最も短い母線か最も長い母線に（エルボでは腹・背、既定: short）\n"
               "                      the seam (the straight edges) on the shortest or the longest generator; an elbow's\n"
               "                      throat or back (default: short, the throat)\n"
               "  --bend-lines N      母線 N 本を下面の円周に等間隔に曲げ線として描き、寸法に実長を出します（0 から %12）\n"
               "                      N generators evenly round the bottom drawn as bend lines, numbered, with their true\n"
               "                      lengths in the report (0 to %12, default: 0)\n"
               "  --sheet WxH|%13 手持ちの板（幅 x 高さ、単位は --unit、または用紙名）。各片がのりしろごと板に収まる\n"
               "                      最少の片の数（--pieces 以上）を選び、向きを変え裏返してできるだけ少ない板に並べます。\n"
               "                      SVG・DXF は板ごとの長方形（層 sheet / SHEET）、PDF は板ごとの縮小図、寸法に歩留まり\n"
               "                      the stock sheet (in the unit, or a paper): the fewest pieces (at least --pieces) that\n"
               "                      each fit it with their tab, nested turned and mirrored on as few sheets as found;\n"
               "                      each sheet's edge on layer sheet/SHEET, a PDF page a sheet, the material used reported\n"
               "  --gap G             板の上で片どうしと板の縁から離す間隔（単位は --unit、既定: 3 mm）\n"
               "                      the distance kept between parts and from the sheet's edges, in the unit (default: 3 mm)\n"
               "  --prefer %14板の数を先に減らすか（sheets）、片の数（継ぎ目）を先に減らすか（pieces）。寸法には最少の片の数から\n"
               "                      %17 片多いまでの板の数と歩留まりを並べます（既定: %15）\n"
               "                      save sheets first, then pieces (seams), or pieces first; the report lists the sheets and\n"
               "                      material used from the fewest pieces that fit to %17 more, the chosen marked (default: %15)\n"
               "  --turns %16片を自由に回すか、180° だけか、回さないか（目のある板。既定: %18）\n"
               "                      turn the parts any way, only half a turn (along a grain) or not at all (default: %18)\n"
               "  --no-mirror         片を裏返しません（表のある板）。寸法は裏返した片を示します\n"
               "                      never mirror a part (a sheet with a face); the report names the parts mirrored\n"
               "  --nest-seconds S    並べ方を探す時間（秒、基準の速さの計算機で。既定: 1）。同じ入力はどの計算機でも同じ並べ方です\n"
               "                      seconds the nesting searches orders and turns, counted in tries at a nominal\n"
               "                      speed, so that the same input lies the same on any machine (default: 1)\n"
               "  --largest-on WxH|%13 その板に一片（--pieces N なら N 片）で収まる、同じ形の最大の円錐台の寸法を出します（型紙は書きません）\n"
               "                      the largest cone of the typed proportions whose pattern fits that sheet in one piece\n"
               "                      (in N pieces with --pieces N)\n"
               "  --title NAME        表題欄の図面名（既定: 形の名前）。表題欄には形、入力した寸法、設定、作成日が入ります\n"
               "                      the drawing's name in its title block (default: the shape's), which also gives the\n"
               "                      shape, the dimensions as typed, the options and the date (none with SOURCE_DATE_EPOCH)\n"
               "  --help              この説明 / this help\n"
               "  --version           プログラム名とバージョン / the program's name and version\n"
               "\n"
               "ウィンドウの図の PNG は KarvelP --png FILE [--size WxH] TOP BOTTOM HEIGHT で書き出します。\n"
               "The window's picture as PNG: KarvelP --png FILE [--size WxH] TOP BOTTOM HEIGHT.\n"
               "\n"
               "終了コード exit status: 0 done; 2 rejected input or options, nothing written;\n"
               "  1 a number that is no number or leaves the double range, a file that can't be written,\n"
               "  or a PDF that can't be made.\n")
        .arg(Usage(), ChoicesOf("unit").leftJustified(13), PatternOption("unit").Default)
        .arg(kMaxPages)
        .arg(ChoicesOf("paper").leftJustified(12) + u' ', PatternOption("paper").Default,
             ChoicesOf("measured").leftJustified(9) + u' ', PatternOption("measured").Default)
        .arg(PatternOption("pieces").Least)
        .arg(PatternOption("pieces").Most)
        .arg(PatternOption("pieces").Default)
        .arg(PatternOption("bend-lines").Most)
        .arg(ChoicesOf("paper").leftJustified(10))
        .arg(ChoicesOf("prefer").leftJustified(12), PatternOption("prefer").Default,
             ChoicesOf("turns").leftJustified(12))
        .arg(kMorePieces)
        .arg(PatternOption("turns").Default);
}

// "-" names standard output for one of the files, instead of the measurements.
const QString kStandardOutput = QStringLiteral("-");
// So does a name of its descriptor, /dev/stdout: both are the one stream.
bool IsStandardOutput(const QString& path) { return path == kStandardOutput || DescriptorNamed(path) == 1; }
// The first word of an elbow's command line.
const QString kElbow = QStringLiteral("elbow");

// A refusal as the command line words it: the option's name first.
QString Refusal(const EPatternRejected& rejected)
{
    return rejected.Option().isEmpty() ? rejected.Message()
                                       : PatternOption(rejected.Option()).Flag() + QStringLiteral(": ") + rejected.Message();
}

// Everything that is not an option is one of the three inputs, so "-5" is
// a number for the checks to reject.
std::variant<TKarvelNet::TRequest, TKarvelNet::THelp, TKarvelNet::TVersion, TKarvelNet::TRefusal> Parse(
    const QStringList& arguments)
{
    using TRefusal = TKarvelNet::TRefusal;
    if (arguments.contains(QStringLiteral("--help")))
        return TKarvelNet::THelp{};
    if (arguments.contains(QStringLiteral("--version")))
        return TKarvelNet::TVersion{};
    TKarvelNet::TRequest r;
    QStringList inputs, given;
    const std::pair<QString, QString*> files[] = {{QStringLiteral("--pdf"), &r.Pdf},
                                                  {QStringLiteral("--svg"), &r.Svg},
                                                  {QStringLiteral("--dxf"), &r.Dxf}};
    const auto needsValue = [](const QString& option) {
        return TRefusal{QStringLiteral("%1 の値がありません: %1 needs a value").arg(option), true};
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!a.startsWith(u"--")) {
            inputs << a;
            continue;
        }
        // Each option once: a second value would otherwise win unnoticed.
        if (given.contains(a))
            return TRefusal{QStringLiteral("%1 が二度あります: %1 is given twice").arg(a), true};
        given << a;
        if (a == u"--json") {
            r.Json = true;
            continue;
        }
        if (a == u"--largest-on") {
            if (++i == arguments.size() || arguments[i].startsWith(u"--"))
                return needsValue(a);
            // Read as a sheet is, and told as this option.
            TPatternOptions sheet;
            try {
                SetPatternOption(sheet, QStringLiteral("sheet"), arguments[i]);
            } catch (const EPatternRejected& rejected) {
                return TRefusal{a + QStringLiteral(": ") + rejected.Message(), false};
            }
            if (!sheet.Sheet)
                return needsValue(a);
            r.LargestOn = sheet.Sheet;
            continue;
        }
        if (a == u"--png" || a == u"--size")
            return TRefusal{QStringLiteral("%1: ウィンドウの図は KarvelP --png FILE [--size WxH] TOP BOTTOM HEIGHT で"
                                           "書き出します。The window's picture is KarvelP's: KarvelP --png FILE")
                                .arg(a),
                            true};
        const auto& table = PatternOptionTable();
        const auto option = std::find_if(table.begin(), table.end(), [&](const TPatternOption& o) { return o.Flag() == a; });
        const auto file = std::find_if(std::begin(files), std::end(files), [&](const auto& f) { return f.first == a; });
        if (option == table.end() && file == std::end(files))
            return TRefusal{QStringLiteral("知らないオプション unknown option: %1").arg(a), true};
        if (option != table.end() && option->Kind == TOptionKind::Flag) {
            SetPatternOption(r.Options, option->Key, QStringLiteral("true"));
            continue;
        }
        if (++i == arguments.size() || arguments[i].startsWith(u"--"))
            return needsValue(a);
        if (file != std::end(files)) {
            if (arguments[i].isEmpty())
                return TRefusal{QStringLiteral("%1 のファイル名が空です: %1 needs a file name").arg(a), true};
            *file->second = arguments[i];
            continue;
        }
        // An empty text is the window's "none"; typed here it is a value forgotten.
        if (arguments[i].isEmpty())
            return needsValue(a);
        try {
            SetPatternOption(r.Options, option->Key, arguments[i]);
        } catch (const EPatternRejected& rejected) {
            return TRefusal{Refusal(rejected), false};
        }
    }
    if (!inputs.isEmpty() && inputs.front() == kElbow) {
        if (inputs.size() != 5)
            return TRefusal{QStringLiteral("エルボには数値が四つ要ります: an elbow needs four numbers, %1 given")
                                .arg(inputs.size() - 1),
                            true};
        r.Elbow = inputs.mid(1);
    } else if (inputs.size() != 3) {
        return TRefusal{QStringLiteral("数値が三つ要ります: three numbers are needed, %1 given").arg(inputs.size()), true};
    } else {
        r.Top = inputs[0];
        r.Bottom = inputs[1];
        r.Height = inputs[2];
    }

    // Two spellings of one file, through links too, are one target.
    QStringList targets;
    for (const auto& file : files) {
        const QString& path = *file.second;
        if (path.isEmpty())
            continue;
        const auto same = [&](const QString& earlier) {
            return earlier == path || (IsStandardOutput(earlier) && IsStandardOutput(path)) ||
                   (earlier != kStandardOutput && path != kStandardOutput && SameTarget(earlier, path));
        };
        if (std::any_of(targets.begin(), targets.end(), same))
            return TRefusal{QStringLiteral("二つの出力に同じファイル: one file for two outputs: %1").arg(path), true};
        targets << path;
    }
    if (r.LargestOn && (!targets.isEmpty() || !r.Elbow.isEmpty() || r.Options.Sheet))
        return TRefusal{QStringLiteral("--largest-on は円錐台の寸法だけを出します（ファイル、エルボ、--sheet とは使えません）: "
                                       "--largest-on reports a cone's size alone, without files, elbows or --sheet"),
                        true};
    if (std::any_of(targets.begin(), targets.end(), IsStandardOutput) && r.Json)
        return TRefusal{QStringLiteral("標準出力（-）にはファイルか寸法のどちらか一つだけを出せます: "
                                       "standard output (-) takes one file or the measurements"),
                        true};
    return r;
}

// Runs one step; a refusal comes back with status 2 and its words, a
// platform error as the text of the window's error box with status 1.
struct TFailure {
    QString Message;
    int Status;
};

// The lengths an overflow can come from besides the inputs: the options with
// no bound of their own.
constexpr std::pair<const char*, double TPatternOptions::*> kUnboundedLengths[] = {
    {"seam", &TPatternOptions::Seam}, {"thickness", &TPatternOptions::Thickness}, {"offset", &TPatternOptions::Offset}};

// An overflow told as a refusal is, by what it comes from: the first of those
// options that, set back to none, lets attempt end otherwise, or else the
// inputs. Each try is one more of the work that overflowed, on this one path.
QString OverflowText(const TKarvelNet::TRequest& r, const std::function<void(const TPatternOptions&)>& attempt)
{
    const QString overflow = EOverflow().Message();
    for (const auto& [key, length] : kUnboundedLengths) {
        if (!attempt || r.Options.*length == 0)
            continue;
        TPatternOptions trial = r.Options;
        trial.*length = 0;
        try {
            attempt(trial);
        } catch (const EOverflow&) {
            continue;
        } catch (const std::exception&) {
        }
        const TPatternOption& option = PatternOption(QString::fromUtf8(key));
        const QString value = r.Options.Unit.Given(r.Options.*length);
        return QStringLiteral("%1: %2（%3 %4）。A result is beyond the range of a double with %5 at %4")
            .arg(option.Flag(), overflow, option.Label, value, option.English);
    }
    const QString inputs = (r.Elbow.isEmpty() ? QStringList{r.Top, r.Bottom, r.Height} : QStringList{kElbow} + r.Elbow).join(u' ');
    return QStringLiteral("入力 inputs %1: %2。A result is beyond the range of a double with these inputs")
        .arg(inputs, overflow);
}

template <class F>
std::optional<TFailure> Failure(F&& step, const std::function<QString()>& overflowText)
{
    try {
        step();
        return std::nullopt;
    } catch (const EPatternRejected& rejected) {
        return TFailure{Refusal(rejected), kRejected};
    } catch (const EOverflow&) {
        return TFailure{overflowText(), kFailed};
    } catch (const std::exception& error) {
        return TFailure{ErrorBoxText(ErrorMessage(error)), kFailed};
    }
}

// The largest cone of the typed proportions whose pattern fits the sheet in
// one piece: its three inputs, and the offset it takes, as text or JSON;
// false with the reason when none does.
std::pair<QString, bool> LargestOn(const TFrustum& typed, const TKarvelNet::TRequest& r)
{
    TPatternOptions options = r.Options;
    options.Sheet = r.LargestOn;
    const TLengthUnit& unit = options.Unit;
    const int pieces = options.Pieces;
    const QString inPieces = pieces == 1 ? QStringLiteral("一片で") : QStringLiteral("%1 片に分けて").arg(pieces);
    const QString inPiecesEnglish = pieces == 1 ? QStringLiteral("in one piece") : QStringLiteral("in %1 pieces").arg(pieces);
    // The larger diameter stands for the bottom of a cone turned over.
    const double larger = std::max(typed.AD, typed.BC);
    const auto scaled = [&](double bottom) {
        const auto scale = [&](double typedLength) { return typedLength == larger ? bottom : typedLength * bottom / larger; };
        TPatternOptions o = options;
        o.Sheet.reset();
        o.Offset = scale(options.Offset);
        TFrustum cone;
        cone.AD = scale(typed.AD);
        cone.BC = scale(typed.BC);
        cone.MN = scale(typed.MN);
        return std::pair{cone, o};
    };
    const double largest = LargestOnSheet(
        [&](double bottom) -> TMadeShape {
            const auto [cone, o] = scaled(bottom);
            try {
                return PreparePattern(cone, o).Shape;
            } catch (const EPatternRejected& refused) {
                return refused;
            }
        },
        unit.Decimals, options);
    const auto [cone, o] = scaled(largest);
    const QString format = unit.LengthFormat();
    const QString sheet = QStringLiteral("%1 x %2 %3")
                              .arg(::Format(format, options.SheetWidthMm() / unit.Millimetres),
                                   ::Format(format, options.SheetHeightMm() / unit.Millimetres), unit.Name);
    if (largest == 0)
        return {QStringLiteral("--largest-on: " "板 %1 には、この形の円錐台はどの大きさでも%2は収まりません（のりしろや間隔が大きすぎます）。"
                              "No cone of these proportions fits a sheet of %1 %3: the tab or the gap is too "
                              "wide")
                    .arg(sheet, inPieces, inPiecesEnglish),
                false};
    if (r.Json)
        return {QStringLiteral("{\n  \"unit\": \"%1\",\n  \"sheet\": {\"width\": %2, \"height\": %3, \"gap\": %4},\n"
                              "  \"top\": %5,\n  \"bottom\": %6,\n  \"height\": %7,\n  \"offset\": %8%9\n}\n")
            .arg(unit.Name)
            .arg(options.SheetWidthMm() / unit.Millimetres, 0, 'g', 17)
            .arg(options.SheetHeightMm() / unit.Millimetres, 0, 'g', 17)
            .arg(options.GapMm() / unit.Millimetres, 0, 'g', 17)
            .arg(cone.AD, 0, 'g', 17)
            .arg(cone.BC, 0, 'g', 17)
            .arg(cone.MN, 0, 'g', 17)
            .arg(o.Offset, 0, 'g', 17)
            .arg(pieces == 1 ? QString() : QStringLiteral(",\n  \"pieces\": %1").arg(pieces)),
                true};
    return {QStringLiteral("板 %1 に%7収まる最大の円錐台 the largest cone that fits a sheet of %1 %8:\n"
                          "上面の直径 top = %2 %6\n下面の直径 bottom = %3 %6\n高さ height = %4 %6\n%5")
        .arg(sheet, ::Format(format, cone.AD), ::Format(format, cone.BC), ::Format(format, cone.MN),
             o.Offset > 0 ? QStringLiteral("上面の中心のずれ offset = %1 %2\n").arg(::Format(format, o.Offset), unit.Name)
                          : QString(),
             unit.Name, inPieces, inPiecesEnglish),
            true};
}

int Fail(const TFailure& failure, QTextStream& err)
{
    err << failure.Message << Qt::endl;
    return failure.Status;
}
}  // namespace

TKarvelNet::TKarvelNet(const QStringList& arguments) : FParsed(Parse(arguments)) {}

bool TKarvelNet::AsksForPdf() const
{
    const auto* r = std::get_if<TRequest>(&FParsed);
    return r && !r->Pdf.isEmpty();
}

int TKarvelNet::Run(QIODevice& out, QTextStream& err, const TPdfWriter& pdf) const
{
    // Output that was lost is no success.
    const auto written = [&](const QByteArray& bytes) {
        auto* file = qobject_cast<QFileDevice*>(&out);
        if (out.write(bytes) == bytes.size() && (!file || file->flush()))
            return kDone;
        return Fail({EStandardOutput().Message(), kFailed}, err);
    };
    if (std::holds_alternative<THelp>(FParsed))
        return written(Help().toUtf8());
    if (std::holds_alternative<TVersion>(FParsed))
        return written(QByteArrayLiteral("karvel-net " KARVEL_VERSION "\n"));
    if (const auto* refusal = std::get_if<TRefusal>(&FParsed)) {
        err << refusal->Reason << u'\n';
        if (refusal->Usage)
            err << Usage();
        err << Qt::flush;
        return kRejected;
    }
    const TRequest& r = std::get<TRequest>(FParsed);

    // The shape's numbers: a cone's in the window's conversion, with its
    // checks but for a top that is not smaller than the bottom (a cylinder
    // or the cone turned over); an elbow's the same way, its gores a whole
    // number.
    TFrustum cone;
    TElbow elbow;
    if (const auto failure = Failure([&] {
            if (r.Elbow.isEmpty())
                cone = ReadCone(r.Top, r.Bottom, r.Height);
            else
                elbow = ReadElbow(r.Elbow[0], r.Elbow[1], r.Elbow[2], r.Elbow[3]);
        }, [&] { return OverflowText(r, {}); }))
        return Fail(*failure, err);

    if (r.LargestOn) {
        std::pair<QString, bool> largest;
        if (const auto failure = Failure([&] {
                try {
                    largest = LargestOn(cone, r);
                } catch (const EPatternRejected& rejected) {
                    // The sheet asked about is this option's.
                    if (rejected.Option() != u"sheet")
                        throw;
                    largest = {QStringLiteral("--largest-on: ") + rejected.Message(), false};
                }
            }, [&] {
                return OverflowText(r, [&](const TPatternOptions& options) {
                    TRequest trial = r;
                    trial.Options = options;
                    LargestOn(cone, trial);
                });
            }))
            return Fail(*failure, err);
        return largest.second ? written(largest.first.toUtf8()) : Fail({largest.first, kRejected}, err);
    }

    TPreparedPattern pattern;
    // Every output is made in memory first, then all are written together;
    // the one for standard output goes there last, in place of the report.
    std::vector<std::pair<QString, QByteArray>> files;
    QByteArray toStandardOutput;
    const auto prepare = [&](const TPatternOptions& options) {
        return r.Elbow.isEmpty() ? PreparePattern(cone, options) : PrepareElbow(elbow, options);
    };
    if (const auto failure = Failure([&] {
            // The report is of the pattern the files hold, made even when none
            // is asked for, so that it is refused exactly where they would be.
            pattern = prepare(r.Options);
            if (!r.Pdf.isEmpty()) {
                if (!pdf)
                    throw Exception(QStringLiteral("型紙の PDF を作れません"));
                files.emplace_back(r.Pdf, pdf(pattern, r.Options));
            }
            if (!r.Svg.isEmpty())
                files.emplace_back(r.Svg, PatternSvg(pattern, r.Options));
            if (!r.Dxf.isEmpty())
                files.emplace_back(r.Dxf, PatternDxf(pattern, r.Options));
            const auto standard = std::find_if(files.begin(), files.end(), [](const auto& f) { return IsStandardOutput(f.first); });
            if (standard != files.end()) {
                toStandardOutput = standard->second;
                files.erase(standard);
            }
            SaveFiles(files);
        }, [&] { return OverflowText(r, prepare); }))
        return Fail(*failure, err);

    const TReportFacts facts = pattern.Facts();
    if (!toStandardOutput.isNull())
        return written(toStandardOutput);
    return written((r.Json ? MeasurementJson(pattern.Rows, r.Options.Unit, facts)
                           : MeasurementReport(pattern.Rows, r.Options.Unit, facts))
                       .toUtf8());
}
