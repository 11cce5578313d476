// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// karvel-net --largest-on: the largest cone of the typed proportions whose
// pattern fits a stock sheet in one piece (or in --pieces N), its three
// inputs and the offset it takes, as text or JSON.

#include "cli/command_line.h"
#include "surface/frustum.h"

#include <QString>

struct TLargestCone {
    QString Text;  // the report, or the reason none fits
    bool Fits;
};

// The cone typed, scaled to the largest on request.LargestOn with the
// request's options. Raises what PreparePattern and LargestOnSheet raise.
TLargestCone LargestCone(const TFrustum& typed, const TPatternRequest& request);
