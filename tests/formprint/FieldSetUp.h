#pragma once
// A data field of the text-fitting tests, set up from a few values.
#include <string>

#include "formprint/PCFieldChar.h"
#include "formprint/PCKeywords.h"

namespace fptest {

// A character field at (1000, 2000) with a fixed-pitch font of 3.5 mm,
// whose half-width cell is 175 wide.
struct FieldValues {
    // Designated initialisers leave out what a case does not set.
    int width = 1750, height = 500, columns = 10, lines = 1;
    int arrangement = 1, cram = 0, mark = 0, direction = 0, proportional = 0, fontSize = 350;
    std::string top{}, bottom{}, same = "PRN_OFF";
    int mask = 0;
    CPCRuleline rule{};
    int net = 0x10000000;
    std::string face = kPCMinchoFace;
};

inline void Configure(CPCFieldChar& f, const FieldValues& s) {
    f.SetID("F");
    f.SetFieldPos(CPrnPos(1000, 2000, PRN_POS_HIMETRIC), CPrnSize(s.width, s.height, PRN_POS_HIMETRIC), 1);
    f.SetFieldSize({s.columns, s.lines}, 1);
    CPCFont font;
    font.size = s.fontSize;
    font.proportional = s.proportional;
    font.face = s.face;
    f.SetFont(font, 1);
    CPCArrangement arr;
    arr.arrangement = s.arrangement, arr.cram = s.cram, arr.direction = s.direction;
    f.SetArrangement(arr, 1);
    CPCFormat fmt;
    fmt.markMode = s.mark, fmt.top = s.top, fmt.bottom = s.bottom, fmt.same = s.same, fmt.mask = s.mask;
    f.SetFormat(fmt, 1);
    f.SetRuleLine(s.rule, 1);
    f.SetCustBrush(s.net, 1);
}

// The elements the field lays the value out in.
inline PrnElementArray ElementsOf(const FieldValues& s, const std::string& value) {
    CPCFieldChar f;
    Configure(f, s);
    f.PutRecordMemberData(value.c_str());
    PrnElementArray elements;
    f.MakeElem(elements);
    return elements;
}

// Every string element of the value as "height/pitch@x,y:text".
inline std::string LaidOut(const FieldValues& s, const std::string& value) {
    std::string out;
    for (const auto& e : ElementsOf(s, value)) {
        if (e->Kind() != PrnElementKind::String) continue;
        const auto& t = static_cast<const CPrnStringElement&>(*e);
        if (!out.empty()) out += " | ";
        out += std::to_string(t.GetPoint()) + "/" + std::to_string(t.GetPitch()) + "@" + std::to_string(t.GetPos().x) +
               "," + std::to_string(t.GetPos().y) + ":" + t.GetString();
    }
    return out;
}

inline std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace fptest
