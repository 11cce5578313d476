// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a pattern costs in material and work: the sheet's material (its
// density, kg/m³), and of the pattern's pieces the area developed, the weight
// it makes at a thickness, the length the cutter travels round every cut
// outline and the length of the seams to weld or glue.

#include "pattern/length_unit.h"
#include "pattern/measurements.h"
#include "pattern/pattern_files.h"
#include "pattern/pattern_shape.h"

#include <QString>
#include <optional>
#include <vector>

// A material the sheets are of.
struct TMaterial {
    QString Name;  // as the command line and the job file name it
    QString Label, English;
    double Density = 0;  // kg/m³
    // mm: the thickness the material comes in when none is given (paper's
    // 0.1 mm, 80 g/m² at 800 kg/m³); 0 where it comes in many.
    double Thickness = 0;
};
// Steel first.
const std::vector<TMaterial>& Materials();
std::optional<TMaterial> MaterialNamed(const QString& name);
// The names, "steel, stainless, ...", for the refusals and the help.
QString MaterialNames();

// Of some pieces, in millimetres: the area inside their cut outlines (a
// glue tab's with it) and outside their holes, none of a template's scribed
// on other work, the length of every cut line, a template's holes', and the
// length of the seams, half their seam edges' (each seam has two).
struct TCutFigures {
    double Area = 0;        // mm²
    double CutLength = 0;   // mm
    double SeamLength = 0;  // mm
    TCutFigures& operator+=(const TCutFigures& more);
};
TCutFigures CutFiguresOf(const std::vector<TPiece>& pieces);

// kg of an area of mm² at thickness mm of density kg/m³.
double WeightOf(double areaMm2, double thicknessMm, double density);

// The report's rows of the figures in the unit: the area developed, the cut
// and seam lengths.
std::vector<TMeasurementRow> CutRows(const TCutFigures& figures, const TLengthUnit& unit);
TMeasurementRow DensityRow(double density);
// The weight of the figures' area at thickness mm (more than 0) of density kg/m³.
TMeasurementRow WeightRow(const TCutFigures& figures, double thicknessMm, double density);

// The title block with the material named, before what made the drawing.
void NameMaterial(QStringList& titleBlock, const TMaterial& material, TLanguage language);

// A pattern's report with the figures of its pieces and, of the material,
// the density and the weight at the options' thickness or else the
// material's own; without either, a note that the weight needs one. Its
// title block names the material.
void AddMaterialRows(TPreparedPattern& pattern, const TMaterial& material, const TPatternOptions& options);
