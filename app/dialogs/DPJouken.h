#pragma once
// The export-conditions dialog: calculation date with final or interim
// closing, the interim calculation method, the schedule-16 forms to export
// with their output cases and the subtotal option. Its OK checks the input,
// stores the conditions in memory (schedule-16 settings, profile, export
// conditions, the run's form flags), lists the chosen forms without data,
// asks for the file (launch mode 1), writes the access-log entry (OEM mode 1)
// and exports through the run settings.
//
// Each control's objectName is its control id (CTDialog::ControlName).
#include <array>
#include <cstdint>
#include <string>

#include "export/TagEditions.h"
#include "foundation/ComObject.h"
#include "foundation/QVUty.h"
#include "foundation/Wareki.h"
#include "platform/ui/qt/TDialog.h"

class CQvPropertyData;
class CTDComboBox;
struct JOUKENENTRIES;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CDPJouken : public CTDialog {
    QV_DECLARE_CLASS(CDPJouken, CTDialog)
public:
    enum : int {
        IDD = 131,
        IDC_KAKUTEI = 1000,
        IDC_CHUKAN = 1001,
        IDC_ERA = 1012,
        IDC_1601 = 1013,
        IDC_1602 = 1014,
        IDC_1605 = 1015,
        IDC_1606 = 1016,
        IDC_1604 = 1019,
        IDC_1607 = 1020,
        IDC_1608 = 1022,
        IDC_YEAR = 1065,
        IDC_MONTH = 1066,
        IDC_DAY = 1067,
        IDC_CASE_1601 = 1143,
        IDC_CASE_1602 = 1144,
        IDC_CASE_1605 = 1145,
        IDC_CASE_1604 = 1151,
        IDC_CASE_1606 = 1152,
        IDC_CALCHOUHOU = 1339,
        IDC_SYURUI = 1416,
        IDC_BIKOU = 1417,
    };

    explicit CDPJouken(QWidget* parent);
    ~CDPJouken() override;

    void SetPropertyData(CQvPropertyData* property) { m_pPropertyData = property; }

    int OnInitDialog() override;
    // 0 keeps the dialog open, 1 ends it with IDOK.
    int NotifyOkEvent() override;

    // 1 goes on to the file; 0 keeps the dialog open (a message was shown).
    int CheckInput();
    // Access log, export and the result's message; 1 on success.
    int ExecExport();
    void InitCalcHouhouCombo();
    void SetDefaultData();
    void EnableControls(int unused);
    // 1 when the calculation date of the controls lies in the fiscal year
    // (from the incorporation when that lies inside it).
    int GetKeisanYMD();
    // Stores the dialog's state: shared and per-form blocks, the profile's
    // interim method, the export conditions and the run's form flags.
    void GetJoukenData();
    // "5" gives "05"; every other text comes back as it is.
    static std::string ZeroPadText(std::string text);

    void OnClickedKakutei();
    void OnClickedChukan();
    void OnKillfocusYear();
    void OnKillfocusMonth();
    void OnKillfocusDay();

    // The file name the save dialog proposes: business code and name without
    // the characters a file name cannot hold.
    static std::string DefaultFileName(const std::string& code, const std::string& name);

    // The current edition of each form for a fiscal year: by its end, and
    // for 16(7) whether its start allows the form at all.
    struct EDITIONS : TAGCHOSENEDITIONS {
        bool b1607Usable;
    };
    static EDITIONS CurrentEditions(int32_t yearFrom, int32_t yearTo);
    // Whether the output-case list of a form edition offers all five cases
    // (the oldest 16(6) edition has no "特別償却の明細").
    static bool HasFiveCases(int32_t formCode);

    void AddErrorTrail(CQVException& e, const std::string& method) const;

private:
    CQvPropertyData& Property() const;
    void SetDateControls(int32_t era, int32_t eraYear, int32_t month, int32_t day, bool twoZeros);
    void SetOutputCase(QComboBox* list, int32_t outputCase);
    void OnKillfocus(QLineEdit* edit);
    int32_t OutputCaseOf(const QComboBox* list) const;
    WAREKIDATA DateOfControls() const;
    JOUKENENTRIES EntriesOfControls() const;

    CQvPropertyData* m_pPropertyData = nullptr;
    CQVUty m_Uty;
    QRadioButton* m_kakutei;
    QRadioButton* m_chukan;
    CTDComboBox* m_era;
    QLineEdit* m_year;
    QLineEdit* m_month;
    QLineEdit* m_day;
    QComboBox* m_calcHouhou;
    QCheckBox* m_1601;
    QCheckBox* m_1602;
    QCheckBox* m_1604;
    QCheckBox* m_1605;
    QCheckBox* m_1606;
    QCheckBox* m_1607;
    QCheckBox* m_1608;
    QComboBox* m_case1601;
    QComboBox* m_case1602;
    QComboBox* m_case1604;
    QComboBox* m_case1605;
    QComboBox* m_case1606;
    QCheckBox* m_syurui;
    QCheckBox* m_bikou;
};
