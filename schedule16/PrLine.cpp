// Text forms of a print item and the item look-up of a line.
#include "schedule16/PrLine.h"

#include "platform/text/NumberText.h"

namespace {
const std::string* KeyOf(const PRLINE& line, int32_t id) {
    if (!line.KeyMap) return nullptr;
    auto it = line.KeyMap->find(id);
    return it == line.KeyMap->end() ? nullptr : &it->second;
}
}  // namespace

std::string PRITEM::GamenText(const PRLINE& line) const {
    switch (ItemKubun) {
        case ITEM_TEXT: return Text;
        case ITEM_DOUBLE: return FormatFixed(Double, 0);
        case ITEM_INT: return std::to_string(Int);
        case ITEM_MARK: return "1";
        case ITEM_KEY: {
            const std::string* key = KeyOf(line, ItemID);
            return key ? *key : "編集元参照データエリアが存在しません。";
        }
        default: return "無効なデータ区分が設定されています。[ITEM]";
    }
}

std::string PRITEM::ExportText(const PRLINE& line) const {
    switch (ItemKubun) {
        case ITEM_TEXT: return Text;
        case ITEM_DOUBLE: return FormatFixed(Double, 0);
        case ITEM_INT: return std::to_string(Int);
        case ITEM_KEY: {
            const std::string* key = KeyOf(line, ItemID);
            return key ? *key : std::string();
        }
        default: return {};
    }
}

const PRITEM* PRLINE::FindItem(int32_t id) const {
    if (!PRItemMap) return nullptr;
    auto it = PRItemMap->find(id);
    return it == PRItemMap->end() ? nullptr : &it->second;
}

std::string PRLINE::ItemText(int32_t id) const {
    const PRITEM* item = FindItem(id);
    return item ? item->ExportText(*this) : std::string();
}

void PRLINE::MakeMaps() {
    PRItemMap = std::make_unique<std::unordered_map<int32_t, PRITEM>>();
    KeyMap = std::make_unique<std::unordered_map<int32_t, std::string>>();
}
