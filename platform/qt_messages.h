// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line modes print the program's own messages on standard
// error and nothing else: Qt's notes about the environment (a missing
// XDG_RUNTIME_DIR, fonts, platform plugins) would read as failures to a
// script. A fatal message (a platform plugin of the user's that does not
// load) ends the program with it and status 1, the platform error's, where
// Qt would abort.
void KeepQtMessagesOffStandardError();
