#pragma once
// Plain records of the print document that layers without Qt hold and hand
// on: a palette colour, the print area and the printer's device mode.
#include <cstdint>
#include <string>

// One named colour of a colour palette (0xRRGGBB).
struct HULT_PRN_COLOR_PALETTE_TYPE {
    std::string name;
    uint32_t color = 0;
};

struct PrnRectArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The printer's device mode: which printer, and its paper as the user chose
// it. An empty device name leaves the printer to the driver name or the
// system's default.
struct PRN_DEVMODE {
    std::string DeviceName;
    int32_t Orientation = 0;  // 0 unset, 1 upright, 2 sideways
    int32_t PaperSize = 0;    // paper code, 0 unset
};
