// The small-amount form builders: the assets of the period from the
// small-amount ledger, their cells, order and pages.
#include "schedule16/QVBeppyouShougaku.h"

#include <algorithm>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVShougakuSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/TableIO.h"
#include "schedule16/QVBeppyouHouhou.h"

namespace {

using M = MEISAISHOUGAKU;

// Small-amount assets acquired before this date are on no form.
constexpr int32_t kShougakuYMD = 20060401;
// Each line of a text cell holds 16 bytes.
constexpr int kLineBytes = 16;

}  // namespace

const BEPPYOUCELLS<MEISAISHOUGAKU>& CellsShougaku() {
    static const BEPPYOUCELLS<M> cells = {
        Cell<M>(10005000, &M::CellSyurui1, kLineBytes + 1),
        Cell<M>(10006000, &M::CellSyurui2, kLineBytes + 1),
        Cell<M>(10007000, &M::CellSyurui3, kLineBytes + 1),
        Cell<M>(10008000, &M::CellKouzou1, kLineBytes + 1),
        Cell<M>(10009000, &M::CellKouzou2, kLineBytes + 1),
        Cell<M>(10010000, &M::CellKouzou3, kLineBytes + 1),
        Cell<M>(10011000, &M::CellSaimoku1, kLineBytes + 1),
        Cell<M>(10012000, &M::CellSaimoku2, kLineBytes + 1),
        Cell<M>(10013000, &M::CellSaimoku3, kLineBytes + 1),
        Cell<M>(10014000, &M::CellNengetu, kLineBytes + 1),
        Cell<M>(10015000, &M::CellSyutokukakaku),
        Cell<M>(10016000, &M::CellAssyuku),
        Cell<M>(10017000, &M::CellSasihiki),
    };
    return cells;
}

// Pages of fifteen rows, the form's own (the base's five would count three
// pages on one sheet).
CQVBeppyouShougaku::CQVBeppyouShougaku(int32_t formCode, ShougakuDate date)
    : CQVBeppyouShort(formCode, 1, 15), m_Date(date) {}

CQVBeppyouShougaku::~CQVBeppyouShougaku() = default;

void CQVBeppyouShougaku::DataCopy() {
    QV_TRY
    m_dShougakuSyutokuGoukei = 0;
    CQVShougakuSisan* ledger = Data().GetShougakuSisan();
    if (!ledger) throw MakeException("CQVSHOUGAKUSISAN NULL POINTER");
    const int32_t date = KeisanSiteibi();
    const int32_t from = Profile().JigyonendoFrom.YMD;
    for (int32_t i = 0; i < ledger->GetDataCount(); ++i) {
        const SHOUGAKUSISANROWDATA& r = *ledger->GetShougakuSisanPtrFromIndex(i);
        const int32_t syutoku = r.SyutokuNengappi.YMD;
        const int32_t taken = m_Date == ShougakuDate::KYOUYOU ? r.KyouyouNengappi.YMD : syutoku;
        if (taken < from || taken > date || syutoku > date || syutoku < kShougakuYMD) continue;
        // Put into service in the period: only what the period wrote off.
        if (m_Date == ShougakuDate::KYOUYOU && !(r.ToukiShoukyakugakuKeisan > 0)) continue;
        m_dShougakuSyutokuGoukei += r.Syutokukakaku;
        auto row = std::make_unique<M>();
        row->pShougakuData = &r;
        // Nothing reads it but to show it: no copy of its own.
        row->ShougakuCalcData = std::shared_ptr<const SHOUGAKUSISANDATA>(std::shared_ptr<const SHOUGAKUSISANDATA>(), &r);
        Adopt(0, std::move(row));
    }
    QV_CATCH("DataCopy")
}

int32_t CQVBeppyouShougaku::MeisaihyouUsedCheck(BEPPYOU_MEISAI* meisai, int32_t) {
    const M& row = static_cast<const M&>(*meisai);
    return row.ShougakuCalcData && row.ShougakuCalcData->Syutokukakaku != 0.0 ? 1 : 0;
}

void CQVBeppyouShougaku::AddMeisaihyou(BEPPYOU_MEISAI* meisai, int32_t) {
    QV_TRY
    M& row = static_cast<M&>(*meisai);
    const SHOUGAKUSISANDATA& r = *row.ShougakuCalcData;
    row.MeisaiKubun = MEISAI_ASSET;
    // A name of one line stands on the middle line; a longer one starts on
    // the first, cut without splitting a character.
    const std::string name = r.SisanSyuruiData ? r.SisanSyuruiData->Name : std::string();
    const std::string head = m_Uty.LeftMB(name, kLineBytes, 1);
    const std::string tail = m_Uty.LeftMB(name, kLineBytes, 0);
    if (tail.empty()) {
        row.CellSyurui2 = head;
    } else {
        row.CellSyurui1 = head;
        row.CellSyurui2 = tail;
    }
    row.CellKouzou2 = r.Kouzou.str();
    row.CellSaimoku2 = r.Saimoku.str();
    // Both editions write the era's own sign (the older one wrote 平 before
    // any era year).
    row.CellNengetu = houhoutext::Wareki(m_Date == ShougakuDate::KYOUYOU ? r.KyouyouNengappi : r.SyutokuNengappi, true);
    row.CellSyutokukakaku = r.Syutokukakaku;
    row.CellSasihiki = row.CellSyutokukakaku - row.CellAssyuku;
    FitTextCells(CellsShougaku(), row);
    QV_CATCH("AddMeisaihyou")
}

std::string CQVBeppyouShougaku::SortKeyOf(const BEPPYOU_MEISAI& meisai) const {
    const M& row = static_cast<const M&>(meisai);
    if (!row.pShougakuData) return {};
    const SHOUGAKUSISANROWDATA& r = *row.pShougakuData;
    // Without an asset type the asset sorts after every type whose code is digits.
    const int32_t length = std::clamp(Profile().SisanSyuruiLength, 0, 5);
    const std::string type =
        r.SisanSyuruiData ? tableio::TrimRight(r.SisanSyuruiData->Code) : std::string("@@@@@", length);
    return type + r.Code;
}

void CQVBeppyouShougaku::AjustMeisaihyou(int32_t table) {
    QV_TRY
    PadPages(table, -1);
    QV_CATCH("AjustMeisaihyou")
}
