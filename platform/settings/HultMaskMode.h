#pragma once
// The platform's print and view mask modes (1: individual numbers masked).
// Process-wide; the data session sets them when it reads a data.
void HultBWSetPrintMaskMode(int mode);
void HultBWSetViewMaskMode(int mode);
int HultBWGetPrintMaskMode();
int HultBWGetViewMaskMode();
