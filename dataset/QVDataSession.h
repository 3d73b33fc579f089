#pragma once
// Shared by the data set's read and its writes: closing what a failed run
// left open without hiding the failure that ended it.
#include <memory>

class CQVDB;
class CZarnWndProcessingMsg;

namespace qvdata {

// Rolls back (when `rollback`), releases the session and the data source and
// (when `dtm`) the data object; failures to do so are swallowed.
void ReleaseQuietly(CQVDB& db, bool rollback, bool dtm);
// Ends the window's display and destroys it, when there is one.
void CloseWindow(std::unique_ptr<CZarnWndProcessingMsg>& window);

}  // namespace qvdata
