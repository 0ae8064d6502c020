// The several-set runs of the clock area fold their data sets in set order
// and hold only a few at a time.
#include "clock/SetRunner.h"

#include "platform/TaskPool.h"
#include "util/ErrHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Counts the set results alive.
struct Held {
  static std::atomic<int> alive, most;
  Held() {
    const int a = ++alive;
    int m = most.load();
    while (a > m && !most.compare_exchange_weak(m, a)) {
    }
  }
  ~Held() { --alive; }
};
std::atomic<int> Held::alive{0}, Held::most{0};

struct Result {
  std::int64_t s = 0;
  std::unique_ptr<Held> held = std::make_unique<Held>();
};

struct Threads {
  explicit Threads(int n) { TaskPool::SetNumThreads(n); }
  ~Threads() { TaskPool::SetNumThreads(0); }
};

} // namespace

// Set 0 is slow: the others, done long before it, wait rather than pile up
// (a run of 600,000 bootstrap sets had kept every set's matrix and dated
// tree, 5.6 GB, until the last was done); every set is folded, once, in
// set order.
TEST(SeveralSetRuns, FoldInSetOrderHoldingAFewSetsAtATime) {
  const Threads threads(4);
  Held::most = 0;
  const std::int64_t N = 400;
  std::atomic<std::int64_t> worked{0};
  std::vector<std::int64_t> folded;
  SetRunner::RunInOrder<Result>(
      N,
      [&](std::int64_t s, const std::atomic<bool> &) {
        if (s == 0) {
          // Until the others have run far ahead, or could not.
          const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
          while (worked.load() < 300 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++worked;
        Result r;
        r.s = s;
        return r;
      },
      [&](std::int64_t s, Result &r) {
        EXPECT_EQ(r.s, s);
        folded.push_back(s);
      },
      nullptr);
  ASSERT_EQ(folded.size(), static_cast<std::size_t>(N));
  for (std::int64_t s = 0; s < N; ++s)
    EXPECT_EQ(folded[static_cast<std::size_t>(s)], s);
  EXPECT_LE(Held::most.load(), 4 * 4 + 4 + 4);
  EXPECT_EQ(Held::alive.load(), 0);
}

// A cancel (the progress sink says so) starts no further set and raises
// 32755 once the running ones are back.
TEST(SeveralSetRuns, CancelStartsNoFurtherSet) {
  const Threads threads(3);
  struct CancelAfter : Progress {
    int calls = 0;
    void SetMin(std::int64_t) override {}
    void SetMax(std::int64_t) override {}
    void SetValue(std::int64_t) override {}
    bool Cancelled() override { return ++calls > 1; }
  } pb;
  std::atomic<std::int64_t> started{0};
  try {
    SetRunner::RunInOrder<Result>(
        100000,
        [&](std::int64_t, const std::atomic<bool> &cancel) {
          ++started;
          while (!cancel.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return Result{};
        },
        [](std::int64_t, Result &) {}, &pb);
    ADD_FAILURE() << "no cancel";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Number, ErrHandler::errCancel);
  }
  EXPECT_LE(started.load(), 3);
}
