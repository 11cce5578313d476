// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window shown with a drawing surface of a given size, for drawing
// without a person: the window takes the surface's size plus the input
// panel, and its start-up timer creates the surface and draws once.

#include "window/form_main.h"

#include <QSize>

// False when the surface did not come up within the time.
bool ShowWithSurface(TFormMain& form, QSize surface, int milliseconds = 10000);
