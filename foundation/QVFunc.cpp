#include "foundation/QVFunc.h"

int GetProgramTitle(std::string& title, int /*unused*/) {
    title.clear();
    return 0;
}
