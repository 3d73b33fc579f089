#pragma once
// Operating-system services the program asks for by their Windows names.
// OLE and window ghosting have no meaning here: the calls do nothing, so the
// start-up and shutdown read in their fixed order.
#include <string>

namespace platform {

// Answers 0 (success).
int OleInitialize();
void OleUninitialize();
// The ghosting switch of the window system; there is none here: false.
bool DisableProcessWindowsGhosting();

// This computer's name, at most 15 characters (the host name, cut).
std::string GetComputerName();

}  // namespace platform
