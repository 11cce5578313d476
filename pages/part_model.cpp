// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/part_model.h"

#include "surface/branch.h"
#include "surface/eccentric.h"
#include "surface/elbow.h"
#include "surface/transition.h"
#include "platform/extended.h"
#include "platform/text_to_float.h"

#include <numbers>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {
constexpr double kPi = std::numbers::pi;
const QVector3D kAcross(0, 1, 0);  // the diameters' direction

using TPlace = std::function<QVector3D(TEccentricCone::TPoint3D)>;

// The geometry is worked in double; QVector3D holds floats, so points are narrowed only here, once
// they are placed.
QVector3D At(TEccentricCone::TPoint3D p) { return QVector3D(float(p.X), float(p.Y), float(p.Z)); }

// Points round each body: an elbow of many gores takes fewer a gore, so
// that the picture keeps to a few thousand faces; a multiple of 8, for the
// generators drawn.
int PointsRound(std::size_t bodies) { return std::clamp(int(4608 / bodies) / 8 * 8, 16, 64); }

// Samples the two ends of a cone at the same angles, so Bottom[i] and Top[i] are the ends of one
// generator. place carries a point from the cone's own coordinates to the picture's. Callers rely
// on the shared index, both for faces and for the generators drawn.
TPartBody BodyOf(const TEccentricCone& cone, int points, const TPlace& place)
{
    TPartBody body;
    // The angle 2π is left out, since it would repeat the point at 0; whoever joins the points
    // must close the ring from the last to the first.
    for (int i = 0; i < points; ++i) {
        const double p = 2 * kPi * i / points;
        body.Bottom.push_back(place(cone.InSpace(p, false)));
        body.Top.push_back(place(cone.InSpace(p, true)));
    }
    return body;
}

// The edge must hold at least one point, as the sum is divided by its size.
QVector3D Centre(const std::vector<QVector3D>& edge)
{
    // Points evenly round a plane section of a round pipe or cone average
    // to its centre: the cosines and sines add up to 0.
    return std::accumulate(edge.begin(), edge.end(), QVector3D()) / float(edge.size());
}

// The label comes from the field's entry under key, so the picture words a dimension as the form
// field does.
QString Named(const QString& key, const QString& value) { return ShapeField(key).Label + u' ' + value; }

// The shortest digits that read back as the same double: 22.5 gives 22.5° with no trailing zeros.
QString Degrees(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest) + u'°'; }

// A diameter across the end's centre, along y.
TPartDimension Diameter(const QString& key, const QString& value, QVector3D centre, float radius, bool top)
{
    // Back is towards +y and front towards -y. Both arrows point outwards from the centre, and the
    // last point is the back one for a top end and the front one for a bottom end, which keeps the
    // two ends' texts on opposite sides.
    const QVector3D back = centre + radius * kAcross, front = centre - radius * kAcross;
    return {key, Named(key, value), {{front, back}}, {{back, centre}, {front, centre}}, top ? back : front};
}

// An arc about centre from direction from to direction to (unit vectors
// square to each other), through angle radians.
std::vector<QVector3D> Arc(QVector3D centre, float radius, QVector3D from, QVector3D to, double angle)
{
    std::vector<QVector3D> points;
    // Steps of at most 5° (π/36): 47° needs 9.4, so 10 steps and 11 points. At least 2 steps,
    // hence 3 points, even for an angle of 0, because callers take the second, the middle and the
    // last but one point of the arc.
    const int n = std::max(2, int(std::ceil(std::abs(angle) / (kPi / 36))));
    for (int i = 0; i <= n; ++i) {
        // Both ends are included, the first exactly along from and the last at the full angle
        // towards to.
        const double a = angle * i / n;
        points.push_back(centre + radius * (float(std::cos(a)) * from + float(std::sin(a)) * to));
    }
    return points;
}

// A slope of the end through centre: the horizontal and the end's line in
// the plane y = 0 on the side it rises to, the angle between them, and an
// arrow up the slope.
TPartDimension Slope(const QString& key, double degrees, QVector3D centre, float reach)
{
    // The sign only chooses the side that rises, and the angle is then taken without it: -30°
    // gives level (-1, 0, 0) and a rising line towards (-0.87, 0, 0.5).
    const QVector3D level(degrees < 0 ? -1 : 1, 0, 0), up(0, 0, 1);
    const double angle = std::abs(degrees) * kPi / 180;
    const QVector3D rising = float(std::cos(angle)) * level + float(std::sin(angle)) * up;
    // At 0.8 of reach the arc crosses both lines short of their ends. It starts on the horizontal
    // and ends on the rising line, since it turns from level to up through the same angle.
    const std::vector<QVector3D> arc = Arc(centre, 0.8f * reach, level, up, angle);
    return {key,
            Named(key, Degrees(degrees)),
            {{centre, centre + reach * level}, {centre, centre + reach * rising}, arc},
            {{centre + reach * rising, centre}},
            arc[arc.size() / 2]};
}

// The distance of the farthest point from the origin, not the body's extent; 0 where there are no
// points. The models scale the gaps and overhangs of their dimension lines by it, so these keep
// their proportion to the part.
float Size(const std::vector<TPartBody>& bodies)
{
    float size = 0;
    for (const TPartBody& body : bodies)
        for (const auto* edge : {&body.Bottom, &body.Top})
            for (const QVector3D& p : *edge)
                size = std::max(size, p.length());
    return size;
}

// Draws the cone as typed, with the bottom's centre at the origin and the top's at (offset, 0,
// height). TEccentricCone is given the smaller diameter as its top, so a part typed the other way
// up is built turned over and brought back by place and the swap of edges.
TPartModel ConeModel(const TShapeKind& kind, const QMap<QString, QString>& texts, const TPatternOptions& options)
{
    const auto text = [&](const char* key) { return texts.value(QString::fromLatin1(key)); };
    const TFrustum typed = ReadCone(text("top"), text("bottom"), text("height"));
    const double offset = options.Offset, height = typed.MN;
    const double topSlope = options.TopSlope * kPi / 180, bottomSlope = options.BottomSlope * kPi / 180;
    // The cone with the larger end at the bottom, turned over by a half
    // turn about y where the top was typed the larger: the offset stays
    // towards +x and each end keeps its slope.
    const bool over = typed.AD > typed.BC;
    // The slopes change places together with the diameters, so that each slope stays with the end
    // it was typed for.
    const TEccentricCone cone(std::min(typed.AD, typed.BC), std::max(typed.AD, typed.BC), height, offset,
                              over ? bottomSlope : topSlope, over ? topSlope : bottomSlope);
    // The half turn sends x to offset - x and z to height - z and leaves y alone. With offset 30
    // and height 100, the large end's centre goes from (0, 0, 0) to (30, 0, 100) and the small
    // end's from (30, 0, 100) to (0, 0, 0), where the typed ends belong.
    const TPlace place = [&](TEccentricCone::TPoint3D p) {
        return over ? QVector3D(float(offset - p.X), float(p.Y), float(height - p.Z)) : At(p);
    };
    TPartModel model;
    const int points = PointsRound(1);
    model.Bodies.push_back(BodyOf(cone, points, place));
    // After the half turn the cone's own bottom lies uppermost; the swap makes Bottom the lower
    // edge again. Both lists keep their order, so equal indices still name one generator.
    if (over)
        std::swap(model.Bodies[0].Bottom, model.Bodies[0].Top);
    // PointsRound gives a multiple of 8, so the division is exact: 64 points give the indices 0,
    // 8, 16 and on to 56.
    for (int i = 0; i < 8; ++i)
        model.Generators.push_back(i * points / 8);

    const TLengthUnit& unit = options.Unit;
    const QVector3D bottom(0, 0, 0), top(float(offset), 0, float(height));
    const float rBottom = float(typed.BC / 2), rTop = float(typed.AD / 2);
    const float size = Size(model.Bodies);
    model.References.push_back({bottom, top});
    model.Dimensions.push_back(Diameter(QStringLiteral("top"), unit.Given(typed.AD), top, rTop, true));
    model.Dimensions.push_back(Diameter(QStringLiteral("bottom"), unit.Given(typed.BC), bottom, rBottom, false));

    // The height beside the part, clear of its +x side.
    float right = 0;
    // Taken from the points themselves, so that an offset top or a sloped end that reaches further
    // right is cleared too.
    for (const auto* edge : {&model.Bodies[0].Bottom, &model.Bodies[0].Top})
        for (const QVector3D& p : *edge)
            right = std::max(right, p.x());
    // The height line stands 15% of the size beyond the part, and the extension lines run 4% past
    // it.
    const float x = right + 0.15f * size, over1 = 0.04f * size;
    const QVector3D foot(x, 0, 0), head(x, 0, float(height));
    model.Dimensions.push_back({QStringLiteral("height"),
                                Named(QStringLiteral("height"), unit.Given(height)),
                                {{foot, head},
                                 {QVector3D(rBottom, 0, 0), foot + QVector3D(over1, 0, 0)},
                                 {top + QVector3D(rTop, 0, 0), head + QVector3D(over1, 0, 0)}},
                                {{foot, head}, {head, foot}},
                                (foot + head) / 2});

    // Offset and slopes are drawn only for the kinds that have these fields.
    if (kind.Fields.contains(QStringLiteral("offset"))) {
        // The point straight over the bottom's centre at the top's height; its distance from the
        // top's centre is the offset.
        const QVector3D above(0, 0, float(height));
        model.References.push_back({bottom, above});
        TPartDimension shift{QStringLiteral("offset"), Named(QStringLiteral("offset"), unit.Given(offset)),
                             {{above, top}}, {}, (above + top) / 2};
        // At offset 0 the tip and the tail would be one point and give the arrow no direction, so
        // only the line and the text are kept.
        if (offset > 0)
            shift.Arrows.push_back({top, above});
        model.Dimensions.push_back(shift);
    }
    if (kind.Fields.contains(QStringLiteral("top-slope"))) {
        // Added to 1.3 times each end's radius, so the slope's lines run out past the rim where
        // they can be seen.
        const float reach = 0.2f * size;
        model.Dimensions.push_back(Slope(QStringLiteral("top-slope"), options.TopSlope, top, 1.3f * rTop + reach));
        model.Dimensions.push_back(
            Slope(QStringLiteral("bottom-slope"), options.BottomSlope, bottom, 1.3f * rBottom + reach));
    }
    return model;
}

// Places each gore by InElbow, with the start's centre at the origin and the axis of the bend
// along y through (-r, 0, 0), so the elbow rises and bends towards -x. The throat and heel texts
// are taken from the pattern's rows, not worked out here.
TPartModel ElbowModel(const QMap<QString, QString>& texts, const TPreparedPattern& pattern, const TPatternOptions& options)
{
    const auto text = [&](const char* key) { return texts.value(QString::fromLatin1(key)); };
    const TElbow elbow = ReadElbow(text("diameter"), text("radius"), text("angle"), text("gores"));
    const std::vector<TEccentricCone> gores = ElbowGores(elbow);
    TPartModel model;
    // Up to 72 gores get 64 points each; 100 gores give 46, rounded down to 40.
    const int points = PointsRound(gores.size());
    for (int k = 0; k < elbow.Gores; ++k)
        model.Bodies.push_back(BodyOf(gores[std::size_t(k)], points,
                                      [&](TEccentricCone::TPoint3D p) { return At(InElbow(elbow, k, p)); }));

    const TLengthUnit& unit = options.Unit;
    const float r = float(elbow.Radius), d = float(elbow.Diameter);
    const QVector3D start(0, 0, 0), axis(-r, 0, 0);
    // The start and then the centre of each gore's top, so n gores give n + 1 points. The last is
    // the centre of the elbow's free end, used again below for the line from the axis.
    std::vector<QVector3D> centreline{start};
    for (const TPartBody& body : model.Bodies)
        centreline.push_back(Centre(body.Top));
    model.References.push_back(centreline);
    model.References.push_back({axis - 0.5f * d * kAcross, axis + 0.5f * d * kAcross});
    model.References.push_back({axis, centreline.back()});

    model.Dimensions.push_back(Diameter(QStringLiteral("diameter"), unit.Given(elbow.Diameter), start, d / 2, false));
    model.Dimensions.push_back({QStringLiteral("radius"),
                                Named(QStringLiteral("radius"), unit.Given(elbow.Radius)),
                                {{axis, start}},
                                {{start, axis}},
                                (axis + start) / 2});
    // The angle's arc inside the throat where there is room.
    const float throatRoom = r - d / 2;
    // With radius 100 and diameter 60 the throat leaves 70, so the arc's radius is 42. With
    // diameter 180 it leaves only 10, under a fifth of the radius, and the arc is drawn at 30,
    // across the pipe.
    const float arcRadius = throatRoom > 0.2f * r ? 0.6f * throatRoom : 0.3f * r;
    const double angle = elbow.Angle * kPi / 180;
    const std::vector<QVector3D> arc = Arc(axis, arcRadius, QVector3D(1, 0, 0), QVector3D(0, 0, 1), angle);
    // Each arrowhead has its tail at the neighbouring point of the arc, so it lies along the
    // curve.
    model.Dimensions.push_back({QStringLiteral("angle"), Named(QStringLiteral("angle"), Degrees(elbow.Angle)),
                                {arc}, {{arc.front(), arc[1]}, {arc.back(), arc[arc.size() - 2]}}, arc[arc.size() / 2]});

    // The throat and the heel along a middle gore or, with two gores, the
    // two halves that make one.
    const int first = elbow.Gores >= 3 ? elbow.Gores / 2 : 0, last = elbow.Gores >= 3 ? first : 1;
    const auto row = [&](const char* key) {
        const auto found = std::find_if(pattern.Rows.begin(), pattern.Rows.end(),
                                        [&](const TMeasurementRow& r) { return r.Key == QLatin1String(key); });
        return found->TextWithUnit();
    };
    // The axis of the bend is on the -x side, so the generator at π is the inner one, the throat,
    // and the one at 0 the outer, the heel.
    for (const auto& [key, name, p] : {std::tuple{"throat", "腹", kPi}, std::tuple{"heel", "背", 0.0}}) {
        // The foot of the first gore, then the top of each gore up to last. Five gores use only
        // gore 2 and give 2 points; two gores use both and give 3, bent at the joint.
        std::vector<QVector3D> line{At(InElbow(elbow, first, gores[std::size_t(first)].InSpace(p, false)))};
        for (int k = first; k <= last; ++k)
            line.push_back(At(InElbow(elbow, k, gores[std::size_t(k)].InSpace(p, true))));
        // With three points the joint itself is the middle; with two it lies halfway between them.
        const QVector3D middle = line.size() == 3 ? line[1] : (line.front() + line.back()) / 2;
        model.Dimensions.push_back({QString::fromLatin1(key), QString::fromUtf8(name) + u' ' + row(key),
                                    {line}, {{line.front(), line[1]}, {line.back(), line[line.size() - 2]}},
                                    middle});
    }
    model.Notes << Named(QStringLiteral("gores"), QString::number(elbow.Gores));
    return model;
}

// A transition or hopper: the rectangle below, the round or rectangle
// above, the loop's lines and each fan's generators between; the
// rectangle's sides, the top's size and the height as dimensions.
TPartModel TransitionModel(const TShapeKind& kind, const QMap<QString, QString>& texts, const TPatternOptions& options)
{
    const auto number = [&](const char* key) { return StoreDouble(StrToFloat(texts.value(QString::fromLatin1(key)))); };
    // The kind's fields decide the shape: one with a top width has a rectangle above, otherwise
    // the top is round.
    const bool hopper = kind.Fields.contains(QStringLiteral("top-width"));
    const TMadeTransition made =
        hopper ? TTransition::Hopper(number("width"), number("length"), number("top-width"), number("top-length"),
                                     number("rise"), options.Offset, options.OffsetY)
               : TTransition::Round(number("width"), number("length"), number("round"), number("rise"), options.Offset,
                                    options.OffsetY);
    // A part whose typed surface is none (a sheet's thickness measured
    // otherwise) is refused before it is drawn; nothing to draw meanwhile.
    if (!std::holds_alternative<TTransition>(made))
        return {};
    // The check above has returned for any other alternative, so this get cannot throw.
    const TTransition& part = std::get<TTransition>(made);
    const auto at = [](TTransition::TVector v) { return QVector3D(float(v.X), float(v.Y), float(v.Z)); };
    TPartModel model;
    TPartBody body;
    constexpr int kFanSteps = 8;
    // Each side brings three loop lines, and a round top then adds a fan of 7 more generators: 4 ×
    // 10 = 40 points an edge, against 12 for a hopper. Bottom and Top must grow together, since an
    // index pairs their points.
    for (int side = 0; side < 4; ++side) {
        for (int line = 3 * side; line < 3 * side + 3; ++line) {
            // The index is read before the point is added, so it is that line's own. The middle
            // line of each side is skipped, which leaves 8 generators: 0, 2, 10, 12, 20, 22, 30
            // and 32 with a round top.
            if (line % 3 != 1)
                model.Generators.push_back(int(body.Bottom.size()));
            body.Bottom.push_back(at(part.LoopBottom(line)));
            body.Top.push_back(at(part.LoopTop(line)));
        }
        // The fan's lines share one corner of the rectangle while the top moves round a quarter
        // circle: on side 0 from 11.25° to 78.75°. Its ends, at 0° and 90°, are not added here. A
        // hopper has no fans.
        for (int k = 1; !hopper && k < kFanSteps; ++k) {
            body.Bottom.push_back(at(part.LoopBottom(3 * side + 2)));
            body.Top.push_back(at(part.RoundAt((side + double(k) / kFanSteps) * kPi / 2)));
        }
    }
    model.Bodies.push_back(body);
    const TLengthUnit& unit = options.Unit;
    const float size = Size(model.Bodies), clear = 0.08f * size;
    // Draws the dimension of an edge shifted by clear in the direction away, a unit vector, with
    // extension lines back to the edge. key serves for both the label and the typed value.
    const auto along = [&](const char* key, QVector3D from, QVector3D to, QVector3D away) {
        const QVector3D a = from + away * clear, b = to + away * clear;
        const QString k = QString::fromLatin1(key);
        model.Dimensions.push_back({k, Named(k, unit.Given(number(key))), {{a, b}, {from, a}, {to, b}}, {{a, b}, {b, a}},
                                    (a + b) / 2});
    };
    // The rectangle is centred on the origin, so its corners lie at half the width and half the
    // length.
    const float w = float(number("width")) / 2, l = float(number("length")) / 2, h = float(number("rise"));
    along("width", {-w, -l, 0}, {w, -l, 0}, {0, -1, 0});
    along("length", {w, -l, 0}, {w, l, 0}, {1, 0, 0});
    const QVector3D top(float(options.Offset), float(options.OffsetY), h);
    if (hopper) {
        const float tw = float(number("top-width")) / 2, tl = float(number("top-length")) / 2;
        along("top-width", top + QVector3D(-tw, -tl, 0), top + QVector3D(tw, -tl, 0), {0, -1, 0});
        along("top-length", top + QVector3D(tw, -tl, 0), top + QVector3D(tw, tl, 0), {1, 0, 0});
    } else {
        model.Dimensions.push_back(Diameter(QStringLiteral("round"), unit.Given(number("round")), top,
                                            float(part.Radius()), true));
    }
    // Along the corner at (-w, l), away from the edges that carry the width and the length, so the
    // dimension lines do not cross.
    along("rise", {-w, l, 0}, {-w, l, h}, {-1, 0, 0});
    // Turned over, the round below: the same part upside down.
    if (options.TurnedOver) {
        // Heights 0 and h change places while x and y stay. The lists are not swapped, so Bottom
        // then lies at height h. This has to follow the last dimension, as one added later would
        // stay unturned; the model has no reference lines, which would need the same.
        const auto over = [h](QVector3D& p) { p.setZ(h - p.z()); };
        for (TPartBody& b : model.Bodies)
            for (auto* edge : {&b.Bottom, &b.Top})
                std::for_each(edge->begin(), edge->end(), over);
        for (TPartDimension& d : model.Dimensions) {
            for (auto& line : d.Lines)
                std::for_each(line.begin(), line.end(), over);
            for (auto& arrow : d.Arrows)
                over(arrow.Tip), over(arrow.Behind);
            over(d.Anchor);
        }
    }
    return model;
}

// A pipe branch: a length of the main pipe about the x axis, the branch
// from where it meets it to its free end; the diameters, the angle between
// the axes, the branch's length along its axis and the offset as dimensions.
TPartModel BranchModel(const TShapeKind& kind, const QMap<QString, QString>& texts, const TPatternOptions& options)
{
    const auto number = [&](const char* key) { return StoreDouble(StrToFloat(texts.value(QString::fromLatin1(key)))); };
    const double main = number("main"), branchDiameter = number("branch"), length = number("branch-length");
    const double degrees = number("branch-angle"), angle = degrees * kPi / 180, offset = options.Offset;
    // The constructor takes radii and radians, while the form gives diameters and degrees.
    const TBranch branch(main / 2, branchDiameter / 2, angle, offset, length);
    const auto at = [](TBranch::TPoint3D p) { return QVector3D(float(p.X), float(p.Y), float(p.Z)); };
    TPartModel model;
    const int points = PointsRound(2);
    TPartBody pipe, limb;
    float reach = float(main);
    // The pipe runs from -reach to reach, at least its own diameter each way and at least its
    // radius beyond the farthest point of the meeting curve. With main 100 and a square branch of
    // 60 the curve reaches 30, so 80 is needed and the 100 stands.
    for (int i = 0; i < points; ++i)
        reach = std::max(reach, std::abs(float(branch.Meeting(2 * kPi * i / points).X)) + float(main) / 2);
    for (int i = 0; i < points; ++i) {
        // The same number in two senses: theta runs round the main pipe from its uppermost line,
        // phi round the branch.
        const double theta = 2 * kPi * i / points, phi = 2 * kPi * i / points;
        const QVector3D round(0, float(main / 2 * std::sin(theta)), float(main / 2 * std::cos(theta)));
        pipe.Bottom.push_back(QVector3D(-reach, 0, 0) + round);
        pipe.Top.push_back(QVector3D(reach, 0, 0) + round);
        limb.Bottom.push_back(at(branch.Meeting(phi)));
        limb.Top.push_back(at(branch.FreeEnd(phi)));
    }
    model.Bodies = {pipe, limb};
    // One list serves both bodies, which is why pipe and limb must have the same number of points.
    for (int i = 0; i < 8; ++i)
        model.Generators.push_back(i * points / 8);

    const TLengthUnit& unit = options.Unit;
    // The foot lies level with the main pipe's axis, moved sideways by the offset, and the
    // branch's length is measured from there, not from the pipe's surface.
    const QVector3D foot(0, float(offset), 0), axis(float(std::cos(angle)), 0, float(std::sin(angle)));
    const QVector3D end = foot + float(length) * axis;
    model.References.push_back({QVector3D(-reach, 0, 0), QVector3D(reach, 0, 0)});
    model.References.push_back({foot, end});
    model.Dimensions.push_back(
        Diameter(QStringLiteral("main"), unit.Given(main), QVector3D(-reach, 0, 0), float(main / 2), false));
    model.Dimensions.push_back(Diameter(QStringLiteral("branch"), unit.Given(branchDiameter), end, float(branchDiameter / 2), true));
    // The length beside the branch's axis on its throat side, the angle's arc about the foot.
    const QVector3D aside = float(branchDiameter / 2 + 0.1 * main) * QVector3D(float(std::sin(angle)), 0, -float(std::cos(angle)));
    // Both ends are shifted by the same vector square to the axis, so the line drawn keeps the
    // branch's true length.
    model.Dimensions.push_back({QStringLiteral("branch-length"),
                                Named(QStringLiteral("branch-length"), unit.Given(length)),
                                {{foot + aside, end + aside}, {end, end + aside}},
                                {{foot + aside, end + aside}, {end + aside, foot + aside}},
                                foot + aside + 0.5f * float(length) * axis});
    // Turned from +x towards +z like the branch's axis, so the arc ends on that axis, at 0.3 of
    // its length.
    const std::vector<QVector3D> arc = Arc(foot, float(0.3 * length), QVector3D(1, 0, 0), QVector3D(0, 0, 1), angle);
    model.Dimensions.push_back({QStringLiteral("branch-angle"), Named(QStringLiteral("branch-angle"), Degrees(degrees)),
                                {arc}, {{arc.front(), arc[1]}, {arc.back(), arc[arc.size() - 2]}}, arc[arc.size() / 2]});
    // Left out at 0, where line and arrow would have no length; a negative offset is drawn towards
    // -y. The label is asked of the kind, not of the shared field table that Named uses.
    if (offset != 0)
        model.Dimensions.push_back({QStringLiteral("offset"), kind.LabelOf(QStringLiteral("offset")) + u' ' + unit.Given(offset),
                                    {{QVector3D(0, 0, 0), foot}}, {{foot, QVector3D(0, 0, 0)}}, foot / 2});
    return model;
}

}  // namespace

// The type of the kind's recipe chooses the builder, and whatever is not an elbow, transition or
// branch is drawn as a cone. A new recipe with a shape of its own therefore needs a case here, or
// its texts are read as a cone's.
TPartModel PartModel(const TShapeKind& kind, const QMap<QString, QString>& texts, const TPreparedPattern& pattern,
                     const TPatternOptions& options)
{
    TPartModel model = dynamic_cast<const TElbowRecipe*>(kind.Recipe)        ? ElbowModel(texts, pattern, options)
                       : dynamic_cast<const TTransitionRecipe*>(kind.Recipe) ? TransitionModel(kind, texts, options)
                       : dynamic_cast<const TBranchRecipe*>(kind.Recipe)     ? BranchModel(kind, texts, options)
                                                                             : ConeModel(kind, texts, options);
    // The bodies are built from the typed sizes whatever the thickness, so the note is added when
    // those sizes are measured on a surface other than the mean one. With no thickness the
    // surfaces coincide and no note is needed.
    if (options.Thickness > 0 && options.Measured != TMeasuredSurface::Mean)
        model.Notes << QStringLiteral("図は%1の寸法のまま、板厚 %2 の中心面ではありません")
                           .arg(SurfaceNameOf(options.Measured).Label, options.Unit.Given(options.Thickness));
    return model;
}
