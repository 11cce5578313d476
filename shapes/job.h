// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A job: several parts, each of some family of the registry and wanted some
// number of times, cut from one material and thickness on the same stock
// sheets. Read from a JSON file (docs/job.schema.json), every part is made
// as its family makes it (shapes/prepare.h), and all their pieces are nested
// together; the report says, part by part and for the job, the area
// developed, the weight, the length cut and the length of the seams, the
// sheets, the offcut and the cost.

#include "pattern/material.h"
#include "pattern/pattern_files.h"
#include "shapes/shape_recipe.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

// The file's version this program reads.
inline constexpr int kJobVersion = 1;
inline constexpr int kMaxJobQuantity = 1000;  // copies of one part
inline constexpr int kMaxJobPieces = 2000;    // pieces of a whole job

// One line of the job: a part, as typed.
struct TJobPart {
    QString Name;
    const TShapeRecipe* Recipe = nullptr;
    QMap<QString, QString> Numbers;  // by the family's field keys, as texts
    QMap<QString, QString> Options;  // by the option table's keys, as texts
    int Quantity = 1;
};

struct TJob {
    // The sheets' material: its name, the density (kg/m³) and the thickness,
    // which is also every part's sheet thickness (in Options.Unit).
    TMaterial Material;
    double Thickness = 0;
    // What the material costs, by the sheet or by the kilogram of the sheets
    // used, in Currency; none: no cost.
    std::optional<double> PricePerSheet, PricePerKg;
    QString Currency;
    std::optional<int> SheetCount;  // the sheets at hand; none: as many as it takes
    // The unit, the sheet, the gap and the thickness, and the options of the
    // drawing and the nesting every part shares.
    TPatternOptions Options;
    std::vector<TJobPart> Parts;
};

// Whether the option of the table is the job's, set for every part (the
// unit, the sheet, the gap, the thickness and the drawing's and nesting's
// options), which no part sets.
bool IsJobOption(const QString& key);

// The job in a file's bytes. EPatternRejected, the job refused, for bytes
// that are no JSON, a key that is unknown, missing or of the wrong type, or a
// value that is refused: its words name the part (its number from 1 and its
// name) and the key, Japanese first, and Option() is the key's path in the
// file ("parts[1].top").
TJob ReadJob(const QByteArray& bytes);

// A part of a job once made and nested.
struct TJobPartResult {
    QString Name;
    TPartKind Kind = TPartKind::Frustum;
    int Quantity = 0, Pieces = 0;  // pieces of one copy
    TCutFigures Figures;           // of every copy, mm
    std::vector<int> Sheets;       // the sheets its pieces lie on, from 1
    std::optional<double> Cost;    // its share of the job's, by area
};

struct TPreparedJob {
    // Every piece on the sheets, with the job's rows and title block, as the
    // writers draw a pattern.
    TPreparedPattern Drawing;
    std::vector<TJobPartResult> Parts;
    TCutFigures Figures;  // mm
    double Weight = 0;    // kg
    std::optional<double> Cost;
};

// Each copy of the part's pieces, in millimetres, as its family makes them
// in as many pieces as it would be cut in alone on the job's sheet, each
// labelled with the part's name, its number among the part's pieces and
// the copy's among the quantity. EPatternRejected naming the part and the
// key, as ReadJob's, for numbers or options that make no such part.
std::vector<TPiece> JobPartPieces(const TJob& job, std::size_t index);

// The job's parts, made and nested together on its sheets (fewest sheets
// first). EPatternRejected as JobPartPieces, and for the sheet when a piece
// fits none or more sheets are needed than there are at hand.
TPreparedJob PrepareJob(const TJob& job);

// The report of the job as text (the unit, the material and each part, then
// the job's rows and the sheets as a pattern's report says them) and as one
// JSON object.
QString JobReport(const TPreparedJob& prepared, const TJob& job);
QString JobJson(const TPreparedJob& prepared, const TJob& job);
