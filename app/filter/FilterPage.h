#pragma once
// What the two pages of the search-filter dialog share: each is a child
// dialog inside its owner's tab area, keeps no values of its own (the owner
// writes the saved filter into its controls and reads them back on OK), and
// hands its keys to the owner, so function keys and Enter pressed on a page
// act as the owner's. Controls are found by id; a missing one raises
// "NOT CREATE WINDOW [id]".
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/dialogs/QVComDialog.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QRadioButton;
class CTDComboBox;
class CTDDateControl;
class CTDDateEdit;
class CTDLimitEdit;
class CQVTDEraCombo;
class CDQV0100;

class CQVFilterPage : public CQVComDialog {
    QV_DECLARE_CLASS(CQVFilterPage, CQVComDialog)
public:
    CQVFilterPage(int resourceId, CDQV0100* owner, QWidget* parent);
    ~CQVFilterPage() override;

    CDQV0100* GetOwner() const { return m_owner; }

    QAbstractButton* Button(int id) const;
    QRadioButton* Radio(int id) const;
    QCheckBox* Check(int id) const;
    CTDComboBox* Combo(int id) const;
    CTDLimitEdit* Edit(int id) const;
    CQVTDEraCombo* Era(int id) const;
    CTDDateEdit* DatePart(int id) const;
    bool IsChecked(int id) const;
    // Selects the button of `code` in a row of buttons listed by code; a
    // code outside the row selects its first button. False for such a code.
    bool SelectRadio(const std::vector<int>& row, int code);
    // The code of the selected button of the row; -1 when none.
    int SelectedCode(const std::vector<int>& row) const;
    void EnableItems(std::initializer_list<int> ids, bool enable);
    // Ties an era combo (given an empty first item: no date) and its three
    // date parts into one date control.
    void TieDate(CTDDateControl& control, int era, int year, int month, int day);

protected:
    // A row of exclusive radio buttons (id, text) laid out from (row, column)
    // of `grid`; clicking one runs `handler`.
    QButtonGroup* AddRadioRow(QGridLayout* grid, int row, int column,
                              std::initializer_list<std::pair<int, const char*>> buttons,
                              std::function<void()> handler);
    template <class T>
    T* Named(T* control, int id) {
        SetControlId(control, id);
        return control;
    }
    // Keys go on to the owner, which handles them as its own.
    void keyPressEvent(QKeyEvent* event) override;
    // Runs a handler of a page control under the owner's guard, so that an
    // exception ends the owner's modal run and DoModal throws it on.
    void OwnerGuard(const std::function<void()>& handler);

    template <class T>
    T* Find(int id) const;

private:
    CDQV0100* m_owner;
};
