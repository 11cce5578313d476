#pragma once
// The numbers a cutter reads off the pattern: the ones the figures write and
// a few more (chords, the outer arc's sagitta, the bounding rectangle), taken
// from the window's fields after a successful draw command.

#include "platform/extended.h"

#include <QString>
#include <vector>

class TFormMain;

struct TPatternMeasurements {
    double AD = 0, BC = 0, MN = 0;
    double OD = 0, OC = 0, DC = 0, ArcAD = 0, ArcBC = 0, HalfSector = 0;
    // Held in extended precision, as the window formats them.
    Extended CentralAngle;  // degrees
    Extended InnerChord, OuterChord, OuterSagitta;
    Extended Width, Height;
    double Area = 0;
};

// Raises the platform's errors for a result beyond the double range.
TPatternMeasurements PatternMeasurements(const TFormMain& form);

// One line of the report: the JSON key, the Japanese label and the value
// with the format the window writes it in.
struct TMeasurementRow {
    QString Key;
    QString Label;
    QString Format;
    Extended Exact;
    QString Text() const;  // the value as the window writes it
    double Value() const;  // the value as a double, for JSON
};

std::vector<TMeasurementRow> MeasurementRows(const TPatternMeasurements& m);

// "label = text" lines, and one JSON object with every value at full precision.
QString MeasurementReport(const std::vector<TMeasurementRow>& rows);
QString MeasurementJson(const std::vector<TMeasurementRow>& rows);
