#pragma once
// The out-data file of a job that writes its values instead of printing them:
// an INI-format file in Shift_JIS (CP932) with CR LF line ends and the
// sections "FixMember", "BlockMember" and "JuncMember".
#include <string>

class CPCValControl;

// Whether a name can be a key of the out-data file and a value its value:
// a key holds no "=" and neither holds a line break; both convert to CP932.
// On refusal `why` names the text.
bool PCOutDataAcceptable(const char* name, const char* value, std::string& why);

// Removes a file at the path, then writes the store's out-data lists there
// (nothing is written when the lists are empty). Answers 1; 13 with no
// store; 5 when the old file cannot be removed or the new one not written,
// in which case no partial file is left.
int PCWriteOutDataFile(const std::string& path, CPCValControl* store);
