#pragma once
// The statement under article 33-2 paragraph 1 of the Tax Accountant Act ("SOZ050")
// attached to a region; the region row owns it.
#include "foundation/ComObject.h"

class CQvZeiHou3321N : public CComObject {
    QV_DECLARE_CLASS(CQvZeiHou3321N, CComObject)
public:
    CQvZeiHou3321N() = default;
    ~CQvZeiHou3321N() override = default;
};
