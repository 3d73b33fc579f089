// The registry of the parts above the records that the data set creates and calls.
#include "dataset/QVDataParts.h"

namespace {

// Built on the first call with every factory null, so it is ready however early a caller
// registers.
QVDATAPARTS& Parts() {
    static QVDATAPARTS parts;
    return parts;
}

template <class Part>
std::unique_ptr<Part> Make(std::unique_ptr<Part> (*factory)(CQVData&), CQVData& data) {
    return factory ? factory(data) : nullptr;
}

}  // namespace

// Replaces the whole set: a factory left null in `parts` drops one registered earlier.
void QvSetDataParts(const QVDATAPARTS& parts) { Parts() = parts; }

const QVDATAPARTS& QvDataParts() { return Parts(); }

std::unique_ptr<IQVScheduleSet> QvMakeScheduleSet(CQVData& data) { return Make(Parts().makeScheduleSet, data); }
// Nothing is cached here: the parallel asset calculation relies on each call giving a separate
// calculator, one per thread.
std::unique_ptr<IQVSisanCalc> QvMakeSisanCalc(CQVData& data) { return Make(Parts().makeSisanCalc, data); }
std::unique_ptr<IQVLeaseCalc> QvMakeLeaseCalc(CQVData& data) { return Make(Parts().makeLeaseCalc, data); }
std::unique_ptr<IQVShougakuCalc> QvMakeShougakuCalc(CQVData& data) { return Make(Parts().makeShougakuCalc, data); }
