// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report of a cone's measurements: the numbers the figures write and a
// few more (chords, the outer arc's sagitta, the bounding rectangle), each
// with its unit.

#include "cone/development.h"
#include "cone/frustum.h"
#include "cone/wall.h"
#include "pattern/length_unit.h"
#include "platform/extended.h"

#include <QString>
#include <vector>

// One line of the report: the JSON key, the Japanese label, the value's
// format (the window's for millimetres, finer for larger units) and its unit.
struct TMeasurementRow {
    QString Key;
    QString Label;
    QString Format;
    Extended Exact;
    QString Unit;  // empty where the format carries it (the angle's ゜)
    QString Text() const;          // the value as the window writes it, "71.8"
    QString TextWithUnit() const;  // "71.8 mm"
    double Value() const;          // the value as a double, for JSON
};

std::vector<TMeasurementRow> MeasurementRows(const TFrustum& cone, const TDevelopmentMeasures& m,
                                             const TLengthUnit& unit);

// A cylinder's: the diameter, the height, the circumference and the
// rectangle it unrolls to.
std::vector<TMeasurementRow> CylinderRows(double diameter, double height, const TLengthUnit& unit);

// The sheet's thickness and the diameters of the wall's three surfaces.
void AddWallRows(std::vector<TMeasurementRow>& rows, const TWall& wall, const TLengthUnit& unit);

// What the report says besides the numbers.
struct TReportFacts {
    bool Cylinder = false;
    bool TurnedOver = false;
};

// "label = text unit" lines after lines naming the unit and the facts, and
// one JSON object with every value at full precision, the unit and the facts.
QString MeasurementReport(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts = {});
QString MeasurementJson(const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit, TReportFacts facts = {});
