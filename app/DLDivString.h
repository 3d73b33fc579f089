#pragma once
// Splits a text at a delimiter into parts; a part may be enclosed in double
// quotes so that it can hold the delimiter, two double quotes inside standing
// for one. Empty parts between delimiters count; a delimiter at the very end
// adds no empty last part.
#include <string>
#include <vector>

#include "platform/base/Object.h"

class CDLDivString : public CObject {
    QV_DECLARE_CLASS(CDLDivString, CObject)
public:
    CDLDivString() = default;
    ~CDLDivString() override = default;

    // Appends the parts of `text`; 1, or 0 when a quoted part is not closed
    // (the parts before it stay in the list).
    virtual int Divide(std::string text, std::string delimiter);
    virtual int GetCount() const { return static_cast<int>(m_parts.size()); }
    // A copy of the part; an index outside the list raises std::invalid_argument.
    virtual std::string GetAt(int index) const;

private:
    std::vector<std::string> m_parts;
};
