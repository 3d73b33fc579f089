// The product's default printer, asked of the system's print service.
#include "platform/print/PrnRender.h"
#include "platform/settings/ZarnPrn.h"

namespace {

// Answers which printer is the default: an installed query takes the place of PrnDefaultPrinter,
// and the name found goes into DriverName. Both records are reset before the asking, so a caller
// never keeps old contents after a failed search.
CZarnPrnPrinterAccess::DefaultPrinterQuery& Query() {
    static CZarnPrnPrinterAccess::DefaultPrinterQuery query;
    return query;
}

}  // namespace

void CZarnPrnPrinterAccess::SetDefaultPrinterQuery(DefaultPrinterQuery query) { Query() = std::move(query); }

int CZarnPrnPrinterAccess::GetPrinterDefault(const std::string&, const std::string&, int,
                                             ZARN_PRN_PRINTER_INFO_TYPE* printer, ZARN_PRN_COLOR_INFO_TYPE* color) {
    if (printer) *printer = ZARN_PRN_PRINTER_INFO_TYPE();
    if (color) *color = ZARN_PRN_COLOR_INFO_TYPE();
    std::string name;
    const bool found = Query() ? Query()(name) : PrnDefaultPrinter(name);
    // A successful answer with an empty name counts as no setting too.
    if (!found || name.empty()) return ZARN_PRN_NO_SETTING;
    if (printer) printer->DriverName = name;
    return 1;
}
