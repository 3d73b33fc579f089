#pragma once
// The program's date-part controls: year, month and day edits that show their
// number with at least two digits (or nothing) whenever it is set and when the
// focus leaves them, and an era combo box that runs the era-change processing
// only when the user really picks another era.
#include <string>

#include "platform/ui/qt/TDControls.h"

// The behaviour the three edits share, over their view-library base.
template <class Base>
class CQVTDPartEdit : public Base {
public:
    explicit CQVTDPartEdit(QWidget* parent = nullptr) : Base(parent) {}

    // The text read as a number; 0 writes the empty text, anything else at
    // least two digits (7 and 007 give 07, -3 stays -3, letters give "").
    void SetValue(const std::string& text) override;
    void SetValue(int value) override { SetValue(std::to_string(value)); }
    // Writes the current text again through SetValue.
    void ReformatText() { SetValue(CTDEdit::GetWindowText()); }
    void OnKillFocus(QWidget* next) override {
        Base::OnKillFocus(next);
        ReformatText();
    }
};

class CQVTDYearEdit : public CQVTDPartEdit<CTDYearEdit> {
public:
    using CQVTDPartEdit::CQVTDPartEdit;
};
class CQVTDMonthEdit : public CQVTDPartEdit<CTDMonthEdit> {
public:
    using CQVTDPartEdit::CQVTDPartEdit;
};
class CQVTDDayEdit : public CQVTDPartEdit<CTDDayEdit> {
public:
    using CQVTDPartEdit::CQVTDPartEdit;
};

class CQVTDEraCombo : public CTDEraCombo {
public:
    explicit CQVTDEraCombo(QWidget* parent = nullptr) : CTDEraCombo(parent) {}

    // Selects the era and remembers the code the combo then shows.
    void SetValue(int eraCode) override;
    // The view library's processing only for another era than the remembered one.
    void OnSelchange() override;
    // The full name of the era shown (and remembers its code).
    std::string GetEraName();
    // Selects the era of that name ("最新": the newest); an empty text or a
    // name of no era changes nothing.
    void SetEraName(const std::string& name);
    int GetRememberedEra() const { return m_nEraCode; }

private:
    int m_nEraCode = 0;
};
