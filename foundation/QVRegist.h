#pragma once
// The product's registry settings: values of the product key by key name
// (relative to the product key, "\" between levels) and value name, the
// settings check with every default, the owner password, the program title,
// the platform-installed test and the two default asset-type lists.
//
// A missing value reads as 0 or the empty text without error. Writes of a
// whole list go to the store in one piece: a failure part-way leaves the list
// as it was.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ComObject.h"

class CZarnRegKey;
class CHultRegKey;

// One entry of a default asset-type list, its 24 values.
struct SISANSYURUIENTRY {
    std::string Code;
    std::string Name;
    int32_t SisanBunruiKubun = 0;
    int32_t SyoukyakuKubun = 0;
    int32_t SyoukyakuHouhou = 0;
    int32_t JokyakuHouhou = 0;
    int32_t ZanzonWariai = 0;
    int32_t GendoWariai = 0;
    int32_t SinkokuSyurui = 0;
    std::string HanbaikanrihiNum;
    std::string HanbaikanrihiDen;
    std::string SeizougenkaNum;
    std::string SeizougenkaDen;
    std::string EigyougaihiyouNum;
    std::string EigyougaihiyouDen;
    int32_t SeibutuKubun = 0;
    std::string HanbaikanrihiKarikatakanzyoukamokuCode;
    std::string HanbaikanrihiKarikatakanzyoukamokuName;
    std::string SeizougenkaKarikatakanzyoukamokuCode;
    std::string SeizougenkaKarikatakanzyoukamokuName;
    std::string EigyougaihiyouKarikatakanzyoukamokuCode;
    std::string EigyougaihiyouKarikatakanzyoukamokuName;
    std::string KasikatakanzyoukamokuCode;
    std::string KasikatakanzyoukamokuName;

    bool operator==(const SISANSYURUIENTRY&) const = default;
};

// The stored values of an entry, in the order they are written: each is a
// number or a text member of SISANSYURUIENTRY.
struct SISANSYURUIFIELD {
    const char* name;
    int32_t SISANSYURUIENTRY::*number;  // null for a text
    std::string SISANSYURUIENTRY::*text;  // null for a number
};
inline constexpr int kSisanSyuruiFieldCount = 24;
const std::array<SISANSYURUIFIELD, kSisanSyuruiFieldCount>& SisanSyuruiFields();

// A whole list as stored.
struct SISANSYURUILIST {
    int32_t Number = 0;
    int32_t Digit = 0;
    int32_t KeyAddState = 0;
    std::vector<SISANSYURUIENTRY> entries;  // entries 1 to Number
};

inline constexpr const char* kSisanSyuruiHoujinKey = "Environment\\SisanSyurui\\Houjin";
inline constexpr const char* kSisanSyuruiKojinKey = "Environment\\SisanSyurui\\Kojin";
// The depreciation-class value name ends in a TAB; the stored lists use it so.
inline constexpr const char* kSyoukyakuKubunValueName = "SyoukyakuKubun\t";
inline constexpr int kSisanSyuruiFactoryCount = 15;

// The four debit/credit accounts: those of depreciation for a depreciable
// entry (with the account codes only in OEM mode 2), else all empty.
void SetSisanSyuruiAccounts(SISANSYURUIENTRY& entry, bool depreciable, int oemMode);
// Factory entry `index` (0 to 14) of list kind 1 or 2, with the account codes
// of the given OEM mode.
SISANSYURUIENTRY SisanSyuruiFactoryEntry(int kind, int index, int oemMode);

class CQVRegist : public CComObject {
    QV_DECLARE_CLASS(CQVRegist, CComObject)
public:
    CQVRegist(const std::string& systemCode, const std::string& programCode, int flag);
    ~CQVRegist() override;
    CQVRegist(const CQVRegist&) = delete;
    CQVRegist& operator=(const CQVRegist&) = delete;

    void GetValue(const std::string& keyName, int32_t& value, const std::string& valueName);
    void GetValue(const std::string& keyName, std::string& value, const std::string& valueName);
    void SetValue(const std::string& keyName, int32_t value, const std::string& valueName);
    void SetValue(const std::string& keyName, const std::string& value,
                  const std::string& valueName);
    void SetValue(const std::string& keyName, const char* value, const std::string& valueName) {
        SetValue(keyName, std::string(value), valueName);
    }
    // 1 exists, 0 missing (-1 when the store cannot be read).
    int IsExistValue(const std::string& keyName, const std::string& valueName);
    int _CheckCreateValue(const std::string& keyName, const std::string& valueName);
    // Writes the default only when the value does not exist.
    void _CheckCreateValue(const std::string& keyName, int32_t def, const std::string& valueName);
    void _CheckCreateValue(const std::string& keyName, const std::string& def,
                           const std::string& valueName);
    void _CheckCreateValue(const std::string& keyName, const char* def,
                           const std::string& valueName) {
        _CheckCreateValue(keyName, std::string(def), valueName);
    }

    // The owner password of the product's database (a secret, never a plain
    // setting); empty when none is stored.
    void GetPassword(std::string& password);
    void SetPassword(const std::string& password);

    // "ProgramTitle" of the product key; the empty text when it cannot be read.
    std::string GetProgramTitle();
    // 1 when the platform product is installed (its "YurnProductCode" is not empty).
    int IsHoxaInstall();

    // Creates every missing setting with its default and brings the asset-type
    // lists up to date; the lists are rewritten only while "InstallState" is 0,
    // which the rewrite then sets to 1.
    void InitCheck();
    void InitCheckNoRedirection();

    // The asset-type lists (kind 1 corporations, 2 individuals).
    void OriginalDefault(int kind);
    void DeleteSisanSyurui(int kind);
    void SisanSyuruiAdd(int kind, int addState);
    void SisanSyuruiAdd2(int kind, int addState);
    int _IsExistSisanSyuruiCode(int kind, const std::string& code);
    // Empties the list and writes the factory list, in one piece.
    void RestoreSisanSyurui(int kind);
    // Reads a whole list (kind 1 corporations, any other individuals); raises
    // on a failed read and changes nothing.
    void ReadSisanSyuruiList(int kind, SISANSYURUILIST& list);
    // Replaces a list (kind 1 corporations, any other individuals) by these
    // entries and code length, appending the lump-sum entry when no entry's
    // code holds "##"; in one piece, so a failure leaves the old list.
    void WriteSisanSyuruiList(int kind, const std::vector<SISANSYURUIENTRY>& entries,
                              int32_t digit);

    // Groups the writes that follow into one atomic store write; counted, so
    // they nest. A failed commit raises and nothing of the group is stored.
    void BeginUpdate();
    void CommitUpdate();
    void RollbackUpdate();

    // Holds an update open for the rest of a block; rolled back unless
    // Commit was called (so an exception leaves the store as it was).
    class CUpdateScope {
    public:
        explicit CUpdateScope(CQVRegist& owner) : m_owner(owner) { m_owner.BeginUpdate(); }
        ~CUpdateScope() {
            if (!m_done) m_owner.RollbackUpdate();
        }
        CUpdateScope(const CUpdateScope&) = delete;
        CUpdateScope& operator=(const CUpdateScope&) = delete;
        void Commit() {
            m_done = true;
            m_owner.CommitUpdate();
        }

    private:
        CQVRegist& m_owner;
        bool m_done = false;
    };

private:

    void _Initialize(int flag);
    void _WriteSisanSyuruiEntry(const std::string& entryKey, const SISANSYURUIENTRY& entry,
                                bool overwrite);
    void _RepairSisanSyurui(int kind);
    void _AppendSisanSyurui(int kind, int addState, int factoryIndex, bool overwrite);

    std::string m_strSystemCode;
    std::string m_strProgramCode;
    std::unique_ptr<CZarnRegKey> m_pRegKey;
    std::unique_ptr<CHultRegKey> m_pHultRegKey;
    int m_nUpdateDepth = 0;  // updates this object has open
};
