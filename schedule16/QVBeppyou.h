#pragma once
// The base of the 22 row builders. A row builder turns the ledgers of the
// open data set into the rows of its form edition: detail rows (one per
// asset), total rows and blank rows that fill the pages. The base holds the
// row tables and the totals maps, fixes the order of a rebuild, counts the
// pages and supplies the two shared asset filters; everything that depends on
// the form is a virtual operation of the edition.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dataset/SisanData.h"
#include "foundation/ComObject.h"
#include "foundation/QVUty.h"
#include "schedule16/QVBepInfo.h"
#include "schedule16/QVHoujinzei.h"

class CQVData;
class CSisanCalc;
struct IKKATUGOUKEIDATA;
struct KANYOSAKIDATA;

// Row kinds.
enum MEISAI_KUBUN : int32_t {
    MEISAI_LOADED = 0,  // copied, waiting for the filter
    MEISAI_ASSET = 1,
    MEISAI_GOUKEI = 2,
    MEISAI_BLANK = 4,
};

// The head of every row; each edition's row record derives from it and adds
// its cells. A new row is all zero.
struct BEPPYOU_MEISAI {
    virtual ~BEPPYOU_MEISAI() = default;
    // Rows are kept in large blocks of their own, each given back to the
    // system once its last row is freed (see QVBeppyou.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* row, std::size_t size) noexcept;
    int32_t MeisaiKubun = MEISAI_LOADED;
    int32_t KaipageFlag = 0;  // total rows: the page ends after this row
    int32_t SakujyoFlag = 0;  // total rows: the detail layout takes the row out
    // Asset rows of the fixed-asset editions: the ledger row (not owned) and
    // its record as the builder's calculator makes it: the ledger row itself
    // (not owned) when the read computed it alike, else a copy the builder
    // computed (the line made of the row shares it).
    const SISANDATA* pSisanData = nullptr;
    std::shared_ptr<SISANDATA> SisanCalcData;

private:
    friend class CQVBeppyou;
    // Where the builder keeps a detail or blank row it owns, so that removing
    // the row frees it at once; total rows (their map owns them) have none.
    // A copy of a row is not the builder's until the builder takes it in.
    struct OWNERSLOT {
        static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::size_t Index = kNone;
        OWNERSLOT() = default;
        OWNERSLOT(const OWNERSLOT&) noexcept {}
        OWNERSLOT& operator=(const OWNERSLOT&) noexcept { return *this; }
    };
    OWNERSLOT m_Slot;
};

// A row table: the rows in output order, not owned (the builder keeps its
// detail and blank rows, the totals maps their total rows).
using MEISAITABLE = std::vector<BEPPYOU_MEISAI*>;

class CQVBeppyou : public CComObject {
    QV_DECLARE_CLASS(CQVBeppyou, CComObject)
public:
    ~CQVBeppyou() override;
    CQVBeppyou(const CQVBeppyou&) = delete;
    CQVBeppyou& operator=(const CQVBeppyou&) = delete;

    // Called once, right after construction, by the data set.
    void SetData(CQVData* data) { m_pData = data; }
    CQVData* GetData() const { return m_pData; }
    int32_t GetFormCode() const { return m_nFormCode; }

    // The only entry of a rebuild: frees the rows of the last one and builds
    // the tables under the current settings. Pointers into earlier rows end.
    void ReCalcData();
    // 1 when a loaded row stays on the form under the output case.
    virtual int32_t MeisaihyouUsedCheck(BEPPYOU_MEISAI* row, int32_t table) = 0;
    // Sets up what the rebuild computes with (calculator, dates, conditions).
    virtual void SetKeisanSiteibi() = 0;
    // Pages after a rebuild: the longer table's rows over the page length.
    virtual int32_t GetTotalPage();
    // Row table 0 or 1; raises "INDEX ERROR[ ARRAY SIZE OVER ]" for another.
    virtual const MEISAITABLE& GetMeisaihyou(int32_t table) const;
    // Frees every row of the tables and maps and empties them.
    virtual void ClearData();
    // Frees a detail or blank row the builder keeps and leaves its place
    // empty: the tables still list it, so ClearData must follow before they
    // are read again. Different rows may be freed on several threads at
    // once; a total row stays with its map.
    void ReleaseRow(BEPPYOU_MEISAI* row) noexcept;
    int32_t GetTableCount() const { return m_nTableCount; }
    // Loads the candidate rows into the tables.
    virtual void DataCopy() = 0;
    // Removes the row at `index` from the table and frees it.
    virtual void DeleteItem(int32_t index, int32_t table);
    // Recomputes the record copy of every row.
    virtual void ReCalcItem() = 0;
    void MakeMeisaihyouData();
    void MakeGoukeiHyouData();
    // Marks a kept row as a detail row and fills its cells.
    virtual void AddMeisaihyou(BEPPYOU_MEISAI* row, int32_t table) = 0;
    // Sorts the table by the rows' keys (SortKeyOf), keeping the order of equal keys.
    virtual void SortMeisaihyou(int32_t table);
    // Adds every detail row into the totals of its groups.
    virtual void AddGoukeiMap(int32_t table) = 0;
    // Puts the total rows into the table.
    virtual void InsertMeisaiGoukei(int32_t table) = 0;
    // Page layout of the detail form and of the totals-only form.
    virtual void AjustMeisaihyou(int32_t table) = 0;
    virtual void AjustGoukeihyou(int32_t table) = 0;
    // The kind tests of the fixed-asset editions.
    virtual int32_t GetSonotaKubunUmu(SISANDATA* record) = 0;
    virtual int32_t GetTokubetuShoukyakuUmu(SISANDATA* record) = 0;
    virtual int32_t GetCyutoSisanUmu(SISANDATA* record) = 0;
    virtual int32_t GetJyokyakuUmu(SISANDATA* record) = 0;
    // OutputCase of the edition's settings block.
    virtual int32_t GetOutPutCase();
    // Inserts at `index`, or appends, `count` new blank rows.
    virtual void InsertSpace(int32_t count, int32_t index, int32_t table);
    virtual void AddSpace(int32_t count, int32_t table);

    // The sort key of row `index` of table 0, for the editions that sort
    // their rows by a key (SortKeyOf).
    std::string _fnMakeSortKey(int32_t index);
    // 1 when the key of row a sorts after the key of row b (table 0).
    int32_t _fnSortCompara(int32_t a, int32_t b);

    // The asset filter of the fixed-asset editions: 1 when the record belongs
    // on a form at all (acquired by the calculation date, not a capital
    // expenditure, not disposed of earlier, depreciable, not retired in place
    // before the year).
    int32_t ComUsedCheck(const SISANDATA* record);
    // The filter of the lump-sum editions: 1 when a computed totals row still
    // has something to show.
    int32_t ComUsedCheckIkkatu(const IKKATUGOUKEIDATA* row);

protected:
    // `tables` row tables of `pageRows` rows a page.
    CQVBeppyou(int32_t formCode, int32_t tables, int32_t pageRows);

    // A new, all-zero row of the edition's layout.
    virtual std::unique_ptr<BEPPYOU_MEISAI> NewRow() const = 0;
    // Takes in a loaded row and appends it to the table; the builder frees it
    // when the row is removed or the tables are cleared.
    BEPPYOU_MEISAI* Adopt(int32_t table, std::unique_ptr<BEPPYOU_MEISAI> row);
    // The total under `key` in the table's map, created when missing.
    BEPPYOU_MEISAI* GoukeiRow(int32_t table, const std::string& key);
    // The total under `key`; null when missing.
    BEPPYOU_MEISAI* FindGoukei(int32_t table, const std::string& key) const;
    const std::map<std::string, std::unique_ptr<BEPPYOU_MEISAI>>& GoukeiMap(int32_t table) const;
    MEISAITABLE& Table(int32_t table);
    // Orders the rows of a table by their keys in the text order of the
    // tables; rows with equal keys keep their order. Each key is made once
    // (the order of an insertion sort that compares keys pairwise).
    void SortRows(int32_t table, const std::function<std::string(const BEPPYOU_MEISAI&)>& keyOf);
    // The sort key of a row, in the editions that sort by one.
    virtual std::string SortKeyOf(const BEPPYOU_MEISAI& row) const;
    // Fills the rows of a table that MeisaihyouUsedCheck keeps and removes
    // the others, from the last row to the first.
    virtual void KeepUsedRows(int32_t table);

    // What the rebuild reads.
    CQVData& Data() const;
    CQVHoujinzei& Houjinzei() const;
    HOUJINZEI_JOUKEN& Jouken() const;
    BEPINFO_JOUKEN& BepInfo() const;
    KANYOSAKIDATA& Profile() const;
    int32_t KeisanSiteibi() const { return Jouken().KeisanSiteibi.YMD; }
    // Sets a fixed-asset calculator to the profile's year and the shared
    // block's calculation date and closing kind.
    void SetUpSisanCalc(CSisanCalc& calc) const;

    int32_t m_nTableCount;
    int32_t m_nPageRows;
    CQVUty m_Uty;

private:
    // The steps of both builds; the totals-only form differs in its layout.
    void Build(bool totalsOnly);
    void CheckTable(int32_t table) const;
    void CheckIndex(int32_t index, int32_t table, bool end) const;
    // Keeps a row and returns it for a table to list.
    BEPPYOU_MEISAI* Keep(std::unique_ptr<BEPPYOU_MEISAI> row);
    // Frees a row the builder keeps (the last kept row takes its place);
    // leaves a total row to its map.
    void Free(BEPPYOU_MEISAI* row);
    // A blank row, kept.
    BEPPYOU_MEISAI* NewBlank();

    CQVData* m_pData = nullptr;
    int32_t m_nFormCode;
    MEISAITABLE m_Meisai[2];
    // The detail and blank rows of both tables, in no order.
    std::vector<std::unique_ptr<BEPPYOU_MEISAI>> m_Rows;
    std::map<std::string, std::unique_ptr<BEPPYOU_MEISAI>> m_Goukei[2];
};
