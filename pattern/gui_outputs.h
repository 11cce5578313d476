#pragma once
// karvel-net's outputs that need the GUI application: the tiled PDF (fonts)
// and the window's own picture (the window, off screen).

#include "pattern/cli.h"

TGuiOutputs KarvelNetGuiOutputs();
