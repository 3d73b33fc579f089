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
#include <algorithm>
#include <atomic>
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

namespace detail {

// The loop of ForEachIndex and ForEachPart over `workers.size()` threads,
// `chunk` indexes handed out at a time.
template <class Worker, class Body>
void Run(int64_t count, int32_t chunk, std::vector<Worker>& workers, Body& body) {
    const int32_t threads = static_cast<int32_t>(workers.size());
    if (threads == 1) {
        for (int64_t i = 0; i < count; ++i) body(workers.front(), i);
        return;
    }
    std::exception_ptr failure;
    int64_t failedAt = count;
#ifdef _OPENMP
#pragma omp parallel for num_threads(threads) schedule(dynamic, chunk)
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
    (void)chunk;
    if (failure) std::rethrow_exception(failure);
}

template <class MakeWorker>
auto MakeWorkers(int32_t threads, MakeWorker& makeWorker) {
    std::vector<decltype(makeWorker())> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int32_t t = 0; t < threads; ++t) workers.push_back(makeWorker());
    return workers;
}

}  // namespace detail

// Runs body(worker, i) for every i in [0, count). `makeWorker()` is called
// once per thread, before any record, on the calling thread, and returns the
// state that thread's records share (a calculator, say).
template <class MakeWorker, class Body>
void ForEachIndex(int64_t count, MakeWorker makeWorker, Body body) {
    if (count <= 0) return;
    auto workers = detail::MakeWorkers(ThreadsFor(count), makeWorker);
    detail::Run(count, 8, workers, body);
}

// Runs body(worker, i) for every part i in [0, parts), a few large parts of
// uneven cost, on at most `threads` threads (a part at a time to whichever
// is free), with the outcome of ForEachIndex. `makeWorker()` is called once
// per thread on the calling thread; the first worker it makes is the calling
// thread's own.
template <class MakeWorker, class Body>
void ForEachPart(int64_t parts, int32_t threads, MakeWorker makeWorker, Body body) {
    if (parts <= 0) return;
    const int64_t most = std::min<int64_t>({parts, int64_t{ThreadCount()}, int64_t{threads}});
    auto workers = detail::MakeWorkers(static_cast<int32_t>(most < 1 ? 1 : most), makeWorker);
    detail::Run(parts, 1, workers, body);
}

// Runs body(worker, i) for every i in [0, count) on all cores and then, on
// the calling thread and in index order, consume(i) as soon as body(i) is
// done: a result made on any thread is taken up in order, without waiting
// for the whole loop (the export streams its text so). At most `window`
// indices are done and not yet consumed (a body may keep its result in
// slot i % window). The outcome is the sequential loop's, body(i) then
// consume(i): the first failure in index order, of a body or of a consume,
// is the one that leaves, and nothing after it is consumed.
template <class MakeWorker, class Body, class Consume>
void ForEachIndexInOrder(int64_t count, int64_t window, MakeWorker makeWorker, Body body, Consume consume) {
    if (count <= 0) return;
    if (window < 1) window = 1;
    // The calling thread consumes; the others make.
    const int32_t threads = ThreadsFor(count);
    auto workers = detail::MakeWorkers(threads, makeWorker);
    auto sequential = [&] {
        for (int64_t i = 0; i < count; ++i) {
            body(workers.front(), i);
            consume(i);
        }
    };
#ifdef _OPENMP
    if (threads == 1) return sequential();
    const auto slots = static_cast<std::size_t>(window);
    std::vector<std::atomic<int64_t>> done(slots);  // slot i % window holds i once body(i) is done
    for (auto& d : done) d.store(-1, std::memory_order_relaxed);
    std::vector<std::exception_ptr> failures(slots);
    std::atomic<int64_t> next{0};
    std::atomic<int64_t> consumed{0};  // below it everything is consumed; past count + window: stop
    std::exception_ptr failure;
    bool alone = false;
#pragma omp parallel num_threads(threads)
    {
        if (omp_get_num_threads() == 1) {
            alone = true;  // no other thread came: the loop runs after the region
        } else if (omp_get_thread_num() == 0) {
            for (int64_t i = 0; i < count; ++i) {
                std::atomic<int64_t>& slot = done[static_cast<std::size_t>(i % window)];
                for (int64_t seen; (seen = slot.load(std::memory_order_acquire)) != i;) slot.wait(seen);
                try {
                    if (std::exception_ptr failed = failures[static_cast<std::size_t>(i % window)])
                        std::rethrow_exception(failed);
                    consume(i);
                } catch (...) {
                    failure = std::current_exception();
                    break;
                }
                consumed.store(i + 1, std::memory_order_release);
                consumed.notify_all();
            }
            consumed.store(count + window, std::memory_order_release);
            consumed.notify_all();
        } else {
            auto& worker = workers[static_cast<std::size_t>(omp_get_thread_num())];
            for (int64_t i; (i = next.fetch_add(1)) < count;) {
                int64_t upTo = consumed.load(std::memory_order_acquire);
                while (i >= upTo + window) {
                    consumed.wait(upTo);
                    upTo = consumed.load(std::memory_order_acquire);
                }
                if (upTo > count) break;  // stopped
                const auto at = static_cast<std::size_t>(i % window);
                try {
                    body(worker, i);
                } catch (...) {
                    failures[at] = std::current_exception();
                }
                done[at].store(i, std::memory_order_release);
                done[at].notify_one();
            }
        }
    }
    if (alone) return sequential();
    if (failure) std::rethrow_exception(failure);
#else
    sequential();
#endif
}

}  // namespace qvparallel
