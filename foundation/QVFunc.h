#pragma once
// Shared free helpers: program title, message box, login state, numbers,
// Shift_JIS characters, era dates and the selection-list columns.
#include <string>

// The program title from the product settings; 1 when read, else 0 (title empty).
int GetProgramTitle(std::string& title, int unused = 0);
