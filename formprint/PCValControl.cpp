// Value store, out-data lists and the record tree of nest windows.
#include "formprint/PCValControl.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace {

// Holds a print job's named values as raw typed bytes, collects text entries for a data file, and
// keeps a tree of nested records whose heights can be summed. The put and find methods of the
// value store share one cursor, and the value getters read whatever it stands on. The cursor owns
// nothing, so code that replaces or removes a value has to reset it. In the tree, parents own
// their children, and the current record together with the current level decides where a new
// record goes.
int32_t ToInt32(long v) { return static_cast<int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX)); }

// Fewer bytes than T needs give zero: GetInt on a stored short finds 2 of 4 bytes and answers 0.
// Surplus bytes are ignored, not converted, so the getter has to match the kind.
template <typename T>
T FromBytes(const std::vector<unsigned char>& bytes) {
    T v{};
    if (bytes.size() >= sizeof v) std::memcpy(&v, bytes.data(), sizeof v);
    return v;
}

}  // namespace

template <typename T>
void CPCFieldVal::SetBytes(const T& v) {
    bytes_.resize(sizeof v);
    std::memcpy(bytes_.data(), &v, sizeof v);
}

CPCFieldVal::CPCFieldVal(const char* name, const char* text, int index)
    : name_(name ? name : ""), kind_(PC_KIND_TEXT), index_(index) {
    // The terminating zero is not stored: "abc" has length 3. A null text leaves no bytes, like an
    // empty one.
    if (text) bytes_.assign(text, text + std::strlen(text));
}

CPCFieldVal::CPCFieldVal(const char* name, short value, int index)
    : name_(name ? name : ""), kind_(PC_KIND_SHORT), index_(index) {
    SetBytes(static_cast<int16_t>(value));
}

CPCFieldVal::CPCFieldVal(const char* name, int value, int index)
    : name_(name ? name : ""), kind_(PC_KIND_INT), index_(index) {
    SetBytes(static_cast<int32_t>(value));
}

CPCFieldVal::CPCFieldVal(const char* name, long value, int index)
    : name_(name ? name : ""), kind_(PC_KIND_LONG), index_(index) {
    // Clamped first, so a long takes 4 bytes even where the platform gives it 8; there 3000000000
    // is kept as 2147483647.
    SetBytes(ToInt32(value));
}

CPCFieldVal::CPCFieldVal(const char* name, float value, int index)
    : name_(name ? name : ""), kind_(PC_KIND_FLOAT), index_(index) {
    SetBytes(value);
}

CPCFieldVal::CPCFieldVal(const char* name, double value, int index)
    : name_(name ? name : ""), kind_(PC_KIND_DOUBLE), index_(index) {
    SetBytes(value);
}

void CPCFieldVal::GetInfo(std::string& name, int& kind, int& index) const {
    name = name_;
    kind = kind_;
    index = index_;
}

std::string CPCFieldVal::GetText() const { return std::string(bytes_.begin(), bytes_.end()); }
int32_t CPCFieldVal::GetInt() const { return FromBytes<int32_t>(bytes_); }
int16_t CPCFieldVal::GetShort() const { return FromBytes<int16_t>(bytes_); }
float CPCFieldVal::GetFloat() const { return FromBytes<float>(bytes_); }
double CPCFieldVal::GetDouble() const { return FromBytes<double>(bytes_); }

// Record values: appended in put order, repeats included.
template <typename T>
void CPCValControl::PutRecord(const char* name, T v) {
    // An older value of the same name stays in front, and FindRecordValue, scanning from the
    // front, answers that one.
    recordValues_.push_back(std::make_unique<CPCFieldVal>(name, v, 0));
    cursor_ = recordValues_.back().get();
}

void CPCValControl::PutRecordValue(const char* name, const char* v) { PutRecord(name, v); }
void CPCValControl::PutRecordValue(const char* name, short v) { PutRecord(name, v); }
void CPCValControl::PutRecordValue(const char* name, int v) { PutRecord(name, v); }
void CPCValControl::PutRecordValue(const char* name, long v) { PutRecord(name, v); }
void CPCValControl::PutRecordValue(const char* name, float v) { PutRecord(name, v); }
void CPCValControl::PutRecordValue(const char* name, double v) { PutRecord(name, v); }

void CPCValControl::ClearRecordValues() {
    // The cursor may stand on a value about to be destroyed; it is dropped even when it stands in
    // another list.
    cursor_ = nullptr;
    recordValues_.clear();
}

// Keeps one value for each pair of name and index. A repeated pair is replaced at its old
// position, possibly by another kind, so positions for GetFileValue do not shift.
template <typename T>
void CPCValControl::PutFile(const char* name, T v, int index) {
    auto value = std::make_unique<CPCFieldVal>(name, v, index);
    cursor_ = value.get();
    int pos = FindFileValue(name, index);
    if (pos >= 0)
        fileValues_[pos] = std::move(value);
    else
        fileValues_.push_back(std::move(value));
    // Has to follow the store: FindFileValue moved the cursor, and on a replacement left it on the
    // old value, which the assignment has just destroyed.
    cursor_ = pos >= 0 ? fileValues_[pos].get() : fileValues_.back().get();
}

void CPCValControl::PutFileValue(const char* name, const char* v, int index) { PutFile(name, v, index); }
void CPCValControl::PutFileValue(const char* name, short v, int index) { PutFile(name, v, index); }
void CPCValControl::PutFileValue(const char* name, int v, int index) { PutFile(name, v, index); }
void CPCValControl::PutFileValue(const char* name, long v, int index) { PutFile(name, v, index); }
void CPCValControl::PutFileValue(const char* name, float v, int index) { PutFile(name, v, index); }
void CPCValControl::PutFileValue(const char* name, double v, int index) { PutFile(name, v, index); }

template <typename T>
void CPCValControl::PutJunc(const char* name, T v) {
    auto value = std::make_unique<CPCFieldVal>(name, v, 0);
    int pos = FindJuncValue(name);
    if (pos >= 0)
        juncValues_[pos] = std::move(value);
    else
        juncValues_.push_back(std::move(value));
    cursor_ = pos >= 0 ? juncValues_[pos].get() : juncValues_.back().get();
}

void CPCValControl::PutJuncValue(const char* name, const char* v) { PutJunc(name, v); }
void CPCValControl::PutJuncValue(const char* name, short v) { PutJunc(name, v); }
void CPCValControl::PutJuncValue(const char* name, int v) { PutJunc(name, v); }
void CPCValControl::PutJuncValue(const char* name, long v) { PutJunc(name, v); }
void CPCValControl::PutJuncValue(const char* name, float v) { PutJunc(name, v); }
void CPCValControl::PutJuncValue(const char* name, double v) { PutJunc(name, v); }

void CPCValControl::ClearFileMember(const char* name, int index) {
    for (auto it = fileValues_.begin(); it != fileValues_.end(); ++it) {
        if ((*it)->GetName() == name && (*it)->GetIndex() == index) {
            if (cursor_ == it->get()) cursor_ = nullptr;
            fileValues_.erase(it);
            return;
        }
    }
}

// Removes the name under every index. A cursor on a remaining value stays good, since erasing
// shifts the owning pointers, not the values.
void CPCValControl::DeleteFileMember(const char* name) {
    std::erase_if(fileValues_, [&](const auto& v) {
        if (v->GetName() != name) return false;
        if (cursor_ == v.get()) cursor_ = nullptr;
        return true;
    });
}

int CPCValControl::FindRecordValue(const char* name) {
    for (const auto& v : recordValues_) {
        // The cursor follows the scan, so after a miss it stands on the last value compared. Go by
        // the result, not the cursor.
        cursor_ = v.get();
        if (v->GetName() == name) return lastKind_ = v->GetKind();
    }
    return -1;
}

int CPCValControl::FindFileValue(const char* name, int index) {
    for (std::size_t i = 0; i < fileValues_.size(); ++i) {
        cursor_ = fileValues_[i].get();
        if (fileValues_[i]->GetIndex() == index && fileValues_[i]->GetName() == name) {
            lastKind_ = fileValues_[i]->GetKind();
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CPCValControl::FindJuncValue(const char* name) {
    for (std::size_t i = 0; i < juncValues_.size(); ++i) {
        cursor_ = juncValues_[i].get();
        if (juncValues_[i]->GetName() == name) {
            lastKind_ = juncValues_[i]->GetKind();
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The lookups stop at the first hit, which has also set lastKind_ and the cursor. A record value
// therefore hides file values of its name, whatever the index.
int CPCValControl::GetMemberValue(const char* name, int index) {
    if (FindRecordValue(name) >= 0 || FindFileValue(name, index) >= 0 || FindJuncValue(name) >= 0) return lastKind_;
    // The failed scans left the cursor on the last value compared; without this the getters would
    // read an unrelated value.
    cursor_ = nullptr;
    return -1;
}

int CPCValControl::GetValueLength() const { return cursor_ ? cursor_->GetLength() : 0; }
std::string CPCValControl::GetValueText() const { return cursor_ ? cursor_->GetText() : std::string(); }

void CPCValControl::GetValueBytes(void* buffer) const {
    // The buffer needs room for GetValueLength() bytes. Texts get no terminator, and without a
    // cursor or bytes the buffer is left untouched.
    if (cursor_ && !cursor_->GetBytes().empty()) std::memcpy(buffer, cursor_->GetBytes().data(), cursor_->GetBytes().size());
}

void CPCValControl::GetFileValue(int position, std::string& name, int& kind, int& index) {
    // A negative position becomes a huge unsigned one, so at() throws for it too and the cursor
    // keeps its place.
    cursor_ = fileValues_.at(static_cast<std::size_t>(position)).get();
    cursor_->GetInfo(name, kind, index);
}

// Out-data lists.

void CPCValControl::StartBlock(const char* block) {
    currentBlock_ = block ? block : "";
    // Ends one past the last entry of the block, as later matches overwrite earlier ones: entries
    // A, A, B give 2 for A.
    std::size_t after = 0;
    bool found = false;
    for (std::size_t i = 0; i < outBlock_.size(); ++i)
        if (outBlock_[i].block == currentBlock_) after = i + 1, found = true;
    if (found) {
        blockInsert_ = after;
        ++blockOccurrence_;
    } else {
        blockOccurrence_ = 1;
    }
}

void CPCValControl::PutBlockMember(const char* member, const char* value) {
    _BLOCKMEMBERDATA entry{currentBlock_, member ? member : "", value ? value : "", blockOccurrence_};
    if (blockInsert_ == 0 || blockInsert_ > outBlock_.size()) {
        outBlock_.push_back(std::move(entry));
    } else {
        outBlock_.insert(outBlock_.begin() + static_cast<std::ptrdiff_t>(blockInsert_), std::move(entry));
        // Advancing keeps the members of one occurrence in put order: starting at 2, they land at
        // 2, 3, 4.
        ++blockInsert_;
    }
}

void CPCValControl::PutFileMember(const char* name, const char* value) {
    std::string n = name ? name : "";
    int count = 0;
    std::size_t after = 0;
    for (std::size_t i = 0; i < outFile_.size(); ++i)
        if (outFile_[i].name == n) ++count, after = i + 1;
    // The index numbers the entries of one name from 1, and equal names stay together: putting A,
    // B, A gives A 1, A 2, B 1.
    _FILEMEMBERDATA entry{n, value ? value : "", count + 1};
    if (count > 0)
        outFile_.insert(outFile_.begin() + static_cast<std::ptrdiff_t>(after), std::move(entry));
    else
        outFile_.push_back(std::move(entry));
}

void CPCValControl::PutJuncMember(const char* name, const char* value) {
    std::string n = name ? name : "";
    // A repeated name gets its new value in its old place. The index is unsigned, so it is tested
    // before it is decremented.
    for (std::size_t i = outJunc_.size(); i-- > 0;) {
        if (outJunc_[i].name == n) {
            outJunc_[i].value = value ? value : "";
            return;
        }
    }
    outJunc_.push_back({n, value ? value : ""});
}

void CPCValControl::GetOutFileMember(int position, std::string& name, std::string& value, int& index) {
    const auto& e = outFile_.at(static_cast<std::size_t>(position));
    name = e.name, value = e.value, index = e.index;
}

void CPCValControl::GetOutBlockMember(int position, std::string& block, std::string& member, std::string& value,
                                      int& occurrence) {
    const auto& e = outBlock_.at(static_cast<std::size_t>(position));
    block = e.block, member = e.member, value = e.value, occurrence = e.occurrence;
}

void CPCValControl::GetOutJuncMember(int position, std::string& name, std::string& value) {
    const auto& e = outJunc_.at(static_cast<std::size_t>(position));
    name = e.name, value = e.value;
}

// Record tree.

template <typename T>
void CPCRecordData::Put(const char* name, T v) {
    auto value = std::make_unique<CPCFieldVal>(name, v, 0);
    for (auto& old : values_) {
        cursor_ = old.get();
        // CPCFieldVal stores a null name as an empty one, so the comparison has to treat it the
        // same way.
        if (old->GetName() == (name ? name : "")) {
            old = std::move(value);
            cursor_ = old.get();
            return;
        }
    }
    values_.push_back(std::move(value));
    cursor_ = values_.back().get();
}

void CPCRecordData::PutData(const char* name, const char* v) { Put(name, v); }
void CPCRecordData::PutData(const char* name, short v) { Put(name, v); }
void CPCRecordData::PutData(const char* name, int v) { Put(name, v); }
void CPCRecordData::PutData(const char* name, long v) { Put(name, v); }
void CPCRecordData::PutData(const char* name, float v) { Put(name, v); }
void CPCRecordData::PutData(const char* name, double v) { Put(name, v); }

void CPCRecordData::AddChild(std::unique_ptr<CPCRecordData> child) {
    child->SetParent(this);
    children_.push_back(std::move(child));
}

void CPCRecordData::DropLastChild() {
    if (!children_.empty()) children_.pop_back();
}

CPCDataControl::CPCDataControl(CPCLevelHeights* nest)
    : nest_(nest), root_(std::make_unique<CPCRecordData>(nullptr, 0)) {
    current_ = root_.get();
}

void CPCDataControl::NewRecord() {
    auto record = std::make_unique<CPCRecordData>(nullptr, level_);
    // A current record at the set level gets a sibling; otherwise the new record goes below it.
    // The root is itself level 0, so it is excluded by address. From a level 1 record, call
    // GoToParent before adding at level 0, since setting the level alone would nest the new record
    // under it.
    CPCRecordData* parent =
        (current_ != root_.get() && current_->GetLevel() == level_ && current_->GetParent()) ? current_->GetParent()
                                                                                               : current_;
    CPCRecordData* raw = record.get();
    parent->AddChild(std::move(record));
    current_ = raw;
}

int CPCDataControl::DropCurrentRecord() {
    CPCRecordData* parent = current_->GetParent();
    if (!parent) return 1;  // the root stays
    // This removes the parent's last child, so the current record has to be that one, as it is
    // right after NewRecord. The level is kept for the next record.
    parent->DropLastChild();
    current_ = parent;
    return 1;
}

int CPCDataControl::GoToParent() {
    if (current_->GetParent()) current_ = current_->GetParent();
    // The level follows, so the next NewRecord adds a sibling of the record reached, or a child if
    // that is the root.
    level_ = current_->GetLevel();
    return 1;
}

int CPCDataControl::IsSiblingPending() const {
    return (current_ != root_.get() && current_->GetLevel() == level_ && current_->GetParent() &&
            current_->GetParent()->GetChildCount() > 0)
               ? 1
               : 0;
}

// Adds the heights of all descendants, but not the record's own, to groupHeight_. A level without
// a height ends the walk with -1 and leaves a partial sum, which the caller discards.
int CPCDataControl::CountBelow(const CPCRecordData& record) {
    for (const auto& child : record.GetChildren()) {
        int h = nest_ ? nest_->GetLevelHeight(child->GetLevel()) : -1;
        if (h < 0) return -1;
        groupHeight_ += h;
        if (CountBelow(*child) < 0) return -1;
    }
    return 1;
}

int CPCDataControl::CountPendingLines() {
    groupHeight_ = 0;
    int hold = nest_ ? nest_->GetNextPage() : 0;
    CPCRecordData* r = root_.get();
    // Follows first children only, down to the first record whose level reaches the hold level, or
    // else to the end of the chain.
    while (r->GetChildCount() > 0) {
        r = r->GetChildren().front().get();
        if (r->GetLevel() >= hold) break;
    }
    if (r == root_.get()) return 0;
    int h = nest_ ? nest_->GetLevelHeight(r->GetLevel()) : -1;
    if (h < 0 || CountBelow(*r) < 0) return groupHeight_ = -1;
    // With a height of 3 for the record itself and 1 for each of two children, the result is 5.
    groupHeight_ += h;
    return groupHeight_;
}
