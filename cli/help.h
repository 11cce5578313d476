// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// karvel-net's words about itself: the short usage that follows a refusal of
// the command line, and --help. Both list the shapes of cli/subcommands.h
// and take the choices and defaults from the option table.

#include <QString>

QString KarvelNetUsage();
QString KarvelNetHelp();
