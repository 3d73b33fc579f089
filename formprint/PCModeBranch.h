#pragma once
// Output condition of a window, fixed item or data field: comparisons of
// stored values joined by AND and OR, which choose attribute set 1 (holds,
// or no condition) or set 2.
#include <string>
#include <vector>

#include "platform/base/Object.h"

class CPCValControl;

class CPCModeBranch : public CObject {
    QV_DECLARE_CLASS(CPCModeBranch, CObject)
public:
    CPCModeBranch() = default;
    CPCModeBranch(const CPCModeBranch&) = default;
    CPCModeBranch& operator=(const CPCModeBranch&) = default;

    void SetValControl(CPCValControl* store) { store_ = store; }
    void SetSwitch(int on) { switch_ = on; }
    int GetSwitch() const { return switch_; }
    // The first comparison. A member "NAME[2]" names NAME at index 2; a value
    // in double quotes is a text.
    void SetIf(const char* member, const char* op, const char* value);
    // A further comparison joined by "AND" or "OR".
    void AddTerm(const char* member, const char* op, const char* value, const char* connector);
    int GetTermCount() const { return static_cast<int>(names_.size()); }

    // 1 when the condition holds (or is not switched on), else 0.
    int IsOutput();
    // The same for a value with an index: terms on `name` without an index
    // of their own take `index`, other terms without one take 1.
    int IsOutput(const char* name, int index);

private:
    struct Term {
        std::string name, index, op, value, marker;
    };
    static Term MakeTerm(const char* member, const char* op, const char* value);
    int Evaluate(const Term& term, const char* name, int index);
    int Run(const char* name, int index);

    int switch_ = 0;
    Term first_;
    std::vector<std::string> names_, indexes_, ops_, values_, markers_, connectors_;
    CPCValControl* store_ = nullptr;
};
