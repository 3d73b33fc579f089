// Job set-up tables (paper, scale, position adjustment per form name), the
// colour palette, colour mode, bitmap folder and sample switch of a job object.
#include "formprint/PCCust.h"

#include <cstdlib>

namespace {

// Inserts or replaces by name, keeping the palette ordered by name.
void Merge(std::vector<HULT_PRN_COLOR_PALETTE_TYPE>& palette, const HULT_PRN_COLOR_PALETTE_TYPE& entry,
           bool replace, bool add) {
    // The walk relies on the palette already being in order: the first name not below the entry's
    // is either its match or its insertion point. With A and C stored, B stops at C and goes in
    // before it. A match ends the walk even when replace is off, so no second entry of that name
    // is added.
    for (auto it = palette.begin(); it != palette.end(); ++it) {
        int c = it->name.compare(entry.name);
        if (c == 0) {
            if (replace) *it = entry;
            return;
        }
        if (c > 0) {
            if (add) palette.insert(it, entry);
            return;
        }
    }
    if (add) palette.push_back(entry);
}

}  // namespace

int CPCCust::PutPaperSize(const char* form, const char* paperCode, const char* paperSource, int sizeFit) {
    // While a job is open the tables stay as they are and 13 tells the caller so. A null paper
    // code goes through atoi as an empty text and gives 0.
    if (jobOpen_) return 13;
    papers_.push_back({form ? form : "", std::atoi(paperCode ? paperCode : ""), paperSource ? paperSource : "",
                       sizeFit});
    return 1;
}

int CPCCust::PutScale(const char* form, int x, int y, int same) {
    if (jobOpen_) return 13;
    scales_.push_back({form ? form : "", CPrnSize(x, y, PRN_POS_HIMETRIC), 1, same});
    return 1;
}

int CPCCust::PutScaleLength(const char* form, int x, int y, int same) {
    if (jobOpen_) return 13;
    scales_.push_back({form ? form : "", CPrnSize(x, y, PRN_POS_LOMETRIC), 2, same});
    return 1;
}

int CPCCust::PutScaleLength(const char* form, const CPrnSize& size, int same) {
    if (jobOpen_) return 13;
    scales_.push_back({form ? form : "", size, 2, same});
    return 1;
}

int CPCCust::AdjustPos(const char* form, int x, int y) {
    if (jobOpen_) return 13;
    adjustNames_.emplace_back(form ? form : "");
    // Tenfold because the plain numbers count 0.1 mm while HIMETRIC counts 0.01 mm: 25 becomes
    // 250, which is 2.5 mm. Name and position share an index in two vectors, so both must grow
    // together.
    adjustPos_.emplace_back(10 * x, 10 * y, PRN_POS_HIMETRIC);
    return 1;
}

int CPCCust::AdjustPos(const char* form, const CPrnPos& pos) {
    if (jobOpen_) return 13;
    adjustNames_.emplace_back(form ? form : "");
    adjustPos_.push_back(pos);
    return 1;
}

int CPCCust::PutColorPalette(const std::vector<HULT_PRN_COLOR_PALETTE_TYPE>* palette, int replaceAll) {
    // A null palette with replaceAll set just empties the stored one.
    if (replaceAll) palette_.clear();
    if (palette)
        for (const auto& e : *palette) Merge(palette_, e, true, true);
    return 1;
}

int CPCCust::PutColorPalette(const char* name, unsigned long color, int overwrite, int add) {
    // The mask keeps the low 24 bits, so 0x12FF8040 is stored as 0xFF8040.
    HULT_PRN_COLOR_PALETTE_TYPE e{name ? name : "", static_cast<PrnColor>(color & 0xFFFFFF)};
    // Overwriting takes effect only together with add; with add off the palette stays unchanged.
    Merge(palette_, e, overwrite == 1 && add == 1, add == 1);
    return 1;
}

int CPCCust::GetColorPalette(std::vector<HULT_PRN_COLOR_PALETTE_TYPE>& out, int clear) {
    if (clear) out.clear();
    for (const auto& e : palette_) Merge(out, e, true, true);
    return 1;
}

int CPCCust::GetColorPalette(const char* name, unsigned long& color) {
    // An unknown name leaves 0 and still returns 1, so it looks the same as a stored colour of 0.
    color = 0;
    std::string n = name ? name : "";
    for (const auto& e : palette_)
        if (e.name == n) color = e.color;
    return 1;
}

void CPCCust::EnableColorMode(int mode) {
    // An open document takes the mode directly and colorMode_ keeps its earlier value, which is
    // why the getter asks the same question before it answers.
    if (jobOpen_ && doc_)
        doc_->EnableColorMode(mode);
    else
        colorMode_ = mode;
    colorChosen_ = 1;
}

int CPCCust::IsEnableColorMode() const { return (jobOpen_ && doc_) ? doc_->IsEnableColorMode() : colorMode_; }

void CPCCust::SetBMPImageFileDir(const char* folder) {
    bitmapDir_ = folder ? folder : "";
    if (jobOpen_ && doc_) doc_->SetBMPImageFileDir(bitmapDir_);
}
