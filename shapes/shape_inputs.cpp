// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/shape_inputs.h"

#include "platform/extended.h"
#include "platform/text_to_float.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
// Turns the texts of a shape's fields into a TFrustum or a TElbow and hands it on to be prepared
// as a pattern. PrepareShape is the whole path: it writes the shape's options into the caller's
// options, reads the numbers with ReadCone or ReadElbow, then calls PreparePattern or PrepareElbow
// with those options. ShapeNumberRefusal puts a single field through the same conversions and
// answers in the same words, without raising them. The tables of kinds and fields are built on
// first use and handed out by reference.
const QString kConeRule = QStringLiteral("直径と高さは 0 以上、直径の一方は 0 より大きくしてください。"
                                         "Diameters and height must be at least 0, one diameter above 0");
const QString kFlatCone = QStringLiteral("高さ 0 の円錐台は展開できません。The height must be above 0");

// The shape's options of the table, which each shape sets or leaves at 0.
const QStringList kShapeOptions = {QStringLiteral("offset"), QStringLiteral("top-slope"), QStringLiteral("bottom-slope")};

double Number(const QString& text) { return StoreDouble(StrToFloat(text)); }

int Gores(const QString& text)
{
    // Nine digits at most, so the largest, 999999999, fits an int and toInt can't overflow. "4"
    // passes; "4.0", "-4" and " 4" don't. "0" passes too, as the range is not checked here.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,9}$"));
    if (!whole.match(text).hasMatch())
        throw EPatternRejected(
            QStringLiteral("エルボのピースの数は整数にしてください（「%1」）。The number of gores must be a whole number: %1")
                .arg(text));
    return text.toInt();
}
}  // namespace

TFrustum ReadCone(const QString& top, const QString& bottom, const QString& height)
{
    TFrustum cone;
    cone.ReadInputs(top, bottom, height);
    // The window's words first, then the rule they stand for.
    if (cone.AD < 0 || cone.BC < 0 || cone.MN < 0 || (cone.AD == 0 && cone.BC == 0))
        throw EPatternRejected(RejectedInputText() + u'\n' + kConeRule);
    // Kept apart from the rule above to give a height of 0 its own words: 100, 200, 0 is refused
    // here, but 0, 0, 0 already above for its diameters.
    if (cone.MN == 0)
        throw EPatternRejected(kFlatCone);
    return cone;
}

TElbow ReadElbow(const QString& diameter, const QString& radius, const QString& angle, const QString& gores)
{
    TElbow elbow;
    // Only the conversions can refuse here, the first bad text in this order raising; a diameter
    // of 0 is returned as it is.
    elbow.Diameter = Number(diameter);
    elbow.Radius = Number(radius);
    elbow.Angle = Number(angle);
    elbow.Gores = Gores(gores);
    return elbow;
}

const std::vector<TShapeKind>& ShapeKinds()
{
    const QStringList cone = {QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("height")};
    const QStringList generators = {QStringLiteral("short"), QStringLiteral("long")};
    // Built once and not changed after, so the pointers ShapeKindNamed returns into it stay valid.
    static const std::vector<TShapeKind> kinds = {
        {QStringLiteral("frustum"), QStringLiteral("円錐台"), cone, false, {}, generators},
        {QStringLiteral("eccentric"), QStringLiteral("偏心円錐台"), cone + QStringList{QStringLiteral("offset")}, false, {},
         generators},
        {QStringLiteral("sloped"), QStringLiteral("斜め切り"), cone + kShapeOptions, false, {}, generators},
        {QStringLiteral("elbow"), QStringLiteral("エルボ"),
         {QStringLiteral("diameter"), QStringLiteral("radius"), QStringLiteral("angle"), QStringLiteral("gores")},
         true,
         {QStringLiteral("pieces")},
         {QStringLiteral("throat"), QStringLiteral("back")}},
    };
    return kinds;
}

const TShapeKind* ShapeKindNamed(const QString& name)
{
    const auto& kinds = ShapeKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const TShapeKind& k) { return k.Name == name; });
    return kind == kinds.end() ? nullptr : &*kind;
}

const std::vector<TShapeField>& ShapeFields()
{
    // Label and default are taken from the option table, so a field that is also an option has
    // them written in one place; only the unit is given here.
    const auto option = [](const QString& key, const QString& unit) {
        const TPatternOption& o = PatternOption(key);
        return TShapeField{o.Key, o.Label, unit, o.Default};
    };
    const QString degrees = QStringLiteral("度");
    static const std::vector<TShapeField> fields = {
        {QStringLiteral("top"), QStringLiteral("上面の直径"), {}, {}},
        {QStringLiteral("bottom"), QStringLiteral("下面の直径"), {}, {}},
        {QStringLiteral("height"), QStringLiteral("高さ"), {}, {}},
        option(QStringLiteral("offset"), {}),
        option(QStringLiteral("top-slope"), degrees),
        option(QStringLiteral("bottom-slope"), degrees),
        {QStringLiteral("diameter"), QStringLiteral("直径"), {}, QStringLiteral("100")},
        {QStringLiteral("radius"), QStringLiteral("曲げ半径"), {}, QStringLiteral("150")},
        {QStringLiteral("angle"), QStringLiteral("角度"), degrees, QStringLiteral("90")},
        {QStringLiteral("gores"), QStringLiteral("ピースの数"), QStringLiteral("-"), QStringLiteral("4")},
    };
    return fields;
}

const TShapeField& ShapeField(const QString& key)
{
    const auto& fields = ShapeFields();
    // The key must be one the table holds, as there is no value for "not found".
    return *std::find_if(fields.begin(), fields.end(), [&](const TShapeField& f) { return f.Key == key; });
}

QString ShapeNumberRefusal(const QString& key, const QString& text)
{
    try {
        // The gores have their own conversion, called only for what it raises; the number is
        // dropped.
        if (key == u"gores") {
            Gores(text);
            return {};
        }
        const double value = Number(text);
        // A diameter of 0 is let through, since the other may be above 0 and one field can't tell;
        // ReadCone checks the pair. So "-5" as top gives kConeRule, "0" as top gives nothing, and
        // "0" as height gives kFlatCone below.
        if ((key == u"top" || key == u"bottom" || key == u"height") && value < 0)
            return kConeRule;
        if (key == u"height" && value == 0)
            return kFlatCone;
    } catch (const Exception& refused) {
        return refused.Message();
    }
    return {};
}

TPreparedPattern PrepareShape(const TShapeKind& kind, const QMap<QString, QString>& texts, TPatternOptions& options)
{
    // Every option of this list is set on each call, so nothing carries over from the shape
    // before: after a sloped cone, a plain frustum puts top-slope back to its default. This comes
    // before the preparing, which reads the options.
    for (const QString& key : kShapeOptions + kind.Unused)
        SetPatternOption(options, key, kind.Fields.contains(key) ? texts.value(key) : PatternOption(key).Default);
    const auto text = [&](const char* key) { return texts.value(QString::fromLatin1(key)); };
    // The caller's options are already changed by now, and stay so if a number is refused from
    // here on.
    if (kind.Elbow)
        return PrepareElbow(ReadElbow(text("diameter"), text("radius"), text("angle"), text("gores")), options);
    return PreparePattern(ReadCone(text("top"), text("bottom"), text("height")), options);
}
