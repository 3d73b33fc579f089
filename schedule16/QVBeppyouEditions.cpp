// Creation of the 22 row builders by form code.
#include "schedule16/QVBeppyouEditions.h"

#include <string>

// Maps a form code to a new row builder, which the caller then owns. Each call makes a fresh
// object, so two calls with one code share no rows. The builder comes back without its data set:
// SetData has to be called before ReCalcData. A new edition needs a case here as well as its
// class, or its code ends in the default.
std::unique_ptr<CQVBeppyou> CreateBeppyou(int32_t formCode) {
    switch (formCode) {
        case BK_1601: return std::make_unique<CQVBeppyou1601>();
        case BK_1602: return std::make_unique<CQVBeppyou1602>();
        case BK_1605: return std::make_unique<CQVBeppyou1605>();
        case BK_1606: return std::make_unique<CQVBeppyou1606>();
        case BK_1601H18: return std::make_unique<CQVBeppyou1601H18>();
        case BK_1602H18: return std::make_unique<CQVBeppyou1602H18>();
        case BK_1605H18: return std::make_unique<CQVBeppyou1605H18>();
        case BK_1606H18: return std::make_unique<CQVBeppyou1606H18>();
        case BK_1607H18: return std::make_unique<CQVBeppyou1607H18>();
        case BK_1601H19: return std::make_unique<CQVBeppyou1601H19>();
        case BK_1602H19: return std::make_unique<CQVBeppyou1602H19>();
        case BK_1604H19: return std::make_unique<CQVBeppyou1604H19>();
        case BK_1606H19: return std::make_unique<CQVBeppyou1606H19>();
        case BK_1607H19: return std::make_unique<CQVBeppyou1607H19>();
        case BK_1608H19: return std::make_unique<CQVBeppyou1608H19>();
        case BK_1606H33: return std::make_unique<CQVBeppyou1606H33>();
        case BK_1601H34: return std::make_unique<CQVBeppyou1601H34>();
        case BK_1602H34: return std::make_unique<CQVBeppyou1602H34>();
        case BK_1604H34: return std::make_unique<CQVBeppyou1604H34>();
        case BK_1608H35: return std::make_unique<CQVBeppyou1608H35>();
        case BK_1604H37: return std::make_unique<CQVBeppyou1604H37>();
        case BK_1606H37: return std::make_unique<CQVBeppyou1606H37>();
        // An unknown code raises no error here; the caller gets null and must test for it before
        // using the builder.
        default: return nullptr;
    }
}
