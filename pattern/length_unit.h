// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A unit the inputs are taken in when the pattern is put out at true size,
// how finely its lengths are written, and the scale bar that lets a printout
// be checked with a ruler of that unit's kind. The units themselves are rows
// of the choices' table (choices.h).

#include <QString>

struct TLengthUnit {
    QString Name;          // as the command line and the reports write it
    double Millimetres;    // one unit
    int Decimals;          // enough to keep 0.1 mm
    double ScaleBar;       // the bar's length in millimetres
    int ScaleBarDivisions;
    QString ScaleBarText;
    int DxfUnits;          // $INSUNITS
    bool Metric;           // $MEASUREMENT

    // The number format of a length, "%0.1f" for millimetres.
    QString LengthFormat() const { return QStringLiteral("%0.") + QString::number(Decimals) + u'f'; }
    // The number format of an area, "S=%0.2f" for square millimetres.
    QString AreaFormat() const { return QStringLiteral("S=%0.") + QString::number(Decimals + 1) + u'f'; }
    // A length with its unit, "12.5 mm".
    QString Length(double value) const;
    // A length the user gave, with every digit it has, "28.85 mm".
    QString Given(double value) const;
    // A bound rounded down to the digits Length writes, so that the length
    // a message offers is one that is taken.
    double RoundedDown(double value) const;
};
