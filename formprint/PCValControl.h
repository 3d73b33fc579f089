#pragma once
// The value store of a print job: record values of the open block, page-level
// values (file members, by name and index) and junction values (by name); for
// a job that writes an out-data file instead of printing, the text forms of
// the values in three lists. Also the record tree of a nest window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"

// Value kinds.
inline constexpr int PC_KIND_TEXT = 0;
inline constexpr int PC_KIND_INT = 1;
inline constexpr int PC_KIND_SHORT = 2;
inline constexpr int PC_KIND_LONG = 4;
inline constexpr int PC_KIND_FLOAT = 8;
inline constexpr int PC_KIND_DOUBLE = 16;

// One typed value with its name. Texts are UTF-8; numbers keep their machine
// bytes (short 2, int and long 4, float 4, double 8). A long is a 32-bit value:
// a wider one is held at the nearest 32-bit value.
class CPCFieldVal : public CObject {
    QV_DECLARE_CLASS(CPCFieldVal, CObject)
public:
    CPCFieldVal(const char* name, const char* text, int index);
    CPCFieldVal(const char* name, short value, int index);
    CPCFieldVal(const char* name, int value, int index);
    CPCFieldVal(const char* name, long value, int index);
    CPCFieldVal(const char* name, float value, int index);
    CPCFieldVal(const char* name, double value, int index);

    void GetInfo(std::string& name, int& kind, int& index) const;
    const std::string& GetName() const { return name_; }
    int GetKind() const { return kind_; }
    int GetIndex() const { return index_; }
    int GetLength() const { return static_cast<int>(bytes_.size()); }
    const std::vector<unsigned char>& GetBytes() const { return bytes_; }
    std::string GetText() const;  // kind 0
    int32_t GetInt() const;       // kinds 1 and 4
    int16_t GetShort() const;     // kind 2
    float GetFloat() const;       // kind 8
    double GetDouble() const;     // kind 16

private:
    template <typename T>
    void SetBytes(const T& v);
    std::string name_;
    std::vector<unsigned char> bytes_;
    int kind_ = PC_KIND_TEXT;
    int index_ = 0;
};

using PCFieldValList = std::vector<std::unique_ptr<CPCFieldVal>>;

class CPCValControl : public CObject {
    QV_DECLARE_CLASS(CPCValControl, CObject)
public:
    struct _FILEMEMBERDATA {
        std::string name, value;
        int index = 0;
    };
    struct _BLOCKMEMBERDATA {
        std::string block, member, value;
        int occurrence = 0;
    };
    struct _JUNCMEMBERDATA {
        std::string name, value;
    };

    void PutRecordValue(const char* name, const char* v);
    void PutRecordValue(const char* name, short v);
    void PutRecordValue(const char* name, int v);
    void PutRecordValue(const char* name, long v);
    void PutRecordValue(const char* name, float v);
    void PutRecordValue(const char* name, double v);
    void ClearRecordValues();

    void PutFileValue(const char* name, const char* v, int index);
    void PutFileValue(const char* name, short v, int index);
    void PutFileValue(const char* name, int v, int index);
    void PutFileValue(const char* name, long v, int index);
    void PutFileValue(const char* name, float v, int index);
    void PutFileValue(const char* name, double v, int index);

    void PutJuncValue(const char* name, const char* v);
    void PutJuncValue(const char* name, short v);
    void PutJuncValue(const char* name, int v);
    void PutJuncValue(const char* name, long v);
    void PutJuncValue(const char* name, float v);
    void PutJuncValue(const char* name, double v);

    void ClearFileMember(const char* name, int index);
    void DeleteFileMember(const char* name);

    int FindRecordValue(const char* name);             // its kind, or -1
    int FindFileValue(const char* name, int index);    // its position, or -1
    int FindJuncValue(const char* name);               // its position, or -1
    // Record value, else file value (name and index), else junction value:
    // answers the kind with the cursor on the value; -1 and no cursor when none.
    int GetMemberValue(const char* name, int index);
    const CPCFieldVal* GetCursor() const { return cursor_; }
    int GetValueLength() const;
    std::string GetValueText() const;
    void GetValueBytes(void* buffer) const;

    int GetFileValueCount() const { return static_cast<int>(fileValues_.size()); }
    // The file value at the position becomes the cursor. Throws
    // std::out_of_range for a position outside the list.
    void GetFileValue(int position, std::string& name, int& kind, int& index);

    // Out-data lists (a job that writes the out-data file).
    void StartBlock(const char* block);
    void PutBlockMember(const char* member, const char* value);
    void PutFileMember(const char* name, const char* value);
    void PutJuncMember(const char* name, const char* value);
    int GetOutFileMemberCount() const { return static_cast<int>(outFile_.size()); }
    int GetOutBlockMemberCount() const { return static_cast<int>(outBlock_.size()); }
    int GetOutJuncMemberCount() const { return static_cast<int>(outJunc_.size()); }
    void GetOutFileMember(int position, std::string& name, std::string& value, int& index);
    void GetOutBlockMember(int position, std::string& block, std::string& member, std::string& value,
                           int& occurrence);
    void GetOutJuncMember(int position, std::string& name, std::string& value);

private:
    template <typename T>
    void PutRecord(const char* name, T v);
    template <typename T>
    void PutFile(const char* name, T v, int index);
    template <typename T>
    void PutJunc(const char* name, T v);

    const CPCFieldVal* cursor_ = nullptr;
    PCFieldValList juncValues_, fileValues_, recordValues_;
    int lastKind_ = -1;
    std::vector<_FILEMEMBERDATA> outFile_;
    std::vector<_BLOCKMEMBERDATA> outBlock_;
    std::vector<_JUNCMEMBERDATA> outJunc_;
    std::size_t blockInsert_ = 0;  // 0: append
    std::string currentBlock_;
    int blockOccurrence_ = 0;
};

// What the record tree asks of its nest window.
class CPCLevelHeights {
public:
    virtual ~CPCLevelHeights() = default;
    // Record lines plus closing lines of the level; -1 when there is none.
    virtual int GetLevelHeight(int level) = 0;
    // The hold level: records of levels at or above it are held.
    virtual int GetNextPage() const = 0;
};

// One record of a nest window, with its values and child records.
class CPCRecordData : public CObject {
    QV_DECLARE_CLASS(CPCRecordData, CObject)
public:
    CPCRecordData(CPCRecordData* parent, int level) : parent_(parent), level_(level) {}
    void PutData(const char* name, const char* v);
    void PutData(const char* name, short v);
    void PutData(const char* name, int v);
    void PutData(const char* name, long v);
    void PutData(const char* name, float v);
    void PutData(const char* name, double v);
    void AddChild(std::unique_ptr<CPCRecordData> child);
    const std::vector<std::unique_ptr<CPCRecordData>>& GetChildren() const { return children_; }
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    void DeleteChildren() { children_.clear(); }
    // Removes and deletes the last child.
    void DropLastChild();
    CPCRecordData* GetParent() const { return parent_; }
    void SetParent(CPCRecordData* parent) { parent_ = parent; }
    int GetLevel() const { return level_; }
    void SetLevel(int level) { level_ = level; }
    const PCFieldValList& GetValues() const { return values_; }

private:
    template <typename T>
    void Put(const char* name, T v);
    CPCRecordData* parent_;
    const CPCFieldVal* cursor_ = nullptr;
    int level_;
    PCFieldValList values_;
    std::vector<std::unique_ptr<CPCRecordData>> children_;
};

// The record tree of one nest window.
class CPCDataControl : public CObject {
    QV_DECLARE_CLASS(CPCDataControl, CObject)
public:
    explicit CPCDataControl(CPCLevelHeights* nest);
    void NewRecord();
    void PutData(const char* name, const char* v) { current_->PutData(name, v); }
    void PutData(const char* name, short v) { current_->PutData(name, v); }
    void PutData(const char* name, int v) { current_->PutData(name, v); }
    void PutData(const char* name, long v) { current_->PutData(name, v); }
    void PutData(const char* name, float v) { current_->PutData(name, v); }
    void PutData(const char* name, double v) { current_->PutData(name, v); }
    const PCFieldValList* GetCurrentValues() const { return current_ ? &current_->GetValues() : nullptr; }
    int DropCurrentRecord();
    int GoToParent();
    int IsSiblingPending() const;
    int CountPendingLines();
    void SetCurrentLevel(int level) { level_ = level; }
    int GetCurrentLevel() const { return level_; }
    void SetCurrentRecord(CPCRecordData* record) { current_ = record; }
    CPCRecordData* GetCurrentRecord() const { return current_; }
    CPCRecordData* GetRoot() const { return root_.get(); }
    int GetGroupHeight() const { return groupHeight_; }

private:
    int CountBelow(const CPCRecordData& record);
    CPCLevelHeights* nest_;
    CPCRecordData* current_;
    int level_ = 0;
    std::unique_ptr<CPCRecordData> root_;
    int groupHeight_ = 0;
};
