// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the start-up programs tell bench/run.sh that their first picture is on
// the screen: the process stops itself, so that the bench can take the time
// and read the process's memory before anything is freed, and goes on (to
// quit) once the bench continues it. Run from a shell, `fg` continues it.

#include <csignal>

inline void StopAtFirstPicture() { std::raise(SIGSTOP); }
