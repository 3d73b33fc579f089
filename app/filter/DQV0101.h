#pragma once
// The first page of the search-filter dialog, behind the tab "検索": the
// business (code or name that starts with, contains or does not contain a
// text), the fiscal-year end (all, latest fiscal year, period, date or
// month), corporation or individual, the data status, the data comment and
// the read-only and carried-out states. It keeps the enabled states of its
// inputs in step with the chosen options and shows the code edit or the
// name edit of the business.
//
// Controls by id: radios 1161 1162 1163 1013 (business), list 1012 (code or
// name), edits 1065 (code) and 1066 (name); radios 1164 1171 1165 1166 1167
// (fiscal-year end), start date 1339 (era) 1071 1072 1073, end date 1143
// 1075 1076 1077; radios 1168 1169 1170 (corporation or individual); list
// 1151 (status); radios 1001 1028 1002 1003 1029 and edit 1004 (comment);
// lists 1152 (read-only) and 1145 (carried out) with its label 1022.
#include "app/filter/FilterPage.h"
#include "platform/ui/qt/TDControls.h"

class CDQV0101 : public CQVFilterPage {
    QV_DECLARE_CLASS(CDQV0101, CQVFilterPage)
public:
    enum : int { IDD = 136 };

    CDQV0101(CDQV0100* owner, QWidget* parent);
    ~CDQV0101() override;

    int OnInitDialog() override;
    void SetEditStyle() override;
    // Brings the enabled and shown states in line with the controls.
    void SetInitData() override;

    void OnClickedJigyousyaRadio();
    void OnSelchangeJigyousyaKubun();
    void OnClickedNendoRadio();
    void OnClickedPropertyNoteRadio();

private:
    CTDDateControl m_startDate, m_endDate;
};
