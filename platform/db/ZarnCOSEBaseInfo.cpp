// Stand-in for the platform's shared base information: keeps the last hand-over.
#include "platform/db/ZarnCOSEBaseInfo.h"

#include "platform/db/ZarnDTManage.h"

namespace {
// Holds the last base-information hand-over of the process. Both update methods pass through Take,
// which overwrites this record as a whole, and the getter returns a copy of it.
ZARNCOSEBASEINFOHANDOVER g_last;

int Take(const ZARNDATANOTICE& data, const CZarnCOSECommonBaseInfoCompItemArray& items,
         const ZARNCOSEDATASUMMARY& summary, int carried) {
    if (!ZarnDTMCheckRefusal("BaseInfo")) return 0;
    // Counted after the refusal check, so a refused hand-over leaves both the count and the
    // earlier data as they were.
    ++g_last.Count;
    g_last.Carried = carried;
    g_last.Data = data;
    g_last.Items = items;
    g_last.Summary = summary;
    return 1;
}
}  // namespace

int CZarnCOSECommonBaseInfo::UpdateBaseInfo(const ZARNDATANOTICE& data,
                                            const CZarnCOSECommonBaseInfoCompItemArray& items,
                                            const ZARNCOSEDATASUMMARY& summary) {
    // The 0 also clears the mark that an earlier carry-forward left in the record.
    return Take(data, items, summary, 0);
}

int CZarnCOSECommonBaseInfo::UpdateCarriedBaseInfo(const ZARNDATANOTICE& data,
                                                   const CZarnCOSECommonBaseInfoCompItemArray& items,
                                                   const ZARNCOSEDATASUMMARY& summary, int carried) {
    return Take(data, items, summary, carried);
}

std::unique_ptr<CZarnCOSECommonBaseInfo> ZarnCOSECreateCommonBaseInfo() {
    return std::make_unique<CZarnCOSECommonBaseInfo>();
}

ZARNCOSEBASEINFOHANDOVER ZarnCOSEGetLastBaseInfo() { return g_last; }
