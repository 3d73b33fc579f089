#pragma once
// Whether the program's windows can be shown, asked before the Qt
// application is made: Qt's xcb plugin ends the process with an abort when
// DISPLAY names a server that does not answer, and with no display at all.
#include <string>

namespace platform {

struct DisplayCheck {
    enum class State {
        Usable,       // a display answers, or Qt is told which platform to use
        NotSet,       // neither DISPLAY nor WAYLAND_DISPLAY is set
        Unreachable,  // set, but nothing answers there
    };
    State state = State::Usable;
    std::string names;  // the displays that did not answer, as set
};

// QT_QPA_PLATFORM or a -platform or -display option among the arguments
// leaves the choice to Qt. Otherwise an X display (DISPLAY) that accepts a
// connection, or a Wayland socket (WAYLAND_DISPLAY) that does, is usable.
DisplayCheck CheckDisplay(int argc, const char* const* argv);

}  // namespace platform
