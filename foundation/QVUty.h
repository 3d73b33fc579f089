#pragma once
// Text and number utilities held as a member by the tables, calculators,
// form builders and dialogs: cutting and padding by Shift_JIS bytes, fixed
// number formats, the rounding flag of the business's rounding code,
// character-class tests and CSV line preparation.
//
// Texts are UTF-8; every length, position and width counts the bytes of the
// text in Shift_JIS (CP932), a double-byte character counting 2, and no
// cutting operation splits a character.
#include <cstdint>
#include <string>

#include "foundation/ComObject.h"

// Alignment of AddSpace.
enum AJUST_TYPE : int {
    AJUST_LEFT = 0,
    AJUST_RIGHT = 1,
    AJUST_CENTER = 2,
};

class CQVUty : public CComObject {
    QV_DECLARE_CLASS(CQVUty, CComObject)
public:
    CQVUty();

    // The first n bytes (keepLeft != 0) or the rest behind them (keepLeft == 0);
    // a character across the cut goes wholly to the rest. n <= 0 cuts at 0.
    std::string LeftMB(const std::string& text, int n, int keepLeft) const;
    // Rounding code ENZAN_HASUU_KUBUN 1, 2, 3 to the CHultNumber flag 256, 512, 1024.
    int ChangeBcdMode(int code) const;
    std::string IntToCString(int value, int width, int zeroPad, int showZero) const;
    std::string ZeroIfEmpty(const std::string& text, int n) const;

    // The trailing digits counted up / down, keeping their width; empty when
    // there are none or the count would leave the width or go below 0.
    std::string AddNumber(const std::string& text) const;
    std::string DecNumber(const std::string& text) const;
    std::string AddSpace(const std::string& text, int width, int ajustType) const;
    std::string MidEX(const std::string& text, int start, int count) const;
    std::string BoolToCString(int flag) const;
    // At most n (1 to 256) bytes of a character array up to its zero byte,
    // without trailing white space.
    std::string CharToCString(const char* chars, int n) const;
    std::string DoubleToCString(double value, int showZero) const;
    std::string KingakuToCString(double amount, int showZero) const;

    int IsAlnumText(const std::string& text) const;
    int IsUpperAlnumText(const std::string& text) const;
    int IsKanaAlnumText(const std::string& text) const;
    int IsDigitText(const std::string& text) const;

    // Greatest common divisor and least common multiple of the absolute
    // values; 0 when either is 0. Texts answer as whole numbers (toward zero).
    std::string GetGcd(const std::string& a, const std::string& b) const;
    uint32_t GetGcd(uint32_t a, uint32_t b) const;
    std::string GetLcm(const std::string& a, const std::string& b) const;

    std::string GetCsvItem(const std::string& text, int field) const;
    int GetCsvSeparatorCount(const std::string& text) const;
    int GetQuoteCount(const std::string& text) const;
    std::string ReplaceCsvSeparator(const std::string& text) const;
    std::string ReplaceCsvQuote(const std::string& text) const;
    std::string UnquoteCsvItem(const std::string& text) const;
    std::string NormalizeCsvLine(const std::string& text) const;
    std::string CleanCsvLine(const std::string& text) const;

private:
    std::string m_strTrue;
    std::string m_strFalse;
};
