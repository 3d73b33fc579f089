// Code and text tables of the asset-type fields and the conversions between them.
#include "dataset/QVSisanSyuruiChangeItem.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "dataset/TableIO.h"
#include "platform/text/Sjis.h"

namespace {

// ToCode takes the first word in list order that occurs anywhere in the text, so a word that
// contains another has to stand before it.
struct Keyword {
    const char* word;
    int32_t code;
};

struct CodeText {
    int32_t code;
    const char* word;
};

// One converter: its keywords in search order, its texts with their width,
// and what it does with a text or a code outside its table.
struct Table {
    std::vector<Keyword> keywords;
    std::vector<CodeText> texts;
    // Widths count Shift_JIS bytes, two for each kanji or kana: 有形固定資産 takes 12.
    int width;
    const char* invalidWord;
    int invalidWidth;
    const char* notFound;     // message with %s for the trimmed text
    bool notFoundAlwaysRaises;  // whatever the strictness
};

// With the last member true, a text outside the table raises even when strict is not 1. The
// code-to-text form ignores that member and goes by strict alone.
const Table kBunriuKubun = {
    {{"有形", 1}, {"無形", 2}, {"投資", 3}, {"繰延", 4}},
    {{1, "有形固定資産"}, {2, "無形固定資産"}, {3, "投資等"}, {4, "繰延資産"}},
    12, "不正", 12, "資産分類区分 [%s]", true};

// 非償却 has to stand before 償却, which it contains; the other way round 非償却資産 would be read as 1.
const Table kShoukyakukubun = {
    {{"非償却", 2}, {"償却", 1}}, {{1, "償却資産"}, {2, "非償却資産"}}, 10, "不正", 10, "償却区分 [%s]", true};

// リース has to stand before 定額: the text of code 5, リース期間定額法, contains both and would otherwise come
// back as 2.
const Table kShoukyakuHouhou = {
    {{"償却なし", 0}, {"定率", 1}, {"リース", 5}, {"定額", 2}, {"均等", 3}, {"一時", 4}, {"任意", 6}},
    {{0, "償却なし"}, {1, "定率法"}, {2, "定額法"}, {3, "均等償却"}, {4, "一時償却"}, {5, "リース期間定額法"},
     {6, "任意償却"}},
    16, "不正", 16, "償却方法が不正です。 [%s]", false};

// The fallback text has its own width here, 8 against 14 for the valid texts, so a caller can't
// count on one length.
const Table kJhokyakuHouhou = {
    {{"なし", 0}, {"無し", 0}, {"期首簿価", 1}, {"除却日", 2}},
    {{0, "除却なし"}, {1, "期首簿価で除却"}, {2, "除却日まで償却"}},
    14, "不正", 8, "除却方法 [%s]", false};

// The text-to-code form does not search this list but compares its digit with 6, so a new kind
// needs that limit raised as well.
const CodeText kSinkokuSyurui[] = {{0, "申告なし"}, {1, "構築物"}, {2, "機械及び装置"}, {3, "船舶"},
                                   {4, "航空機"}, {5, "車両及び運搬具"}, {6, "工具器具及び備品"}};

// The format must hold a %s: without one, find gives npos and replace throws std::out_of_range.
std::string Format(const char* format, const std::string& text) {
    std::string out(format);
    return out.replace(out.find("%s"), 2, text);
}

// The buffer holds 63 characters and the terminator; snprintf cuts a longer message.
std::string Format(const char* format, int32_t value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, static_cast<int>(value));
    return buf;
}

[[noreturn]] void Raise(const CComObject& owner, const std::string& message) {
    CQVException e = owner.MakeException(message);
    e.SetFlag(0);
    throw e;
}

void CheckDirection(const CComObject& owner, int32_t direction, std::initializer_list<int32_t> allowed) {
    for (int32_t d : allowed)
        if (d == direction) return;
    Raise(owner, Format("DATA CHANGE MODE ERROR [%d]", direction));
}

// The direction is checked before the text is looked at, so a wrong direction raises whatever the
// text. An empty text matches no keyword and takes the same path as an unknown one.
int32_t ToCode(const CComObject& owner, const Table& table, const std::string& text, int32_t direction,
               int32_t strict) {
    CheckDirection(owner, direction, {0});
    const std::string trimmed = tableio::TrimRight(text);
    for (const Keyword& k : table.keywords)
        if (trimmed.find(k.word) != std::string::npos) return k.code;
    if (table.notFoundAlwaysRaises || strict == 1) Raise(owner, Format(table.notFound, trimmed));
    return 99;
}

// The code is compared exactly, so 99, the fallback of ToCode, is in no table and comes back as 不正
// unless strict is 1.
std::string ToText(const CComObject& owner, const Table& table, int32_t code, int32_t direction, int32_t strict) {
    CheckDirection(owner, direction, {1});
    for (const CodeText& t : table.texts)
        if (t.code == code) return sjis::PadRight(t.word, table.width);
    if (strict == 1) Raise(owner, Format("ERROR DATA [%d]", code));
    return sjis::PadRight(table.invalidWord, table.invalidWidth);
}

}  // namespace

// The four converters that are plain keyword and text tables.
#define QV_TABLE_CONVERTER(method, table)                                                                    \
    int32_t CQVSisanSyuruiChangeItem::method(const std::string& text, int32_t direction, int32_t strict) {  \
        QV_TRY                                                                                               \
        return ToCode(*this, table, text, direction, strict);                                                \
        QV_CATCH(#method)                                                                                    \
    }                                                                                                        \
    std::string CQVSisanSyuruiChangeItem::method(int32_t code, int32_t direction, int32_t strict) {         \
        QV_TRY                                                                                               \
        return ToText(*this, table, code, direction, strict);                                                \
        QV_CATCH(#method)                                                                                    \
    }

// Each use defines both overloads of one method; the type of the first argument, text or code,
// picks the direction of the conversion.
QV_TABLE_CONVERTER(ChangeBunriuKubun, kBunriuKubun)
QV_TABLE_CONVERTER(ChangeShoukyakukubun, kShoukyakukubun)
QV_TABLE_CONVERTER(ChangeShoukyakuHouhou, kShoukyakuHouhou)
QV_TABLE_CONVERTER(ChangeFromStringJhokyakuHouhou, kJhokyakuHouhou)

#undef QV_TABLE_CONVERTER

int32_t CQVSisanSyuruiChangeItem::ChangeItemShoukyakuSisanSyurui(const std::string& text, int32_t direction,
                                                                 int32_t strict) {
    QV_TRY
    CheckDirection(*this, direction, {0});
    // Only the leading digit counts; a text without one is "not declared".
    const std::string trimmed = tableio::TrimRight(text);
    // Trimming is on the right only, so a text with a leading blank also gives 0, and strict does
    // not turn that into an error.
    if (trimmed.empty() || trimmed[0] < '0' || trimmed[0] > '9') return 0;
    const int32_t code = trimmed[0] - '0';
    // "6(工具器具及び備品)" gives 6, and "12" gives 1. The digits 7 to 9 name no kind and go on to the
    // error or to 99.
    if (code <= 6) return code;
    if (strict == 1) Raise(*this, "償却資産用資産種類 [" + trimmed + "]");
    return 99;
    QV_CATCH("ChangeItemShoukyakuSisanSyurui")
}

std::string CQVSisanSyuruiChangeItem::ChangeItemShoukyakuSisanSyurui(int32_t code, int32_t direction,
                                                                     int32_t strict) {
    QV_TRY
    CheckDirection(*this, direction, {1, 2});
    // The longest name, 工具器具及び備品, takes 16 bytes; the digit and two brackets of direction 1 make
    // it 19. A text made with direction 2 has no digit, so converting it back gives 0.
    const int width = direction == 1 ? 19 : 16;
    for (const CodeText& t : kSinkokuSyurui) {
        if (t.code != code) continue;
        return sjis::PadRight(direction == 1 ? std::to_string(code) + "(" + t.word + ")" : std::string(t.word), width);
    }
    if (strict == 1) Raise(*this, Format("ERROR DATA [%d]", code));
    return sjis::PadRight("不正", width);
    QV_CATCH("ChangeItemShoukyakuSisanSyurui")
}
