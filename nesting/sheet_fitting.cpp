// SPDX-License-Identifier: GPL-3.0-or-later
#include "nesting/sheet_fitting.h"

#include "geometry/fitted_arcs.h"
#include "geometry/search.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// mm from one sheet to the next in the drawing.
double SheetSpacing(double width) { return std::max(20.0, width / 10); }

// How closely a part's polygon follows its arcs: finely enough to waste
// nothing worth having, coarsely enough for a quick nesting; a millionth of
// a part larger than any sheet, which only the refusal measures.
double PolygonTolerance(const TPiece& piece)
{
    const TBox box = ExtentOf(piece);
    const double size = std::hypot(box.Width(), box.Height());
    return std::max(std::clamp(size * 1e-4, 0.005, 0.25), size * 1e-6);
}

// A finer polygon, for a part that fits its sheet with less to spare than
// the nesting's polygons keep in hand: to the SVG's last digit, or a ten-
// millionth of a large part.
double FineTolerance(const TPiece& piece)
{
    const TBox box = ExtentOf(piece);
    return std::max(std::hypot(box.Width(), box.Height()) * 1e-7, kPointSeam);
}

// The point of the polygon farthest from its edges, among a grid's.
TPoint2D Inmost(const TRing& ring)
{
    const TPolygon polygon{ring, {}};
    TBox box;
    for (TPoint2D p : ring)
        box.Add(p);
    TPoint2D best{(box.Left + box.Right) / 2, (box.Bottom + box.Top) / 2};
    double bestDistance = -1;
    constexpr int kGrid = 24;
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
            const TPoint2D p{box.Left + box.Width() * i / kGrid, box.Bottom + box.Height() * j / kGrid};
            if (!Covers(polygon, p))
                continue;
            if (const double d = DistanceToEdges(polygon, p); d > bestDistance)
                best = p, bestDistance = d;
        }
    return best;
}

QString Size(double width, double height, const TLengthUnit& unit)
{
    return QStringLiteral("%1 x %2 %3")
        .arg(QString::asprintf(qPrintable(unit.LengthFormat()), width / unit.Millimetres),
             QString::asprintf(qPrintable(unit.LengthFormat()), height / unit.Millimetres), unit.Name);
}

}  // namespace

TPart PartOf(const TPiece& piece, double tolerance)
{
    // Chords within half the tolerance, then only the corners that stray
    // more than the other half: a fitted edge's hundreds of arcs come to a
    // few dozen points.
    TRing chords;
    for (const TSegment& s : piece.Cut)
        for (const TSegment& chord : Chords(s, tolerance / 2))
            chords.push_back(chord.From);
    TPart part;
    part.Body = Simplified(chords, tolerance / 2);
    TRing& reach = part.Reach = part.Body;
    const TPolygon body{part.Body, {}};
    // A mark standing out of the outline: a spike from its foot, on the
    // outline within the tolerance, to its far end and back, after the
    // corner of the edge nearest the foot. The foot lies on the outline,
    // which may count it inside or out, so the mark is told by its other
    // end alone.
    for (const TSegment& mark : piece.Marks) {
        const bool fromTip = DistanceToEdges(body, mark.From) > DistanceToEdges(body, mark.To);
        const TPoint2D tip = fromTip ? mark.From : mark.To, foot = fromTip ? mark.To : mark.From;
        if (Covers(body, tip) || DistanceToEdges(body, tip) <= tolerance)
            continue;
        reach.insert(reach.begin() + std::ptrdiff_t(NearestEdge(reach, foot) + 1), {foot, tip, foot});
    }
    return part;
}

namespace {
// The pieces as parts, all within the largest piece's tolerance, the
// nesting's or the fine one.
std::vector<TPart> Parts(const TPatternShape& shape, double& tolerance, bool fine = false)
{
    std::vector<TPart> parts;
    tolerance = 0;
    for (const TPiece& piece : shape.Pieces)
        tolerance = std::max(tolerance, fine ? FineTolerance(piece) : PolygonTolerance(piece));
    for (const TPiece& piece : shape.Pieces)
        parts.push_back(PartOf(piece, tolerance));
    return parts;
}

// Whether every piece of the shape fits the sheet with the gap round it,
// turned as allowed: with the nesting's polygons, only with fine ones, or
// not at all. The outline lies within the tolerance outside its polygon:
// the margin and the clearance take it in.
enum class TFit { No, Nesting, Fine };
TFit FitOf(const TPatternShape& shape, double width, double height, double gap, TPartTurns turns)
{
    // A part longer than the sheet's diagonal, along either axis, fits no turn.
    for (const TPiece& piece : shape.Pieces) {
        TBox box;
        for (const TSegment& s : piece.Cut)
            box.Add(s);
        if (std::max(box.Width(), box.Height()) > std::hypot(width, height))
            return TFit::No;
    }
    const auto overrun = [&](bool fine, double& tolerance) {
        const std::vector<TPart> parts = Parts(shape, tolerance, fine);
        const double room = 2 * (gap + tolerance);
        double worst = -INFINITY;
        for (const TPart& p : parts)
            worst = std::max(worst, BoxOverrun(p.Body, width - room, height - room, turns));
        return worst;
    };
    double tolerance = 0, fine = 0;
    const double coarse = overrun(false, tolerance);
    if (coarse <= 0)
        return TFit::Nesting;
    // Each side of a polygon lies within its tolerance of the outline, and
    // the room kept for it is twice that: a finer one gains at most four.
    if (coarse > 4 * tolerance)
        return TFit::No;
    return overrun(true, fine) <= 0 ? TFit::Fine : TFit::No;
}
}  // namespace

namespace {
// Sheets and gaps beyond any shop's, whose numbers would swamp the parts'.
void CheckSheet(const TPatternOptions& options)
{
    const TLengthUnit& unit = options.Unit;
    const QString most = unit.Length(unit.RoundedDown(kMaxSheetSide / unit.Millimetres));
    if (std::max(options.SheetWidthMm(), options.SheetHeightMm()) > kMaxSheetSide)
        throw EPatternRejected(QStringLiteral("板の辺は %1 までにしてください。A sheet's sides must be at most %1").arg(most),
                               QStringLiteral("sheet"));
    if (options.GapMm() > kMaxSheetSide)
        throw EPatternRejected(QStringLiteral("片の間隔は %1 までにしてください。The gap must be at most %1").arg(most),
                               QStringLiteral("gap"));
}

// No piece of the shape in count pieces (0 for a shape of parts that are
// not pieces) fits the sheet: the sheet that would hold each.
[[noreturn]] void RefuseSheet(const TPatternShape& shape, int count, const TPatternOptions& options)
{
    double tolerance = 0;
    TBoxSize needed;
    for (const TPart& p : Parts(shape, tolerance)) {
        const TBoxSize box = SmallestBox(p.Body, options.Lie.Turns);
        needed = {std::max(needed.Width, box.Width), std::max(needed.Height, box.Height)};
    }
    const double room = 2 * (options.GapMm() + tolerance);
    const QString sheet = Size(options.SheetWidthMm(), options.SheetHeightMm(), options.Unit);
    const QString wanted = Size(needed.Width + room, needed.Height + room, options.Unit);
    // Turns held back are named: turned, the part might fit.
    const TPatternOption& turns = PatternOption(QStringLiteral("turns"));
    const int held = int(options.Lie.Turns);
    const QString lying = options.Lie.Turns == TPartTurns::Any
                              ? QString()
                              : QStringLiteral("（%1「%2」のとき） (%3 %4)")
                                    .arg(turns.Label, turns.ChoiceLabels[held], turns.English, turns.Choices[held]);
    throw EPatternRejected(count == 0 ? QStringLiteral("片が板 %1 に収まりません。%2 の板が要ります。A part does not fit a "
                                                       "sheet of %1: it needs %2%3")
                                            .arg(sheet, wanted, lying)
                                      : QStringLiteral("型紙の片が板 %1 に収まりません。%3 片に分けても %2 の板が要ります。"
                                                       "A piece does not fit a sheet of %1: even in %3 pieces it needs %2%4")
                                            .arg(sheet, wanted)
                                            .arg(count)
                                            .arg(lying),
                           QStringLiteral("sheet"));
}
}  // namespace

namespace {
// The shape made, or its refusal raised.
// A refusal of the count of pieces itself.
bool PiecesRefused(const TMadeShape& made)
{
    const auto* refused = std::get_if<EPatternRejected>(&made);
    return refused && refused->Option() == u"pieces";
}

TPatternShape MadeOrRaised(TMadeShape made)
{
    if (const auto* refused = std::get_if<EPatternRejected>(&made))
        throw *refused;
    return std::get<TPatternShape>(std::move(made));
}
}  // namespace

namespace {
// The pieces of shape where placements put them, the sheets side by side
// from the left; use says how, but for the parts' area.
TPatternShape Laid(const TPatternShape& shape, const std::vector<TPlacement>& placements,
                   const TPatternOptions& options, TSheetUse& use)
{
    const double width = options.SheetWidthMm(), height = options.SheetHeightMm(), gap = options.GapMm();
    TPatternShape laid;
    const double mm = options.Unit.Millimetres;
    use = {width / mm, height / mm, gap / mm, int(shape.Pieces.size()), 0, 0, 0, {}, {}};
    for (std::size_t i = 0; i < shape.Pieces.size(); ++i) {
        const TPlacement& place = placements[i];
        use.Sheets = std::max(use.Sheets, place.Sheet + 1);
        const double left = place.Sheet * (width + SheetSpacing(width));
        TPiece piece = Placed(shape.Pieces[i], place.Angle, place.Mirrored, {place.At.X + left, place.At.Y});
        TBox box;
        for (const TSegment& s : piece.Cut)
            box.Add(s);
        use.Parts.push_back({int(i) + 1, place.Sheet + 1, (box.Left - left) / mm, box.Bottom / mm,
                             DegreesInTurn(place.Angle), place.Mirrored});
        laid.Extent.Add(ExtentOf(piece));
        laid.Pieces.push_back(std::move(piece));
    }
    for (int s = 0; s < use.Sheets; ++s) {
        const double left = s * (width + SheetSpacing(width));
        laid.Sheets.push_back({left, left + width, 0, height});
        laid.Extent.Add(laid.Sheets.back());
    }
    use.SheetsArea = use.Sheets * use.Width * use.Height;
    return laid;
}
}  // namespace

TPatternShape FitToSheets(const std::function<TMadeShape(int)>& shapeOf, int least, int most, double shortest,
                          const TPatternOptions& options, TSheetUse& use)
{
    CheckSheet(options);
    const double width = options.SheetWidthMm(), height = options.SheetHeightMm(), gap = options.GapMm();
    // No number of pieces makes a generator shorter: told before any is made.
    if (shortest > std::hypot(width - 2 * gap, height - 2 * gap)) {
        const TLengthUnit& unit = options.Unit;
        const auto length = [&](double mm) {
            return QString::asprintf(qPrintable(unit.LengthFormat()), mm / unit.Millimetres) + u' ' + unit.Name;
        };
        throw EPatternRejected(QStringLiteral("型紙の片が板 %1 に収まりません。どの片にも長さ %2 の母線があり、対角線が %3 以上の板が要ります。"
                                              "A piece does not fit a sheet of %1: every piece holds a generator %2 "
                                              "long and needs a sheet of %3 or more across its diagonal")
                                   .arg(Size(width, height, unit), length(shortest), length(shortest + 2 * gap)),
                               QStringLiteral("sheet"));
    }
    const TLengthUnit& unit = options.Unit;
    const TPartTurns turns = options.Lie.Turns;
    const auto fits = [&](const TPatternShape& shape) { return FitOf(shape, width, height, gap, turns) != TFit::No; };
    // More pieces, smaller pieces: doubling finds a count that fits, halving
    // the fewest.
    // A count the shape is not cut in (a duct's 3) is passed over: the next
    // that makes a pattern is where the search starts.
    int count = least;
    TMadeShape first = shapeOf(count);
    for (int n = least + 1; PiecesRefused(first) && n <= most; ++n)
        if (TMadeShape made = shapeOf(n); !PiecesRefused(made))
            first = std::move(made), count = n;
    int fails = count - 1;
    TPatternShape shape = MadeOrRaised(std::move(first));
    while (!fits(shape)) {
        if (count == most)
            RefuseSheet(shape, least == most ? 0 : count, options);
        // The pieces may grow too small to make before they fit: the most
        // that can be made is then the last to try.
        int next = std::min(most, count * 2);
        TMadeShape larger = shapeOf(next);
        while (const auto* refused = std::get_if<EPatternRejected>(&larger)) {
            if (refused->Option() != u"pieces")
                throw *refused;
            if (next == count + 1)
                RefuseSheet(shape, count, options);
            most = next - 1;
            next = count + (next - count) / 2;
            larger = shapeOf(next);
        }
        fails = count;
        count = next;
        shape = std::get<TPatternShape>(std::move(larger));
    }
    // The fewest between: each trial that fits is kept as the shape.
    count = int(LastHoldingWhole(
        [&](double mid) {
            TMadeShape made = shapeOf(int(mid));
            if (PiecesRefused(made))
                return false;
            TPatternShape trial = MadeOrRaised(std::move(made));
            if (!fits(trial))
                return false;
            shape = std::move(trial);
            return true;
        },
        count, fails));

    // More, smaller pieces may nest on fewer sheets, at the cost of seams:
    // the fewest that fit and a few more are nested, and the fewest sheets
    // (or, preferred, pieces) chosen among them.
    struct TNested {
        TPatternShape Shape;
        std::vector<TPart> Parts;
        double Tolerance = 0;
        std::vector<TPlacement> Placements;
    };
    std::optional<TNested> chosen;
    std::vector<TSheetChoice> choices;
    std::size_t chosenRow = 0;
    double chosenArea = 0;
    const int last = std::min(most, count + kMorePieces);
    const long tries = long(options.NestSeconds) * kTriesPerSecond / (last - count + 1);
    // On one sheet more pieces would only add seams.
    for (int n = count; n <= last && !(chosen && choices[chosenRow].Sheets == 1); ++n) {
        if (n > count) {
            TMadeShape made = shapeOf(n);
            if (std::holds_alternative<EPatternRejected>(made))
                continue;  // pieces too small to make, or a count the shape is not cut in
            shape = std::get<TPatternShape>(std::move(made));
        }
        const TFit fit = FitOf(shape, width, height, gap, turns);
        if (fit == TFit::No)
            continue;
        // A part that fits only finely is nested so.
        TNested nested;
        nested.Parts = Parts(shape, nested.Tolerance, fit == TFit::Fine);
        auto placed = LayOutParts(nested.Parts, width, height, gap + nested.Tolerance, gap + 2 * nested.Tolerance,
                                  options.Lie, tries);
        if (!placed) {
            if (n == count)
                throw EPatternRejected(QStringLiteral("型紙の片を板 %1 に並べられません。A piece cannot be laid on a sheet of %1")
                                           .arg(Size(width, height, unit)),
                                       QStringLiteral("sheet"));
            continue;
        }
        int sheets = 0;
        for (const TPlacement& place : *placed)
            sheets = std::max(sheets, place.Sheet + 1);
        double area = 0;
        for (const TPiece& piece : shape.Pieces)
            area += OutlineArea(piece.Cut);
        if (!chosen || (!options.PreferPieces && sheets < choices[chosenRow].Sheets)) {
            chosenRow = choices.size(), chosenArea = area;
            nested.Shape = std::move(shape);
            nested.Placements = std::move(*placed);
            chosen = std::move(nested);
        }
        choices.push_back({n, sheets, 100 * area / (sheets * width * height), false});
    }
    choices[chosenRow].Chosen = true;
    // The numbers of several parts go inside them, where the nesting keeps them.
    if (chosen->Shape.Pieces.size() > 1)
        for (std::size_t i = 0; i < chosen->Parts.size(); ++i)
            chosen->Shape.Pieces[i].Texts.back().At = Inmost(chosen->Parts[i].Body);
    TPatternShape laid = Laid(chosen->Shape, chosen->Placements, options, use);
    use.PartsArea = chosenArea / (unit.Millimetres * unit.Millimetres);
    // A number of pieces fixed by the shape or the user is no choice.
    if (choices.size() > 1)
        use.Choices = std::move(choices);
    return laid;
}

TPatternShape NestPieces(const std::vector<TPiece>& pieces, const TPatternOptions& options, TSheetUse& use)
{
    CheckSheet(options);
    const double width = options.SheetWidthMm(), height = options.SheetHeightMm(), gap = options.GapMm();
    TPatternShape shape;
    shape.Pieces = pieces;
    const TFit fit = FitOf(shape, width, height, gap, options.Lie.Turns);
    if (fit == TFit::No)
        RefuseSheet(shape, 0, options);
    double tolerance = 0;
    const std::vector<TPart> parts = Parts(shape, tolerance, fit == TFit::Fine);
    const auto placed = LayOutParts(parts, width, height, gap + tolerance, gap + 2 * tolerance, options.Lie,
                                    long(options.NestSeconds) * kTriesPerSecond);
    if (!placed)
        throw EPatternRejected(QStringLiteral("片を板 %1 に並べられません。The pieces cannot be laid on a sheet of %1")
                                   .arg(Size(width, height, options.Unit)),
                               QStringLiteral("sheet"));
    TPatternShape laid = Laid(shape, *placed, options, use);
    double area = 0;
    for (const TPiece& piece : pieces)
        area += std::abs(OutlineArea(piece.Cut));
    use.PartsArea = area / (options.Unit.Millimetres * options.Unit.Millimetres);
    return laid;
}

double LargestOnSheet(const std::function<TMadeShape(double)>& shapeWith, int decimals, const TPatternOptions& options)
{
    CheckSheet(options);
    // Whole steps of 10^-decimals, divided rather than multiplied: 2036 / 10, not 2036 * 0.1.
    const double steps = std::pow(10.0, decimals);
    const double width = options.SheetWidthMm(), height = options.SheetHeightMm(), gap = options.GapMm();
    const auto fits = [&](double count) {
        const TMadeShape made = shapeWith(count / steps);
        const auto* shape = std::get_if<TPatternShape>(&made);
        return shape && FitOf(*shape, width, height, gap, options.Lie.Turns) != TFit::No;
    };
    // A pattern grows with its diameter: the sheet's diagonal bounds it.
    return LastHoldingWhole(fits, 0, std::ceil(std::hypot(width, height) / options.Unit.Millimetres * steps) + 1) / steps;
}
