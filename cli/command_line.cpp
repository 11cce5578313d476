// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include "cli/option_flags.h"
#include "platform/extended.h"
#include "platform/save_file.h"
#include "platform/text_to_float.h"

#include <algorithm>

namespace {
const QString kStandardOutput = QStringLiteral("-");

// The files asked for, in the order they are made.
const std::pair<const char*, QString TPatternRequest::*> kFiles[] = {
    {"--pdf", &TPatternRequest::Pdf}, {"--svg", &TPatternRequest::Svg}, {"--dxf", &TPatternRequest::Dxf}};

TCommandRefusal NeedsValue(const QString& flag)
{
    return {QStringLiteral("%1 の値がありません: %1 needs a value").arg(flag), true};
}

// The arguments, read one at a time.
class TArguments {
public:
    explicit TArguments(const QStringList& arguments) : FArguments(arguments) {}
    bool AtEnd() const { return FAt == FArguments.size(); }
    const QString& Current() const { return FArguments[FAt]; }
    void Next() { ++FAt; }
    // The value of the option read last, taken: none when the arguments end
    // or the next one is an option.
    std::optional<QString> Value()
    {
        if (++FAt == FArguments.size() || FArguments[FAt].startsWith(u"--"))
            return std::nullopt;
        return FArguments[FAt];
    }

private:
    const QStringList& FArguments;
    qsizetype FAt = 0;
};

// A material by its name, or of the density given (kg/m³), which also
// overrides a named one's.
std::optional<TCommandRefusal> ReadMaterial(const QString& flag, const std::optional<QString>& value,
                                            TPatternRequest& r)
{
    if (!value || value->isEmpty())
        return NeedsValue(flag);
    if (flag == u"--material") {
        const std::optional<TMaterial> named = MaterialNamed(*value);
        if (!named)
            return TCommandRefusal{QStringLiteral("--material: 知らない材質です（%1 のどれか）。unknown material, one of %1")
                                       .arg(MaterialNames()),
                                   true};
        const double density = r.Material ? r.Material->Density : named->Density;
        r.Material = named;
        r.Material->Density = density;
        return std::nullopt;
    }
    double density = 0;
    try {
        density = StoreDouble(StrToFloat(*value));
    } catch (const Exception&) {
        // No number: refused below as one out of range.
    }
    if (!(density > 0) || density > 100000)
        return TCommandRefusal{QStringLiteral("--density: 密度は 0 より大きく 100000 kg/m³ までの数値で。"
                                              "the density must be a number above 0, at most 100000 kg/m³"),
                               false};
    if (!r.Material)
        r.Material = TMaterial{QString(), QStringLiteral("密度 %1 kg/m³ の材質").arg(*value),
                               QStringLiteral("a material of %1 kg/m³").arg(*value), 0};
    r.Material->Density = density;
    return std::nullopt;
}

// Read as a sheet is, and told as this option.
std::optional<TCommandRefusal> ReadLargestOn(const QString& flag, const std::optional<QString>& value,
                                             TPatternRequest& r)
{
    if (!value)
        return NeedsValue(flag);
    TPatternOptions sheet;
    try {
        SetPatternOption(sheet, QStringLiteral("sheet"), *value);
    } catch (const EPatternRejected& rejected) {
        return TCommandRefusal{flag + QStringLiteral(": ") + rejected.Message(), false};
    }
    if (!sheet.Sheet)
        return NeedsValue(flag);
    r.LargestOn = sheet.Sheet;
    return std::nullopt;
}

std::optional<TCommandRefusal> ReadFileName(const QString& flag, const std::optional<QString>& value, QString& path)
{
    if (!value)
        return NeedsValue(flag);
    if (value->isEmpty())
        return TCommandRefusal{QStringLiteral("%1 のファイル名が空です: %1 needs a file name").arg(flag), true};
    path = *value;
    return std::nullopt;
}

// A flag is set by its name alone; any other option takes the next argument.
std::optional<TCommandRefusal> ReadTableOption(const TPatternOption& option, TArguments& arguments,
                                               TPatternOptions& options)
{
    if (option.Kind == TOptionKind::Flag) {
        SetPatternOption(options, option.Key, QStringLiteral("true"));
        return std::nullopt;
    }
    const std::optional<QString> value = arguments.Value();
    // An empty text is the window's "none"; typed here it is a value forgotten.
    if (!value || value->isEmpty())
        return NeedsValue(OptionFlag(option.Key));
    try {
        SetPatternOption(options, option.Key, *value);
    } catch (const EPatternRejected& rejected) {
        return TCommandRefusal{RefusalText(rejected), false};
    }
    return std::nullopt;
}

// The option at the arguments' current place, with its value.
std::optional<TCommandRefusal> ReadOption(TArguments& arguments, TPatternRequest& r)
{
    const QString flag = arguments.Current();
    if (flag == u"--json") {
        r.Json = true;
        return std::nullopt;
    }
    if (flag == u"--largest-on")
        return ReadLargestOn(flag, arguments.Value(), r);
    if (flag == u"--material" || flag == u"--density")
        return ReadMaterial(flag, arguments.Value(), r);
    if (flag == u"--png" || flag == u"--size")
        return TCommandRefusal{QStringLiteral("%1: ウィンドウの図は KarvelP --png FILE [--size WxH] TOP BOTTOM HEIGHT で"
                                              "書き出します。The window's picture is KarvelP's: KarvelP --png FILE")
                                   .arg(flag),
                               true};
    const auto file = std::find_if(std::begin(kFiles), std::end(kFiles), [&](const auto& f) { return flag == f.first; });
    if (file != std::end(kFiles))
        return ReadFileName(flag, arguments.Value(), r.*file->second);
    if (const TPatternOption* option = OptionOfFlag(flag))
        return ReadTableOption(*option, arguments, r.Options);
    return TCommandRefusal{QStringLiteral("知らないオプション unknown option: %1").arg(flag), true};
}

// Every option into r, each once, and the inputs in their order.
std::optional<TCommandRefusal> ReadOptions(const QStringList& list, TPatternRequest& r, QStringList& inputs,
                                           QStringList& given)
{
    for (TArguments arguments(list); !arguments.AtEnd(); arguments.Next()) {
        const QString& a = arguments.Current();
        if (!a.startsWith(u"--")) {
            inputs << a;
            continue;
        }
        // Each option once: a second value would otherwise win unnoticed.
        if (given.contains(a))
            return TCommandRefusal{QStringLiteral("%1 が二度あります: %1 is given twice").arg(a), true};
        given << a;
        if (auto refusal = ReadOption(arguments, r))
            return refusal;
    }
    return std::nullopt;
}

// A job's file, and no option but the files and the JSON: the file holds the rest.
std::optional<TCommandRefusal> ReadJob(const QStringList& inputs, const QStringList& given, TPatternRequest& r)
{
    if (inputs.size() != 2 || inputs[1].isEmpty())
        return TCommandRefusal{QStringLiteral("ジョブにはファイルが一つ要ります: job needs one file"), true};
    for (const QString& flag : given)
        if (flag != u"--json" && std::none_of(std::begin(kFiles), std::end(kFiles), [&](const auto& f) { return flag == f.first; }))
            return TCommandRefusal{QStringLiteral("%1: ジョブの設定はジョブのファイルに書きます（使えるのは --dxf, --svg, --pdf, --json）。"
                                                  "A job's settings are in its file (only --dxf, --svg, --pdf, --json here)")
                                       .arg(flag),
                                   true};
    r.Job = inputs[1];
    return std::nullopt;
}

// The shape the inputs name and its numbers, as many as it takes.
std::optional<TCommandRefusal> ReadShape(const QStringList& inputs, TPatternRequest& r)
{
    const TSubcommand& shape = SubcommandOf(inputs);
    const QStringList numbers = shape.Word.isEmpty() ? inputs : inputs.mid(1);
    if (numbers.size() != shape.Numbers)
        return TCommandRefusal{shape.WrongCount.arg(numbers.size()), true};
    r.Shape = &shape;
    r.Numbers = numbers;
    return std::nullopt;
}

// The files asked for, in their order; two spellings of one file, through
// links too, are one target.
std::optional<TCommandRefusal> ReadTargets(const TPatternRequest& r, QStringList& targets)
{
    for (const auto& file : kFiles) {
        const QString& path = r.*file.second;
        if (path.isEmpty())
            continue;
        const auto same = [&](const QString& earlier) {
            return earlier == path || (IsStandardOutput(earlier) && IsStandardOutput(path)) ||
                   (earlier != kStandardOutput && path != kStandardOutput && SameTarget(earlier, path));
        };
        if (std::any_of(targets.begin(), targets.end(), same))
            return TCommandRefusal{QStringLiteral("二つの出力に同じファイル: one file for two outputs: %1").arg(path), true};
        targets << path;
    }
    return std::nullopt;
}

// What the options ask for together.
std::optional<TCommandRefusal> CheckCombinations(const TPatternRequest& r)
{
    QStringList targets;
    if (auto refusal = ReadTargets(r, targets))
        return refusal;
    if (r.LargestOn && (!targets.isEmpty() || r.Shape != &Subcommands().front() || r.Options.Sheet))
        return TCommandRefusal{QStringLiteral("--largest-on は円錐台の寸法だけを出します（ファイル、エルボ、--sheet とは使えません）: "
                                              "--largest-on reports a cone's size alone, without files, elbows or --sheet"),
                               true};
    if (std::any_of(targets.begin(), targets.end(), IsStandardOutput) && r.Json)
        return TCommandRefusal{QStringLiteral("標準出力（-）にはファイルか寸法のどちらか一つだけを出せます: "
                                              "standard output (-) takes one file or the measurements"),
                               true};
    return std::nullopt;
}
}  // namespace

bool IsStandardOutput(const QString& path) { return path == kStandardOutput || DescriptorNamed(path) == 1; }

TCommandLine ReadCommandLine(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--help")))
        return THelpRequest{};
    if (arguments.contains(QStringLiteral("--version")))
        return TVersionRequest{};
    TPatternRequest r;
    QStringList inputs, given;
    std::optional<TCommandRefusal> refusal = ReadOptions(arguments, r, inputs, given);
    if (!refusal)
        refusal = !inputs.isEmpty() && inputs.front() == u"job" ? ReadJob(inputs, given, r) : ReadShape(inputs, r);
    if (!refusal)
        refusal = CheckCombinations(r);
    if (refusal)
        return *refusal;
    return r;
}
