// Evaluation of output conditions against the job's value store.
#include "formprint/PCModeBranch.h"


#include "formprint/PCKeywords.h"
#include "formprint/PCValControl.h"
#include "platform/text/Sjis.h"

namespace {

// Decides whether an output condition holds by comparing stored values with constants kept as
// text. SetIf and AddTerm split each comparison through MakeTerm; Run then has Evaluate fetch the
// stored value, convert the constant to that value's kind and compare the two. The store must be
// set before a switched-on condition runs, or its comparisons all answer 0.
template <typename T>
int Compare(T stored, T constant, const std::string& op) {
    if (op == "==") return stored == constant;
    if (op == "!=") return stored != constant;
    if (op == ">") return stored > constant;
    if (op == "<") return stored < constant;
    return 0;
}

}  // namespace

CPCModeBranch::Term CPCModeBranch::MakeTerm(const char* member, const char* op, const char* value) {
    Term t;
    std::string m = member ? member : "";
    std::size_t br = m.find('[');
    if (br == std::string::npos) {
        t.name = m;
    } else {
        t.name = m.substr(0, br);
        std::string part = m.substr(br);
        // Both brackets are dropped by position: "NAME[2]" gives "[2]" and then "2".
        t.index = part.size() >= 2 ? part.substr(1, part.size() - 2) : std::string();
    }
    t.op = op ? op : "";
    std::string v = value ? value : "";
    if (!v.empty() && v[0] == '"') {
        t.marker = "STRING";
        t.value = v.size() >= 2 ? v.substr(1, v.size() - 2) : std::string();
    } else {
        t.value = v;
    }
    return t;
}

void CPCModeBranch::SetIf(const char* member, const char* op, const char* value) { first_ = MakeTerm(member, op, value); }

// Run reads the six lists at one common position, so they must always grow together.
void CPCModeBranch::AddTerm(const char* member, const char* op, const char* value, const char* connector) {
    Term t = MakeTerm(member, op, value);
    names_.push_back(t.name);
    indexes_.push_back(t.index);
    ops_.push_back(t.op);
    values_.push_back(t.value);
    markers_.push_back(t.marker);
    connectors_.emplace_back(connector ? connector : "");
}

int CPCModeBranch::Evaluate(const Term& t, const char* name, int index) {
    int at = 1;
    if (!t.index.empty())
        at = PCAtoi(t.index);
    else if (name && t.name == name)
        at = index;
    if (!store_) return 0;
    int kind = store_->GetMemberValue(t.name.c_str(), at);
    const CPCFieldVal* v = store_->GetCursor();
    if (!v) return 0;
    bool text = t.marker == "STRING";
    switch (kind) {
    case PC_KIND_TEXT: {
        if (!text) return 0;
        int c = sjis::Compare(v->GetText(), t.value);  // as Shift_JIS bytes
        // The three-way result is compared with 0 so that every operator works on texts: "ABC"
        // against "ABD" gives -1, and -1 < 0 makes "<" hold.
        return Compare(c < 0 ? -1 : c > 0 ? 1 : 0, 0, t.op);
    }
    case PC_KIND_INT:
    case PC_KIND_LONG: return text ? 0 : Compare<int32_t>(v->GetInt(), PCAtoi(t.value), t.op);
    case PC_KIND_SHORT:
        return text ? 0 : Compare<int16_t>(v->GetShort(), static_cast<int16_t>(PCAtoi(t.value)), t.op);
    case PC_KIND_FLOAT:
        // The constant is rounded to float like the stored value; as a double, 0.1 would not equal
        // a stored 0.1f.
        return text ? 0 : Compare<float>(v->GetFloat(), static_cast<float>(PCAtof(t.value)), t.op);
    case PC_KIND_DOUBLE: return text ? 0 : Compare<double>(v->GetDouble(), PCAtof(t.value), t.op);
    default: return 0;
    }
}

int CPCModeBranch::Run(const char* name, int index) {
    if (switch_ != 1) return 1;
    int result = Evaluate(first_, name, index);
    // Terms join strictly from left to right, without precedence. A failed AND ends the whole
    // condition with 0, so "false AND true OR true" gives 0, while "false OR true AND true" gives
    // 1.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        int term = Evaluate({names_[i], indexes_[i], ops_[i], values_[i], markers_[i]}, name, index);
        if (connectors_[i] == "AND") {
            if (!(result == 1 && term == 1)) return 0;
        } else if (connectors_[i] == "OR") {
            result = (result == 1 || term == 1) ? 1 : 0;
        }
    }
    return result;
}

int CPCModeBranch::IsOutput() { return Run(nullptr, 1); }
int CPCModeBranch::IsOutput(const char* name, int index) { return Run(name, index); }
