#pragma once
// Key codes of the function keys as the dialogs register them (the Windows
// virtual-key codes the callers pass).

namespace platform {

enum : int {
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_F10 = 0x79,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
};

// Enter, Esc and F1 to F12.
inline bool IsFunctionKey(int key) { return key == VK_RETURN || key == VK_ESCAPE || (key >= VK_F1 && key <= VK_F12); }

}  // namespace platform
