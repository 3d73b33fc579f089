#pragma once
// Per-record work spread over the cores with OpenMP: as many threads as
// OpenMP gives (all cores, or OMP_NUM_THREADS), each with its own worker
// state, every record's result stored at its own index by the body. What
// the body reads besides its record must not change meanwhile.
//
// The outcome is the sequential loop's: a body that raises stops the
// records after it from starting, and the exception of the lowest index
// is the one that leaves, so a failure names the same record for any
// number of threads.
#include <cstdint>
#include <exception>
#include <vector>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace qvparallel {

// The threads the loops may take: OMP_NUM_THREADS, else every core, unless
// SetThreadCount chose.
inline int32_t ThreadCount() {
#ifdef _OPENMP
    return omp_get_max_threads();
#else
    return 1;
#endif
}

inline void SetThreadCount(int32_t threads) {
#ifdef _OPENMP
    omp_set_num_threads(threads < 1 ? 1 : threads);
#else
    (void)threads;
#endif
}

// The threads a loop over `count` records takes: one for a handful.
inline int32_t ThreadsFor(int64_t count) {
#ifdef _OPENMP
    constexpr int64_t kRecordsPerThread = 16;
    const int64_t wanted = (count + kRecordsPerThread - 1) / kRecordsPerThread;
    const int64_t most = ThreadCount();
    return static_cast<int32_t>(wanted < 1 ? 1 : wanted < most ? wanted : most);
#else
    (void)count;
    return 1;
#endif
}

// Runs body(worker, i) for every i in [0, count). `makeWorker()` is called
// once per thread, before any record, on the calling thread, and returns the
// state that thread's records share (a calculator, say).
template <class MakeWorker, class Body>
void ForEachIndex(int64_t count, MakeWorker makeWorker, Body body) {
    if (count <= 0) return;
    const int32_t threads = ThreadsFor(count);
    std::vector<decltype(makeWorker())> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int32_t t = 0; t < threads; ++t) workers.push_back(makeWorker());
    if (threads == 1) {
        for (int64_t i = 0; i < count; ++i) body(workers.front(), i);
        return;
    }
    std::exception_ptr failure;
    int64_t failedAt = count;
#ifdef _OPENMP
#pragma omp parallel for num_threads(threads) schedule(dynamic, 8)
#endif
    for (int64_t i = 0; i < count; ++i) {
        int64_t stopAt;
#ifdef _OPENMP
#pragma omp atomic read
#endif
        stopAt = failedAt;
        if (i > stopAt) continue;
        try {
#ifdef _OPENMP
            body(workers[static_cast<std::size_t>(omp_get_thread_num())], i);
#else
            body(workers.front(), i);
#endif
        } catch (...) {
#ifdef _OPENMP
#pragma omp critical(qvparallel_failure)
#endif
            if (i < failedAt) {
                failure = std::current_exception();
#ifdef _OPENMP
#pragma omp atomic write
#endif
                failedAt = i;
            }
        }
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace qvparallel
