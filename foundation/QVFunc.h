#pragma once
// Shared free helpers: program title, message box, login state, numbers,
// Shift_JIS characters, era dates and the selection-list columns.
//
// None of them raises: failures come back as 0, -1, 9, an empty text or a
// null date-time, as each says.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dates/FmDate.h"
#include "platform/dates/OleDateTime.h"
#include "platform/text/HultNumber.h"

namespace platform {
class IComboBox;
class IListCtrl;
}  // namespace platform

// ---- Program title, message box, login state

// The program title from the product settings; 1 when read, else 0 (title empty).
int GetProgramTitle(std::string& title, int unused = 0);
// Writes "ProgramTitle" and "ProgramTitles" at the product root; 1 when the
// settings could be opened (the writes' own results are not looked at).
int SetProgramTitle(const std::string& title, const std::string& titles);
// A message box with no owner, the program title as caption and the
// information icon added to `style`; the box's result.
int ShowMessageBox(const std::string& text, unsigned style);
// 0 not logged in, 1 logged in, 2 logged in with the previous session's login.
int GetLoginState();
// 9 when nobody is logged in; else the user-authentication object's value of
// that name goes to `value` (when given) and its result comes back.
int GetUserValue(const std::string& name, int32_t* value);

// ---- Numbers and texts

// a × b ÷ c exactly; b and c are decimal texts. A divisor of 0 (or a text
// that is no number) gives 0. Rounding is the caller's.
CHultNumber MulDivNumber(double a, const std::string& b, const std::string& c);
// The text with thousands commas and as many decimals as it has after its
// first "."; the empty text stays empty.
std::string FormatNumberText(const std::string& text);
// The text through the platform's character mapping (LCMAP_* flags).
std::string MapCharText(unsigned flags, const std::string& text);
// The text without every whole occurrence of the character `ch`.
std::string RemoveMBChar(const std::string& text, const std::string& ch);
// The first n characters; the whole text when n <= 0 or the text is shorter.
std::string LeftMBCount(const std::string& text, int n);

// ---- Era names and codes (era code = era index + 1; 0 = none)

// style 4 full name, 2 short name, 1 letter; empty otherwise or without such era.
std::string GetEraNameOf(int eraCode, int style);
// The code of an era name (full, short or letter) or of "最新"; 0 when none.
int GetEraCodeOf(const std::string& eraText);
// Adds the full era names, newest first, down to `oldestEraName` included
// (every era when no name matches); selects nothing.
void SetEraComboItems(platform::IComboBox& combo, const std::string& oldestEraName);

// ---- Era-date checks and conversions (option: the date library's era option)

// 1 when the parts form a date (then set into `date`) or are all 0 (an empty
// date; `date` is left as it was). Else 0, and `date` holds no date, except
// with era code 0, where it is left as it was.
int CheckEraDate(CFmDate& date, int eraCode, int year, int month, int day, int option);
// As CheckEraDate for texts; the era text is a code in digits or an era name.
// All four empty: 1; some empty, or no era: 0 with `date` left as it was.
int CheckEraDateString(CFmDate& date, const std::string& era, const std::string& year,
                       const std::string& month, const std::string& day, int option);
int CheckEraYearMonth(CFmDate& date, int eraCode, int year, int month, int option);
int CheckEraYear(CFmDate& date, int eraCode, int year, int option);
int EraDateToOleDate(COleDateTime& out, int eraCode, int year, int month, int day, int option);
// All texts empty: 1 with `out` untouched. Some empty or no date: 0.
int EraTextToOleDate(COleDateTime& out, const std::string& era, const std::string& year,
                     const std::string& month, const std::string& day, int option);
// 0 with a null `out` when the date is not valid; else 1, the status telling
// whether the day count holds the date (0) or not (1).
int FmDateToOleDate(COleDateTime& out, const CFmDate& date);
int OleDateToFmDate(const COleDateTime& value, CFmDate& date);
// The texts "ＷＷ", "YY", "MM" and "DD" of the value; 0 with the outputs
// untouched when it is no date.
int SplitEraDate(const COleDateTime& value, std::string& eraName, std::string& year, std::string& month,
                 std::string& day);
void ClearOleDate(COleDateTime& value);

// Splits a 15-byte (Shift_JIS) date text at bytes 1-4, 5-6, 9-10 and 13-14;
// the empty text gives 1 with the outputs untouched; another length gives 0.
int SplitDateText(const std::string& text, std::string& era, std::string& year, std::string& month,
                  std::string& day, int length);
// 1 for the empty text; 0 for a text SplitDateText refuses; else
// CheckEraDateString of its four parts.
int CheckDateText(CFmDate& date, const std::string& text, int option);
// The value in a date-library format; empty for a null value or no date.
std::string FormatOleDate(const COleDateTime& value, const std::string& format);
// The text's last two characters as a 平成 era year (lenient), in the format.
std::string FormatEraYearText(const std::string& text, const std::string& format);

// ---- Lists, programs and files

// The first row in [firstRow, endRow) whose text in any column contains
// `text`; -1 when none.
int FindListText(const platform::IListCtrl& list, const std::string& text, int firstRow, int endRow);

// A started program's process id; 0 = none.
using ProcessHandle = int;
// Starts `file` (searched on PATH) with the arguments as they are, each one
// argument of its own: no shell reads them. `showMode` has no meaning here.
ProcessHandle StartProgram(const std::string& file, const std::vector<std::string>& args, int showMode);
// Starts the program and waits for it. Its exit status is its result:
// 0, 1 and 2 as they are; 3 and above, death by a signal, or no start give 9.
int RunProgramAndWait(const std::string& file, const std::vector<std::string>& args, int showMode);
// Opens the file with the desktop's default program (`opener`, by default
// xdg-open, gets the path as its one argument); false when it cannot start.
bool OpenWithShell(const std::string& file, const std::string& opener = "xdg-open");
// Deletes the folder with all it holds. Symbolic links are removed, never
// followed; a link given as the folder is removed itself. Refuses the empty
// path, a relative path, the root folder, and the working folder or any
// folder that holds it. 1 when the folder is gone (or was not there), else 0.
int DeleteFolderTree(const std::string& folder);
// 1 when another open of the file holds a lock on it; else 0.
int IsFileInUse(const std::string& path);
// The default icon of the outside label editor's documents, cut after the
// first double quote from the second character on; strip 1 removes every
// double quote. 1 when read, else 0 (text empty).
int GetLabelEditorIconPath(std::string& path, int strip);
