#pragma once
// Stand-in for the virtualised-environment object (kind 1). The machine is
// taken as virtualised when QV_VIRTUALIZED is set; its value (an integer,
// default 0) is the value query's answer.
#include <memory>

class CZarnCVirtualization {
public:
    // Prepares the object; nothing to prepare here, answers 1.
    int Initialize() { return 1; }
    // 1 when running in a virtualised environment, else 0.
    int IsActive() const;
    // value := the environment's value (0 when not set); answers 1.
    int GetValue(int& value) const;
};

std::unique_ptr<CZarnCVirtualization> ZarnCVICreateVirtualization();  // kind 1
