// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/pattern_options.h"

#include "platform/extended.h"
#include "platform/text_to_float.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
// must and mustEnglish: what the value must be, in each language.
[[noreturn]] void Refuse(const TPatternOption& option, const QString& must, const QString& mustEnglish,
                         const QString& text)
{
    // The five texts go into one arg call, which fills the places in a single pass, so a typed
    // "%1" is quoted as it stands and not filled in turn. The option's key travels with the
    // message for the front end to name.
    throw EPatternRejected(QStringLiteral("%1は%2にしてください（「%3」）。%4 must be %5: %3")
                               .arg(option.Label, must, text, option.English.left(1).toUpper() + option.English.mid(1),
                                    mustEnglish),
                           option.Key);
}

// A number read as the inputs are, which accepted must take; else a
// refusal saying what it must be.
template <class Accept>
double NumberOf(const TPatternOption& option, const QString& text, const QString& must, const QString& mustEnglish,
                Accept accepted, const QString& part = {})
{
    double value = 0;
    try {
        // Only the part is parsed when one is given, while a refusal still quotes the whole text
        // the user typed.
        value = StoreDouble(StrToFloat(part.isNull() ? text : part));
    } catch (const Exception&) {
        Refuse(option, must, mustEnglish, text);  // no number, or beyond the doubles
    }
    if (!accepted(value))
        Refuse(option, must, mustEnglish, text);
    return value;
}

double LengthOf(const TPatternOption& option, const QString& text)
{
    // NaN fails v >= 0 as every comparison with it does, so only infinity needs a test of its own.
    return NumberOf(option, text, QStringLiteral(" 0 以上の数"), QStringLiteral("a number of at least 0"),
                    [](double v) { return v >= 0 && !std::isinf(v); });
}

// An offset along +x alone, or "X,Y" both ways.
std::pair<double, double> OffsetOf(const TPatternOption& option, const QString& text)
{
    // "30" gives {30, 0} and "-10,5" gives {-10, 5}, while "-10" alone is refused: a negative
    // offset is taken only in the two-number form.
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return {LengthOf(option, text), 0};
    const auto signed_ = [&](const QString& part) {
        return NumberOf(option, text, QStringLiteral(" 0 以上の数か「X,Y」（どちらの向きにも）"),
                        QStringLiteral("a number of at least 0, or X,Y either way"),
                        [](double v) { return !std::isinf(v); }, part);
    };
    return {signed_(text.left(comma)), signed_(text.mid(comma + 1))};
}

// An angle in degrees strictly between Least and Most.
double AngleOf(const TPatternOption& option, const QString& text)
{
    // Both limits are themselves refused. They come from the option's own row, so the test and the
    // message can't disagree.
    return NumberOf(option, text, QStringLiteral(" %1 より大きく %2 より小さい角度（度）").arg(option.Least).arg(option.Most),
                    QStringLiteral("an angle in degrees between %1 and %2").arg(option.Least).arg(option.Most),
                    [&](double v) { return v > option.Least && v < option.Most; });
}

int CountOf(const TPatternOption& option, const QString& text)
{
    // Nine digits at most keep the value at 999999999 or less, within a 32-bit int, so toInt can't
    // overflow. A sign, a decimal point or a tenth digit gives -1, which is refused as long as the
    // option's Least is 0 or more.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,9}$"));
    const int value = whole.match(text).hasMatch() ? text.toInt() : -1;
    if (value < option.Least || value > option.Most)
        Refuse(option, QStringLiteral(" %1 から %2 までの整数").arg(option.Least).arg(option.Most),
               QStringLiteral("a whole number from %1 to %2").arg(option.Least).arg(option.Most), text);
    return value;
}

// Returns the text only when it equals one of the choices, case included, so a caller's indexOf on
// the same list can't give -1.
QString ChoiceOf(const TPatternOption& option, const QString& text)
{
    if (!option.Choices.contains(text))
        Refuse(option, QStringLiteral(" %1 のどれか").arg(option.Choices.join(QStringLiteral("、"))),
               QStringLiteral("one of %1").arg(option.Choices.join(QStringLiteral(", "))), text);
    return text;
}

// Empty, a paper's name or "W x H" (x, X or ×, spaces allowed), each side
// more than 0.
std::optional<TSheetSize> SheetOf(const TPatternOption& option, const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // A paper's name is tried before the size pattern, and its sides are marked as not in the
    // pattern's unit because they are millimetres already.
    if (const auto paper = PaperNamed(text))
        return TSheetSize{paper->Name, paper->Width, paper->Height, false};
    const QStringList papers = [] {
        QStringList names;
        for (const TPaper& p : Papers())
            names << p.Name;
        return names;
    }();
    // This never returns, as Refuse always throws; the code after each call relies on that and
    // goes on as if the text were good.
    const auto must = [&] {
        Refuse(option, QStringLiteral("「幅x高さ」（どちらも 0 より大きい数）か %1 のどれか").arg(papers.join(QStringLiteral("、"))),
               QStringLiteral("WIDTHxHEIGHT (both more than 0) or one of %1").arg(papers.join(QStringLiteral(", "))), text);
    };
    // Both groups stop at white space and the first is as short as it can be, so "300x200" and "
    // 300 × 200 " both give 300 and 200.
    static const QRegularExpression size(QStringLiteral("^\\s*(\\S+?)\\s*[xX×]\\s*(\\S+?)\\s*$"));
    const auto match = size.match(text);
    if (!match.hasMatch())
        must();
    // InUnit keeps its default of true here: the typed sides are stored as given and converted
    // only when they are read in millimetres.
    TSheetSize sheet;
    try {
        sheet.Width = StoreDouble(StrToFloat(match.captured(1)));
        sheet.Height = StoreDouble(StrToFloat(match.captured(2)));
    } catch (const Exception&) {
        must();
    }
    // The comparison is negated as a whole so that a NaN side is refused along with zero and
    // negative ones.
    if (!(sheet.Width > 0 && sheet.Height > 0) || std::isinf(sheet.Width) || std::isinf(sheet.Height))
        must();
    return sheet;
}

QString TextOf(const TPatternOption& option, const QString& text)
{
    // Line breaks and tabs are control characters, so this keeps the text to one line. The length
    // counts UTF-16 units, and the refusal quotes no more than the permitted length of an overlong
    // text.
    const bool control = std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (text.size() > kMaxTextLength || control)
        Refuse(option, QStringLiteral(" %1 文字までの一行").arg(kMaxTextLength),
               QStringLiteral("one line of at most %1 characters").arg(kMaxTextLength), text.left(kMaxTextLength));
    return text;
}

bool FlagOf(const TPatternOption& option, const QString& text)
{
    if (text != u"true" && text != u"false")
        Refuse(option, QStringLiteral(" true か false"), QStringLiteral("true or false"), text);
    return text == u"true";
}
}  // namespace

// Each field is assigned only after its reader has accepted the text, so a refusal leaves the
// options as they were.
void SetPatternOption(TPatternOptions& o, const QString& key, const QString& text)
{
    // The option's row supplies the choices and limits the readers check against. Several branches
    // cast a choice's index straight to an enum or dereference the lookup of its name, so
    // reordering or adding choices in the table means changing those types or lookups too.
    const TPatternOption& option = PatternOption(key);
    if (key == u"unit")
        o.Unit = *LengthUnitNamed(ChoiceOf(option, text));
    else if (key == u"paper")
        o.Paper = ChoiceOf(option, text);
    else if (key == u"seam")
        o.TabWidth = LengthOf(option, text);
    else if (key == u"join")
        o.Join = TJoinKind(option.Choices.indexOf(ChoiceOf(option, text)));  // in the order of TJoinKind
    else if (key == u"join-width")
        o.JoinWidth = text.isEmpty() ? std::nullopt : std::optional(LengthOf(option, text));
    else if (key == u"notches")
        o.NotchDepth = LengthOf(option, text);
    else if (key == u"cut-only")
        o.CutOnly = FlagOf(option, text);
    else if (key == u"thickness")
        o.Thickness = LengthOf(option, text);
    else if (key == u"measured")
        o.Measured = *MeasuredSurfaceNamed(ChoiceOf(option, text));
    else if (key == u"pieces")
        o.Pieces = CountOf(option, text);
    else if (key == u"offset")
        std::tie(o.Offset, o.OffsetY) = OffsetOf(option, text);
    else if (key == u"top-slope")
        o.TopSlope = AngleOf(option, text);
    else if (key == u"bottom-slope")
        o.BottomSlope = AngleOf(option, text);
    else if (key == u"seam-at") {
        // The name is kept beside the number because the remainder folds the choices together:
        // indexes 0 and 2 both give place 0, and 1 and 3 both give place 1.
        o.SeamAt = ChoiceOf(option, text);
        o.SeamPlace = int(option.Choices.indexOf(o.SeamAt) % 2);  // each shape's two places side by side
    } else if (key == u"fit")
        o.Fit = TBranchFit(option.Choices.indexOf(ChoiceOf(option, text)));  // in the order of TBranchFit
    else if (key == u"seam-side")
        o.SeamSide = int(option.Choices.indexOf(ChoiceOf(option, text)));  // in the order of a duct's sides
    else if (key == u"bend-lines")
        o.BendLines = CountOf(option, text);
    else if (key == u"sheet")
        o.Sheet = SheetOf(option, text);
    else if (key == u"gap")
        o.Gap = text.isEmpty() ? std::nullopt : std::optional(LengthOf(option, text));
    else if (key == u"title")
        o.Title = TextOf(option, text);
    else if (key == u"lang")
        o.Language = TLanguage(option.Choices.indexOf(ChoiceOf(option, text)));  // in the order of TLanguage
    else if (key == u"prefer")
        o.PreferPieces = ChoiceOf(option, text) == u"pieces";
    else if (key == u"turns")
        o.Lie.Turns = TPartTurns(option.Choices.indexOf(ChoiceOf(option, text)));  // in the order of TPartTurns
    else if (key == u"turned-over")
        o.TurnedOver = FlagOf(option, text);
    else if (key == u"no-mirror")
        o.Lie.Mirror = !FlagOf(option, text);
    else if (key == u"nest-seconds")
        o.NestSeconds = CountOf(option, text);
}

TJoin TPatternOptions::JoinOf() const
{
    // A join width that was given wins even when it is 0, and refusals of it then name
    // "join-width"; otherwise the tab's width is used and WidthKey keeps its default, "seam".
    return JoinWidth ? TJoin{Join, *JoinWidth, NotchDepth, QStringLiteral("join-width")} : TJoin{Join, TabWidth, NotchDepth};
}

// Sheet must hold a value before either side is asked for. Converting here and not while parsing
// lets the unit be set before or after the sheet.
double TPatternOptions::SheetWidthMm() const { return Sheet->InUnit ? Sheet->Width * Unit.Millimetres : Sheet->Width; }
double TPatternOptions::SheetHeightMm() const { return Sheet->InUnit ? Sheet->Height * Unit.Millimetres : Sheet->Height; }
// The default is in millimetres already and isn't scaled. A typed gap is: 2 in a unit of 25.4 mm
// gives 50.8, and a typed 0 stays 0 and doesn't fall back to the default.
double TPatternOptions::GapMm() const { return Gap ? *Gap * Unit.Millimetres : kDefaultGap; }

TPatternOptions PatternOptionsFrom(const QMap<QString, QString>& texts)
{
    TPatternOptions options;
    // The loop runs over the table, so a key in texts that the table lacks is ignored, and the
    // first bad text in table order is the one refused. Defaults pass through the same readers and
    // must be valid texts themselves. A key present with an empty text is read as empty, not as
    // its default.
    for (const TPatternOption& option : PatternOptionTable())
        SetPatternOption(options, option.Key, texts.value(option.Key, option.Default));
    return options;
}
