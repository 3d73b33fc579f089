#pragma once
// Stand-in for the platform's shared base information of a business (the OEM
// service object of kind 1): after a save or a carry-forward in OEM mode 2 a
// product hands it the business's items and a summary of the data. The
// stand-in keeps the last hand-over of the process and answers 1, unless the
// refusal hook (ZarnDTManage.h) refuses "BaseInfo".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dates/OleDateTime.h"
#include "platform/db/ZarnCOEMSE.h"

// One item of a business's base information.
struct CZarnCOSECommonBaseInfoCompItem {
    std::string ItemName;  // "TelNo", ...
    int32_t Flag = 0;
    std::string Label;
    std::string Value;     // meaningful only when HasValue is 1
    int32_t HasValue = 0;
};
using CZarnCOSECommonBaseInfoCompItemArray = std::vector<CZarnCOSECommonBaseInfoCompItem>;

// The summary of one data of a product.
struct ZARNCOSEDATASUMMARY {
    std::string ProductCode;
    std::string BusinessCode;
    std::string BusinessName;
    std::string BusinessNameKana;
    int32_t BusinessKind = 0;    // 0 corporation, 1 individual
    int32_t PeriodFromYear = -1;  // -1 when the date is not valid
    COleDateTime PeriodFrom;
    COleDateTime PeriodTo;
    int32_t PeriodToYear = -1;
    std::string DataStatus;
    std::string Reserve1;
    std::string Reserve2;
    ZARNCOSEDATASUMMARY() {
        PeriodFrom.SetStatus(COleDateTime::null);
        PeriodTo.SetStatus(COleDateTime::null);
    }
};

class CZarnCOSECommonBaseInfo {
public:
    // After a save: 1 when taken, 0 with the platform's error.
    int UpdateBaseInfo(const ZARNDATANOTICE& data, const CZarnCOSECommonBaseInfoCompItemArray& items,
                       const ZARNCOSEDATASUMMARY& summary);
    // After a carry-forward into the next period (`carried` 1).
    int UpdateCarriedBaseInfo(const ZARNDATANOTICE& data, const CZarnCOSECommonBaseInfoCompItemArray& items,
                              const ZARNCOSEDATASUMMARY& summary, int carried);
};

std::unique_ptr<CZarnCOSECommonBaseInfo> ZarnCOSECreateCommonBaseInfo();

// The last hand-over of this process and how many there were, for tests.
struct ZARNCOSEBASEINFOHANDOVER {
    int Count = 0;
    int Carried = 0;  // 1 when the last came from a carry-forward
    ZARNDATANOTICE Data;
    CZarnCOSECommonBaseInfoCompItemArray Items;
    ZARNCOSEDATASUMMARY Summary;
};
ZARNCOSEBASEINFOHANDOVER ZarnCOSEGetLastBaseInfo();
