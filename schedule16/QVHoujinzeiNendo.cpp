// The heading year text of a form edition, written in kanji numerals from the
// end of the business year: "令五・四・一以後終了事業年度分".
#include "schedule16/QVHoujinzei.h"

#include <cstdlib>

#include "dataset/QVKanyosaki.h"
#include "foundation/QVFunc.h"
#include "platform/dates/FmDate.h"

namespace {

const char* const kKanjiDigits[9] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string CQVHoujinzei::_GetKanjiNumberOne(const std::string& digit) {
    const int v = std::atoi(digit.c_str());
    return v >= 1 && v <= 9 ? kKanjiDigits[v - 1] : "";
}

std::string CQVHoujinzei::_GetKanjiNumber(const std::string& tens) {
    const int v = std::atoi(tens.c_str());
    if (v == 1) return "十";
    if (v >= 2 && v <= 9) return _GetKanjiNumberOne(tens) + "十";
    return {};
}

std::string CQVHoujinzei::_GetNendoString(int32_t mode) {
    QV_TRY
    const WAREKIDATA date = mode == 1 ? m_Jouken.KeisanSiteibi : Kanyosaki().GetKanyosakiData()->JigyonendoTo;
    CFmDate fm;
    CheckEraDate(fm, date.Era, date.EraYear, date.Month, date.Day, 0);
    std::string year, era;
    if (fm.IsValid()) {
        // A year ending in January to March belongs to the form of the year before.
        if (fm.GetMonth() <= 3) fm.DecYear(1);
        year = fm.GetFormat("YY", 1, 1, 1);
        era = fm.GetEraShortName();
    }
    std::string kanji;
    if (year.size() == 1) {
        kanji = _GetKanjiNumberOne(year);
    } else if (year.size() >= 2) {
        kanji = _GetKanjiNumber(year.substr(0, 1)) + _GetKanjiNumberOne(year.substr(1, 1));
    }
    std::string text = era + kanji + "・四・一以後終了事業年度分";
    // The forms know no Reiwa 1: that year's form is Heisei 31's.
    ReplaceAll(text, "令一", "平三十一");
    return text;
    QV_CATCH("_GetNendoString")
}

std::string CQVHoujinzei::_GetNendoStringDef(const std::string& stored) {
    return stored.empty() ? _GetNendoString(0) : stored;
}
