#pragma once
// What core code needs of the dialogs' controls; the dialogs give the Qt
// controls behind these, tests give plain ones.
#include <string>

namespace platform {

class IComboBox {
public:
    virtual ~IComboBox() = default;
    // Appends an item; its index.
    virtual int AddString(const std::string& text) = 0;
};

class IListCtrl {
public:
    virtual ~IListCtrl() = default;
    virtual int GetItemCount() const = 0;
    // The number of columns (the header's items).
    virtual int GetHeaderItemCount() const = 0;
    // Empty outside the rows and columns.
    virtual std::string GetItemText(int row, int column) const = 0;
};

}  // namespace platform
