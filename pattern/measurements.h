// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report of a cone's measurements: the numbers the figures write and a
// few more (chords, the outer arc's sagitta, the bounding rectangle), each
// with its unit.

#include "surface/development.h"
#include "surface/frustum.h"
#include "surface/wall.h"
#include "pattern/choices.h"
#include "pattern/length_unit.h"
#include "pattern/pattern_options.h"
#include "platform/extended.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One line of the report: the JSON key, the Japanese label and the English
// one, the value's format (the window's for millimetres, finer for larger
// units) and its unit. The report says the Japanese; the drawing's table
// either or both.
struct TMeasurementRow {
    QString Key;
    QString Label;
    QString English;
    QString Format;
    Extended Exact;
    QString Unit;  // empty where the format carries it (the angle's ゜)
    QString Text() const;          // the value as the window writes it, "71.8"
    QString TextWithUnit() const;  // "71.8 mm"
    double Value() const;          // the value as a double, for JSON
};

// The row's label in the language; in both, the figure's letters once, at the end.
QString RowLabel(const TMeasurementRow& row, TLanguage language);

std::vector<TMeasurementRow> MeasurementRows(const TFrustum& cone, const TDevelopmentMeasures& m,
                                             const TLengthUnit& unit);

// A cylinder's: the diameter, the height, the circumference and the
// rectangle it unrolls to.
std::vector<TMeasurementRow> CylinderRows(double diameter, double height, const TLengthUnit& unit);

// An eccentric cone's figures, in the pattern's unit: its inputs, its
// generators, the developed edges' lengths, bounding rectangle and area as
// the fitted outline has them, and the lateral area in space, which that
// area must match.
struct TEccentricFigures {
    double Top = 0, Bottom = 0, Height = 0, Offset = 0;
    double Seam = 0, Shortest = 0, Longest = 0;
    double TopSlope = 0, BottomSlope = 0;  // degrees
    double DevelopedAngle = 0;  // degrees; 0 for a sheared cylinder
    double BottomEdge = 0, TopEdge = 0;
    double PatternWidth = 0, PatternHeight = 0, PatternArea = 0;
    double LateralArea = 0;
};
std::vector<TMeasurementRow> EccentricRows(const TEccentricFigures& figures, const TLengthUnit& unit);

// A segmented elbow's figures, in the pattern's unit: its inputs, the
// gores' centrelines, a middle gore's throat and heel, the area of the
// gores' fitted outlines and pi D times the centreline's length, which that
// area must match.
struct TElbowFigures {
    // The diameter typed and the one the gores are developed on, the sheet's
    // middle; they differ with a thickness, whose surface measured is named.
    double Diameter = 0, Developed = 0;
    QString Surface;
    double Radius = 0, Angle = 0;  // the angle in degrees
    int Gores = 0;
    double Joint = 0;  // degrees between neighbouring gores' axes
    double MiddleLength = 0, EndLength = 0, Throat = 0, Heel = 0;
    double PatternArea = 0, LateralArea = 0;
};
std::vector<TMeasurementRow> ElbowRows(const TElbowFigures& figures, const TLengthUnit& unit);

// The sheet's thickness and the diameters of the wall's three surfaces, at
// both ends of a cone, or once for a pipe.
void AddWallRows(std::vector<TMeasurementRow>& rows, const TWall& wall, const TLengthUnit& unit);
void AddPipeWallRows(std::vector<TMeasurementRow>& rows, const TWall& wall, const TLengthUnit& unit);

// The join's rows where it is no glue tab (whose width the title block
// says): its width and the allowance on each edge that has one, a lock's
// fold from each strip's free edge; and the notches' depth.
void AddJoinRows(std::vector<TMeasurementRow>& rows, const TJoin& join, const TLengthUnit& unit);

// A generator marked as a bend line, where it lies and how long it is in
// space, in the pattern's unit: for rolling or press-brake bumping the part
// line by line.
struct TBendLine {
    int Number = 0;
    double Angle = 0;  // degrees around the bottom circle from the seam
    double Length = 0;
    double AlongBottom = 0, AlongTop = 0;  // from the seam along each edge
};

// A part's place on its stock sheet, in the pattern's unit: the corner of
// its box nearest the sheet's lower left corner, from that corner, once the
// part is turned (and mirrored) as it lies.
struct TPartOnSheet {
    int Part = 0, Sheet = 0;  // both from 1
    double X = 0, Y = 0;
    double Angle = 0;  // degrees counterclockwise, from 0 up to 360
    bool Mirrored = false;
};

// A number of pieces to cut the pattern in, against the sheets their
// nesting takes: fewer seams or less material.
struct TSheetChoice {
    int Pieces = 0, Sheets = 0;
    double Used = 0;  // per cent of the sheets' area
    bool Chosen = false;
};

// How the pattern's parts lie on stock sheets, in the pattern's unit.
struct TSheetUse {
    double Width = 0, Height = 0, Gap = 0;
    int Pieces = 0, Sheets = 0;
    double PartsArea = 0, SheetsArea = 0;
    std::vector<TPartOnSheet> Parts;  // by part
    // From the fewest pieces that fit up, where the number was free.
    std::vector<TSheetChoice> Choices;
    double Used() const { return 100 * PartsArea / SheetsArea; }  // per cent
};

// What a pattern is of, as JSON names it and as its title says, in
// Japanese and, after an ideographic space, English.
enum class TPartKind {
    Frustum, Cylinder, Eccentric, ObliqueCylinder, SlopedFrustum, MitredCylinder, Elbow, Transition, Hopper, Branch,
    Job,  // the pieces of several parts nested together (shapes/job.h)
};
struct TPartKindName {
    TPartKind Kind;
    QString Json;
    QString Title;
};
const TPartKindName& PartKindName(TPartKind kind);

// What the report says besides the numbers.
struct TReportFacts {
    TPartKind Kind = TPartKind::Frustum;
    QStringList Notes;  // a line each, before the numbers
    bool TurnedOver = false;
    bool SeamPoint = false;  // the ends meet at the seam: no edge there
    QStringList TitleBlock;  // the drawing's title block (pattern/title_block.h), which the report leaves out
    std::vector<TBendLine> BendLines;
    std::optional<TSheetUse> Sheets;
    QString Join;  // the join's name (--join) where it is no glue tab, empty for none
};

// "label = text unit" lines after lines naming the unit and the facts, and
// one JSON object with every value at full precision, the unit and the facts.
QString MeasurementReport(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts = {});
// The same lines as the drawing's table says them, in the language: each
// row's label, the notes and the facts' words; both languages where the
// report has one, a line each, Japanese first.
QStringList DrawingReport(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, const TReportFacts& facts,
                          TLanguage language);
QString MeasurementJson(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts = {});
