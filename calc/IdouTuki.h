#pragma once
// Where an asset stands in each fiscal month of the year (head office or
// branch, department, region) after the moves recorded in its row: the one
// rule the fixed-asset and lease calculators share.
#include <array>
#include <cstdint>

#include "dataset/SisanData.h"
#include "foundation/KanyosakiData.h"

// One place: each part a code text and the master row it names (null when
// none). A part with an empty code and no row is not given.
struct IDOUTUKIDATA {
    CQVText HonsitenCode;
    CODEMASTERDATA* HonsitenData = nullptr;
    CQVText BumonCode;
    CODEMASTERDATA* BumonData = nullptr;
    CQVText TiikiCode;
    TIIKIDATA* TiikiData = nullptr;
};
using IDOUTUKIROWS = std::array<IDOUTUKIDATA, 12>;

// The place of each fiscal month of the profile's table; a month the table
// lacks stays empty. Without recorded moves (`jissiFlag` other than 1) every
// month is `current`. With moves, a month starts from `before` (a part it
// does not give is taken from `current`) and takes the parts of each entered,
// dated move in date order (a part the move does not give is kept). A move
// counts from its own month when the booking rule is 1, else from the month
// after; the rule is `tukiKeijyou`, or the profile's when that is 0.
IDOUTUKIROWS CalcIdouTuki(const KANYOSAKIDATA& profile, const IDOUTUKIDATA& current, const IDOUTUKIDATA& before,
                          int32_t jissiFlag, const SISANIDOUROWS& moves, int32_t tukiKeijyou);
