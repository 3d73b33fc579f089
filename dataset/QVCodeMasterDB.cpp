#include "dataset/QVCodeMaster.h"

void CQVCodeMaster::Read(CZarnWndProcessingMsg*) { throw MakeException("NOT READY"); }
void CQVCodeMaster::Write(CZarnWndProcessingMsg*) { throw MakeException("NOT READY"); }
