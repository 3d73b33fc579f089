#pragma once
// The asset types of the open business: one row per type with the defaults an
// asset of that type carries, the lump-sum type (code "##") kept apart from
// the rows and their indexes, and each type's input-history lists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataset/QVCodeData.h"
#include "dataset/SisanSyuruiData.h"

class CQVSisanSyurui : public CQVCodeData {
    QV_DECLARE_CLASS(CQVSisanSyurui, CQVCodeData)
public:
    static constexpr const char* kIkkatuCode = "##";

    CQVSisanSyurui();
    ~CQVSisanSyurui() override;

    // The type row with that code or internal code (raise "LOOKUP ERROR" when none).
    SISANSYURUIDATA* GetSisanSyuruiPtr(const std::string& code);
    SISANSYURUIDATA* GetSisanSyuruiPtrFromNaibuCD(const std::string& naibuCode);
    SISANSYURUIDATA* GetSisanSyuruiPtrFromIndex(int32_t index);
    // The lump-sum type row, or null before Read or RoadDefault.
    SISANSYURUIDATA* GetIkkatuSisanSyurui() const { return m_pIkkatu.get(); }

    void ClearData() override;
    // Codes are upper-cased the same way by all three, so an inserted code
    // can be updated and deleted as typed.
    int32_t Insert(const std::string& code, const std::string& name) override;
    int32_t Update(const std::string& oldCode, const std::string& newCode, const std::string& name) override;
    int32_t Delete(const std::string& code) override;
    void Read(CZarnWndProcessingMsg* progress) override;
    void Write(CZarnWndProcessingMsg* progress) override;
    void Initialize() override {}
    void CopyData(CZarnWndProcessingMsg* progress) override;

    // The default list of a kind (1 corporations, any other individuals) in
    // the product settings: RoadDefault adds its entries to the table and
    // returns its code length; SetDefault replaces it by the table. A failed
    // read leaves the table and the stored list as they were; a failed store
    // leaves the previous list.
    virtual int32_t RoadDefault(int32_t kind);
    virtual void SetDefault(int32_t kind);

    // Input history of the type with `code`, list kind 0 to 6 (any other kind
    // does nothing). Texts lose trailing white space; an empty text, an
    // unknown code or a text already listed changes nothing.
    void AddRireki(std::string text, int32_t kind, std::string code);
    void InsertRireki(std::string text, int32_t kind, std::string code);
    int32_t IsExistRireki(std::string text, int32_t kind, std::string code);
    // Position of the text in the list, or -1.
    int32_t GetRirekiIndex(std::string text, int32_t kind, std::string code);
    // The list, or null when no row has the code.
    std::vector<std::string>* GetRirekiArray(int32_t kind, std::string code);
    void ClearRireki();

    // The code as the table keeps it (ASCII letters upper-cased).
    static std::string NormalizeCode(const std::string& code);

private:
    std::unique_ptr<SISANSYURUIDATA> MakeIkkatuRow() const;
    SISANSYURUIDATA* _fnRirekiRow(std::string& text, int32_t kind, const std::string& code);
    void _fnAddRireki(std::string& text, int32_t kind, const std::string& code, bool front);

    std::unique_ptr<SISANSYURUIDATA> m_pIkkatu;
};
