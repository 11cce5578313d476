// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A truncated cone as the user describes it (top diameter AD, bottom
// diameter BC, height MN) and what follows from completing it to a whole
// cone with apex O: the heights OM and ON, the slant lengths OD and OC, the
// slant height DC, the two circumferences and half the central angle of the
// development. Lengths are in the user's unit, angles in radians.
//
//            O             OM : MN = AD : (BC - AD)
//           / \            (similar triangles OMD and ONC)
//        A /_M_\ D
//         /     \          OC, OD: slant lengths from O
//      B /___N___\ C
//
// Every field is a double, written by the steps below in their order; a step
// that fails leaves its field and the later ones as they were.

#include <QString>

struct TFrustum {
    double AD = 0, BC = 0, MN = 0;
    double OM = 0, ON = 0, OD = 0, OC = 0, DC = 0;
    double ArcAD = 0, ArcBC = 0, HalfSector = 0;

    // Converts each text into its field before the next one: EConvertError
    // for a text that is no number, EOverflow for one beyond the doubles.
    void ReadInputs(const QString& top, const QString& bottom, const QString& height);

    // 0 <= AD < BC and MN >= 0. A height of 0 passes and fails in Derive.
    bool InputsAccepted() const;

    // OM, ON, OC, OD, DC, ArcBC, ArcAD and HalfSector, each evaluated in
    // extended precision from the stored doubles and stored before the next.
    // EInvalidOp for a height of 0 (0/0 at OD), EOverflow at the first result
    // beyond the double range.
    void Derive();
};

// What the user is told when InputsAccepted fails.
QString RejectedInputText();
