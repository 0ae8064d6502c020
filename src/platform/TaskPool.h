// One small pool of worker threads for independent work: the pairs of a
// large distance matrix, resampling replicates, data sets. A caller splits
// its work into a fixed number of tasks (fixed chunks, never "one per
// thread"), runs them through ParallelFor and combines the tasks' results
// in task order, so that what it computes does not depend on the number of
// threads.
#pragma once

#include <cstdint>
#include <functional>

namespace TaskPool {

// Threads that ParallelFor uses, the calling thread included: the
// processor count, or the ORVAK_THREADS environment variable when it holds
// a positive number, or what SetNumThreads set last. At least 1.
int32_t NumThreads();

// Sets the thread count for later calls (tests, benchmarks); 0 restores
// the default above.
void SetNumThreads(int32_t n);

// Runs fn(k) for k = 0 .. nTasks - 1, each exactly once, on the pool's
// threads and the calling thread, and returns when all have run. Tasks must
// not depend on each other. A call from inside a task runs its tasks on the
// calling thread. When a task throws, the tasks not yet started are
// skipped and the first exception is rethrown here.
void ParallelFor(int64_t nTasks, const std::function<void(int64_t)> &fn);

} // namespace TaskPool
