// Creation of the line-data object of a form code, through the edition table.
#include "schedule16/QVOutPutForms.h"

#include "schedule16/EditionTable.h"
#include "schedule16/QVOutPutItems.h"

// The object registers its edition's print items at once, so that it prints
// its lines whoever builds them, the export or not.
std::unique_ptr<CQVOutPutB60S6XXX> CreateOutPut(int32_t formCode) {
    const BEPPYOUEDITION* edition = FindEdition(formCode);
    std::unique_ptr<CQVOutPutB60S6XXX> object = edition ? edition->makeOutPut() : nullptr;
    if (object) RegisterOutPutItems(*object, formCode);
    return object;
}
