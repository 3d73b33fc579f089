// Printer access: printer settings read from the product's settings area.
#include "platform/settings/ZarnPrn.h"

#include "platform/settings/SettingsStore.h"

namespace {

// Fills whichever of the caller's printer, form, colour and device structures are given from one
// key below "Printer" in the product's settings area. The two helpers turn a missing value, or one
// of the other type, into 0 or empty text, so a partly filled key still succeeds. Only an empty
// key name, an unusable area or a key not found ends the call early.
int32_t Number(platform::SettingsArea& area, const std::string& key, const std::string& name) {
    platform::SettingsValue v;
    return area.GetValue(key, name, v) && v.type == platform::SettingsValue::Type::Number ? v.number : 0;
}

std::string Text(platform::SettingsArea& area, const std::string& key, const std::string& name) {
    platform::SettingsValue v;
    return area.GetValue(key, name, v) && v.type == platform::SettingsValue::Type::Text ? v.text : std::string();
}

}  // namespace

int CZarnPrnPrinterAccess::GetPrinterInfo(const std::string& systemCode, const std::string& productCode, int,
                                          const std::string&, const std::string& key,
                                          ZARN_PRN_PRINTER_INFO_TYPE* printer, ZARN_PRN_FORM_INFO_TYPE* form,
                                          ZARN_PRN_COLOR_INFO_TYPE* color, PRN_DEVMODE* devMode) {
    // Empty path segments are dropped by the store, so an empty key would otherwise address
    // "Printer" itself.
    if (key.empty()) return ZARN_PRN_NO_SETTING;
    auto area = platform::SettingsArea::Open(systemCode, productCode);
    const std::string at = "Printer\\" + key;
    // Comparing with 1 also turns -1, an unreadable file, into "no setting".
    if (!area || area->KeyExists(at) != 1) return ZARN_PRN_NO_SETTING;
    if (printer) {
        printer->DriverName = Text(*area, at, "Driver");
        printer->OffsetX = Number(*area, at, "OffsetX");
        printer->OffsetY = Number(*area, at, "OffsetY");
        // Value names count from 1: SizeScale[0] comes from "Scale1", SizeScale[2] from "Scale3".
        for (int i = 0; i < 3; ++i) printer->SizeScale[i] = Number(*area, at, "Scale" + std::to_string(i + 1));
    }
    if (form) {
        form->FormName = Text(*area, at, "FormName");
        form->PaperCode = Number(*area, at, "PaperCode");
        form->PaperSource = Text(*area, at, "PaperSource");
        form->SizeFit = Number(*area, at, "SizeFit");
        form->AdjustX = Number(*area, at, "AdjustX");
        form->AdjustY = Number(*area, at, "AdjustY");
        form->ScaleLengthX = Number(*area, at, "LengthX");
        form->ScaleLengthY = Number(*area, at, "LengthY");
        form->ScaleLengthFlag = Number(*area, at, "LengthFlag");
    }
    if (color) {
        color->ColorMode = Number(*area, at, "ColorMode");
        std::vector<std::string> names;
        // Each value name under Palette is a colour's name and its number the colour. The mask
        // keeps the low 24 bits, so a stored -1 becomes 0xFFFFFF.
        if (area->ListValueNames(at + "\\Palette", names))
            for (const std::string& name : names)
                color->Palette.push_back(
                    {name, static_cast<uint32_t>(Number(*area, at + "\\Palette", name)) & 0xFFFFFF});
    }
    if (devMode) {
        // Reuses what the blocks above have just read, so this must stay after them; without those
        // structures the same values are read directly.
        devMode->DeviceName = printer ? printer->DriverName : Text(*area, at, "Driver");
        devMode->PaperSize = form ? form->PaperCode : Number(*area, at, "PaperCode");
    }
    return 1;
}
