#pragma once
// The platform's database manager, initialised once at start-up and
// released at shutdown. Here the data servers need no process-wide set-up:
// the stand-in only counts, so the start-up order can be checked.

// Answers 1.
int HultDBMInitialize();
// Releases one initialisation; nothing happens without one.
void HultDBMUninitialize();
// How many initialisations are not released yet.
int HultDBMInitCount();
