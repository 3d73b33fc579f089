// Creation of the line-data object of a form code.
#include "schedule16/QVOutPutForms.h"

#include "schedule16/BeppyouKubun.h"
#include "schedule16/QVOutPutItems.h"

namespace {

std::unique_ptr<CQVOutPutB60S6XXX> Construct(int32_t formCode) {
    switch (formCode) {
        case BK_1601: return std::make_unique<CQVOutPutB60S1610>();
        case BK_1601H18: return std::make_unique<CQVOutPutB60S1610H18>();
        case BK_1601H19: return std::make_unique<CQVOutPutB60S1610H19>();
        case BK_1601H34: return std::make_unique<CQVOutPutB60S1610H34>();
        case BK_1602: return std::make_unique<CQVOutPutB60S1620>();
        case BK_1602H18: return std::make_unique<CQVOutPutB60S1620H18>();
        case BK_1602H19: return std::make_unique<CQVOutPutB60S1620H19>();
        case BK_1602H34: return std::make_unique<CQVOutPutB60S1620H34>();
        case BK_1604H19: return std::make_unique<CQVOutPutB60S1640H19>();
        case BK_1604H34: return std::make_unique<CQVOutPutB60S1640H34>();
        case BK_1604H37: return std::make_unique<CQVOutPutB60S1640H37>();
        case BK_1605: return std::make_unique<CQVOutPutB60S1650>();
        case BK_1605H18: return std::make_unique<CQVOutPutB60S1650H18>();
        case BK_1606H19: return std::make_unique<CQVOutPutB60S1660H19>();
        case BK_1606H33: return std::make_unique<CQVOutPutB60S1660H33>();
        case BK_1606H37: return std::make_unique<CQVOutPutB60S1660H37>();
        case BK_1606: return std::make_unique<CQVOutPutB60S1660>();
        case BK_1607H18: return std::make_unique<CQVOutPutB60S1670H18>();
        case BK_1608H19: return std::make_unique<CQVOutPutB60S1680H19>();
        case BK_1608H35: return std::make_unique<CQVOutPutB60S1680H35>();
        case BK_1606H18: return std::make_unique<CQVOutPutB60S1660H18>();
        case BK_1607H19: return std::make_unique<CQVOutPutB60S1670H19>();
        default: return nullptr;
    }
}

}  // namespace

// The object registers its edition's print items at once, so that it prints
// its lines whoever builds them, the export or not.
std::unique_ptr<CQVOutPutB60S6XXX> CreateOutPut(int32_t formCode) {
    std::unique_ptr<CQVOutPutB60S6XXX> object = Construct(formCode);
    if (object) RegisterOutPutItems(*object, formCode);
    return object;
}
