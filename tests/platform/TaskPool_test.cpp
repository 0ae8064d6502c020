// The task pool: every task runs once whatever the thread count, nested
// calls run inline, and a task's exception reaches the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/TaskPool.h"

namespace {

TEST(TaskPool, RunsEveryTaskOnceOnAnyNumberOfThreads) {
  for (int32_t threads : {1, 2, 7}) {
    TaskPool::SetNumThreads(threads);
    EXPECT_EQ(TaskPool::NumThreads(), threads);
    for (int64_t n : {0, 1, 5, 1000}) {
      std::vector<std::atomic<int>> hits(static_cast<size_t>(n));
      TaskPool::ParallelFor(n, [&](int64_t k) {
        // A nested call runs on the calling thread and still completes.
        std::atomic<int> inner{0};
        TaskPool::ParallelFor(3, [&](int64_t) { ++inner; });
        hits[static_cast<size_t>(k)] += inner == 3 ? 1 : 100;
      });
      for (const auto &h : hits)
        EXPECT_EQ(h.load(), 1) << threads << " threads, " << n << " tasks";
    }
  }
  TaskPool::SetNumThreads(0);
  EXPECT_GE(TaskPool::NumThreads(), 1);
}

TEST(TaskPool, ATaskExceptionReachesTheCallerAndThePoolGoesOn) {
  TaskPool::SetNumThreads(4);
  EXPECT_THROW(TaskPool::ParallelFor(100,
                                     [](int64_t k) {
                                       if (k == 37)
                                         throw std::runtime_error("task 37");
                                     }),
               std::runtime_error);
  std::atomic<int64_t> sum{0};
  TaskPool::ParallelFor(100, [&](int64_t k) { sum += k; });
  EXPECT_EQ(sum.load(), 4950);
  TaskPool::SetNumThreads(0);
}

} // namespace
