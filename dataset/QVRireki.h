#pragma once
// The input history of a data set: for seven text fields of the asset
// ledgers, the different texts that occur in the data, offered again when a
// text is typed. Categories 0, 1, 2, 4 and 6 are also kept per asset type, in
// the lists the asset-type master holds for each of its rows.
//
// Categories: 0 fixed-asset names, 1 structures, 2 details, 3 lump-sum asset
// names, 4 small-amount asset names, 5 units, 6 lease asset names. Any other
// category number changes nothing and is found nowhere.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ComObject.h"
#include "platform/base/KeyedHash.h"

class CQVSisan;
class CQVShougakuSisan;
class CQVLeaseSisan;
class CQVIkkatuMeisai;
class CQVSisanSyurui;

class CQVRireki : public CComObject {
    QV_DECLARE_CLASS(CQVRireki, CComObject)
public:
    static constexpr int kKindCount = 7;
    static constexpr int kTanniKind = 5;

    // The tables the history is built from (not owned; a table not set is passed over).
    void SetSisan(CQVSisan* sisan) { m_pSisan = sisan; }
    void SetIkkatuMeisai(CQVIkkatuMeisai* meisai) { m_pIkkatuMeisai = meisai; }
    void SetShougakuSisan(CQVShougakuSisan* shougaku) { m_pShougakuSisan = shougaku; }
    void SetLeaseSisan(CQVLeaseSisan* lease) { m_pLeaseSisan = lease; }
    void SetSisanSyurui(CQVSisanSyurui* syurui) { m_pSisanSyurui = syurui; }

    // Rebuilds every category from the standard units and the tables' rows,
    // and adds the texts to the lists of each row's asset type.
    void MakeInitData();

    // Records a text just entered: first in its category (and in its asset
    // type's list); a text already there keeps its place. Trailing white
    // space is dropped and an empty text changes nothing.
    void AddRireki(std::string text, int32_t kind, const std::string& code);
    // The list to offer: the asset type's own when the category is kept per
    // type and the master knows the code, else the category's; null for a
    // category that does not exist.
    const std::vector<std::string>* GetRirekiArray(int32_t kind, const std::string& code);
    // Position of the text in the list that GetRirekiArray gives, or -1.
    int32_t GetRirekiIndex(std::string text, int32_t kind, const std::string& code);
    int32_t IsExistRireki(std::string text, int32_t kind, const std::string& code);
    // The most texts of a category that share a bucket of its set (0 for a
    // category that does not exist): how crowded the set is.
    std::size_t LongestBucket(int32_t kind) const;

private:
    bool _fnPerType(int32_t kind, const std::string& code) const;
    // A text found in a ledger row: appended to its category when new, and to
    // the list of the row's asset type (code) when the category keeps one.
    void _fnTake(const std::string& text, int32_t kind, const std::string& code);
    void _fnClear();

    CQVSisan* m_pSisan = nullptr;
    CQVIkkatuMeisai* m_pIkkatuMeisai = nullptr;
    CQVShougakuSisan* m_pShougakuSisan = nullptr;
    CQVLeaseSisan* m_pLeaseSisan = nullptr;
    CQVSisanSyurui* m_pSisanSyurui = nullptr;
    std::array<platform::KeyedTextSet, kKindCount> m_Map;
    std::array<std::vector<std::string>, kKindCount> m_Array;
};
