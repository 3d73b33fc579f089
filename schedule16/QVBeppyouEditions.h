#pragma once
// The row builders of the 22 form editions. Editions whose builder is not
// part of this program yet refuse a rebuild with a clear error rather than
// answering an empty form.
#include "schedule16/QVBeppyou.h"
#include "schedule16/QVBeppyou1601.h"
#include "schedule16/QVBeppyou1602.h"
#include "schedule16/QVBeppyou1604.h"
#include "schedule16/QVBeppyouIkkatu.h"
#include "schedule16/QVBeppyouKyu.h"
#include "schedule16/QVBeppyouKurinobe.h"
#include "schedule16/QVBeppyouShougaku.h"

// A form edition without its builder: ReCalcData raises
// "ROW BUILDER NOT AVAILABLE [<form code>]".
class CQVBeppyouPending : public CQVBeppyou {
    QV_DECLARE_CLASS(CQVBeppyouPending, CQVBeppyou)
public:
    int32_t MeisaihyouUsedCheck(BEPPYOU_MEISAI*, int32_t) override { return 0; }
    void SetKeisanSiteibi() override;
    void DataCopy() override {}
    void ReCalcItem() override {}
    void AddMeisaihyou(BEPPYOU_MEISAI*, int32_t) override {}
    void SortMeisaihyou(int32_t) override {}
    void AddGoukeiMap(int32_t) override {}
    void InsertMeisaiGoukei(int32_t) override {}
    void AjustMeisaihyou(int32_t) override {}
    void AjustGoukeihyou(int32_t) override {}
    int32_t GetSonotaKubunUmu(SISANDATA*) override { return 0; }
    int32_t GetTokubetuShoukyakuUmu(SISANDATA*) override { return 0; }
    int32_t GetCyutoSisanUmu(SISANDATA*) override { return 0; }
    int32_t GetJyokyakuUmu(SISANDATA*) override { return 0; }

protected:
    CQVBeppyouPending(int32_t formCode, int32_t tables, int32_t pageRows) : CQVBeppyou(formCode, tables, pageRows) {}
    std::unique_ptr<BEPPYOU_MEISAI> NewRow() const override { return std::make_unique<BEPPYOU_MEISAI>(); }
};

#define QV_BEPPYOU_PENDING(cls, code, tables, pageRows) \
    class cls : public CQVBeppyouPending {               \
        QV_DECLARE_CLASS(cls, CQVBeppyouPending)         \
    public:                                              \
        cls() : CQVBeppyouPending(code, tables, pageRows) {} \
    };


#undef QV_BEPPYOU_PENDING

// A new builder of a form code (one of the 22), not yet given the data set;
// null for any other code.
std::unique_ptr<CQVBeppyou> CreateBeppyou(int32_t formCode);
