// Editing the regions in memory: add, change and remove regions, attach and detach forms, pages, headers.
#include "regional/QVTiiki.h"

#include <array>

#include "regional/QvZeiHou3321N.h"
#include "regional/QvZeiHou3322N.h"
#include "regional/QvZeimuShoushoN.h"

namespace {

// Edits the region rows held in memory. _Region turns a region code into its row or throws, so the
// methods for forms, pages and headers start from a row known to exist. Insert, Update and Delete
// pass the change of the list itself to InsertNew, Rename and RemoveRow. A form id selects one of
// three owning pointers in the row: SOZ070 is ZeimuShousho, SOZ050 is ZeiHou3321, SOZ040 is
// ZeiHou3322. A statement must be attached before a page can be added to it.
const char kNoRegion[] = "NOT EXIST TIIKI CODE";

// The texts of the header that all regions of a business share; the other
// 36 belong to the region alone.
const std::array<std::string SINKOKUSHODATA::*, 49> kSharedTexts = {
    &SINKOKUSHODATA::CmENEA_Yuubin1,        &SINKOKUSHODATA::CmENEA_Yuubin2,
    &SINKOKUSHODATA::CmENEA_AddressFuri1,   &SINKOKUSHODATA::CmENEA_Address1,
    &SINKOKUSHODATA::CmENEA_AddressFuri2,   &SINKOKUSHODATA::CmENEA_Address2,
    &SINKOKUSHODATA::CmENEA_SyoyuuTel1,     &SINKOKUSHODATA::CmENEA_SyoyuuTel2,
    &SINKOKUSHODATA::CmENEA_SyoyuuTel3,     &SINKOKUSHODATA::CmENEA_SimeiFuri1,
    &SINKOKUSHODATA::CmENEA_Simei1,         &SINKOKUSHODATA::CmENEA_SimeiFuri2,
    &SINKOKUSHODATA::CmENEA_Simei2,         &SINKOKUSHODATA::CmENEA_YagouFuri,
    &SINKOKUSHODATA::CmENEA_Yagou,          &SINKOKUSHODATA::JigyouSyumoku,
    &SINKOKUSHODATA::SihontouKingaku,       &SINKOKUSHODATA::JigyoukaisiGengou,
    &SINKOKUSHODATA::JigyoukaisiYY,         &SINKOKUSHODATA::JigyoukaisiMM,
    &SINKOKUSHODATA::JigyoukaisiDD,         &SINKOKUSHODATA::CmENEA_SinkokuKakari1,
    &SINKOKUSHODATA::CmENEA_SinkokuKakari2, &SINKOKUSHODATA::CmENEA_KakariTel1,
    &SINKOKUSHODATA::CmENEA_KakariTel2,     &SINKOKUSHODATA::CmENEA_KakariTel3,
    &SINKOKUSHODATA::CmENEA_ZeirisiName1,   &SINKOKUSHODATA::CmENEA_ZeirisiName2,
    &SINKOKUSHODATA::CmENEA_ZeirisiTel1,    &SINKOKUSHODATA::CmENEA_ZeirisiTel2,
    &SINKOKUSHODATA::CmENEA_ZeirisiTel3,    &SINKOKUSHODATA::TansyukuUmu,
    &SINKOKUSHODATA::ZoukaUmu,              &SINKOKUSHODATA::HikazeiUmu,
    &SINKOKUSHODATA::KazeihyoujunnUmu,      &SINKOKUSHODATA::TokubetuUmu,
    &SINKOKUSHODATA::ZeimuUmu,              &SINKOKUSHODATA::AoiroUmu,
    &SINKOKUSHODATA::CmENEA_UserId,         &SINKOKUSHODATA::CmENEA_UserIdZeirishi,
    &SINKOKUSHODATA::CmENEA_DaiFuri,        &SINKOKUSHODATA::CmENEA_DaiSimei,
    &SINKOKUSHODATA::CmENEA_DaiYuubin1,     &SINKOKUSHODATA::CmENEA_DaiYuubin2,
    &SINKOKUSHODATA::CmENEA_DaiAddress,     &SINKOKUSHODATA::CmENEA_DaiTel1,
    &SINKOKUSHODATA::CmENEA_DaiTel2,        &SINKOKUSHODATA::CmENEA_DaiTel3,
    &SINKOKUSHODATA::DaiYakusyoku};

// Creates the form of the id in the row, handing it the session; "EXIST FORM"
// when the row has one already.
template <class Form>
void Attach(std::unique_ptr<Form>& slot, CQVDB* db, const CComObject& table) {
    // Checked before anything is built, so a second attach leaves the form in the slot and its
    // data untouched.
    if (slot) throw table.MakeException("EXIST FORM");
    auto form = std::make_unique<Form>();
    form->SetDB(db);
    // Moved in last: if the construction or SetDB throws, the slot stays empty and the
    // half-prepared form is freed.
    slot = std::move(form);
}

template <class Form>
void Detach(std::unique_ptr<Form>& slot, const CComObject& table) {
    if (!slot) throw table.MakeException("NOT EXIST FORM");
    // The slot owns the form, so pointers and references that others took to it dangle from here
    // on.
    slot.reset();
}

}  // namespace

// Gives the row itself, not a copy, so what callers assign through the reference changes the
// region. The caller supplies the exception text because the form and header methods word it
// differently.
TIIKIDATA& CQVTiiki::_Region(const std::string& code, const std::string& message) {
    if (!IsExist(code)) throw MakeException(message);
    return *GetTiikiPtr(code);
}

// A code already present is not an error: the result is 0 and the existing row keeps its name and
// data.
int32_t CQVTiiki::Insert(const std::string& code, const std::string& name) {
    QV_TRY
    if (IsExist(code)) return 0;
    auto row = std::make_unique<TIIKIDATA>();
    row->PrInfo = m_DefaultPrInfo;
    // The defaults go in before the row is moved into InsertNew; after the move the local pointer
    // is null.
    SetSinkokushoDataDEF(row->Sinkokusho);
    // The row starts with all sixteen flags and PRFlag16Zenkai at 0.
    return InsertNew(std::move(row), code, name, false);
    QV_CATCH("Insert")
}

// No _Region check here: an unknown oldCode is left to Rename, whose result is passed on.
int32_t CQVTiiki::Update(const std::string& oldCode, const std::string& newCode, const std::string& name) {
    QV_TRY
    return Rename(oldCode, newCode, name);
    QV_CATCH("Update")
}

int32_t CQVTiiki::Delete(const std::string& code) {
    QV_TRY
    // The row owns its forms: they go with it.
    return RemoveRow(code);
    QV_CATCH("Delete")
}

void CQVTiiki::AddFormEx(const std::string& code, const std::string& formId) {
    QV_TRY
    TIIKIDATA& row = _Region(code, kNoRegion);
    if (formId == "SOZ070") Attach(row.ZeimuShousho, m_pDB, *this);
    else if (formId == "SOZ050") Attach(row.ZeiHou3321, m_pDB, *this);
    else if (formId == "SOZ040") Attach(row.ZeiHou3322, m_pDB, *this);
    else throw MakeException("NOT EXIST FORMID");
    // Reached only when Attach succeeded, so the defaults go to a new form and cannot overwrite
    // one already filled in.
    SetFormDataDEF(row.Code, formId);
    QV_CATCH("AddFormEx")
}

void CQVTiiki::AddPaper(const std::string& code, const std::string& formId) {
    QV_TRY
    TIIKIDATA& row = _Region(code, kNoRegion);
    if (formId == "SOZ050") {
        // A page needs its statement attached first; AddPaper does not create one.
        if (!row.ZeiHou3321) throw MakeException("NOT EXIST FORM = " + formId);
        row.ZeiHou3321->AddPaper();
    } else if (formId == "SOZ040") {
        if (!row.ZeiHou3322) throw MakeException("NOT EXIST FORM = " + formId);
        row.ZeiHou3322->AddPaper();
    } else {
        // Takes SOZ070 as well as unknown ids, since only the two statements have pages to add.
        throw MakeException("FORMID = " + formId);
    }
    // Gets the region and form id but no page number, so the call is for the form as a whole.
    SetFormDataDEF(row.Code, formId);
    QV_CATCH("AddPaper")
}

// Works on memory only: the region row stays, and a later CQVTiiki::Write collects rows just from
// the forms still attached.
void CQVTiiki::DeleteFormEx(const std::string& code, const std::string& formId) {
    QV_TRY
    TIIKIDATA& row = _Region(code, kNoRegion);
    if (formId == "SOZ070") Detach(row.ZeimuShousho, *this);
    else if (formId == "SOZ050") Detach(row.ZeiHou3321, *this);
    else if (formId == "SOZ040") Detach(row.ZeiHou3322, *this);
    else throw MakeException("NOT EXIST FORMID");
    QV_CATCH("DeleteFormEx")
}

void CQVTiiki::DeletePaper(const std::string& code, const std::string& formId) {
    QV_TRY
    _Region(code, kNoRegion);
    // Which page to remove is the statement's to be told (its DeletePaper).
    throw MakeException("FORMID = " + formId);
    QV_CATCH("DeletePaper")
}

void CQVTiiki::CopyAllPrInfo(const std::string& code) {
    QV_TRY
    const TIIKIPRINFO info = _Region(code, kNoRegion).PrInfo;
    // The loop also passes over the source row, which receives its own values back from the copy
    // taken before it.
    for (int32_t i = 0; i < GetDataCount(); ++i) GetTiikiPtrFromIndex(i)->PrInfo = info;
    QV_CATCH("CopyAllPrInfo")
}

// Returns a copy; a change to it reaches the region only through one of the two setters.
SINKOKUSHODATA CQVTiiki::GetSinkokushoData(const std::string& code) {
    QV_TRY
    return _Region(code, "NOT EXIST TIIKICODE [" + code + "]").Sinkokusho;
    QV_CATCH("GetSinkokushoData")
}

void CQVTiiki::SetSinkokushoData(const std::string& code, SINKOKUSHODATA data) {
    QV_TRY
    SINKOKUSHODATA& header = _Region(code, "NOT EXIST TIIKICODE [" + code + "]").Sinkokusho;
    // The region's own ShichousonCode replaces the incoming one before the move, so a header read
    // from region A and set on region B leaves the code of B in place.
    data.ShichousonCode = header.ShichousonCode;
    header = std::move(data);
    QV_CATCH("SetSinkokushoData")
}

void CQVTiiki::SetSinkokushoDataShared(const std::string& code, SINKOKUSHODATA data) {
    QV_TRY
    SINKOKUSHODATA& header = _Region(code, "NOT EXIST TIIKICODE [" + code + "]").Sinkokusho;
    // Each entry is a pointer to member, used on both headers alike. The texts can be moved out
    // because data is this method's own copy; fields outside the list keep the region's values.
    for (std::string SINKOKUSHODATA::*text : kSharedTexts) header.*text = std::move(data.*text);
    QV_CATCH("SetSinkokushoDataShared")
}

void CQVTiiki::SetSinkokushoDataDEF(SINKOKUSHODATA& data) {
    // Starting from a fresh value leaves nothing of the old header behind.
    data = SINKOKUSHODATA{};
    // Not `= "1"`: g++ 12 takes that for an overlapping copy (-Wrestrict).
    data.HonKubun.assign(1, '1');
}
