// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shape family as a recipe: the numbers it is typed with, and, for one
// set of them and the options, the part: its surface built once in
// millimetres, and from it the report's rows and notes, the pieces for any
// number of pieces, the bend lines and the dimensions as typed. The command
// line, the window, the JSON, the PDF's title and the settings all read the
// families from one registry (shapes/shape_registry.h); the pattern is
// prepared from a part the same way for every family (shapes/prepare.h).

#include "pattern/measurements.h"
#include "pattern/pattern_options.h"
#include "pattern/pattern_shape.h"
#include "surface/eccentric.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// One number a shape is typed with.
struct TShapeField {
    QString Key;    // the settings' key, the window's object name
    QString Label;
    QString English;  // the label in English, in the command line's help and refusals
    QString Unit;   // empty: the pattern's unit; "度" for an angle; "-": none
    QString Default;  // none for the cone's three, which the window takes from its main window
};

class TShapePart {
public:
    virtual ~TShapePart() = default;

    virtual TPartKind Kind() const = 0;
    // What the report says of the part before its numbers, a line each.
    virtual QStringList Notes() const = 0;
    virtual std::vector<TMeasurementRow> Rows() const = 0;
    // The pattern in that many pieces (at least 1), in millimetres, or why
    // it can't be made so.
    virtual TMadeShape Pieces(int pieces) const = 0;
    // The most pieces the part may be cut in.
    virtual int MostPieces() const { return kMaxPieces; }
    // Pieces drawn besides those the part is cut in: a branch's hole template.
    virtual int Templates() const { return 0; }
    // mm: a straight edge this long lies in some piece however many there are.
    virtual double Shortest() const { return 0; }
    // count bend lines (a duct's a fan) of the part cut in that many pieces.
    virtual std::vector<TBendLine> BendLines(int count, int pieces) const = 0;
    // The dimensions as typed, each a line of the title block.
    virtual QStringList Typed() const = 0;
    // The top was the larger: the pattern is the part's turned over.
    virtual bool TurnedOver() const { return false; }
    // The ends meet at the seam: it is a point, not an edge.
    virtual bool SeamPoint() const { return false; }
};

// A shape the window offers, with the numbers it asks for in their order:
// its family's, and the options of the table that are measures of this
// shape.
struct TShapeKind {
    QString Name;   // as kept in the settings
    QString Label;
    QStringList Fields;
    // Options of the table that don't apply: the window disables them and
    // the pattern takes their defaults.
    QStringList Unused;
    const class TShapeRecipe* Recipe = nullptr;
    // A field's own label in this shape, where the one the families share
    // would mislead: a branch's offset is its axis's, not a top's centre's.
    QMap<QString, QString> Labels;
    QString LabelOf(const QString& key) const;
};

class TShapeRecipe {
public:
    virtual ~TShapeRecipe() = default;

    // The command line's first word for the family; empty for the cone,
    // typed by its numbers alone.
    virtual QString Command() const = 0;
    // The numbers it is typed with, in the order the command line takes them.
    virtual std::vector<TShapeField> Fields() const = 0;
    QStringList Numbers() const;
    // The options of the table that are measures of the shape, which it
    // sets from its fields or to their defaults.
    virtual QStringList ShapeOptions() const { return {}; }
    // The places its seam can take (the choices of --seam-at), the first
    // the default.
    virtual QStringList SeamPlaces() const = 0;
    // The shapes the window offers of the family.
    virtual std::vector<TShapeKind> Kinds() const = 0;
    // What the family is and its numbers mean, in Japanese and English,
    // whole lines each indented by two spaces (the command line's help).
    virtual QString Description() const = 0;
    // Why text can't be that number of the family (a key of Numbers()) on
    // its own, in the words Part refuses it with; empty when it can.
    virtual QString NumberRefusal(const QString& key, const QString& text) const = 0;
    // Raises what Part raises for the numbers on their own.
    virtual void CheckNumbers(const QMap<QString, QString>& numbers) const = 0;
    // The part of the numbers' texts by key and the options. Raises the
    // platform's conversion errors for a text that is no number and
    // EPatternRejected for numbers or options that make no such part.
    virtual std::unique_ptr<TShapePart> Part(const QMap<QString, QString>& numbers,
                                             const TPatternOptions& options) const = 0;
    // The print job's name for the numbers, read as Part reads them, which
    // print queues show and PDF printers name their files by: "円錐台 71.8 ×
    // 224.1 × 53.8 mm", "エルボ 100 × 150 mm 90° 4 ピース".
    virtual QString JobName(const QMap<QString, QString>& numbers, const TLengthUnit& unit) const = 0;
    // The name a file of the pattern is offered by, without its extension:
    // the shape labelled so and its numbers as typed, "偏心円錐台 300×1200×900".
    virtual QString FileStem(const QString& label, const QMap<QString, QString>& numbers) const;
};

// The label and the numbers as typed, trimmed, joined by ×.
QString PatternFileStem(const QString& shape, const QStringList& numbers);

// A generator's true length and its distances from the seam along the
// bottom and top edges, at a fraction of the turn from the seam.
struct TGeneratorFacts {
    double Length, AlongBottom, AlongTop;
};
// count bend lines at equal fractions of the turn from the seam, the first
// half a share in.
std::vector<TBendLine> BendLinesAt(int count, const std::function<TGeneratorFacts(double)>& lineAt);
// Those of a part developed in millimetres (surface/eccentric.h), in the
// unit of mm millimetres, the seam on its shortest or longest generator.
std::vector<TBendLine> BendLinesOn(const TEccentricCone& drawn, bool seamLong, double mm, int count);

// The pattern that make() returns, or the refusal it raises, as one value.
template <class F>
TMadeShape MadeShape(const F& make)
{
    try {
        return make();
    } catch (const EPatternRejected& refused) {
        return refused;
    }
}

// Whether the ends of a part developed in millimetres meet at its shortest
// generator, which must then be the seam: anywhere else the part would fall
// in two there (EPatternRejected naming seamKey).
bool SeamIsPoint(const TEccentricCone& drawn, bool seamLong, const QString& seamKey);

// A number in the fewest digits that read back as it.
QString ShortestText(double value);

// A family whose numbers must each be above 0 (a duct's, a branch's sizes):
// the number a text reads as, raising the platform's conversion errors; the
// words of the rule for a field; why text can't be the field key (empty when
// it can); and the check of all the numbers, EPatternRejected for the first
// that breaks the rule.
double TypedNumber(const QString& text);
QString AboveZero(const QString& label, const QString& english);
QString AboveZeroRefusal(const std::vector<TShapeField>& fields, const QString& key, const QString& text);
void CheckAboveZero(const std::vector<TShapeField>& fields, const QMap<QString, QString>& numbers);

// The report's notes that fitted edges and a seam of no length share.
QString CurvedEdgesNote();
QString SeamPointNote();
