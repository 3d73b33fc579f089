#pragma once
// The view library's controls over Qt widgets: edits with a typing limit and
// character kind, the date-part edits (year, month, day) and the era combo
// box that a date control ties into one date, and the list control.
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"

class CTDDateControl;

// Character kinds of CTDLimitEdit::InitEdit.
enum : int {
    TDLE_ANY = 0,    // any character
    TDLE_DIGIT = 1,  // digits only
};

class CTDEdit : public QLineEdit {
public:
    explicit CTDEdit(QWidget* parent = nullptr);
    std::string GetWindowText() const { return text().toStdString(); }
    void SetWindowText(const std::string& text);
    // The focus-loss processing; `next` is the widget that gets the focus.
    virtual void OnKillFocus(QWidget* next);
    // Edit mode of the callers (kept; it changes nothing here).
    void SetEditMode(int mode) { m_editMode = mode; }
    int GetEditMode() const { return m_editMode; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_editMode = 0;
};

// An edit whose limit and character kind apply to typing only: a text set by
// the program is shown whole.
class CTDLimitEdit : public CTDEdit {
public:
    explicit CTDLimitEdit(QWidget* parent = nullptr);
    // limit: characters that may be typed (0 no limit); kind: TDLE_*.
    void InitEdit(int limit, int kind);
    void LimitText(int limit) { InitEdit(limit, m_kind); }
    int GetLimitText() const { return m_limit; }

private:
    int m_limit = 0;
    int m_kind = TDLE_ANY;
};

// One part of a date: digits only, a range check that marks the field
// ("invalidInput" property) without changing it.
class CTDDateEdit : public CTDLimitEdit {
public:
    enum Part { Year, Month, Day };
    CTDDateEdit(Part part, QWidget* parent = nullptr);

    // The text read as a decimal number: leading blanks and a sign accepted,
    // reading stops at the first non-digit; 0 when no digit comes first.
    int GetValue() const { return ReadNumber(GetWindowText()); }
    virtual void SetValue(int value);
    virtual void SetValue(const std::string& text);
    // 1 when the part is empty or within its range (year 1-99, month 1-12,
    // day 1-31).
    int checkInputDate() const;
    void OnKillFocus(QWidget* next) override;
    Part GetPart() const { return m_part; }

    static int ReadNumber(const std::string& text);

private:
    Part m_part;
};

class CTDYearEdit : public CTDDateEdit {
public:
    explicit CTDYearEdit(QWidget* parent = nullptr) : CTDDateEdit(Year, parent) {}
};
class CTDMonthEdit : public CTDDateEdit {
public:
    explicit CTDMonthEdit(QWidget* parent = nullptr) : CTDDateEdit(Month, parent) {}
};
class CTDDayEdit : public CTDDateEdit {
public:
    explicit CTDDayEdit(QWidget* parent = nullptr) : CTDDateEdit(Day, parent) {}
};

class CTDComboBox : public QComboBox, public platform::IComboBox {
public:
    explicit CTDComboBox(QWidget* parent = nullptr);
    int AddString(const std::string& text) override;
};

// The eras by full name, newest first (the callers may refill it with
// AddString). Era codes are the date library's era index + 1; 0 is no era. A
// pick by the user (even of the era shown) calls OnSelchange.
class CTDEraCombo : public CTDComboBox {
public:
    explicit CTDEraCombo(QWidget* parent = nullptr);
    // Selects the era of that code; any other code clears the selection.
    void SetEraMode(int eraCode);
    // The code of the era shown; 0 when none.
    int GetEraMode() const;
    virtual void SetValue(int eraCode) { SetEraMode(eraCode); }
    // The era-change processing: the tied date control checks its parts.
    virtual void OnSelchange();

private:
    friend class CTDDateControl;
    CTDDateControl* m_dateControl = nullptr;
};

// Ties an era combo and three date-part edits into one era date.
class CTDDateControl {
public:
    void SetDateEdit(CTDEraCombo* era, CTDDateEdit* year, CTDDateEdit* month, CTDDateEdit* day);
    // The date as YYYYMMDD with the date library's era option (0 strict);
    // 0 when a part is missing or the date does not exist.
    int32_t GetYMD(int option = 0) const;
    // 1 when every tied part passes its check.
    int CheckParts() const;

private:
    friend class CTDEraCombo;
    CTDEraCombo* m_era = nullptr;
    CTDDateEdit* m_year = nullptr;
    CTDDateEdit* m_month = nullptr;
    CTDDateEdit* m_day = nullptr;
};

// Alignment of InsertColumn.
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

// A report-style list: whole rows selected, one at a time.
class CTDListCtrl : public QTreeWidget, public platform::IListCtrl {
public:
    explicit CTDListCtrl(QWidget* parent = nullptr);

    int InsertColumn(int column, const std::string& caption, int format, int width);
    // Appends a row of texts; its index.
    int InsertItem(const std::vector<std::string>& texts, int64_t data = 0);
    void DeleteAllItems();
    int64_t GetItemData(int row) const;
    void SetItemText(int row, int column, const std::string& text);
    // Selects and focuses the row and scrolls to it; -1 clears the selection.
    void SelectItem(int row);
    // The selected row; -1 when none.
    int GetSelectedItem() const;

    int GetItemCount() const override;
    int GetHeaderItemCount() const override;
    std::string GetItemText(int row, int column) const override;
};
