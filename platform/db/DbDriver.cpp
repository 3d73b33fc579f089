// Cells read in place, as values and back.
#include "platform/db/DbDriver.h"

namespace zarndb {

// Turns a stored value into a cell and, in ToValue, back again. A text cell only views the string
// inside `v`, so `v` must outlive it unchanged; ToValue copies the bytes out. NULL matches no
// branch and keeps the default kind.
CellRef CellRef::Of(const Value& v) {
    CellRef c;
    if (auto i = std::get_if<int64_t>(&v)) {
        c.kind = Integer;
        c.integer = *i;
    } else if (auto d = std::get_if<double>(&v)) {
        c.kind = Real;
        c.real = *d;
    } else if (auto s = std::get_if<std::string>(&v)) {
        c.kind = Text;
        c.text = *s;
    } else if (auto date = std::get_if<DateValue>(&v)) {
        c.kind = Date;
        c.date = *date;
    }
    return c;
}

Value CellRef::ToValue() const {
    switch (kind) {
    case Integer: return integer;
    case Real: return real;
    case Text: return std::string(text);
    case Date: return date;
    default: return std::monostate{};
    }
}

}  // namespace zarndb
