#pragma once
#include <functional>
#include <string>

#include "foundation/ComObject.h"

namespace qvtest {

// The message of the CQVException that `action` raises.
inline std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CQVException& e) {
        return e.GetMessage();
    }
    return "(nothing raised)";
}

}  // namespace qvtest
