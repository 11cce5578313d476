// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/job.h"

#include "nesting/sheet_fitting.h"
#include "pattern/piece_labels.h"
#include "pattern/title_block.h"
#include "platform/errors.h"
#include "shapes/prepare.h"
#include "shapes/shape_registry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The options the job sets for every part from its own keys, and those of
// the drawing and the nesting that its "options" may set: a part sets
// neither.
const QStringList kJobKeys = {QStringLiteral("unit"), QStringLiteral("sheet"), QStringLiteral("gap"),
                              QStringLiteral("thickness")};
// A key in neither list is left to the parts: IsJobOption is false for it, so ReadPart lets a part
// set it. ReadJob takes this list as the known keys of the job's "options", so "gap" or "unit"
// written in there is refused as unknown.
const QStringList kJobOptions = {QStringLiteral("paper"), QStringLiteral("cut-only"), QStringLiteral("turns"),
                                 QStringLiteral("no-mirror"), QStringLiteral("lang"), QStringLiteral("nest-seconds"),
                                 QStringLiteral("title")};
// kg/m³: denser than anything there is.
constexpr double kMostDensity = 100000;

// Where a value is: in the job itself (Part -1) or in one of its parts.
struct TWhere {
    // Counted from 0, as in the path "parts[0].quantity"; Refuse adds 1 for the sentence a person
    // reads.
    int Part = -1;
    QString Name;
};

// The key of the job, refused: its words say where, Japanese then English.
[[noreturn]] void Refuse(const TWhere& where, const QString& key, const QString& message)
{
    // Both forms throw with the words first and the key's path second, so a caller can find the
    // value without reading the sentence.
    if (where.Part < 0)
        throw EPatternRejected(QStringLiteral("ジョブの %1: %2 (the job's %1)").arg(key, message), key);
    // Part 0 named "Duct" with the key "quantity" gives the words 'part 1 "Duct", quantity' and
    // the path "parts[0].quantity". Name, key and message go in by one arg call, so a "%3" inside
    // a name stays as it is and is not filled in.
    throw EPatternRejected(QStringLiteral("部品 %1「%2」の %3: %4 (part %1 \"%2\", %3)").arg(where.Part + 1).arg(where.Name, key, message),
                           QStringLiteral("parts[%1].%2").arg(where.Part).arg(key));
}

// A JSON object's values, each refused by its key's path.
class TObject {
public:
    // Unknown keys are refused on construction, so a misspelt optional key can't pass as one left
    // out. The check is in the body, not among the initializers, because Fail reads FWhere and
    // FPrefix, which must be set by then.
    TObject(const QJsonObject& object, TWhere where, QString prefix, const QStringList& known)
        : FObject(object), FWhere(std::move(where)), FPrefix(std::move(prefix))
    {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!known.contains(it.key()))
                Fail(it.key(), QStringLiteral("知らないキーです。Unknown key"));
    }
    // A key whose value is null counts as there: "density": null goes on to Number and is refused,
    // and is not taken as left out.
    bool Has(const QString& key) const { return FObject.contains(key); }
    // The prefix is empty or ends in a dot, so "material." and "density" join to
    // "material.density".
    [[noreturn]] void Fail(const QString& key, const QString& message) const { Refuse(FWhere, FPrefix + key, message); }
    // Tells a missing key from one of the wrong type. The typed readers below all start here, so
    // an optional key has to be asked for with Has before it is read.
    QJsonValue Needed(const QString& key) const
    {
        if (!Has(key))
            Fail(key, QStringLiteral("キーがありません。The key is missing"));
        return FObject.value(key);
    }
    double Number(const QString& key) const
    {
        const QJsonValue value = Needed(key);
        if (!value.isDouble())
            Fail(key, QStringLiteral("数値でなければなりません。It must be a number"));
        return value.toDouble();
    }
    // At least least (more than it where strictly), at most most.
    double Number(const QString& key, double least, bool strictly, double most) const
    {
        const double value = Number(key);
        // With least 0, a strict bound refuses 0, as for a thickness or a sheet's width, and a
        // loose one takes it, as for a gap or a price.
        if (strictly ? !(value > least) : !(value >= least))
            Fail(key, strictly ? QStringLiteral("%1 より大きくしてください。It must be more than %1").arg(least)
                               : QStringLiteral("%1 以上にしてください。It must be at least %1").arg(least));
        if (value > most)
            Fail(key, QStringLiteral("%1 までにしてください。It must be at most %1").arg(most));
        return value;
    }
    int Whole(const QString& key, int least, int most) const
    {
        const QJsonValue value = Needed(key);
        const double number = value.toDouble();
        // 2.0 passes as 2 and 2.5 is refused. The range is tested while the number is still a
        // double, since casting one beyond int's range is undefined.
        if (!value.isDouble() || number != std::floor(number) || number < least || number > most)
            Fail(key, QStringLiteral("%1 から %2 までの整数でなければなりません。It must be a whole number from %1 to %2")
                          .arg(least)
                          .arg(most));
        return int(number);
    }
    QString Text(const QString& key) const
    {
        // An empty text passes; a caller that needs more, as ReadPart does for the name, checks it
        // itself.
        const QJsonValue value = Needed(key);
        if (!value.isString())
            Fail(key, QStringLiteral("文字列でなければなりません。It must be a text"));
        return value.toString();
    }
    // A number, a text or, for a flag, true or false, as the option table
    // and the families read them.
    QString Typed(const QString& key) const
    {
        // Only the JSON type is judged here; null, arrays and objects are refused. Whether the
        // text makes sense is left to NumberRefusal or SetPatternOption, which the callers ask
        // next.
        const QJsonValue value = Needed(key);
        if (value.isDouble())
            return ShortestText(value.toDouble());
        if (value.isBool())
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        if (!value.isString())
            Fail(key, QStringLiteral("数値か文字列でなければなりません。It must be a number or a text"));
        return value.toString();
    }
    TObject Object(const QString& key, const QStringList& known) const
    {
        const QJsonValue value = Needed(key);
        if (!value.isObject())
            Fail(key, QStringLiteral("オブジェクトでなければなりません。It must be an object"));
        // The prefix grows by the key and a dot while the place stays the same, so a bad "x" in
        // the options of part 2 is told as "parts[2].options.x". The new object refuses its own
        // unknown keys at once.
        return {value.toObject(), FWhere, FPrefix + key + u'.', known};
    }
    // For walking over the keys that were really given; the values are still read through the
    // checked readers.
    const QJsonObject& Json() const { return FObject; }

private:
    QJsonObject FObject;
    TWhere FWhere;
    QString FPrefix;
};

// Sets the option, its refusal told as the key's.
void SetOption(const TObject& object, const QString& key, TPatternOptions& options, const QString& option,
               const QString& text)
{
    // The refusal's own option name is dropped for the key's path, since the two can differ: the
    // option "sheet" is told as "sheet.width" when the sheet came as an object. Only
    // EPatternRejected is caught; other exceptions go through.
    try {
        SetPatternOption(options, option, text);
    } catch (const EPatternRejected& refused) {
        object.Fail(key, refused.Message());
    }
}

// Returns the material but writes the thickness, the price and the currency straight into read.
// The thickness is also set as an option, so the unit must already be in read.Options.
TMaterial ReadMaterial(const TObject& job, TJob& read)
{
    const TObject m = job.Object(QStringLiteral("material"),
                                 {QStringLiteral("name"), QStringLiteral("thickness"), QStringLiteral("density"),
                                  QStringLiteral("pricePerSheet"), QStringLiteral("pricePerKg"), QStringLiteral("currency")});
    const QString name = m.Text(QStringLiteral("name"));
    // A name MaterialNamed does not know is no error: it stands for itself in the three texts, and
    // its density of 0 marks that the job has to give one.
    TMaterial material = MaterialNamed(name).value_or(TMaterial{name, name, name, 0});
    // A density in the job goes before the one of a known material.
    if (m.Has(QStringLiteral("density")))
        material.Density = m.Number(QStringLiteral("density"), 0, true, kMostDensity);
    else if (material.Density == 0)
        m.Fail(QStringLiteral("density"), QStringLiteral("%1 のほかの材質には密度（kg/m³）が要ります。A material other than %1 needs "
                                                         "its density (kg/m³)")
                                              .arg(MaterialNames()));
    // Kept twice, in the job's unit: as a number for the weights, which bring it to millimetres,
    // and as an option for the patterns.
    read.Thickness = m.Number(QStringLiteral("thickness"), 0, true, kMaxSheetSide);
    SetOption(m, QStringLiteral("thickness"), read.Options, QStringLiteral("thickness"), ShortestText(read.Thickness));
    if (m.Has(QStringLiteral("pricePerSheet")) && m.Has(QStringLiteral("pricePerKg")))
        m.Fail(QStringLiteral("pricePerKg"), QStringLiteral("値段は枚か kg のどちらか一つで。Give the price per sheet or per kg, not both"));
    // A price of 0 is not the same as no price: it gives a cost row of 0, while without a price
    // there is no cost at all.
    if (m.Has(QStringLiteral("pricePerSheet")))
        read.PricePerSheet = m.Number(QStringLiteral("pricePerSheet"), 0, false, 1e12);
    if (m.Has(QStringLiteral("pricePerKg")))
        read.PricePerKg = m.Number(QStringLiteral("pricePerKg"), 0, false, 1e12);
    // Only a text shown beside the cost; nothing is converted by it.
    read.Currency = m.Has(QStringLiteral("currency")) ? m.Text(QStringLiteral("currency")) : QStringLiteral("JPY");
    return material;
}

void ReadSheet(const TObject& job, TJob& read)
{
    const QString key = QStringLiteral("sheet");
    // The sheet is either a text, read as the option "sheet" reads it, or an object with a width
    // and height. Both end in the same option, and only the object can limit the count.
    if (job.Needed(key).isString()) {
        SetOption(job, key, read.Options, key, job.Text(key));
        // The option may take a text and still set no sheet. A job can't go on without one, as
        // PartPattern reads the count of pieces from the pattern laid on it.
        if (!read.Options.Sheet)
            job.Fail(key, QStringLiteral("紙の名前か幅と高さが要ります。A paper's name or a width and height is needed"));
        return;
    }
    const TObject sheet = job.Object(key, {QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("count")});
    const QString width = ShortestText(sheet.Number(QStringLiteral("width"), 0, true, kMaxReach)),
                  height = ShortestText(sheet.Number(QStringLiteral("height"), 0, true, kMaxReach));
    // The two sides go in as one text with an x between them, so a refusal of the pair is told at
    // "sheet.width", whichever side it is about.
    SetOption(sheet, QStringLiteral("width"), read.Options, key, width + u'x' + height);
    // Left out, the count stays unset and PrepareJob takes as many sheets as the nesting needs.
    if (sheet.Has(QStringLiteral("count")))
        read.SheetCount = sheet.Whole(QStringLiteral("count"), 1, 1000000);
}

// Reads the part in two passes, since the shape decides which other keys are allowed: first the
// name and shape with unknown keys let through, then the whole with the shape's own numbers known.
TJobPart ReadPart(const QJsonValue& value, int index)
{
    const QString at = QStringLiteral("parts[%1]").arg(index);
    // There is no name to tell yet, so the refusal is the job's, with "parts[0]" or the like as
    // its key.
    if (!value.isObject())
        Refuse({}, at, QStringLiteral("オブジェクトでなければなりません。It must be an object"));
    const QJsonObject json = value.toObject();
    // Taken before it is checked so that the refusals below can tell the name; a name that is no
    // text is empty here and refused by Text soon after.
    TWhere where{index, json.value(QStringLiteral("name")).toString()};
    // The family first: its fields are the keys the part may have.
    QStringList known{QStringLiteral("name"), QStringLiteral("shape"), QStringLiteral("quantity"), QStringLiteral("options")};
    // The part's own keys are added to the known ones, so this pass can't refuse a key before the
    // shape is found.
    const TObject bare(json, where, {}, known + json.keys());
    TJobPart part;
    part.Name = bare.Text(QStringLiteral("name"));
    // Only the test is trimmed; the name keeps its spaces.
    if (part.Name.trimmed().isEmpty())
        bare.Fail(QStringLiteral("name"), QStringLiteral("名前が空です。The name is empty"));
    const QString shape = bare.Text(QStringLiteral("shape"));
    QStringList shapes;
    for (const TShapeRecipe* recipe : ShapeRecipes()) {
        // The family with an empty command goes by "cone" in a job, and that is also how the list
        // in the refusal shows it.
        const QString command = recipe->Command().isEmpty() ? QStringLiteral("cone") : recipe->Command();
        // The loop runs to its end after a match too, as the names gathered here are for the
        // refusal of an unknown shape.
        shapes << command;
        if (command == shape)
            part.Recipe = recipe;
    }
    if (!part.Recipe)
        bare.Fail(QStringLiteral("shape"), QStringLiteral("知らない形です（%1 のどれか）。Unknown shape: one of %1").arg(shapes.join(QStringLiteral(", "))));
    const QStringList numbers = part.Recipe->Numbers();
    // From here a key that belongs to another shape is refused as unknown.
    const TObject object(json, where, {}, known + numbers);
    // Each of the family's numbers is needed, and is kept as text. Here they are judged one by
    // one; whether they fit together is asked in PartPattern, by CheckNumbers.
    for (const QString& key : numbers) {
        part.Numbers[key] = object.Typed(key);
        if (const QString refusal = part.Recipe->NumberRefusal(key, part.Numbers[key]); !refusal.isEmpty())
            object.Fail(key, refusal);
    }
    if (object.Has(QStringLiteral("quantity")))
        part.Quantity = object.Whole(QStringLiteral("quantity"), 1, kMaxJobQuantity);
    if (object.Has(QStringLiteral("options"))) {
        // The whole option table counts as known, so that a job's option in a part gets the words
        // below and not those of an unknown key.
        QStringList keys;
        for (const TPatternOption& option : PatternOptionTable())
            keys << option.Key;
        const TObject options = object.Object(QStringLiteral("options"), keys);
        // A scratch set of options, thrown away after the loop: setting them here refuses a bad
        // value while its key is at hand. The texts are kept in part.Options, and PartPattern sets
        // them again over the job's options.
        TPatternOptions trial;
        for (const QString& key : options.Json().keys()) {
            if (IsJobOption(key))
                options.Fail(key, QStringLiteral("部品ではなくジョブの設定です。It is the job's, not a part's"));
            part.Options[key] = options.Typed(key);
            SetOption(options, key, trial, key, part.Options[key]);
        }
    }
    return part;
}

// The pattern of a part as its family makes it, in the pieces it would be
// cut in alone on the job's sheet (at least as many as its options ask),
// without the sheet: its pieces unplaced.
TPreparedPattern PartPattern(const TJob& job, std::size_t index)
{
    const TJobPart& part = job.Parts[index];
    const TWhere where{int(index), part.Name};
    // A copy, so one part's options reach neither the job nor the next part.
    TPatternOptions options = job.Options;
    options.Sheet.reset();
    // A refusal of the numbers as a whole is theirs; of an option, its key.
    const auto keyOf = [&](const QString& option) {
        // No option named means the numbers together are at fault, so the key is the list of them
        // all, joined by commas.
        if (option.isEmpty())
            return part.Recipe->Numbers().join(u',');
        // Tested before kJobKeys, which holds it too: in a job the thickness is written under
        // "material".
        if (option == u"thickness")
            return QStringLiteral("material.thickness");
        return kJobKeys.contains(option) ? option : QStringLiteral("options.") + option;
    };
    try {
        for (auto it = part.Options.begin(); it != part.Options.end(); ++it)
            SetPatternOption(options, it.key(), it.value());
        // Asked before the part is made, with the numbers already judged one by one in ReadPart.
        part.Recipe->CheckNumbers(part.Numbers);
        const std::unique_ptr<TShapePart> made = part.Recipe->Part(part.Numbers, options);
        // In the pieces it would be cut in alone on the sheet, made apart.
        TPatternOptions onSheet = options;
        // The part is prepared twice. The first run, on the sheet, only shows how many pieces it
        // comes to; the second makes them without the sheet. If the first gives 5 with 1 template,
        // and the part can have at most 3, Pieces becomes min(5 - 1, 3) = 3. onSheet is copied
        // before that, so the first run still has the Pieces the part's options ask for.
        onSheet.Sheet = job.Options.Sheet;
        options.Pieces = std::min(PreparePart(*made, onSheet).Sheets->Pieces - made->Templates(), made->MostPieces());
        return PreparePart(*made, options);
    } catch (const EPatternRejected& refused) {
        Refuse(where, keyOf(refused.Option()), refused.Message());
    } catch (const Exception& error) {
        // The platform's words, then what they mean here.
        Refuse(where, keyOf({}), error.Message().trimmed() + QStringLiteral("。The part's numbers make no such part"));
    }
}

// A piece's label: the part's name, the piece's number among the part's
// pieces and the copy's among the quantity, where there are several.
QString Label(const QString& name, int piece, int pieces, int copy, int quantity)
{
    // "Duct 2/3 (1/4)" is the second of three pieces in the first of four copies; a single piece
    // made once is just "Duct".
    QString label = name;
    if (pieces > 1)
        label += QStringLiteral(" %1/%2").arg(piece).arg(pieces);
    if (quantity > 1)
        label += QStringLiteral(" (%1/%2)").arg(copy).arg(quantity);
    return label;
}

// Gives pieces times quantity, copy after copy with the pieces in their order. The originals are
// left alone, as each copy starts from them again.
std::vector<TPiece> Labelled(const std::vector<TPiece>& pieces, const TJobPart& part)
{
    const int count = int(pieces.size());
    std::vector<TPiece> labelled;
    for (int copy = 1; copy <= part.Quantity; ++copy)
        for (int k = 0; k < count; ++k) {
            TPiece piece = pieces[std::size_t(k)];
            // The piece's number, which the label says in its place.
            const QString number = QStringLiteral("%1/%2").arg(k + 1).arg(count);
            // For piece 2 of 3 this takes out a text that is exactly "2/3" and has no label of its
            // own; other texts stay.
            std::erase_if(piece.Texts, [&](const TPatternText& t) { return t.Label == TPieceLabel::None && t.Text == number; });
            const QString label = Label(part.Name, k + 1, count, copy, part.Quantity);
            // Inside the piece; where it fits nowhere, at its middle at the least size.
            std::optional<TPatternText> inside = TextInside(piece, label);
            if (!inside) {
                const TBox box = ExtentOf(piece);
                inside = TPatternText{{(box.Left + box.Right) / 2, (box.Bottom + box.Top) / 2}, kLeastLabelHeight, label};
            }
            inside->Label = TPieceLabel::Name;
            piece.Texts.push_back(*inside);
            labelled.push_back(std::move(piece));
        }
    return labelled;
}

// Brings the job's lengths to millimetres, and its areas to mm² when used twice. With a unit of
// 25.4 mm, a thickness of 0.125 is 3.175 mm.
double Millimetres(const TJob& job) { return job.Options.Unit.Millimetres; }

// Two decimals whatever the currency, JPY too.
TMeasurementRow CostRow(double cost, const QString& currency)
{
    return {QStringLiteral("cost"), QStringLiteral("費用"), QStringLiteral("cost"), QStringLiteral("%0.2f"), cost,
            currency};
}

// A part's rows: its figures, weight and cost.
std::vector<TMeasurementRow> PartRows(const TJobPartResult& part, const TJob& job)
{
    // Used by both JobReport and JobJson, so a row added here shows in the two of them. The
    // figures already cover the whole quantity and must not be multiplied by it.
    std::vector<TMeasurementRow> rows = CutRows(part.Figures, job.Options.Unit);
    rows.push_back(WeightRow(part.Figures, job.Thickness * Millimetres(job), job.Material.Density));
    if (part.Cost)
        rows.push_back(CostRow(*part.Cost, job.Currency));
    return rows;
}

QString SheetList(const std::vector<int>& sheets)
{
    QStringList list;
    for (int s : sheets)
        list << QString::number(s);
    return list.join(QStringLiteral(", "));
}
}  // namespace

bool IsJobOption(const QString& key) { return kJobKeys.contains(key) || kJobOptions.contains(key); }

// Stops at the first thing it refuses, by throwing EPatternRejected, so a job that comes back has
// been read to its end. What depends on the shapes and the sheet together is found later, in
// PrepareJob.
TJob ReadJob(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw EPatternRejected(QStringLiteral("ジョブのファイルが JSON として読めません（%1 バイト目: %2）。The job file is no JSON "
                                              "(at byte %1: %2)")
                                   .arg(error.offset)
                                   .arg(error.errorString()));
    if (!document.isObject())
        throw EPatternRejected(QStringLiteral("ジョブのファイルは JSON のオブジェクトでなければなりません。The job file must be a JSON object"));
    const TObject job(document.object(), {}, {},
                      {QStringLiteral("version"), QStringLiteral("material"), QStringLiteral("sheet"), QStringLiteral("gap"),
                       QStringLiteral("unit"), QStringLiteral("options"), QStringLiteral("parts")});
    // Called for its check alone: with the same least and most, only kJobVersion passes, and a job
    // without a version is refused.
    job.Whole(QStringLiteral("version"), kJobVersion, kJobVersion);
    TJob read;
    // The unit first: every length is read in it.
    if (job.Has(QStringLiteral("unit")))
        SetOption(job, QStringLiteral("unit"), read.Options, QStringLiteral("unit"), job.Text(QStringLiteral("unit")));
    read.Material = ReadMaterial(job, read);
    ReadSheet(job, read);
    if (job.Has(QStringLiteral("gap")))
        SetOption(job, QStringLiteral("gap"), read.Options, QStringLiteral("gap"),
                  ShortestText(job.Number(QStringLiteral("gap"), 0, false, kMaxReach)));
    if (job.Has(QStringLiteral("options"))) {
        // Only the job's options are known here; one that is a part's to set is refused and has to
        // stand in that part's "options".
        const TObject options = job.Object(QStringLiteral("options"), kJobOptions);
        for (const QString& key : options.Json().keys())
            SetOption(options, key, read.Options, key, options.Typed(key));
    }
    const QJsonValue parts = job.Needed(QStringLiteral("parts"));
    if (!parts.isArray() || parts.toArray().isEmpty())
        job.Fail(QStringLiteral("parts"), QStringLiteral("部品が一つ以上の配列でなければなりません。It must be an array of one part or more"));
    // The count of parts read so far is the index of the next, so the first is 0.
    for (const QJsonValue& part : parts.toArray())
        read.Parts.push_back(ReadPart(part, int(read.Parts.size())));
    return read;
}

// One part's pieces, made and labelled by the same two functions as in PrepareJob, but not nested.
std::vector<TPiece> JobPartPieces(const TJob& job, std::size_t index)
{
    return Labelled(PartPattern(job, index).Shape.Pieces, job.Parts[index]);
}

// Makes and labels each part's pieces, nests them all together, then follows each piece back to
// its part to tell which sheets it lies on. Weight and cost come after the nesting, since the cost
// depends on the sheets used, and the drawing's rows, notes and title block come last, from those
// results.
TPreparedJob PrepareJob(const TJob& job)
{
    TPreparedJob prepared;
    std::vector<TPiece> pieces;
    std::vector<std::size_t> owner;  // the part of each piece
    for (std::size_t i = 0; i < job.Parts.size(); ++i) {
        const TJobPart& part = job.Parts[i];
        const TPreparedPattern pattern = PartPattern(job, i);
        const int count = int(pattern.Shape.Pieces.size());
        // Checked before Labelled makes the copies, so a huge quantity is refused without building
        // them. The product is taken in size_t, where it has more room than in int. With 100
        // pieces so far, 3 pieces at quantity 50 make 250.
        if (pieces.size() + std::size_t(count) * std::size_t(part.Quantity) > std::size_t(kMaxJobPieces))
            Refuse({int(i), part.Name}, QStringLiteral("quantity"),
                   QStringLiteral("ジョブの片は %1 までにしてください。A job must have at most %1 pieces").arg(kMaxJobPieces));
        const std::vector<TPiece> copies = Labelled(pattern.Shape.Pieces, part);
        // The figures are those of all the copies, while the count is of one copy, which is why
        // the reports multiply Pieces by Quantity. The sheets and the cost stay empty until the
        // nesting is done.
        prepared.Parts.push_back({part.Name, pattern.Kind, part.Quantity, count, CutFiguresOf(copies), {}, {}});
        prepared.Figures += prepared.Parts.back().Figures;
        pieces.insert(pieces.end(), copies.begin(), copies.end());
        // One entry for each piece just added: owner and pieces must grow together, as the index
        // of a piece is what leads back to its part.
        owner.insert(owner.end(), copies.size(), i);
    }
    TSheetUse use;
    TPreparedPattern& drawing = prepared.Drawing;
    try {
        // Fills use as well: the sheets taken, their area and where each piece went. A refusal
        // here is about all the pieces at once, so it is told as the sheet's.
        drawing.Shape = NestPieces(pieces, job.Options, use);
    } catch (const EPatternRejected& refused) {
        Refuse({}, QStringLiteral("sheet"), refused.Message());
    }
    if (job.SheetCount && use.Sheets > *job.SheetCount)
        Refuse({}, QStringLiteral("sheet.count"),
               QStringLiteral("板が %1 枚要りますが、%2 枚しかありません。The job needs %1 sheets, %2 at hand")
                   .arg(use.Sheets)
                   .arg(*job.SheetCount));
    // Rests on use.Parts being in the order of the pieces handed to NestPieces.
    for (std::size_t i = 0; i < use.Parts.size(); ++i) {
        std::vector<int>& sheets = prepared.Parts[owner[i]].Sheets;
        // A sheet is listed once however many of the part's pieces are on it: pieces on sheets 2,
        // 1 and 2 give 2, 1, sorted below to 1, 2.
        if (std::find(sheets.begin(), sheets.end(), use.Parts[i].Sheet) == sheets.end())
            sheets.push_back(use.Parts[i].Sheet);
    }
    for (TJobPartResult& part : prepared.Parts)
        std::sort(part.Sheets.begin(), part.Sheets.end());

    const double mm = Millimetres(job), thickness = job.Thickness * mm;
    // The figures' area goes in as it is, while the sheets' area below is in the job's unit and is
    // multiplied by mm twice first.
    prepared.Weight = WeightOf(prepared.Figures.Area, thickness, job.Material.Density);
    // Priced by the sheet, each sheet used is paid whole: 3 at 5000 cost 15000. Priced by the kg,
    // it is the weight of the sheets, offcut included, not of the pieces. A part with a third of
    // the pieces' area then bears 5000 of the 15000.
    if (job.PricePerSheet)
        prepared.Cost = use.Sheets * *job.PricePerSheet;
    else if (job.PricePerKg)
        prepared.Cost = WeightOf(use.SheetsArea * mm * mm, thickness, job.Material.Density) * *job.PricePerKg;
    // Each part bears the cost as its area shares the pieces'.
    if (prepared.Cost)
        for (TJobPartResult& part : prepared.Parts)
            part.Cost = *prepared.Cost * part.Figures.Area / prepared.Figures.Area;

    drawing.Kind = TPartKind::Job;
    drawing.Sheets = use;
    drawing.Rows = CutRows(prepared.Figures, job.Options.Unit);
    drawing.Rows.push_back(DensityRow(job.Material.Density));
    drawing.Rows.push_back(WeightRow(prepared.Figures, thickness, job.Material.Density));
    const TLengthUnit& unit = job.Options.Unit;
    // One decimal more than the unit's lengths have: a unit with 1 decimal is shown with "%0.2f".
    drawing.Rows.push_back({QStringLiteral("offcut"), QStringLiteral("端材の面積"), QStringLiteral("offcut area"),
                            QStringLiteral("%0.") + QString::number(unit.Decimals + 1) + u'f', use.SheetsArea - use.PartsArea,
                            unit.Name + u'²'});
    if (prepared.Cost)
        drawing.Rows.push_back(CostRow(*prepared.Cost, job.Currency));
    // The thickness is shown in the job's unit, not in millimetres; "%2" stands twice and both are
    // filled by the one argument.
    drawing.Notes << QStringLiteral("材質: %1、板厚 %2。Material: %3, %2 thick")
                         .arg(job.Material.Label, unit.Given(job.Thickness), job.Material.English);
    QStringList dimensions;
    for (std::size_t i = 0; i < prepared.Parts.size(); ++i) {
        const TJobPartResult& part = prepared.Parts[i];
        const QString weight = WeightRow(part.Figures, thickness, job.Material.Density).TextWithUnit();
        drawing.Notes << QStringLiteral("部品 %1「%2」× %3、%4 片、%5。Part %1 \"%2\" × %3, pieces %4, %5")
                             .arg(i + 1)
                             .arg(part.Name)
                             .arg(part.Quantity)
                             .arg(part.Pieces * part.Quantity)
                             .arg(weight);
        // A name's spaces do not split it among the title block's words.
        dimensions << QString(part.Name).replace(u' ', QChar(0x00a0)) + QStringLiteral("\u00a0×\u00a0") +
                          QString::number(part.Quantity);
    }
    drawing.TitleBlock = TitleBlockLines(drawing.Title(), dimensions, job.Options);
    // Works on the title block's lines just made, so it has to come after them.
    NameMaterial(drawing.TitleBlock, job.Material, job.Options.Language);
    return prepared;
}

// The parts come first, each with its rows indented under it, then the rows of the whole job as
// PrepareJob left them in the drawing. A part of 4 pieces at quantity 3 is told as 12 pieces.
QString JobReport(const TPreparedJob& prepared, const TJob& job)
{
    QString report;
    for (std::size_t i = 0; i < prepared.Parts.size(); ++i) {
        const TJobPartResult& part = prepared.Parts[i];
        report += QStringLiteral("部品 part %1「%2」: %3、数量 quantity %4、片の数 pieces %5、板 sheets %6\n")
                      .arg(i + 1)
                      .arg(part.Name, PartKindName(part.Kind).Title)
                      .arg(part.Quantity)
                      .arg(part.Pieces * part.Quantity)
                      .arg(SheetList(part.Sheets));
        for (const TMeasurementRow& row : PartRows(part, job))
            report += QStringLiteral("  ") + row.Label + QStringLiteral(" = ") + row.TextWithUnit() + u'\n';
    }
    return report + QStringLiteral("ジョブ全体 whole job:\n") +
           MeasurementReport(prepared.Drawing.Rows, job.Options.Unit, prepared.Drawing.Facts());
}

QString JobJson(const TPreparedJob& prepared, const TJob& job)
{
    // The rows' JSON is parsed back into an object so that the job's own keys can be set beside
    // the rows'.
    QJsonObject report =
        QJsonDocument::fromJson(MeasurementJson(prepared.Drawing.Rows, job.Options.Unit, prepared.Drawing.Facts()).toUtf8())
            .object();
    report.remove(QStringLiteral("turnedOver"));
    // The thickness as the job gave it, in its unit; the density in kg/m³.
    report[QStringLiteral("material")] = QJsonObject{{QStringLiteral("name"), job.Material.Name},
                                                     {QStringLiteral("thickness"), job.Thickness},
                                                     {QStringLiteral("density"), job.Material.Density}};
    // Written only with a cost, as it says nothing without one.
    if (prepared.Cost)
        report[QStringLiteral("currency")] = job.Currency;
    QJsonArray parts;
    for (const TJobPartResult& part : prepared.Parts) {
        QJsonArray sheets;
        for (int s : part.Sheets)
            sheets.append(s);
        QJsonObject row{{QStringLiteral("name"), part.Name},
                        {QStringLiteral("shape"), PartKindName(part.Kind).Json},
                        {QStringLiteral("quantity"), part.Quantity},
                        {QStringLiteral("pieces"), part.Pieces * part.Quantity},
                        {QStringLiteral("sheets"), sheets}};
        // The rows share one object with the fixed keys above, so a row with a key such as "name"
        // or "pieces" would overwrite that value.
        for (const TMeasurementRow& r : PartRows(part, job))
            row[r.Key] = r.Value();
        parts.append(row);
    }
    // Set only once the array is full: the object keeps its own copy, and a part appended later
    // would not show in it.
    report[QStringLiteral("parts")] = parts;
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Indented));
}
