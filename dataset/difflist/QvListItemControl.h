#pragma once
// The difference list of a business's basic information: the depreciation
// data's own record against a partner record of the platform (the
// data-management product's business record or the shared basic
// information), item by item, in either direction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ComObject.h"
#include "platform/db/KihonJouhou.h"
#include "platform/db/ZarnCMDatabase.h"

class CQVData;
namespace difflist {
struct BuilderDef;
struct ItemDef;
}  // namespace difflist

// One row of a difference list.
struct CQvListItem {
    enum Kind : int32_t { kDifference = 0, kTitle = 1, kGroupHeading = 2 };

    std::string TargetLabel;  // the item as the side that would change calls it
    std::string TargetValue;
    std::string SourceLabel;
    std::string SourceValue;  // the proposed value
    int32_t Kind = kDifference;
};

class CQvListItemControl : public CComObject {
    QV_DECLARE_CLASS(CQvListItemControl, CComObject)
public:
    using ItemArray = std::vector<std::unique_ptr<CQvListItem>>;

    CQvListItemControl();
    ~CQvListItemControl() override;
    CQvListItemControl(const CQvListItemControl&) = delete;
    CQvListItemControl& operator=(const CQvListItemControl&) = delete;

    // Stored for the caller; no builder reads them.
    void SetBopDBInfo(const CZarnCMDBopDBInfo& info) { m_BopDBInfo = info; }
    CZarnCMDBopDBInfo GetBopDBInfo() const { return m_BopDBInfo; }
    void SetParameters(int32_t p1, int32_t p2, int32_t p3);
    int32_t GetParameter1() const { return m_nParameter1; }
    int32_t GetParameter2() const { return m_nParameter2; }
    int32_t GetParameter3() const { return m_nParameter3; }
    void SetData(CQVData* data) { m_pData = data; }
    CQVData* GetData() const { return m_pData; }
    void SetBopDataHeader(const CZarnCMDBopDataHeader& header) { m_BopDataHeader = header; }
    CZarnCMDBopDataHeader& GetBopDataHeader() { return m_BopDataHeader; }

    // The records stay the caller's; builders rewrite them in place.
    void SetCompareData(KIHONJOUHOUDATA* partner) { m_pCompareData = partner; }
    KIHONJOUHOUDATA* GetCompareData() const { return m_pCompareData; }
    void SetBasicData(KIHONJOUHOUDATA* depreciation) { m_pBasicData = depreciation; }
    KIHONJOUHOUDATA* GetBasicData() const { return m_pBasicData; }

    // Rows of the result list, the title and heading rows included.
    int32_t GetItemCount() const { return static_cast<int32_t>(m_ItemArray.size()); }
    const ItemArray& GetItemArray() const { return m_ItemArray; }
    void ClearItemArray();

    // Export: the depreciation data's values proposed for the partner and
    // copied into it at once. Import: the partner's values proposed; the
    // depreciation record is never written.
    void _SetListItemArrayE4();     // export to the data-management record
    void _SetListItemArrayE7();     // the same, with the mail address
    void SetListItemArrayER4();     // export to the shared basic information; appends
    void _SetListItemArrayI4();     // import from the data-management record
    void _SetListItemArrayI7();     // the same, with the basic items first
    void SetListItemArrayI4_R4();   // import from the shared basic information
    void SetListItemArrayI7_R4();   // the same, with kind, code and numbers
    // The data set's names for the two shared-basic-information builders.
    void MakeSabunListToKyoutuu() { SetListItemArrayER4(); }
    void MakeSabunListFromKyoutuu() { SetListItemArrayI7_R4(); }

    // Display forms of values.
    static std::string _PadLeft(const std::string& text, int width);
    static std::string _EditYuubinNo(const std::string& a, const std::string& b);
    static std::string _EditTelNo(const std::string& a, const std::string& b, const std::string& c);
    static std::string _EditHoujinBangou(const std::string& number);
    // Masked whenever the platform's view mask mode is 1.
    static std::string _EditKojinBangou(const std::string& number);
    static std::string _GetKubunText(int32_t kind);
    static std::string _ConvertKana(const std::string& text, bool katakana);

private:
    void _Build(const difflist::BuilderDef& def);
    void _RunItem(const difflist::ItemDef& item, KIHONJOUHOUDATA& target, KIHONJOUHOUDATA& source, bool exportDirection);
    void _AddItem(const std::string& targetLabel, const std::string& targetValue, const std::string& sourceLabel,
                  const std::string& sourceValue, int32_t kind);
    void _FlushItems(std::size_t threshold);
    bool _CompareAddItem(const std::string& targetLabel, std::string targetValue, const std::string& sourceLabel,
                         std::string sourceValue);

    CZarnCMDBopDBInfo m_BopDBInfo;
    int32_t m_nParameter1 = 0;
    int32_t m_nParameter2 = 0;
    int32_t m_nParameter3 = 0;
    CQVData* m_pData = nullptr;
    ItemArray m_ItemArray;
    ItemArray m_PendingArray;  // rows of the group in progress; empty between operations
    KIHONJOUHOUDATA* m_pCompareData = nullptr;
    KIHONJOUHOUDATA* m_pBasicData = nullptr;
    CZarnCMDBopDataHeader m_BopDataHeader;
};
