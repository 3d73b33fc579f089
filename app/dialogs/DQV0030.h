#pragma once
// The data-state confirmation: shows the state of one data as the data
// manager reports it and asks before the data is opened (mode 0) or
// overwritten by a save (any other mode). OK ends with IDOK; Cancel and Esc
// with IDCANCEL.
//
// Controls by id: 1043 icon, 1044 message, 1045 state, 1004 state text
// (read-only edit), 1022 and 1046 the carried-out and read-only row (1046 its
// text), 1047 OK, 1048 Cancel.
#include <cstdint>
#include <string>

#include "app/dialogs/QVComDialog.h"
#include "platform/ui/DataStatusConfirm.h"

class QLabel;
class QPushButton;
class CTDLimitEdit;

class CDQV0030 : public CQVComDialog {
    QV_DECLARE_CLASS(CDQV0030, CQVComDialog)
public:
    enum : int {
        IDC_ICON = 1043,
        IDC_TEXT = 1004,
        IDC_MESSAGE = 1044,
        IDC_STATUS = 1045,
        IDC_OK = 1047,
        IDC_CANCEL = 1048,
        IDC_FLAGS_LABEL = 1022,
        IDC_FLAGS = 1046,
    };

    explicit CDQV0030(QWidget* parent = nullptr);
    ~CDQV0030() override;

    void SetDataStatus(const DATASTATUS& status, int mode);
    int OnInitDialog() override;
    int NotifyOkEvent() override;  // always 1

    void SetFunction() override;
    void SetEditStyle() override;
    void SetInitData() override;

    void OnClickedOk();
    void OnClickedCancel();

private:
    DATASTATUS m_status;
    int m_nMode = 0;
    QLabel* m_icon;
    CTDLimitEdit* m_text;
    QLabel* m_message;
    QLabel* m_state;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QLabel* m_flagsLabel;
    QLabel* m_flags;
};

// The confirmation service of the program: the dialog, with no parent.
class CQtDataStatusConfirmation : public platform::IDataStatusConfirmation {
public:
    int Confirm(const DATASTATUS& status, int mode) override;
};
