#pragma once
// Converts the coded fields of an asset type between their stored codes and
// their display texts. Each converter has two forms: text to code (direction
// 0) and code to text (direction 1, and 2 for the declaration kind without
// its leading number). Texts have fixed Shift_JIS widths, padded with blanks.
//
// Strictness 1 makes a code or text outside the converter's table an error;
// any other value returns the converter's fallback (99, or the text "不正").
// A direction the form does not take raises "DATA CHANGE MODE ERROR [n]".
#include <cstdint>
#include <string>

#include "foundation/ComObject.h"
#include "foundation/QVUty.h"

class CQVSisanSyuruiChangeItem : public CComObject {
    QV_DECLARE_CLASS(CQVSisanSyuruiChangeItem, CComObject)
public:
    // Classification `BunriuKubun` 1 to 4.
    int32_t ChangeBunriuKubun(const std::string& text, int32_t direction, int32_t strict);
    std::string ChangeBunriuKubun(int32_t code, int32_t direction, int32_t strict);
    // Depreciable class `Shoukyakukubun` 1, 2.
    int32_t ChangeShoukyakukubun(const std::string& text, int32_t direction, int32_t strict);
    std::string ChangeShoukyakukubun(int32_t code, int32_t direction, int32_t strict);
    // Depreciation method `ShoukyakuHouhou` 0 to 6.
    int32_t ChangeShoukyakuHouhou(const std::string& text, int32_t direction, int32_t strict);
    std::string ChangeShoukyakuHouhou(int32_t code, int32_t direction, int32_t strict);
    // Disposal method `JhokyakuHouhou` 0 to 2.
    int32_t ChangeFromStringJhokyakuHouhou(const std::string& text, int32_t direction, int32_t strict);
    std::string ChangeFromStringJhokyakuHouhou(int32_t code, int32_t direction, int32_t strict);
    // Declaration asset kind `ShoukyakuSisanSyurui` 0 to 6 (directions 0, 1, 2).
    int32_t ChangeItemShoukyakuSisanSyurui(const std::string& text, int32_t direction, int32_t strict);
    std::string ChangeItemShoukyakuSisanSyurui(int32_t code, int32_t direction, int32_t strict);

private:
    CQVUty m_Uty;
};
