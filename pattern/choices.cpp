// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/choices.h"

#include <algorithm>

namespace {
// Scans from the front and copies out the first row the predicate accepts, or gives nothing for an
// empty table or no match. Key is a callable that takes a row, not a value to compare with, so one
// helper serves tables of different row types and fields. Where two rows would match, the earlier
// one wins.
template <class Row, class Key>
std::optional<Row> Find(const std::vector<Row>& rows, Key key)
{
    const auto row = std::find_if(rows.begin(), rows.end(), key);
    // The end iterator must be ruled out before it is dereferenced. Spelling out
    // std::optional<Row> gives both arms of the conditional a common type, which std::nullopt and
    // a bare Row don't have.
    return row == rows.end() ? std::nullopt : std::optional<Row>(*row);
}
}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The unit
// option takes its choices from these rows, in this order, so a row added here is offered there
// too. The numbers in a row have to agree: the inch row has 25.4 mm to the unit, and its "2 in" is
// 2 * 25.4 = 50.8.
const std::vector<TLengthUnit>& LengthUnits()
{
    static const std::vector<TLengthUnit> units = {
        {QStringLiteral("mm"), 1, 1, 50, 5, QStringLiteral("50 mm"), 4, true},
        {QStringLiteral("cm"), 10, 2, 50, 5, QStringLiteral("5 cm"), 5, true},
        {QStringLiteral("in"), 25.4, 3, 50.8, 4, QStringLiteral("2 in"), 1, false},
    };
    return units;
}

// The match is exact and case-sensitive: "mm" finds its row, "MM" gives nothing. The caller gets a
// copy of the row.
std::optional<TLengthUnit> LengthUnitNamed(const QString& name)
{
    return Find(LengthUnits(), [&](const TLengthUnit& u) { return u.Name == name; });
}

// Width, then height, in millimetres with the paper upright, whatever unit the paper is usually
// quoted in: Letter is 8.5 by 11 inches, so 8.5 * 25.4 = 215.9 and 11 * 25.4 = 279.4. The names
// double as the choices of the paper option, whose default "A4" has to remain among them.
const std::vector<TPaper>& Papers()
{
    static const std::vector<TPaper> papers = {
        {QStringLiteral("A4"), 210, 297},
        {QStringLiteral("A3"), 297, 420},
        {QStringLiteral("Letter"), 215.9, 279.4},
    };
    return papers;
}

// Exact and case-sensitive as well, so "a4" gives nothing.
std::optional<TPaper> PaperNamed(const QString& name)
{
    return Find(Papers(), [&](const TPaper& p) { return p.Name == name; });
}

// Ties each enumerator to the word used as an option value and to its Japanese label. The measured
// option reads this table twice, once for the words and once for the labels, so both lists come
// out in the same order and pair up by position.
const std::vector<TSurfaceName>& SurfaceNames()
{
    static const std::vector<TSurfaceName> names = {
        {TMeasuredSurface::Mean, QStringLiteral("mean"), QStringLiteral("板厚の中心")},
        {TMeasuredSurface::Inside, QStringLiteral("inside"), QStringLiteral("内面")},
        {TMeasuredSurface::Outside, QStringLiteral("outside"), QStringLiteral("外面")},
    };
    return names;
}

// Goes from the option's word to the enumerator; MeasuredSurfaceNamed("inside") gives
// TMeasuredSurface::Inside, and an unknown word gives nothing, not a default.
std::optional<TMeasuredSurface> MeasuredSurfaceNamed(const QString& name)
{
    const auto row = Find(SurfaceNames(), [&](const TSurfaceName& s) { return s.Name == name; });
    return row ? std::optional(row->Surface) : std::nullopt;
}

// The reverse lookup, from enumerator to row. The result of the search is dereferenced directly,
// so each surface passed in must have a row in SurfaceNames; a new enumerator needs its row at the
// same time. The reference points into the static table and stays valid.
const TSurfaceName& SurfaceNameOf(TMeasuredSurface surface)
{
    return *std::find_if(SurfaceNames().begin(), SurfaceNames().end(),
                         [&](const TSurfaceName& s) { return s.Surface == surface; });
}

// Hundredths of a millimetre as a whole number. The cast cuts off the fraction, so the added half
// makes it round to the nearest: 0.30 gives 30.5 and then 30. Without it, a product that floating
// point leaves just under a whole number would come out one too low. This holds for widths that
// aren't negative.
int TLineStyle::DxfLineWeight() const { return int(Width * 100 + 0.5); }

// The rows must stand in the order of TLineKind's values, because LineStyleOf uses the kind as an
// index. A new kind needs its row at the matching position. Only the fold and bend rows give the
// last two numbers; the others leave them at the members' defaults.
const std::vector<TLineStyle>& LineStyles()
{
    static const std::vector<TLineStyle> styles = {
        {TLineKind::Cut, QStringLiteral("cut"), 0.30, 0x000000, 7},
        {TLineKind::Fold, QStringLiteral("fold"), 0.30, 0x000000, 7, 2, 1},
        {TLineKind::Marks, QStringLiteral("marks"), 0.15, 0x0000ff, 5},
        // The generators a part is rolled or bumped along: drawn, neither cut nor folded.
        {TLineKind::Bend, QStringLiteral("bend"), 0.15, 0xff0000, 1, 4, 1},
        {TLineKind::Text, QStringLiteral("text"), 0.15, 0x0000ff, 5},
        // The stock sheets' edges: drawn to place the parts, never cut.
        {TLineKind::Sheet, QStringLiteral("sheet"), 0.15, 0x808080, 8},
        // The title block's frame and words: drawn, never cut.
        {TLineKind::Title, QStringLiteral("title"), 0.15, 0x000000, 7},
    };
    return styles;
}

// Picks one of the two texts or joins them, Japanese first. The joined form puts the separator in
// even when one text is empty.
QString InLanguage(TLanguage language, const QString& ja, const QString& en)
{
    switch (language) {
    case TLanguage::Japanese:
        return ja;
    case TLanguage::English:
        return en;
    // Leaves the switch for the joining return below, which also gives the function a result for a
    // value outside the three cases.
    case TLanguage::Both:
        break;
    }
    return ja + u' ' + en;
}

// Indexes without a search or a bounds check, so it relies on the kinds counting up from zero in
// the order of the rows. Swapping two rows would still compile but hand each kind the other's
// style.
const TLineStyle& LineStyleOf(TLineKind kind) { return LineStyles()[std::size_t(kind)]; }

// Each row gives an option's key, its Japanese and English descriptions, its kind, the choices and
// their labels, and the default as text. Where labels are given, they pair with the choices by
// position, so the two lists must be edited together. The fields are positional: a row such as
// turned-over writes 0, 0 to reach the last one.
const std::vector<TPatternOption>& PatternOptionTable()
{
    // Collects one string per row, in row order, from any of the tables. Choices derived this way
    // can't drift from the tables that the lookups by name search.
    const auto names = [](const auto& rows, auto name) {
        QStringList list;
        for (const auto& row : rows)
            list << name(row);
        return list;
    };
    // Filling this calls LengthUnits, Papers and SurfaceNames. Each holds its table as a local
    // static built on first use, so they are ready here whatever ran before.
    static const std::vector<TPatternOption> options = {
        {QStringLiteral("unit"), QStringLiteral("単位"), QStringLiteral("the unit"),
         TOptionKind::Choice,
         names(LengthUnits(), [](const TLengthUnit& u) { return u.Name; }), {}, QStringLiteral("mm")},
        {QStringLiteral("paper"), QStringLiteral("用紙"), QStringLiteral("the paper"),
         TOptionKind::Choice,
         names(Papers(), [](const TPaper& p) { return p.Name; }), {}, QStringLiteral("A4")},
        {QStringLiteral("seam"), QStringLiteral("のりしろの幅"), QStringLiteral("the glue tab's width"),
         TOptionKind::Length, {}, {}, QStringLiteral("0")},
        // In the order of TJoinKind.
        {QStringLiteral("join"), QStringLiteral("継ぎ手"), QStringLiteral("the join"),
         TOptionKind::Choice, {QStringLiteral("tab"), QStringLiteral("lap"), QStringLiteral("lock"), QStringLiteral("flange")},
         {QStringLiteral("のりしろ"), QStringLiteral("重ね"), QStringLiteral("はぜ組み"), QStringLiteral("フランジ")},
         QStringLiteral("tab")},
        // Empty for the glue tab's width (seam).
        {QStringLiteral("join-width"), QStringLiteral("継ぎ手の幅"), QStringLiteral("the join's width"),
         TOptionKind::Length, {}, {}, QString()},
        {QStringLiteral("cut-only"), QStringLiteral("切る線だけ"), QStringLiteral("cut lines only"),
         TOptionKind::Flag, {}, {}, QStringLiteral("false")},
        {QStringLiteral("notches"), QStringLiteral("Vノッチの深さ"), QStringLiteral("the V notches' depth"),
         TOptionKind::Length, {}, {}, QStringLiteral("0")},
        {QStringLiteral("thickness"), QStringLiteral("板厚"), QStringLiteral("the sheet thickness"),
         TOptionKind::Length, {}, {}, QStringLiteral("0")},
        {QStringLiteral("measured"), QStringLiteral("直径を測った面"), QStringLiteral("the surface the diameters are measured on"),
         TOptionKind::Choice,
         names(SurfaceNames(), [](const TSurfaceName& s) { return s.Name; }),
         names(SurfaceNames(), [](const TSurfaceName& s) { return s.Label; }), QStringLiteral("mean")},
        {QStringLiteral("pieces"), QStringLiteral("片の数"), QStringLiteral("the number of pieces"),
         TOptionKind::Count, {}, {}, QStringLiteral("1"), 1,
         kMaxPieces},
        {QStringLiteral("offset"), QStringLiteral("上面の中心のずれ"), QStringLiteral("the offset of the top's centre"),
         TOptionKind::Length, {}, {}, QStringLiteral("0"), 0, 0, true},
        {QStringLiteral("top-slope"), QStringLiteral("上面の傾き"), QStringLiteral("the top's slope"),
         TOptionKind::Angle, {}, {}, QStringLiteral("0"), -kMaxSlope, kMaxSlope, true},
        {QStringLiteral("bottom-slope"), QStringLiteral("下面の傾き"), QStringLiteral("the bottom's slope"),
         TOptionKind::Angle, {}, {}, QStringLiteral("0"), -kMaxSlope, kMaxSlope, true},
        {QStringLiteral("turned-over"), QStringLiteral("上下を逆に（丸が下）"), QStringLiteral("turned over, the round below"),
         TOptionKind::Flag, {}, {}, QStringLiteral("false"), 0, 0, true},
        // In the order of a duct's sides, counterclockwise from +x.
        {QStringLiteral("seam-side"), QStringLiteral("継ぎ目の辺"), QStringLiteral("the side the seam is on"),
         TOptionKind::Choice, {QStringLiteral("+x"), QStringLiteral("+y"), QStringLiteral("-x"), QStringLiteral("-y")},
         {QStringLiteral("+x の辺"), QStringLiteral("+y の辺"), QStringLiteral("-x の辺"), QStringLiteral("-y の辺")},
         QStringLiteral("+x"), 0, 0, true},
        {QStringLiteral("seam-at"), QStringLiteral("継ぎ目の位置"), QStringLiteral("the seam's place"),
         TOptionKind::Choice,
         {QStringLiteral("short"), QStringLiteral("long"), QStringLiteral("throat"), QStringLiteral("back"), QStringLiteral("side"),
          QStringLiteral("corner"), QStringLiteral("heel")},
         {QStringLiteral("最も短い母線"), QStringLiteral("最も長い母線"), QStringLiteral("腹（内側）"), QStringLiteral("背（外側）"),
          QStringLiteral("辺の中央"), QStringLiteral("角の線"), QStringLiteral("背（鈍角の側）")},
         QStringLiteral("short")},
        // In the order of TBranchFit.
        {QStringLiteral("fit"), QStringLiteral("分岐管の取り付け"), QStringLiteral("the branch's fit on the main pipe"),
         TOptionKind::Choice, {QStringLiteral("on"), QStringLiteral("in")},
         {QStringLiteral("主管の外面に載せる"), QStringLiteral("主管の内面まで差し込む")}, QStringLiteral("on"), 0, 0, true},
        {QStringLiteral("bend-lines"), QStringLiteral("曲げ線の数"), QStringLiteral("the number of bend lines"),
         TOptionKind::Count, {}, {}, QStringLiteral("0"), 0, kMaxBendLines},
        {QStringLiteral("sheet"), QStringLiteral("板の大きさ"), QStringLiteral("the stock sheet"),
         TOptionKind::Sheet, {}, {}, QString()},
        // Empty for the default, 3 mm in whatever unit.
        {QStringLiteral("gap"), QStringLiteral("片の間隔"), QStringLiteral("the gap between parts"),
         TOptionKind::Length, {}, {}, QString()},
        {QStringLiteral("prefer"), QStringLiteral("優先して減らすもの"), QStringLiteral("what to save first"),
         TOptionKind::Choice, {QStringLiteral("sheets"), QStringLiteral("pieces")},
         {QStringLiteral("板の数"), QStringLiteral("片の数（継ぎ目）")}, QStringLiteral("sheets")},
        // In the order of TPartTurns.
        {QStringLiteral("turns"), QStringLiteral("片の回転"), QStringLiteral("the parts' turns"),
         TOptionKind::Choice, {QStringLiteral("any"), QStringLiteral("180"), QStringLiteral("none")},
         {QStringLiteral("自由"), QStringLiteral("180° だけ（目に沿う）"), QStringLiteral("回さない")}, QStringLiteral("any")},
        {QStringLiteral("no-mirror"), QStringLiteral("裏返さない"), QStringLiteral("no mirroring"),
         TOptionKind::Flag, {}, {}, QStringLiteral("false")},
        // In the order of TLanguage.
        {QStringLiteral("lang"), QStringLiteral("図面の言語"), QStringLiteral("the drawing's language"),
         TOptionKind::Choice, {QStringLiteral("ja"), QStringLiteral("en"), QStringLiteral("both")},
         {QStringLiteral("日本語"), QStringLiteral("English"), QStringLiteral("日本語と English")}, QStringLiteral("both")},
        // Seconds on a nominal machine: the search counts its tries, so that
        // a layout is the same on any machine.
        {QStringLiteral("nest-seconds"), QStringLiteral("並べ方を探す時間（秒）"),
         QStringLiteral("the nesting's search time in seconds"), TOptionKind::Count, {}, {}, QStringLiteral("1"), 0,
         kMaxNestSeconds},
        // Empty for the shape's own name.
        {QStringLiteral("title"), QStringLiteral("図面名"), QStringLiteral("the drawing's name"),
         TOptionKind::Text, {}, {}, QString()},
    };
    return options;
}

// For keys known to be in the table: the result is dereferenced without a check for a miss, so a
// key typed by a user must be checked against the table first. Keys have to be unique, as the
// first match is returned. PatternOption("gap") gives the row whose default is empty.
const TPatternOption& PatternOption(const QString& key)
{
    const auto& table = PatternOptionTable();
    return *std::find_if(table.begin(), table.end(), [&](const TPatternOption& o) { return o.Key == key; });
}
