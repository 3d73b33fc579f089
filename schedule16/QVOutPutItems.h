#pragma once
// The print items of the line-data object of each form edition.
#include <cstdint>

#include "schedule16/QVOutPut.h"

// Registers the print items of a form code's edition on its line-data object
// (AddOutPutItem); nothing for a code outside the 22 editions.
void RegisterOutPutItems(CQVOutPut& object, int32_t formCode);
