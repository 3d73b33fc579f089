/*
 * Lists the columns of the table once, as calls on a visitor that receive a column name, the
 * matching record field and, for texts and codes, a width. What happens to a column is up to the
 * visitor passed in, so one list can serve several uses. VisitColumns runs the main group and then
 * the account group; SisanSyurui() in dataset/SourceTables.cpp hands it to DescribeTable to build
 * the table description.
 */
#pragma once
// The columns of the asset-type table QvSisanSyurui (see dataset/Columns.h).
#include <string>

#include "dataset/Columns.h"
#include "dataset/SisanSyuruiData.h"

namespace sisansyurui {

// Every column but the accounts, in the order the reader takes them.
template <class V, class R>
void VisitMainColumns(V& v, R& r) {
    v.Text("SisanSyuruiNaibuCode", r.NaibuCode, 0);
    v.Code("Code", r.Code, 0);
    v.Text("Name", r.Name, 0);
    // Flags are numbered from 1 in both the column name and the accessor argument, so n = 1 pairs
    // "PRFlag1" with r.PRFlag(1) and the last one is kFlagCount itself.
    for (int n = 1; n <= CODEMASTERDATA::kFlagCount; ++n) v.Byte("PRFlag" + std::to_string(n), r.PRFlag(n));
    v.Byte("BunriuKubun", r.BunriuKubun);
    v.Byte("Shoukyakukubun", r.Shoukyakukubun);
    v.Byte("ShoukyakuHouhou", r.ShoukyakuHouhou);
    v.Byte("JhokyakuHouhou", r.JhokyakuHouhou);
    v.Long("ZanzonWariai", r.ZanzonWariai);
    v.Long("KanouGendogaku", r.KanouGendogaku);
    v.Byte("ShoukyakuSisanSyurui", r.ShoukyakuSisanSyurui);
    constexpr int kRatio = SISANSYURUIDATA::kRatioBytes;
    // Nine bytes hold a share text such as "000100.00" exactly.
    v.Text("SeizougenkaBunsi", r.SeizougenkaBunsi, kRatio);
    v.Text("SeizougenkaBunbo", r.SeizougenkaBunbo, kRatio);
    v.Text("HanbaikanrihiBunsi", r.HanbaikanrihiBunsi, kRatio);
    v.Text("HanbaikanrihiBunbo", r.HanbaikanrihiBunbo, kRatio);
    v.Text("EigyougaihiyouBunsi", r.EigyougaihiyouBunsi, kRatio);
    v.Text("EigyougaihiyouBunbo", r.EigyougaihiyouBunbo, kRatio);
    v.Byte("SeibutuKubun", r.SeibutuKubun);
}

// The eight account columns (debit accounts of the three shares, credit account).
template <class V, class R>
void VisitAccountColumns(V& v, R& r) {
    constexpr int kCode = SISANSYURUIDATA::kAccountCodeBytes;
    // The width counts Shift_JIS bytes: 24 bytes are 12 double-byte characters.
    constexpr int kName = SISANSYURUIDATA::kAccountNameBytes;
    v.Text("HanbaikanrihiCode", r.HanbaikanrihiCode, kCode);
    v.Text("HanbaikanrihiName", r.HanbaikanrihiName, kName);
    v.Text("SeizougenkaCode", r.SeizougenkaCode, kCode);
    v.Text("SeizougenkaName", r.SeizougenkaName, kName);
    v.Text("EigyougaihiyouCode", r.EigyougaihiyouCode, kCode);
    v.Text("EigyougaihiyouName", r.EigyougaihiyouName, kName);
    v.Text("KasikataCode", r.KasikataCode, kCode);
    v.Text("KasikataName", r.KasikataName, kName);
}

// The main group has to come first to keep the column order; a caller that wants no accounts can
// use VisitMainColumns alone.
template <class V, class R>
void VisitColumns(V& v, R& r) {
    VisitMainColumns(v, r);
    VisitAccountColumns(v, r);
}

}  // namespace sisansyurui
