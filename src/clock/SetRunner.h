// The data sets of the clock area's several-set runs (resampled sequences,
// several matrices) on every core, folded into the result in set order.
//
// Each set's own work (its distances, fits, dated tree) runs on the task
// pool through ReplicateRunner, which shows the progress, passes on the
// user's Cancel and answers the workers' questions. What a set leaves is
// handed to fold one set at a time and in set order, as soon as every set
// before it is folded, and is freed then: a run keeps its sums, not its
// sets, so its memory does not grow with the number of sets; and sums made
// in set order do not depend on the number of threads.
#pragma once

#include "platform/Progress.h"
#include "platform/TaskPool.h"
#include "treebuild/ReplicateRunner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace SetRunner {

// A hold on the sets of the runs, for tests (none in the program): while a
// ScopedHold lives, each set asks it on its worker before it starts, and it
// may keep the set waiting (it should let go once cancel is set). A window
// test holds every set after the first until the run has heard its Cancel,
// so that Cancel is pressed while the run goes on however fast the build
// and the machine: a run of a thousand small sets can end before the
// progress bar shows the first of them done.
using Hold = std::function<void(std::int64_t s, const std::atomic<bool> &cancel)>;
class ScopedHold {
public:
  explicit ScopedHold(Hold h) { Current() = std::move(h); }
  ~ScopedHold() { Current() = nullptr; }
  ScopedHold(const ScopedHold &) = delete;
  ScopedHold &operator=(const ScopedHold &) = delete;
  static Hold &Current() {
    static Hold h;
    return h;
  }
};

// work(s, cancel) returns set s's result R (it should look at cancel now
// and then and may raise error 32755 when it is set); fold(s, r) takes it
// in. A worker that would run more than a few sets per thread ahead of the
// first set not yet folded waits, so at most that many results are held.
// Cancel (from pb) or an error in work or fold stops the run as
// ReplicateRunner::Run does: no further set starts, and the error (32755
// for a cancel) is raised here once the running sets have returned.
template <class R, class Work, class Fold>
void RunInOrder(std::int64_t N, Work &&work, Fold &&fold, Progress *pb) {
  std::mutex m;
  std::condition_variable cv;
  std::map<std::int64_t, R> pending;
  std::int64_t next = 0;
  const std::int64_t ahead = 4 * static_cast<std::int64_t>(TaskPool::NumThreads()) + 4;
  ReplicateRunner::Run(
      N,
      [&](std::int64_t s, const std::atomic<bool> &cancel) {
        {
          std::unique_lock<std::mutex> lk(m);
          // The thread that holds the first unfolded set never waits, so
          // the others always get going again.
          while (s - next >= ahead && !cancel.load())
            cv.wait_for(lk, std::chrono::milliseconds(50));
        }
        if (const Hold &hold = ScopedHold::Current())
          hold(s, cancel);
        if (cancel.load())
          return;
        R r = work(s, cancel);
        std::lock_guard<std::mutex> lk(m);
        pending.emplace(s, std::move(r));
        while (!pending.empty() && pending.begin()->first == next) {
          auto node = pending.extract(pending.begin());
          fold(next, node.mapped());
          ++next;
        }
        cv.notify_all();
      },
      pb);
}

} // namespace SetRunner
