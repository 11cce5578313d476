// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/material.h"

#include <algorithm>
#include <cmath>

// Keeps the table of sheet materials and works out what a pattern costs in area, cutting, seams
// and weight. AddMaterialRows runs the whole path: it names the material in the title block, has
// CutFiguresOf sum the pieces, then appends the rows of CutRows, the density and, where a
// thickness is known, the weight. The figures stay in millimetres throughout; CutRows alone
// divides them into the report's unit, while the weight is taken from the millimetres directly.
const std::vector<TMaterial>& Materials()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid. A row without a fifth value has thickness 0, which AddMaterialRows reads as "none of
    // its own".
    static const std::vector<TMaterial> materials = {
        {QStringLiteral("steel"), QStringLiteral("鋼板"), QStringLiteral("steel"), 7850},
        {QStringLiteral("stainless"), QStringLiteral("ステンレス鋼板"), QStringLiteral("stainless steel"), 7900},
        {QStringLiteral("aluminium"), QStringLiteral("アルミニウム板"), QStringLiteral("aluminium"), 2700},
        {QStringLiteral("copper"), QStringLiteral("銅板"), QStringLiteral("copper"), 8960},
        // 80 g/m² paper, 0.1 mm thick.
        {QStringLiteral("paper"), QStringLiteral("紙"), QStringLiteral("paper"), 800, 0.1},
    };
    return materials;
}

// The name must match exactly, case included: "steel" is found, "Steel" gives nullopt. The caller
// gets a copy of the row.
std::optional<TMaterial> MaterialNamed(const QString& name)
{
    const auto& all = Materials();
    const auto found = std::find_if(all.begin(), all.end(), [&](const TMaterial& m) { return m.Name == name; });
    return found == all.end() ? std::nullopt : std::optional(*found);
}

QString MaterialNames()
{
    QStringList names;
    for (const TMaterial& m : Materials())
        names << m.Name;
    return names.join(QStringLiteral(", "));
}

TCutFigures& TCutFigures::operator+=(const TCutFigures& more)
{
    Area += more.Area;
    CutLength += more.CutLength;
    SeamLength += more.SeamLength;
    return *this;
}

// A 100 x 50 piece with a 10 x 10 hole gives an area of 5000 - 100 = 4900 and a cut length of 300
// + 40 = 340. Were it scribed, it would give area 0 and cut length 40.
TCutFigures CutFiguresOf(const std::vector<TPiece>& pieces)
{
    TCutFigures figures;
    for (const TPiece& piece : pieces) {
        // A template's outline is scribed on other work: only its holes are
        // cut, and it is none of this part's material.
        if (!piece.Scribed) {
            // The absolute values make the sum independent of which way round an outline or a hole
            // is drawn, so a hole is subtracted in either case.
            figures.Area += std::abs(OutlineArea(piece.Cut));
            for (const std::vector<TSegment>& hole : piece.Holes)
                figures.Area -= std::abs(OutlineArea(hole));
            for (const TSegment& s : piece.Cut)
                figures.CutLength += SegmentLength(s);
        }
        // Outside the condition above, because a scribed template's holes are cut too.
        for (const std::vector<TSegment>& hole : piece.Holes)
            for (const TSegment& s : hole)
                figures.CutLength += SegmentLength(s);
        // Both edges of a seam are in the list, so each counts half: two edges of 200 make one
        // seam of 200.
        for (const TSegment& s : piece.Seams)
            figures.SeamLength += SegmentLength(s) / 2;
    }
    return figures;
}

// mm² times mm is mm³, and 1e-9 turns that into m³. A square metre of steel 1 mm thick: 1e6 * 1 *
// 1e-9 * 7850 = 7.85 kg.
double WeightOf(double areaMm2, double thicknessMm, double density) { return areaMm2 * thicknessMm * 1e-9 * density; }

std::vector<TMeasurementRow> CutRows(const TCutFigures& figures, const TLengthUnit& unit)
{
    const double mm = unit.Millimetres;
    // An area is divided by the unit twice, a length once: with 25.4 mm to the unit, 645.16 mm²
    // reads as 1. The area gets one decimal more than the lengths.
    return {{QStringLiteral("developedArea"), QStringLiteral("展開面積"), QStringLiteral("developed area"),
             QStringLiteral("%0.") + QString::number(unit.Decimals + 1) + u'f',
             figures.Area / (mm * mm), unit.Name + u'²'},
            {QStringLiteral("cutLength"), QStringLiteral("切断長"), QStringLiteral("cut length"), unit.LengthFormat(),
             figures.CutLength / mm, unit.Name},
            {QStringLiteral("joinLength"), QStringLiteral("溶接・のり付けする継ぎ目の長さ"), QStringLiteral("length of the seams to weld or glue"),
             unit.LengthFormat(), figures.SeamLength / mm, unit.Name}};
}

TMeasurementRow DensityRow(double density)
{
    return {QStringLiteral("density"), QStringLiteral("密度"), QStringLiteral("density"), QStringLiteral("%0.0f"), density,
            QStringLiteral("kg/m³")};
}

TMeasurementRow WeightRow(const TCutFigures& figures, double thicknessMm, double density)
{
    return {QStringLiteral("weight"), QStringLiteral("重さ"), QStringLiteral("weight"), QStringLiteral("%0.3f"),
            WeightOf(figures.Area, thicknessMm, density), QStringLiteral("kg")};
}

void NameMaterial(QStringList& titleBlock, const TMaterial& material, TLanguage language)
{
    // Without this an empty block would be inserted into at position -1.
    if (titleBlock.isEmpty())
        return;
    // The last line stays last: two lines A, B become A, material, B.
    titleBlock.insert(titleBlock.size() - 1, InLanguage(language, QStringLiteral("材質"), QStringLiteral("material")) +
                                                 QStringLiteral(": ") + InLanguage(language, material.Label, material.English));
}

void AddMaterialRows(TPreparedPattern& pattern, const TMaterial& material, const TPatternOptions& options)
{
    NameMaterial(pattern.TitleBlock, material, options.Language);
    const TCutFigures figures = CutFiguresOf(pattern.Shape.Pieces);
    const std::vector<TMeasurementRow> cut = CutRows(figures, options.Unit);
    pattern.Rows.insert(pattern.Rows.end(), cut.begin(), cut.end());
    pattern.Rows.push_back(DensityRow(material.Density));
    pattern.Notes << QStringLiteral("材質: %1。Material: %2").arg(material.Label, material.English);
    // The option is in the user's unit and is converted, the material's own thickness is in mm
    // already: 0.5 in a unit of 25.4 mm is 12.7 mm.
    const double thickness = options.Thickness > 0 ? options.Thickness * options.Unit.Millimetres : material.Thickness;
    if (options.Thickness == 0 && thickness > 0)
        pattern.Notes << QStringLiteral("重さは%1の厚さ %2 mm で量ります。The weight is at %3's own thickness, %2 mm")
                             .arg(material.Label, QString::number(thickness), material.English);
    if (thickness > 0)
        pattern.Rows.push_back(WeightRow(figures, thickness, material.Density));
    else
        pattern.Notes << QStringLiteral("重さには板厚が要ります（--thickness）。The weight needs the sheet thickness (--thickness)");
}
