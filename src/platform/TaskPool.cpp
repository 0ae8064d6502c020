#include "platform/TaskPool.h"
#include "platform/SysInfo.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace TaskPool {
namespace {

thread_local bool tInsideTask = false;

int32_t DefaultThreads() {
  if (const char *p = std::getenv("ORVAK_THREADS")) {
    const long v = std::strtol(p, nullptr, 10);
    if (v > 0)
      return static_cast<int32_t>(std::min(v, 256L));
  }
  // The processors this process may run on (taskset, container limits),
  // not every processor of the machine.
  return SysInfo::ProcessorCount();
}

class Pool {
public:
  ~Pool() {
    {
      std::lock_guard<std::mutex> lk(m_);
      stop_ = true;
    }
    cvWork_.notify_all();
    for (auto &t : workers_)
      t.join();
  }

  void Run(int64_t nTasks, const std::function<void(int64_t)> &fn, int32_t nThreads) {
    std::lock_guard<std::mutex> one(submit_); // one job at a time
    Grow(nThreads - 1);
    {
      std::lock_guard<std::mutex> lk(m_);
      job_ = &fn;
      nTasks_ = nTasks;
      next_.store(0);
      error_ = nullptr;
      allowed_ = nThreads - 1;
      ++generation_;
    }
    cvWork_.notify_all();
    Work(fn);
    std::exception_ptr err;
    {
      std::unique_lock<std::mutex> lk(m_);
      cvDone_.wait(lk, [&] { return active_ == 0; });
      job_ = nullptr;
      err = error_;
    }
    if (err)
      std::rethrow_exception(err);
  }

private:
  void Grow(int32_t n) {
    while (static_cast<int32_t>(workers_.size()) < n)
      workers_.emplace_back([this] { Loop(); });
  }

  void Work(const std::function<void(int64_t)> &fn) {
    tInsideTask = true;
    for (int64_t k; (k = next_.fetch_add(1)) < nTasks_;) {
      try {
        fn(k);
      } catch (...) {
        std::lock_guard<std::mutex> lk(m_);
        if (!error_)
          error_ = std::current_exception();
        next_.store(nTasks_);
      }
    }
    tInsideTask = false;
  }

  void Loop() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lk(m_);
    for (;;) {
      cvWork_.wait(lk, [&] { return stop_ || generation_ != seen; });
      if (stop_)
        return;
      seen = generation_;
      // Only as many workers as the caller asked for join a job, and none
      // once the caller has closed it.
      if (!job_ || allowed_ <= 0)
        continue;
      --allowed_;
      ++active_;
      const auto *fn = job_;
      lk.unlock();
      Work(*fn);
      lk.lock();
      --active_;
      cvDone_.notify_all();
    }
  }

  std::mutex submit_, m_;
  std::condition_variable cvWork_, cvDone_;
  std::vector<std::thread> workers_;
  const std::function<void(int64_t)> *job_ = nullptr;
  int64_t nTasks_ = 0;
  std::atomic<int64_t> next_{0};
  std::exception_ptr error_;
  uint64_t generation_ = 0;
  int32_t active_ = 0, allowed_ = 0;
  bool stop_ = false;
};

std::atomic<int32_t> gThreads{0};

Pool &ThePool() {
  static Pool pool;
  return pool;
}

} // namespace

int32_t NumThreads() {
  const int32_t n = gThreads.load();
  if (n > 0)
    return n;
  static const int32_t def = DefaultThreads();
  return def;
}

void SetNumThreads(int32_t n) { gThreads.store(n > 0 ? n : 0); }

void ParallelFor(int64_t nTasks, const std::function<void(int64_t)> &fn) {
  if (nTasks <= 0)
    return;
  const int32_t nThreads = static_cast<int32_t>(std::min<int64_t>(NumThreads(), nTasks));
  if (nThreads <= 1 || tInsideTask) {
    for (int64_t k = 0; k < nTasks; ++k)
      fn(k);
    return;
  }
  ThePool().Run(nTasks, fn, nThreads);
}

} // namespace TaskPool
