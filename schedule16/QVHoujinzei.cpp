// The schedule-16 settings: the holders, the shared block, defaults, the
// derivation of every form's flags and the output-case list texts.
#include "schedule16/QVHoujinzei.h"

#include "dataset/QVKanyosaki.h"

namespace {

struct OUTPUTLISTNAME {
    const char* longText;
    const char* shortText;
};
// The position in the array is the output case less 1, so the order of these entries must stay in
// step with the case numbers the two lookup functions below return and accept.
const OUTPUTLISTNAME kOutputListNames[5] = {
    {"資産種類ごとの合計表", "合計表"},
    {"全資産の明細", "全資産"},
    {"特別償却の明細", "特別償却"},
    {"期中取得資産の明細", "期中取得"},
    {"期中除却資産の明細", "期中除却"},
};

}  // namespace

// Slot i holds the block of edition i of kBeppyouEditions, started on that edition's default
// output case. The other methods rely on this shared index and use the slots without a null test.
CQVHoujinzei::CQVHoujinzei() {
    for (int i = 0; i < kBeppyouCount; ++i) {
        const BEPPYOUEDITION& edition = kBeppyouEditions[i];
        m_pBepInfo[i] = edition.makeBepInfo(edition.defaultCase);
    }
}

CQVHoujinzei::~CQVHoujinzei() {
    for (auto& p : m_pBepInfo) p.reset();
}

CQVDB& CQVHoujinzei::DB() const {
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    return *m_pDB;
}

CQVKanyosaki& CQVHoujinzei::Kanyosaki() const {
    if (!m_pKanyosaki) throw MakeException("CQVKANYOSAKI NULL POINTER");
    return *m_pKanyosaki;
}

// Gives nullptr for a code that BeppyouIndex does not find; the block stays owned by this object.
CQVBepInfo* CQVHoujinzei::GetBepInfo(int32_t code) const {
    const int i = BeppyouIndex(code);
    return i < 0 ? nullptr : m_pBepInfo[i].get();
}

// The type behind the pointer depends on the code: the shared block for BK_JOUKEN, else the form's
// own block, or null for an unknown code. BK_16XXALL stands for no single block and throws.
void* CQVHoujinzei::GetDataPtr(int32_t code) {
    QV_TRY
    if (code == BK_JOUKEN) return &m_Jouken;
    if (code == BK_16XXALL) throw MakeException("BEPPYOU_KUBUN ERROR[ BK_16XXALL ]");
    CQVBepInfo* info = GetBepInfo(code);
    return info ? info->GetDataPtr() : nullptr;
    QV_CATCH("GetDataPtr")
}

// Works in two passes: the shared asset-type setting is first copied into the form blocks that
// take it, then each block derives its flags, so none derives from an old setting. The casts hold
// only while an edition's `design` matches the block its makeBepInfo creates.
void CQVHoujinzei::CalcJyouken() {
    QV_TRY
    for (int i = 0; i < kBeppyouCount; ++i) {
        BEPINFO_JOUKEN* block = m_pBepInfo[i]->GetDataPtr();
        switch (kBeppyouEditions[i].design) {
            case BepDesign::ONE_TABLE:
                static_cast<BEPINFO_JOUKEN_A*>(block)->OutputSisanSyurui = m_Jouken.OutputSisanSyurui;
                break;
            case BepDesign::TWO_TABLE:
                static_cast<BEPINFO_JOUKEN_D*>(block)->OutputSisanSyurui = m_Jouken.OutputSisanSyurui;
                break;
            case BepDesign::SHORT: break;
        }
    }
    for (auto& info : m_pBepInfo) info->CalcJyouken();
    QV_CATCH("CalcJyouken")
}

void CQVHoujinzei::CalcJyouken(HOUJINZEI_JOUKEN jouken) {
    QV_TRY
    m_Jouken = jouken;
    CalcJyouken();
    QV_CATCH("CalcJyouken")
}

// BK_16XXALL needs the client profile, since the calculation date becomes its year end. BK_JOUKEN
// restores just the shared block's initial values, without that date. An unknown code changes
// nothing.
void CQVHoujinzei::SetDefault(int32_t code) {
    QV_TRY
    if (code == BK_16XXALL) {
        m_Jouken = HOUJINZEI_JOUKEN();
        m_Jouken.KeisanSiteibi = Kanyosaki().GetKanyosakiData()->JigyonendoTo;
        m_Jouken.OutputSisanSyurui = 1;
        m_Jouken.CalcKessannKubun = 1;
        m_Jouken.PRShougakuBikouKubun = 1;
        for (auto& info : m_pBepInfo) info->SetDefault();
        ResetYMDString();
    } else if (code == BK_JOUKEN) {
        m_Jouken = HOUJINZEI_JOUKEN();
    } else if (CQVBepInfo* info = GetBepInfo(code)) {
        info->SetDefault();
        SetNendoString(*info->GetDataPtr(), _GetNendoString(0));
    }
    QV_CATCH("SetDefault")
}

void CQVHoujinzei::ResetYMDString() {
    QV_TRY
    const std::string heading = _GetNendoString(0);
    for (auto& info : m_pBepInfo) SetNendoString(*info->GetDataPtr(), heading);
    QV_CATCH("ResetYMDString")
}

// Keeps the forms' other settings and moves the date, headings and closing kind to the profile's
// year; Write comes last so that it sees all of them.
void CQVHoujinzei::CopyData() {
    QV_TRY
    m_Jouken.KeisanSiteibi = Kanyosaki().GetKanyosakiData()->JigyonendoTo;
    const std::string heading = _GetNendoString(1);
    for (auto& info : m_pBepInfo) SetNendoString(*info->GetDataPtr(), heading);
    m_Jouken.CalcKessannKubun = 1;
    Write();
    QV_CATCH("CopyData")
}

// Nothing is kept outside the blocks, so there is nothing of its own to delete.
void CQVHoujinzei::DeleteAll(int32_t) {}

// Only the whole long text matches: "特別償却の明細" gives 3, but its short form "特別償却" gives 0, as does
// any unknown text.
int32_t CQVHoujinzei::GetOutputListCode(const std::string& text) {
    for (int32_t i = 0; i < 5; ++i)
        if (text == kOutputListNames[i].longText) return i + 1;
    return 0;
}

// Case 3 with kind 1 gives "特別償却"; a case outside 1 to 5 or a kind other than 0 and 1 gives an
// empty string.
std::string CQVHoujinzei::GetOutputListName(int32_t outputCase, int32_t kind) {
    if (outputCase < 1 || outputCase > 5) return {};
    if (kind == 0) return kOutputListNames[outputCase - 1].longText;
    if (kind == 1) return kOutputListNames[outputCase - 1].shortText;
    return {};
}
