// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/transition_recipe.h"

#include "geometry/fitted_arcs.h"
#include "geometry/polygon.h"
#include "surface/transition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {
// Turns typed sizes into the flat pattern of a part that joins a rectangle to a round or to
// another rectangle, in one, two or four pieces. The recipe checks the texts, shifts the sizes to
// the middle of the sheet and has the kernel build a surface, which the part then develops from
// seam to seam into runs. Cut outline, numbered bend lines and measurement rows are all read off
// those runs, so they agree with each other. Lengths are millimetres on the surface and in the
// runs, while the typed values and the rows are in the user's unit.
constexpr double kFitTolerance = 0.0005;  // mm between the fitted round edge and the true one

// The rectangle's sides as a shop names them, by the kernel's side number.
const char* const kSides[] = {"+x", "+y", "-x", "-y"};



// The lines to be numbered of a run, in its order: every loop line but the
// two seam lines and those within a face, each fan's generators after the
// line it starts at.
struct TRunLine {
    TDevelopedLine Line;
    double AlongBottom = 0, AlongTop = 0;  // developed, from the run's first seam line
};
// Walks the loop lines once while two cursors move forward along the bottom corners and the top
// pieces, summing lengths as they go. The cursors never step back, so the lines must come in the
// run's order.
std::vector<TRunLine> RunLines(const TTransition& t, const TDevelopedRun& run, int bendsPerFan, double radius)
{
    std::vector<TRunLine> lines;
    // The developed edges' lengths up to each loop line: the bottom's
    // corners and the top's pieces are passed in the run's order.
    double bottom = 0, top = 0;
    std::size_t corner = 0, piece = 0, fan = 0, bend = 0;
    // The length is summed up to the corner that equals p exactly, without a tolerance, so a line
    // must carry the very point stored in the run. A point that is not found leaves the cursor on
    // the last corner.
    const auto bottomTo = [&](TPoint2D p) {
        while (corner + 1 < run.Bottom.size() && !(run.Bottom[corner] == p)) {
            bottom += std::hypot(run.Bottom[corner + 1].X - run.Bottom[corner].X, run.Bottom[corner + 1].Y - run.Bottom[corner].Y);
            ++corner;
        }
        return bottom;
    };
    const auto topTo = [&](TPoint2D p) {
        while (piece < run.Top.size() && !(run.Top[piece].From == p)) {
            const TTopPiece& q = run.Top[piece];
            // A piece with a fan index is an arc of the round edge, so its length is radius times
            // angle. A negative index marks a straight piece, measured between its ends.
            top += q.Fan >= 0 ? radius * (run.Fans[std::size_t(q.Fan)].To - run.Fans[std::size_t(q.Fan)].From)
                              : std::hypot(q.To.X - q.From.X, q.To.Y - q.From.Y);
            ++piece;
        }
        return top;
    };
    // The last line is left out by the bound and the first by the test on i, as these two are the
    // seam lines. The first still goes through the body, because a fan may start at it when the
    // seam lies on a corner's line.
    for (std::size_t i = 0; i + 1 < run.Lines.size(); ++i) {
        const TLoopLine& l = run.Lines[i];
        if (i > 0 && l.At.Place != TSeamLine::Middle)
            lines.push_back({l.Line, bottomTo(l.Line.Bottom), topTo(l.Line.Top)});
        // A fan follows the line its generators start at.
        if (t.IsHopper() || l.At.Place != TSeamLine::End || fan >= run.Fans.size())
            continue;
        const TFanPlacement& f = run.Fans[fan++];
        const double along = topTo(l.Line.Top);
        // The generators split the fan's arc into bendsPerFan + 1 equal parts, and all of them
        // meet the bottom at the fan's tip. With 3 bends on a quarter round of radius 150 the arc
        // is 235.6 long and they stand 58.9, 117.8 and 176.7 past its start. The bend counter runs
        // on over the fans, since run.Bends holds their generators one fan after another.
        for (int j = 1; j <= bendsPerFan; ++j, ++bend)
            lines.push_back({run.Bends[bend], bottomTo(f.Tip),
                             along + radius * (f.To - f.From) * j / (bendsPerFan + 1)});
    }
    return lines;
}

// One drawn part with its typed values and options, fixed once constructed. The surface is the
// sheet's middle, so its sizes differ from the typed ones by FGrow when the sheet has a thickness
// and was measured inside or outside.
class TTransitionPart final : public TShapePart {
public:
    TTransitionPart(const TTransition& drawn, const QMap<QString, double>& typed, std::vector<TShapeField> fields,
                    const TPatternOptions& options, double grow)
        : FDrawn(drawn), FTyped(typed), FFields(std::move(fields)), FOptions(options), FGrow(grow)
    {
        const double mm = options.Unit.Millimetres;
        // The seam must be set before the lines below, as the whole development starts and ends on
        // it. Passing the same seam line twice to Develop asks for the full way round.
        FSeam = {options.SeamSide, options.SeamAtSecond() ? TSeamLine::End : TSeamLine::Middle};
        const TDevelopedRun whole = FDrawn.Develop(FSeam, FSeam, options.BendLines);
        FWhole = PieceOfRun(whole, false, 1);
        FRows = RowsOf(whole, mm);
    }

    TPartKind Kind() const override { return FDrawn.IsHopper() ? TPartKind::Hopper : TPartKind::Transition; }
    QStringList Notes() const override;
    std::vector<TMeasurementRow> Rows() const override { return FRows; }
    TMadeShape Pieces(int pieces) const override;
    // This is an upper limit only: Pieces still refuses 3.
    int MostPieces() const override { return 4; }
    std::vector<TBendLine> BendLines(int count, int pieces) const override;
    QStringList Typed() const override;
    bool TurnedOver() const override { return FOptions.TurnedOver; }

private:
    TPieceFrame FrameOfRun(const TDevelopedRun& run) const;
    // The runs from seam to seam of the part cut in that many pieces.
    std::vector<TDevelopedRun> Runs(int pieces) const;
    // A run's piece, its lines numbered on from first.
    TPiece PieceOfRun(const TDevelopedRun& run, bool matchMarks, int first) const;
    // Worked out afresh at each call. Pieces relies on its size being the count of numbers that
    // PieceOfRun gives out for the same run.
    std::vector<TRunLine> NumberedOf(const TDevelopedRun& run) const
    {
        return RunLines(FDrawn, run, FOptions.BendLines, FDrawn.Radius());
    }

    std::vector<TMeasurementRow> RowsOf(const TDevelopedRun& whole, double mm) const;

    TTransition FDrawn;  // mm
    QMap<QString, double> FTyped;  // in the unit, by field key
    std::vector<TShapeField> FFields;
    TPatternOptions FOptions;
    double FGrow;  // in the unit: the developed sizes across off the typed ones
    TSeamLine FSeam;
    TPiece FWhole;
    std::vector<TMeasurementRow> FRows;
};
}  // namespace

namespace {
// The bottom edge runs from C1 to C2 and the top edge back from D2 to D1, so that with the two
// seam lines they close into one outline. RowsOf joins them in just that order.
TPieceFrame TTransitionPart::FrameOfRun(const TDevelopedRun& run) const
{
    TPieceFrame f;
    f.C1 = run.Bottom.front();
    f.C2 = run.Bottom.back();
    f.D1 = run.Lines.front().Line.Top;
    f.D2 = run.Lines.back().Line.Top;
    // Equal neighbours among the bottom points are passed over, so no segment of zero length gets
    // into the outline.
    for (std::size_t i = 0; i + 1 < run.Bottom.size(); ++i)
        if (!(run.Bottom[i] == run.Bottom[i + 1]))
            f.Outer.push_back(TSegment::Line(run.Bottom[i], run.Bottom[i + 1]));
    // The top edge from the last seam line back to the first: the fans'
    // round edge fitted by arcs, a hopper's straight.
    for (auto q = run.Top.rbegin(); q != run.Top.rend(); ++q) {
        // Each piece is taken from its To to its From, because the pieces are visited backwards.
        // The arcs below are fitted from fan.To to fan.From for the same reason.
        if (q->Fan < 0) {
            f.Inner.push_back(TSegment::Line(q->To, q->From));
            continue;
        }
        const TFanPlacement& fan = run.Fans[std::size_t(q->Fan)];
        std::vector<TSegment> arcs = FittedArcs([&](double phi) { return FDrawn.TopPoint(fan, phi); },
                                                [&](double phi) { return FDrawn.TopTangent(fan, phi); }, fan.To,
                                                fan.From, kFitTolerance);
        // The fan's ends are its neighbours' very points.
        arcs.front().From = q->To;
        // The fitted ends are replaced by the stored points, so that neighbouring segments join
        // exactly and no gap from rounding is left in the cut line.
        arcs.back().To = q->From;
        f.Inner.insert(f.Inner.end(), arcs.begin(), arcs.end());
    }
    f.InnerDistance = 0;
    f.OuterDistance = run.Lines.back().Line.Length;
    f.Gap = std::numbers::pi;
    // The centre marks on the line halfway round the piece.
    const TDevelopedLine& middle = run.Lines[run.Lines.size() / 2].Line;
    f.OuterMid = middle.Bottom;
    f.InnerMid = middle.Top;
    return f;
}

// Each run goes from one seam line to the next, and the remainder brings the last one back to the
// first: four seams give 0-1, 1-2, 2-3 and 3-0. A single seam gives one run from that line to
// itself.
std::vector<TDevelopedRun> TTransitionPart::Runs(int pieces) const
{
    const std::vector<TSeamLine> seams = SeamLines(FSeam, pieces);
    std::vector<TDevelopedRun> runs;
    for (std::size_t k = 0; k < seams.size(); ++k)
        runs.push_back(FDrawn.Develop(seams[k], seams[(k + 1) % seams.size()], FOptions.BendLines));
    return runs;
}

// The number is taken by value, so the caller must move its own count on by the run's numbered
// lines before it makes the next piece.
TPiece TTransitionPart::PieceOfRun(const TDevelopedRun& run, bool matchMarks, int first) const
{
    TPiece piece = FramedPiece(FrameOfRun(run), FOptions.JoinOf(), FOptions.Unit, matchMarks);
    std::vector<TNumberedBend> bends;
    for (const TRunLine& line : NumberedOf(run))
        bends.push_back({first++, line.Line.Top, line.Line.Bottom});
    AddBends(piece, bends);
    return piece;
}

// Refusals are returned here, not thrown as in the recipe's Part. A single piece reuses the one
// made by the constructor, while halves and quarters are developed anew with match marks.
TMadeShape TTransitionPart::Pieces(int pieces) const
{
    if (pieces != 1 && pieces != 2 && pieces != 4)
        return EPatternRejected(QStringLiteral("片の数は 1、2 か 4 にしてください（%1）。The number of pieces must be 1, 2 or 4: %1")
                                    .arg(pieces),
                                QStringLiteral("pieces"));
    // A part whose round passes over a side or very flat may develop onto
    // itself in one piece; its halves or quarters lie apart.
    const auto overlaps = [](const TPiece& piece) {
        // The ring takes only the start of each chord, as the next chord starts where this one
        // ends. Arcs must be broken into chords first, because the crossing test works on straight
        // sides.
        TRing ring;
        for (const TSegment& s : piece.Cut)
            for (const TSegment& chord : Chords(s))
                ring.push_back(chord.From);
        return CrossesItself(ring);
    };
    if (pieces == 1 && overlaps(FWhole))
        return EPatternRejected(QStringLiteral("一枚では型紙が重なります。片の数を 2 か 4 にしてください。"
                                               "In one piece the pattern lies over itself: cut it in 2 or 4 pieces"),
                                QStringLiteral("pieces"));
    return MadeShape([&] {
        if (pieces == 1)
            return SideBySide({FWhole});
        std::vector<TPiece> cut;
        int number = 1;
        for (const TDevelopedRun& run : Runs(pieces)) {
            cut.push_back(PieceOfRun(run, true, number));
            // Carries the numbering over to the next piece: if the first has 5 numbered lines, the
            // second starts at 6. BendLines counts in the same order, so a number in its table
            // means the line with that number on the pattern.
            number += int(NumberedOf(run).size());
        }
        return SideBySide(std::move(cut));
    });
}

// The count is ignored, as the number of generators per fan was settled by the options the part
// was made with. Runs are taken in the same order as in Pieces.
std::vector<TBendLine> TTransitionPart::BendLines(int, int pieces) const
{
    // Numbered on from piece to piece, each along its edges from the first seam.
    const double mm = FOptions.Unit.Millimetres, around = FDrawn.TopLength();
    std::vector<TBendLine> lines;
    double bottom = 0, top = 0;
    for (const TDevelopedRun& run : Runs(pieces)) {
        for (const TRunLine& l : NumberedOf(run))
            lines.push_back({int(lines.size()) + 1, 360 * (top + l.AlongTop) / around, l.Line.Length / mm,
                             (bottom + l.AlongBottom) / mm, (top + l.AlongTop) / mm});
        // The run's full edge lengths are added only after its lines are listed, since AlongBottom
        // and AlongTop start from 0 in each run.
        for (std::size_t i = 0; i + 1 < run.Bottom.size(); ++i)
            bottom += std::hypot(run.Bottom[i + 1].X - run.Bottom[i].X, run.Bottom[i + 1].Y - run.Bottom[i].Y);
        for (const TTopPiece& q : run.Top)
            top += q.Fan >= 0 ? FDrawn.Radius() * (run.Fans[std::size_t(q.Fan)].To - run.Fans[std::size_t(q.Fan)].From)
                              : std::hypot(q.To.X - q.From.X, q.To.Y - q.From.Y);
    }
    return lines;
}
}  // namespace

namespace {
// Typed values and offsets are already in the unit and go in as they are, while whatever is
// measured on the surface is divided by mm, and areas by its square. It reads the seam, options
// and typed fields, so the constructor calls it last.
std::vector<TMeasurementRow> TTransitionPart::RowsOf(const TDevelopedRun& whole, double mm) const
{
    const TLengthUnit& unit = FOptions.Unit;
    const auto row = [&](const QString& key, const QString& label, const QString& english, double value) {
        return TMeasurementRow{key, label, english, unit.LengthFormat(), value, unit.Name};
    };
    const auto length = [&](const char* key, const char* label, const char* english, double value) {
        return row(QString::fromLatin1(key), QString::fromUtf8(label), QString::fromUtf8(english), value);
    };
    const auto area = [&](const char* key, const char* label, const char* english, double value) {
        TMeasurementRow r = length(key, label, english, value);
        r.Format = unit.AreaFormat();
        r.Unit = unit.Name + u'²';
        return r;
    };
    // The JSON's keys, camel-cased; the rectangle's sides named so, as
    // width and height are the bounding rectangle's.
    const auto keyOf = [](const QString& field, const QString& prefix = {}) {
        // The prefix goes before the renamed field, and each dash then falls away as the letter
        // after it is raised. So "top-width" becomes topWidth, and "width" with the prefix
        // "middle-" becomes middleRectangleWidth.
        QString key = prefix + (field == u"width" || field == u"length" ? QStringLiteral("rectangle-") + field : field);
        for (qsizetype dash; (dash = key.indexOf(u'-')) >= 0;)
            key = key.left(dash) + key.mid(dash + 1, 1).toUpper() + key.mid(dash + 2);
        return key;
    };
    std::vector<TMeasurementRow> rows;
    for (const TShapeField& field : FFields)
        rows.push_back(row(keyOf(field.Key), field.Label, field.English, FTyped.value(field.Key)));
    // The sizes developed, on the sheet's middle.
    if (FOptions.Thickness > 0)
        for (const TShapeField& field : FFields)
            if (field.Key != u"rise")
                rows.push_back(row(keyOf(field.Key, QStringLiteral("middle-")), QStringLiteral("板厚の中心の") + field.Label,
                                   field.English + QStringLiteral(" on the sheet's middle"), FTyped.value(field.Key) + FGrow));
    rows.push_back(length("offsetX", "丸の中心のずれ X", "the top's centre off along x", FOptions.Offset));
    rows.push_back(length("offsetY", "丸の中心のずれ Y", "the top's centre off along y", FOptions.OffsetY));
    if (FDrawn.IsHopper()) {
        // The labels are changed by position, so this must directly follow the two offset rows.
        // The keys stay the same for both families.
        rows[rows.size() - 2].Label = QStringLiteral("上の長方形の中心のずれ X");
        rows.back().Label = QStringLiteral("上の長方形の中心のずれ Y");
    }
    for (int side = 0; side < 4; ++side)
        rows.push_back(row(QStringLiteral("faceHeight%1").arg(side + 1), QStringLiteral("%1 の辺の面の高さ").arg(kSides[side]),
                           QStringLiteral("the height of the face on the %1 side").arg(kSides[side]),
                           FDrawn.FaceHeight(side) / mm));
    // The edge lengths, the box and the area are taken from the fitted outline, so for a round top
    // they rest on arcs within kFitTolerance of the true edge. The lateral area comes from the
    // surface itself and can be compared with the pattern's area.
    const TPieceFrame f = FrameOfRun(whole);
    double bottom = 0, top = 0;
    for (const TSegment& s : f.Outer)
        bottom += SegmentLength(s);
    for (const TSegment& s : f.Inner)
        top += SegmentLength(s);
    // Goes down the first seam line, along the bottom, up the last seam line and back along the
    // top, so the segments form a closed loop for OutlineArea.
    std::vector<TSegment> outline{TSegment::Line(f.D1, f.C1)};
    outline.insert(outline.end(), f.Outer.begin(), f.Outer.end());
    outline.push_back(TSegment::Line(f.C2, f.D2));
    outline.insert(outline.end(), f.Inner.begin(), f.Inner.end());
    TBox box;
    for (const TSegment& s : outline)
        box.Add(s);
    rows.insert(rows.end(), {
        length("seamLength", "継ぎ目の長さ", "the seam's length", whole.Lines.front().Line.Length / mm),
        length("bottomEdge", "下の辺の長さ", "the bottom edge's length", bottom / mm),
        length("topEdge", "上の辺の長さ", "the top edge's length", top / mm),
        length("width", "外接長方形の幅", "the bounding rectangle's width", box.Width() / mm),
        length("height", "外接長方形の高さ", "the bounding rectangle's height", box.Height() / mm),
        area("area", "展開図の面積", "the pattern's area", OutlineArea(outline) / (mm * mm)),
        area("lateralArea", "空間での側面積", "the lateral area in space", FDrawn.LateralArea() / (mm * mm)),
    });
    return rows;
}

QStringList TTransitionPart::Notes() const
{
    QStringList notes{FDrawn.IsHopper()
                          ? QStringLiteral("角ホッパー: 四つの平らな台形の面、継ぎ目は %1 の辺の%2。A rectangular hopper: four flat "
                                           "trapezoids, the seam %3 the %1 side.")
                          : QStringLiteral("角から丸: 辺ごとの平らな三角形と角ごとの円錐の面、継ぎ目は %1 の辺の%2。"
                                           "A rectangle to a round: a flat triangle on each side and part of a cone at each "
                                           "corner, the seam %3 the %1 side.")};
    // All three texts are filled in by one call, which replaces both places of %1, once in the
    // Japanese and once in the English. The side indexes kSides and so must be 0 to 3.
    notes.back() = notes.back().arg(QString::fromLatin1(kSides[FSeam.Side]),
                                    FSeam.Place == TSeamLine::Middle ? QStringLiteral("中央") : QStringLiteral("端の角"),
                                    FSeam.Place == TSeamLine::Middle ? QStringLiteral("in the middle of")
                                                                     : QStringLiteral("at the corner ending"));
    if (!FDrawn.IsHopper())
        notes << CurvedEdgesNote();
    if (FOptions.TurnedOver)
        notes << QStringLiteral("上下を逆にした形です。展開図は同じで、上と下の辺の名前が入れ替わります。Turned over, the top below: "
                                "the same pattern, its top and bottom edges named the other way.");
    return notes;
}

QStringList TTransitionPart::Typed() const
{
    QStringList lines;
    for (const TShapeField& field : FFields)
        lines << field.Label + u' ' + field.English + u' ' + FOptions.Unit.Given(FTyped.value(field.Key));
    return lines;
}
}  // namespace

namespace {
// The field a kernel's input is typed in.
QString KeyOf(TTransitionInput input)
{
    switch (input) {
    case TTransitionInput::Width: return QStringLiteral("width");
    case TTransitionInput::Length: return QStringLiteral("length");
    case TTransitionInput::Diameter: return QStringLiteral("round");
    case TTransitionInput::TopWidth: return QStringLiteral("top-width");
    case TTransitionInput::TopLength: return QStringLiteral("top-length");
    case TTransitionInput::Height: return QStringLiteral("rise");
    // Both offsets are typed in the one option "offset", which is not among the shape's fields.
    // Part therefore looks its label up among the pattern options.
    case TTransitionInput::OffsetX:
    case TTransitionInput::OffsetY: break;
    }
    return QStringLiteral("offset");
}
}  // namespace

QString TTransitionRecipe::Command() const { return FHopper ? QStringLiteral("hopper") : QStringLiteral("transition"); }

// The rise must stay last, as JobName treats the last field apart from the sizes across. The keys
// are those that Part and KeyOf use, so a renamed key has to change there too.
std::vector<TShapeField> TTransitionRecipe::Fields() const
{
    const TShapeField width{QStringLiteral("width"), QStringLiteral("長方形の幅 W"), QStringLiteral("the rectangle's width W, along x"), {},
                            QStringLiteral("600")};
    const TShapeField length{QStringLiteral("length"), QStringLiteral("長方形の奥行き L"), QStringLiteral("the rectangle's length L, along y"),
                             {}, QStringLiteral("400")};
    const TShapeField rise{QStringLiteral("rise"), QStringLiteral("高さ H"), QStringLiteral("the height H"), {}, QStringLiteral("500")};
    if (FHopper)
        return {width, length,
                {QStringLiteral("top-width"), QStringLiteral("上の長方形の幅"), QStringLiteral("the top rectangle's width, along x"), {},
                 QStringLiteral("200")},
                {QStringLiteral("top-length"), QStringLiteral("上の長方形の奥行き"), QStringLiteral("the top rectangle's length, along y"),
                 {}, QStringLiteral("150")},
                rise};
    return {width, length,
            {QStringLiteral("round"), QStringLiteral("丸の直径 D"), QStringLiteral("the round's diameter D"), {}, QStringLiteral("300")},
            rise};
}

QStringList TTransitionRecipe::ShapeOptions() const { return {QStringLiteral("offset"), QStringLiteral("turned-over"), QStringLiteral("seam-side")}; }

QStringList TTransitionRecipe::SeamPlaces() const { return {QStringLiteral("side"), QStringLiteral("corner")}; }

std::vector<TShapeKind> TTransitionRecipe::Kinds() const
{
    // The kind carries a pointer to this recipe, so the recipe must outlive the kinds it hands
    // out.
    return {{Command(), FHopper ? QStringLiteral("角ホッパー") : QStringLiteral("角から丸"), Numbers() + ShapeOptions(), {}, this}};
}

QString TTransitionRecipe::Description() const
{
    if (FHopper)
        return QStringLiteral(
            "  hopper: 下の長方形 WIDTH x LENGTH（x と y の向き）から高さ RISE の上の長方形 TOP_WIDTH x TOP_LENGTH への角ホッパー、\n"
            "  四つの平らな台形。a rectangular hopper from WIDTH x LENGTH (along x and y) to TOP_WIDTH x TOP_LENGTH at RISE\n"
            "  above: four flat trapezoids; the offset X,Y moves the top's centre.\n");
    return QStringLiteral(
        "  transition: 長方形 WIDTH x LENGTH（x と y の向き）から高さ RISE の直径 ROUND の丸への角丸ダクト、平らな三角形と\n"
        "  角の円錐の面を正確に展開。a rectangle WIDTH x LENGTH (along x and y) to a round ROUND across at RISE above,\n"
        "  flat triangles and corner cones developed exactly; the offset X,Y moves the round's centre.\n");
}

void TTransitionRecipe::CheckNumbers(const QMap<QString, QString>& numbers) const { CheckAboveZero(Fields(), numbers); }

QString TTransitionRecipe::NumberRefusal(const QString& key, const QString& text) const
{
    return AboveZeroRefusal(Fields(), key, text);
}

// The checks run from the texts to the numbers, then the slopes, the thickness and last the
// geometry, and the first one to fail throws EPatternRejected. What remains is a part developed on
// the sheet's middle.
std::unique_ptr<TShapePart> TTransitionRecipe::Part(const QMap<QString, QString>& numbers, const TPatternOptions& options) const
{
    CheckNumbers(numbers);
    const std::vector<TShapeField> fields = Fields();
    QMap<QString, double> typed;
    for (const TShapeField& field : fields)
        typed[field.Key] = TypedNumber(numbers.value(field.Key));
    // Any slope other than 0 is refused rather than ignored, with the option's key passed along
    // with the message.
    for (const auto& [key, slope] : {std::pair{"top-slope", options.TopSlope}, {"bottom-slope", options.BottomSlope}})
        if (slope != 0)
            throw EPatternRejected(QStringLiteral("角の形の端は水平です。A duct transition's ends are level"), QString::fromLatin1(key));
    const double mm = options.Unit.Millimetres;
    // A sheet T thick is developed on its middle: at both ends the middle
    // line lies T/2 in plan from each typed line, so that every size across
    // the part (but the height) grows by T when typed inside and shrinks by
    // T when typed outside.
    const TMeasuredSurface measured = options.Measured;
    const double thickness = options.Thickness * mm;
    // For a sheet 2 thick and a width of 600, the middle is 602 wide when typed inside, 598 when
    // typed outside and 600 when typed on the middle.
    const double grow = measured == TMeasuredSurface::Inside ? thickness : measured == TMeasuredSurface::Outside ? -thickness : 0;
    double smallest = INFINITY;
    for (const TShapeField& field : fields)
        if (field.Key != u"rise")
            smallest = std::min(smallest, typed.value(field.Key) * mm);
    // The inner surface keeps a size above 0.
    const double thickest = measured == TMeasuredSurface::Inside ? INFINITY : measured == TMeasuredSurface::Outside ? smallest / 2 : smallest;
    // Written as a negated comparison so that a thickness that is not a number is refused as well.
    if (!(thickness < thickest))
        throw EPatternRejected(QStringLiteral("板厚 %1 では内面が残りません。板厚は %2 未満にしてください。"
                                              "A sheet of %1 leaves no inner surface: less than %2")
                                   .arg(options.Unit.Given(options.Thickness), options.Unit.Length(thickest / mm)),
                               QStringLiteral("thickness"));
    // The part whose sizes across lie shift millimetres off the typed ones.
    const auto surface = [&](double shift) {
        // The shift is added to every size but the rise. The offsets are only converted to
        // millimetres, as moving both edges of a size by the same amount leaves its centre in
        // place.
        const auto at = [&](const char* key) {
            const double size = typed.value(QString::fromLatin1(key)) * mm;
            return std::strcmp(key, "rise") == 0 ? size : size + shift;
        };
        return FHopper ? TTransition::Hopper(at("width"), at("length"), at("top-width"), at("top-length"), at("rise"),
                                             options.Offset * mm, options.OffsetY * mm)
                       : TTransition::Round(at("width"), at("length"), at("round"), at("rise"), options.Offset * mm,
                                            options.OffsetY * mm);
    };
    // The sheet's inner surface, the smallest, must be a part too (its round
    // is the first to reach a corner); then the middle is developed.
    double shift = grow - thickness;
    TMadeTransition made = surface(shift);
    // The assignment inside the call matters: shift must always belong to the surface made last,
    // as the limit in a refusal is turned back into a typed size with it. With no thickness both
    // surfaces are the same and the first is kept.
    if (std::holds_alternative<TTransition>(made) && thickness > 0)
        made = surface(shift = grow);
    if (const auto* refused = std::get_if<TTransitionRefusal>(&made)) {
        const QString key = KeyOf(refused->Input);
        // The limit of a size across, as typed.
        const bool across = key != u"rise" && key != u"offset";
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const TShapeField& f) { return f.Key == key; });
        const QString label = field != fields.end() ? field->Label : PatternOption(key).Label;
        const QString english = field != fields.end() ? field->English : PatternOption(key).English;
        // The kernel's limit holds for the shifted size, so the shift is taken off again. Typed
        // outside with a sheet 2 thick, the inner surface has a shift of -4, and a limit of 400 is
        // shown as 404.
        const QString limit = options.Unit.Length((refused->Limit - (across ? shift : 0)) / mm);
        // Each case throws, so the code below runs only with a finished surface. A new reason
        // needs a throwing case too, or std::get would fail on the refusal with
        // std::bad_variant_access.
        switch (refused->Reason) {
        case TTransitionFault::NotPositive:
            throw EPatternRejected(AboveZero(label, english));
        case TTransitionFault::OutOfRange:
            throw EPatternRejected(QStringLiteral("%1が大きすぎるか小さすぎます（%3 まで）。%2 is out of range: %3").arg(label, english, limit));
        case TTransitionFault::TooFlat:
            throw EPatternRejected(QStringLiteral("高さは大きさに対して低すぎます。%1 以上にしてください。"
                                                  "The height is too low for the part's size: at least %1").arg(limit));
        case TTransitionFault::RoundOverCorner:
            throw EPatternRejected(QStringLiteral("丸の直径 %1 では平面で丸が長方形の角にかかります。直径は %2 未満にしてください。"
                                                  "A round %1 across reaches a corner of the rectangle in plan: less than %2")
                                       .arg(options.Unit.Given(typed.value("round")), limit));
        }
    }
    // The typed numbers are handed on unshifted, for the rows and the typed lines to show them as
    // given. The growth goes along in the unit, so that it can be added to them.
    return std::make_unique<TTransitionPart>(std::get<TTransition>(made), typed, fields, options, grow / mm);
}

QString TTransitionRecipe::JobName(const QMap<QString, QString>& numbers, const TLengthUnit& unit) const
{
    QStringList sizes;
    const std::vector<TShapeField> fields = Fields();
    // Stops before the last field, the rise, which is written with unit.Given to close the name.
    // The defaults of a transition give 600 × 400 × 300 here, then the rise of 500.
    for (std::size_t i = 0; i + 1 < fields.size(); ++i)
        sizes << ShortestText(TypedNumber(numbers.value(fields[i].Key)));
    return Kinds().front().Label + u' ' + sizes.join(QStringLiteral(" × ")) + QStringLiteral(" × ") +
           unit.Given(TypedNumber(numbers.value(fields.back().Key)));
}
