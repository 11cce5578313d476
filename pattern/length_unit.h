#pragma once
// The unit the inputs are taken in when the pattern is put out at true size,
// and the scale bar that lets a printout be checked with a ruler of that
// unit's kind.

#include <QString>
#include <optional>

struct TLengthUnit {
    QString Name;          // as the command line and the table write it
    double Millimetres;    // one unit
    double ScaleBar;       // the bar's length in millimetres
    int ScaleBarDivisions;
    QString ScaleBarText;
};

// mm, cm or in; nothing for any other name.
std::optional<TLengthUnit> LengthUnitNamed(const QString& name);
