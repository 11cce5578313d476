// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line modes print the program's own messages on standard
// error and nothing else: Qt's notes about the environment (a missing
// XDG_RUNTIME_DIR, fonts, platform plugins) would read as failures to a
// script. A fatal message still ends the program as Qt ends it.
void KeepQtMessagesOffStandardError();
