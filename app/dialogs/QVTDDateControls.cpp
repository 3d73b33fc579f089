// Two-digit date-part edits and the era combo box that remembers its era.
#include "app/dialogs/QVTDDateControls.h"

#include <cstdio>

#include "foundation/QVFunc.h"

// Rewrites date parts as two-digit text and keeps the era combo's remembered code in step with its
// selection, so that OnSelchange can tell a real change from a repeated pick.
template <class Base>
void CQVTDPartEdit<Base>::SetValue(const std::string& text) {
    const int value = CTDDateEdit::ReadNumber(text);
    if (value == 0) {
        CTDEdit::SetWindowText("");
        return;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", value);
    CTDEdit::SetWindowText(buf);
}

template class CQVTDPartEdit<CTDYearEdit>;
template class CQVTDPartEdit<CTDMonthEdit>;
template class CQVTDPartEdit<CTDDayEdit>;

void CQVTDEraCombo::SetValue(int eraCode) {
    SetEraMode(eraCode);
    // Reads the code back, since the combo may not show the one asked for.
    m_nEraCode = GetEraMode();
}

void CQVTDEraCombo::OnSelchange() {
    const int code = GetEraMode();
    if (code == m_nEraCode) return;
    CTDEraCombo::OnSelchange();
    // Remembered after the base has run, so the old code stays available during its processing.
    m_nEraCode = code;
}

std::string CQVTDEraCombo::GetEraName() {
    m_nEraCode = GetEraMode();
    return GetEraNameOf(m_nEraCode, 4);
}

void CQVTDEraCombo::SetEraName(const std::string& name) {
    const int code = GetEraCodeOf(name);
    if (code > 0) SetValue(code);
}
