#pragma once
// The tax-agent authority certificate ("SOZ070")
// attached to a region; the region row owns it.
#include "foundation/ComObject.h"

class CQvZeimuShoushoN : public CComObject {
    QV_DECLARE_CLASS(CQvZeimuShoushoN, CComObject)
public:
    CQvZeimuShoushoN() = default;
    ~CQvZeimuShoushoN() override = default;
};
