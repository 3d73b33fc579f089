#pragma once
// The statement under article 33-2 paragraph 2 of the Tax Accountant Act ("SOZ040")
// attached to a region; the region row owns it.
#include "foundation/ComObject.h"

class CQvZeiHou3322N : public CComObject {
    QV_DECLARE_CLASS(CQvZeiHou3322N, CComObject)
public:
    CQvZeiHou3322N() = default;
    ~CQvZeiHou3322N() override = default;
};
