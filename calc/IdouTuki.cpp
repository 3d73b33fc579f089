// The place of an asset in each fiscal month after the year's moves.
#include "calc/IdouTuki.h"

#include <algorithm>
#include <vector>

namespace {

// A part counts as not given only when its code is empty and its row is null. Otherwise code and
// row are replaced together, so the pair cannot end up mixed from two places.
template <class Row>
void TakePart(CQVText& code, Row*& data, const CQVText& newCode, Row* newData) {
    if (newCode.empty() && newData == nullptr) return;
    code = newCode;
    data = newData;
}

void TakePlace(IDOUTUKIDATA& place, const IDOUTUKIDATA& from) {
    TakePart(place.HonsitenCode, place.HonsitenData, from.HonsitenCode, from.HonsitenData);
    TakePart(place.BumonCode, place.BumonData, from.BumonCode, from.BumonData);
    TakePart(place.TiikiCode, place.TiikiData, from.TiikiCode, from.TiikiData);
}

IDOUTUKIDATA PlaceOf(const SISANIDOUDATA& move) {
    return IDOUTUKIDATA{move.IdouHonsitenCode, move.IdouHonsitenData, move.IdouBumonCode,
                        move.IdouBumonData,    move.IdouTiikiCode,    move.IdouTiikiData};
}

}  // namespace

IDOUTUKIROWS CalcIdouTuki(const KANYOSAKIDATA& profile, const IDOUTUKIDATA& current, const IDOUTUKIDATA& before,
                          int32_t jissiFlag, const SISANIDOUROWS& moves, int32_t tukiKeijyou) {
    IDOUTUKIROWS rows{};
    IDOUTUKIDATA start = current;
    // Entered, dated moves in date order; moves of one day in their order.
    std::vector<const SISANIDOUDATA*> dated;
    if (jissiFlag == 1) {
        // Laid over `current`, so a part that `before` lacks keeps its present value instead of
        // becoming empty.
        TakePlace(start, before);
        for (std::size_t n = 0; n < SISANIDOUROWS::kCount; ++n)
            if (moves[n].IdouInputFlag == 1 && moves[n].IdouNengappi.YMD != 0) dated.push_back(&moves[n]);
        std::stable_sort(dated.begin(), dated.end(), [](const SISANIDOUDATA* a, const SISANIDOUDATA* b) {
            return a->IdouNengappi.YMD < b->IdouNengappi.YMD;
        });
    }
    const int32_t rule = tukiKeijyou != 0 ? tukiKeijyou : profile.IdouTukiKeijyou;
    for (int i = 0; i < kNendoTukiCount; ++i) {
        const NENDOTUKIDATA& month = profile.NendoTuki[i];
        // A month with no start date keeps the empty row that `rows` was created with.
        if (month.NendoFrom.YMD == 0) continue;
        IDOUTUKIDATA place = start;
        for (const SISANIDOUDATA* move : dated) {
            const int32_t ymd = move->IdouNengappi.YMD;
            // Stopping at the first move that is too late relies on the date order made above. For
            // a month from 20240401 to 20240430 and a move on 20240415, rule 1 takes the move in
            // that month, since 20240415 is not after the end. Under another rule it is not before
            // the start, so the move first counts in May.
            if (rule == 1 ? ymd > month.NendoTo.YMD : ymd >= month.NendoFrom.YMD) break;
            TakePlace(place, PlaceOf(*move));
        }
        rows[i] = place;
    }
    return rows;
}
