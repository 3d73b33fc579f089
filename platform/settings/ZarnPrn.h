#pragma once
// Printer access: the printer setting that the product keeps for a form under
// a printer-setting key. Settings live in the product's settings area under
// "Printer\<key>" (values below); a key without that entry has no setting.
//   Driver (text), OffsetX, OffsetY (0.1 mm), Scale1..Scale3 (the document's
//   size scale), FormName, PaperCode, PaperSource (text), SizeFit, AdjustX,
//   AdjustY (0.1 mm), LengthX, LengthY, LengthFlag (scale length), ColorMode,
//   and under "Printer\<key>\Palette" one number value (0xRRGGBB) per colour
//   name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/print/PrnTypes.h"

// GetPrinterInfo's answer when no printer setting is available.
inline constexpr int ZARN_PRN_NO_SETTING = 150;

struct ZARN_PRN_PRINTER_INFO_TYPE {
    std::string DriverName;
    int32_t OffsetX = 0, OffsetY = 0;
    int32_t SizeScale[3] = {};
};

struct ZARN_PRN_FORM_INFO_TYPE {
    std::string FormName;
    int32_t PaperCode = 0;
    std::string PaperSource;
    int32_t SizeFit = 0;
    int32_t AdjustX = 0, AdjustY = 0;
    int32_t ScaleLengthX = 0, ScaleLengthY = 0, ScaleLengthFlag = 0;
};

struct ZARN_PRN_COLOR_INFO_TYPE {
    int32_t ColorMode = 0;
    std::vector<HULT_PRN_COLOR_PALETTE_TYPE> Palette;
};

class CZarnPrnPrinterAccess {
public:
    CZarnPrnPrinterAccess() = default;
    ~CZarnPrnPrinterAccess() = default;
    CZarnPrnPrinterAccess(const CZarnPrnPrinterAccess&) = delete;
    CZarnPrnPrinterAccess& operator=(const CZarnPrnPrinterAccess&) = delete;

    // Fills the three records from the setting of `key` (the definition path
    // and the flag are accepted for the callers' sake); the device mode, when
    // given, takes the printer's name and paper. 1, or ZARN_PRN_NO_SETTING
    // for an empty or unknown key or an unreadable settings area.
    int GetPrinterInfo(const std::string& systemCode, const std::string& productCode, int flag,
                       const std::string& definitionPath, const std::string& key, ZARN_PRN_PRINTER_INFO_TYPE* printer,
                       ZARN_PRN_FORM_INFO_TYPE* form, ZARN_PRN_COLOR_INFO_TYPE* color, PRN_DEVMODE* devMode);

    // The product's default printer: the system's default printer, its name
    // the printer record's DriverName (empty when there is none; the colour
    // record, when given, is cleared). 1, or ZARN_PRN_NO_SETTING without a
    // default printer. Defined in the print layer (qvprint), which asks the
    // system's print service.
    int GetPrinterDefault(const std::string& systemCode, const std::string& productCode, int flag,
                          ZARN_PRN_PRINTER_INFO_TYPE* printer, ZARN_PRN_COLOR_INFO_TYPE* color);

    // Where GetPrinterDefault learns the default printer's name (false: none);
    // an empty query restores the print service's. For tests.
    using DefaultPrinterQuery = std::function<bool(std::string& name)>;
    static void SetDefaultPrinterQuery(DefaultPrinterQuery query);
};
