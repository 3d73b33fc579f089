#pragma once
// The ledgers of a test read on several threads, each over a session of its
// own, however few rows they hold; the thread count and the read's threshold
// come back when the scope ends.
#include <cstdint>

#include "dataset/TableIO.h"
#include "foundation/Parallel.h"

namespace qvtest {

class SeveralReaders {
public:
    explicit SeveralReaders(int32_t threads) : m_threads(qvparallel::ThreadCount()) {
        qvparallel::SetThreadCount(threads);
        tableio::testing::SetRowsPerReader(1);
    }
    ~SeveralReaders() {
        qvparallel::SetThreadCount(m_threads);
        tableio::testing::SetRowsPerReader(0);
    }
    SeveralReaders(const SeveralReaders&) = delete;
    SeveralReaders& operator=(const SeveralReaders&) = delete;

private:
    int32_t m_threads;
};

}  // namespace qvtest
