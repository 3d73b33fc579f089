// The data list's filter from the search dialog's first page: the filter text and the same conditions as bound column tests.
#include "app/filter/FilterText.h"

#include <cctype>
#include <cstdio>

#include "foundation/ComObject.h"
#include "foundation/QVYMDCalc.h"
#include "platform/db/ZarnDTMDataList.h"
#include "platform/dates/FmDate.h"
#include "platform/text/HultStringEncode.h"

namespace {

using Op = CZarnDTMFilterTerm::Op;

// The seven pieces of the latest-fiscal-year condition, joined as they stand.
const char* const kLatestYearText =
    "( exists ( select * From ( select QvDataManage.Y7DataKey From CmDataManage, QvDataManage,"
    "( select max( QvDataManage.JigyonendoFrom ) As JigyonendoFrom, KomonsakiCode "
    "from CmDataManage, QvDataManage where QvDataManage.Y7DataKey = CmDataManage.Y7DataKey "
    "group by CmDataManage.KomonsakiCode ) As JigyoMax "
    "where CmDataManage.Y7DataKey = QvDataManage.Y7DataKey and CmDataManage.KomonsakiCode = JigyoMax.KomonsakiCode "
    "and QvDataManage.JigyonendoFrom = JigyoMax.JigyonendoFrom ) As JigyoMaxKey "
    "where QvDataManage.Y7DataKey = CmDataManage.Y7DataKey and CmDataManage.Y7DataKey = JigyoMaxKey.Y7DataKey ) )";

// Being noreturn, it lets the parser's checks stand as plain ifs with no return after them. The
// message quotes the whole condition, not the token that failed.
[[noreturn]] void BaseFilterError(const std::string& base) {
    CQVException e;
    e.SetMessage("BASE FILTER ERROR [" + base + "]");
    throw e;
}

// For the text form: O'B becomes O''B inside the quotes. Bound values take the text as typed,
// since doubling there would search for two quotes.
std::string Doubled(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\'') out += '\'';
        out += c;
    }
    return out;
}

// The result includes its quotes, such as '2024-03-31'. Zero padding keeps the year, month and day
// at fixed widths.
std::string DateText(int year, int month, int day) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "'%04d-%02d-%02d'", year, month, day);
    return buf;
}

// Collects the conditions in both forms.
class Builder {
public:
    // Keeps the two forms in step: the tests in anyOf are alternatives, while separate calls are
    // joined by AND. The text must therefore say the same as the whole group.
    void Add(const std::string& text, std::vector<CZarnDTMFilterTerm> anyOf) {
        Text(text);
        result.terms.AddCondition(std::move(anyOf));
    }
    void Text(const std::string& text) {
        // AND binds tighter than OR, so a piece containing OR has to bring its own parentheses.
        if (!result.text.empty()) result.text += " AND ";
        result.text += text;
    }
    QVLISTFILTERBUILD result;
};

void Business(Builder& b, const LISTFILTERDATA& d) {
    if (d.BizMode < 1 || d.BizMode > 3) return;
    static const char* const kOpen[] = {" LIKE '", " LIKE '%", " NOT LIKE '%"};
    // Mode 2 with the code 12 gives LIKE '%12%' in the text and the bound pattern %12%; mode 1
    // drops the leading %. The mode was checked above, so the index stays within 0 to 2.
    const std::string open = kOpen[d.BizMode - 1];
    if (d.BizItem == 0) {
        // The typed code keeps its wildcards, as a pattern; it is bound, so a
        // quote in it is only a character.
        const std::string pattern = (d.BizMode == 1 ? "" : "%") + d.BizText + "%";
        b.Add("( KomonsakiCode" + open + Doubled(d.BizText) + "%' )",
              {{"KomonsakiCode", d.BizMode == 3 ? Op::NotLike : Op::Like, pattern}});
    } else if (d.BizItem == 1) {
        // The name is compared in encoded form because the column tested is CmEN16_KomonsakiName.
        // The bound value carries no %, unlike the code's pattern: the operator says where the
        // match may lie.
        const std::string encoded = HultBpStringEncode16(d.BizText);
        static const Op kOps[] = {Op::StartsWith, Op::Contains, Op::NotContains};
        b.Add("( CmEN16_KomonsakiName" + open + encoded + "%' )",
              {{"CmEN16_KomonsakiName", kOps[d.BizMode - 1], encoded}});
    }
}

void YearEnd(Builder& b, const LISTFILTERDATA& d) {
    const CQVYMDCalc calc;
    // The era years are turned into western years first, because both the date text and the bound
    // dates need them. This happens for every mode, even those that ignore the dates.
    const int y1 = calc.GetSeirekiYear(&d.YearEndFrom), m1 = d.YearEndFrom.Month, d1 = d.YearEndFrom.Day;
    const int y2 = calc.GetSeirekiYear(&d.YearEndTo), m2 = d.YearEndTo.Month, d2 = d.YearEndTo.Day;
    // Both ends are inclusive, and each is a condition of its own, so a row must pass both.
    auto between = [&b](int fy, int fm, int fd, int ty, int tm, int td) {
        b.Add("( JigyonendoTo >= " + DateText(fy, fm, fd) + " )",
              {{"JigyonendoTo", Op::GreaterEqual, CZarnDBADateTime(fy, fm, fd)}});
        b.Add("( JigyonendoTo <= " + DateText(ty, tm, td) + " )",
              {{"JigyonendoTo", Op::LessEqual, CZarnDBADateTime(ty, tm, td)}});
    };
    // A side counts as open when its year, month and day are all 0; the era is not looked at. One
    // part filled in makes it a date.
    const auto isOpen = [](const WAREKIDATA& w) { return w.EraYear == 0 && w.Month == 0 && w.Day == 0; };
    switch (d.YearEndMode) {
    case 1:
        // between needs two full dates, so an open end becomes 2999-01-01 and an open start
        // 1988-01-01.
        if (isOpen(d.YearEndTo)) between(y1, m1, d1, 2999, 1, 1);
        else if (isOpen(d.YearEndFrom)) between(1988, 1, 1, y2, m2, d2);
        else between(y1, m1, d1, y2, m2, d2);
        break;
    case 2:
        b.Add("( JigyonendoTo = " + DateText(y1, m1, d1) + " )",
              {{"JigyonendoTo", Op::Equal, CZarnDBADateTime(y1, m1, d1)}});
        break;
    case 3: {
        char first[32];
        // The month's last day is found by going to the first of the next month and back one day:
        // 20240201, 20240301, 20240229. Month lengths and leap years thus need no table here.
        std::snprintf(first, sizeof first, "%04d%02d01", y1, m1);
        CFmDate last{std::string(first)};
        last.AddMonth(1);
        last.DecDay(1);
        between(y1, m1, 1, std::stoi(last.GetFormat("YYYY")), std::stoi(last.GetFormat("MM")),
                std::stoi(last.GetFormat("DD")));
        break;
    }
    case 4:
        // This condition is no column test, so it goes in as text alone and the list receives it
        // as a switch. Both lines are needed to keep the two forms alike.
        b.Text(kLatestYearText);
        b.result.terms.SetLatestYearOnly(1);
        break;
    default: break;
    }
}

void Comment(Builder& b, const LISTFILTERDATA& d) {
    // The escaped text is for the LIKE literals below; the bound tests take NoteText unescaped.
    const std::string c = HultBpSQLLikeLiteralEscape(d.NoteText);
    switch (d.NoteMode) {
    case 1: b.Add("( Comment LIKE '" + c + "%' )", {{"Comment", Op::StartsWith, d.NoteText}}); break;
    case 2: b.Add("( Comment LIKE '%" + c + "%' )", {{"Comment", Op::Contains, d.NoteText}}); break;
    case 3: b.Add("( Comment Is NULL )", {{"Comment", Op::IsNull, {}}}); break;
    case 4:
        // In SQL, NULL NOT LIKE is neither true nor false, so rows without a comment would drop
        // out if NULL were not admitted separately.
        b.Add("( Comment NOT LIKE '%" + c + "%' OR Comment Is NULL )",
              {{"Comment", Op::NotContains, d.NoteText}, {"Comment", Op::IsNull, {}}});
        break;
    default: break;
    }
}

// "on" is the flag 1; "off" the flag 0 or none.
void Flag(Builder& b, const char* column, int32_t mode) {
    const std::string c = column;
    // Modes other than 1 and 2 add nothing. Mode 2 admits NULL as well, because = 0 does not match
    // a row whose flag was not set.
    if (mode == 1) b.Add(c + " = 1", {{c, Op::Equal, 1}});
    else if (mode == 2)
        b.Add("( " + c + " = 0 OR " + c + " Is NULL )", {{c, Op::Equal, 0}, {c, Op::IsNull, {}}});
}

// ---- the fixed condition ---------------------------------------------------------

struct Token {
    enum Kind { Word, Number, Text, Symbol, End } kind = End;
    std::string value;
};

class BaseFilterParser {
public:
    // The parser keeps a reference to the text, which must outlive it. Splitting runs here, so an
    // unknown character or an open quote raises before Parse is called.
    explicit BaseFilterParser(const std::string& base) : m_base(base) { Tokenize(); }

    void Parse(CZarnDTMDataListFilter& terms) {
        if (m_tokens.size() == 1) return;  // nothing but the end
        std::vector<std::vector<CZarnDTMFilterTerm>> groups;
        // Notes an OR outside parentheses. "A = 1 OR B = 2" alone is one group and passes, but
        // with "AND C = 3" after it there are two groups and it is refused: SQL would join B and C
        // first, while the groups would mean (A or B) and C.
        bool bareOr = false;
        do {
            if (Peek().kind == Token::Symbol && Peek().value == "(") {
                Next();
                groups.push_back(AnyOf());
                Expect(")");
            } else {
                groups.push_back(AnyOf());
                bareOr = bareOr || groups.back().size() > 1;
            }
        } while (Keyword("AND"));
        // Tokens left over, as in "A = 1 B = 2", are refused too. The groups are handed over after
        // this check, so a refused text adds none.
        if (Peek().kind != Token::End || (bareOr && groups.size() > 1)) BaseFilterError(m_base);
        for (auto& g : groups) terms.AddCondition(std::move(g));
    }

private:
    // Each alternative must begin with a column name, so nested parentheses are refused by Test.
    std::vector<CZarnDTMFilterTerm> AnyOf() {
        std::vector<CZarnDTMFilterTerm> anyOf{Test()};
        while (Keyword("OR")) anyOf.push_back(Test());
        return anyOf;
    }

    CZarnDTMFilterTerm Test() {
        const Token column = Next();
        // The column name must be one the data list knows, as it goes into the term by name and
        // not as a bound value.
        if (column.kind != Token::Word || !ZarnDTMFindDataColumn(column.value)) BaseFilterError(m_base);
        CZarnDTMFilterTerm term;
        term.column = column.value;
        if (Keyword("IS")) {
            // Keyword moves on when it matches, so an absent NOT leaves NULL in place for the next
            // check.
            term.op = Keyword("NOT") ? Op::IsNotNull : Op::IsNull;
            if (!Keyword("NULL")) BaseFilterError(m_base);
            return term;
        }
        const Token op = Next();
        static const std::pair<const char*, Op> kOps[] = {{"=", Op::Equal},      {"<>", Op::NotEqual},
                                                          {"!=", Op::NotEqual},  {"<", Op::Less},
                                                          {"<=", Op::LessEqual}, {">", Op::Greater},
                                                          {">=", Op::GreaterEqual}};
        bool known = false;
        for (const auto& [text, value] : kOps)
            if (op.kind == Token::Symbol && op.value == text) {
                term.op = value;
                known = true;
            }
        // The literal is read before the operator is judged. That is harmless at the end of the
        // text, where Next repeats the End token and the check refuses it.
        const Token literal = Next();
        if (!known || (literal.kind != Token::Number && literal.kind != Token::Text)) BaseFilterError(m_base);
        if (literal.kind == Token::Text) {
            term.value = literal.value;
        } else {
            try {
                // stoll throws for a number beyond 64 bits; the catch turns that into the same
                // error as other refused texts.
                term.value = static_cast<int64_t>(std::stoll(literal.value));
            } catch (const std::exception&) {
                BaseFilterError(m_base);
            }
        }
        return term;
    }

    // Steps past the word on a match and leaves the position alone otherwise, so callers can try
    // one keyword after another. Case is ignored in the text, but the argument must be in
    // capitals.
    bool Keyword(const char* word) {
        const Token& t = Peek();
        if (t.kind != Token::Word) return false;
        std::string upper = t.value;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper != word) return false;
        Next();
        return true;
    }

    void Expect(const char* symbol) {
        const Token t = Next();
        if (t.kind != Token::Symbol || t.value != symbol) BaseFilterError(m_base);
    }

    const Token& Peek() const { return m_tokens[m_at]; }
    // The position stops at the End token, so Peek stays within the list however often Next is
    // called.
    Token Next() { return m_at + 1 < m_tokens.size() ? m_tokens[m_at++] : m_tokens[m_at]; }

    void Tokenize() {
        const std::string& s = m_base;
        size_t i = 0;
        auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        while (i < s.size()) {
            const char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
                size_t j = i + 1;
                while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
                // Digits are tested before words: Y7DataKey is one word, while 12AB splits into 12
                // and AB. A minus belongs to the number when a digit follows directly; otherwise
                // it matches no symbol and is refused.
                m_tokens.push_back({Token::Number, s.substr(i, j - i)});
                i = j;
            } else if (isWord(c)) {
                size_t j = i;
                while (j < s.size() && isWord(s[j])) ++j;
                m_tokens.push_back({Token::Word, s.substr(i, j - i)});
                i = j;
            } else if (c == '\'') {
                std::string text;
                size_t j = i + 1;
                for (;; ++j) {
                    if (j >= s.size()) BaseFilterError(m_base);
                    if (s[j] == '\'') {
                        // A doubled quote stands for one quote and does not end the text: 'O''B'
                        // yields O'B. The extra step skips the second quote of the pair.
                        if (j + 1 < s.size() && s[j + 1] == '\'') {
                            text += '\'';
                            ++j;
                            continue;
                        }
                        break;
                    }
                    text += s[j];
                }
                m_tokens.push_back({Token::Text, text});
                i = j + 1;
            } else {
                // The two-character symbols come first; otherwise <= would be split into < and =.
                static const char* const kSymbols[] = {"<=", ">=", "<>", "!=", "=", "<", ">", "(", ")"};
                bool matched = false;
                for (const char* sym : kSymbols) {
                    const std::string symbol = sym;
                    if (s.compare(i, symbol.size(), symbol) == 0) {
                        m_tokens.push_back({Token::Symbol, symbol});
                        i += symbol.size();
                        matched = true;
                        break;
                    }
                }
                if (!matched) BaseFilterError(m_base);
            }
        }
        // The closing token gives Peek something to read even for an empty text, and Parse
        // recognises that case by a count of one.
        m_tokens.push_back({Token::End, ""});
    }

    const std::string& m_base;
    std::vector<Token> m_tokens;
    size_t m_at = 0;
};

}  // namespace

void ParseBaseFilter(const std::string& base, CZarnDTMDataListFilter& terms) {
    // Parsing into a list of its own leaves the caller's terms untouched when the text is refused.
    CZarnDTMDataListFilter parsed;
    BaseFilterParser(base).Parse(parsed);
    for (const auto& group : parsed.GetConditions()) terms.AddCondition(group);
}

QVLISTFILTERBUILD BuildListFilter(LISTFILTERDATA& data) {
    // This must come before the conditions are built: an empty text in mode 2 would give LIKE
    // '%%', which drops rows where the column is NULL.
    if (data.BizText.empty()) data.BizMode = data.BizItem = 0;
    if (data.NoteText.empty() && data.NoteMode != 3) data.NoteMode = 0;

    Builder b;
    Business(b, data);
    YearEnd(b, data);
    if (data.HojinKojin == 1 || data.HojinKojin == 2) {
        const std::string n = std::to_string(data.HojinKojin);
        b.Add("( HojinKojinKubun = " + n + " )", {{"HojinKojinKubun", Op::Equal, data.HojinKojin}});
    }
    if (!data.BaseFilter.empty()) {
        // The parentheses keep an OR in the fixed condition from mixing with the ANDs around it.
        // The text takes the condition as written, while the terms come from parsing it.
        b.Text("( " + data.BaseFilter + " )");
        ParseBaseFilter(data.BaseFilter, b.result.terms);
    }
    Comment(b, data);
    Flag(b, "CarryingOutFlag", data.CarryingOut);
    // Status 0 also takes rows with no flag, -1 adds no condition, and another value such as 2
    // must match exactly.
    if (data.Status == 0)
        b.Add("( CompletionFlag = 0 OR CompletionFlag Is NULL )",
              {{"CompletionFlag", Op::Equal, 0}, {"CompletionFlag", Op::IsNull, {}}});
    else if (data.Status != -1)
        b.Add("( CompletionFlag = " + std::to_string(data.Status) + " )", {{"CompletionFlag", Op::Equal, data.Status}});
    Flag(b, "ReadOnlyFlag", data.ReadOnly);
    // A member of a local object is not moved on return by itself; without std::move the text and
    // terms would be copied.
    return std::move(b.result);
}
