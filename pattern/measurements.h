#pragma once
// The report of a cone's measurements: the numbers the figures write and a
// few more (chords, the outer arc's sagitta, the bounding rectangle).

#include "cone/development.h"
#include "cone/frustum.h"
#include "platform/extended.h"

#include <QString>
#include <vector>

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

std::vector<TMeasurementRow> MeasurementRows(const TFrustum& cone, const TDevelopmentMeasures& m);

// "label = text" lines, and one JSON object with every value at full precision.
QString MeasurementReport(const std::vector<TMeasurementRow>& rows);
QString MeasurementJson(const std::vector<TMeasurementRow>& rows);
