// The schedule-16 settings and the row builders of one data set, made in the
// order the data set creates its members.
#include "schedule16/ScheduleSet.h"

#include <array>

#include "dataset/QVData.h"
#include "dataset/QVDataParts.h"
#include "schedule16/EditionTable.h"
#include "schedule16/QVBeppyou.h"
#include "schedule16/QVHoujinzei.h"

namespace {

class CQVScheduleSet final : public IQVScheduleSet {
public:
    explicit CQVScheduleSet(CQVData& data) {
        m_pHoujinzei = std::make_unique<CQVHoujinzei>();
        m_pHoujinzei->SetKanyosakiPtr(data.GetKanyosaki());
        m_pHoujinzei->SetIkkatuGoukeiPtr(data.GetIkkatuGoukei());
        m_pHoujinzei->SetDBPtr(data.GetDB());
        for (std::size_t i = 0; i < m_pBeppyou.size(); ++i) {
            m_pBeppyou[i] = kBeppyouEditions[i].makeBuilder();
            m_pBeppyou[i]->SetData(&data);
        }
    }
    // Members go in reverse: the builders (which read the settings) last to
    // first, then the settings.
    ~CQVScheduleSet() override = default;

    CQVHoujinzei* GetHoujinzei() const override { return m_pHoujinzei.get(); }
    CQVBeppyou* GetBeppyou(int32_t formCode) const override {
        const int i = BeppyouIndex(formCode);
        return i < 0 ? nullptr : m_pBeppyou[static_cast<std::size_t>(i)].get();
    }
    void Read() override { m_pHoujinzei->Read(); }
    void Write() override { m_pHoujinzei->Write(); }
    void CopyData() override { m_pHoujinzei->CopyData(); }
    void SetDefault(int32_t formCode) override { m_pHoujinzei->SetDefault(formCode); }
    void ClearRows() override {
        for (auto& builder : m_pBeppyou) builder->ClearData();
    }

private:
    std::unique_ptr<CQVHoujinzei> m_pHoujinzei;
    std::array<std::unique_ptr<CQVBeppyou>, kBeppyouCount> m_pBeppyou;
};

std::unique_ptr<IQVScheduleSet> MakeScheduleSet(CQVData& data) { return std::make_unique<CQVScheduleSet>(data); }

}  // namespace

void RegisterSchedule16Parts() {
    QVDATAPARTS parts = QvDataParts();
    parts.makeScheduleSet = &MakeScheduleSet;
    QvSetDataParts(parts);
}
