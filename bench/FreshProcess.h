// Cold figures for the benchmarks: one piece of work run in a child process
// made by fork(), timed inside the child. The child starts with the
// parent's data but none of its spare memory: freed memory is handed back
// to the system before the fork, so every allocation of the work meets
// pages the process has not touched, as in a program that has just been
// started. Each call is one cold iteration; a benchmark that uses it sets
// UseManualTime() and a minimum time, so that its figure is the mean of
// several such runs.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BenchFresh {

// Seconds that fn took in a fresh child; negative when the child failed
// (fn returned false, or the child could not be made).
inline double TimeInFreshChild(const std::function<bool()> &fn) {
  ::malloc_trim(0);
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::close(fds[0]);
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = fn();
    double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) sec = -1;
    (void)!::write(fds[1], &sec, sizeof sec);
    ::_exit(0);
  }
  ::close(fds[1]);
  double sec = -1;
  if (::read(fds[0], &sec, sizeof sec) != sizeof sec) sec = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return sec;
}

// The loop of a cold benchmark: every iteration one fresh child.
inline void RunCold(benchmark::State &state, const std::function<bool()> &fn) {
  for (auto _ : state) {
    const double sec = TimeInFreshChild(fn);
    if (sec < 0) {
      state.SkipWithError("the work failed in the child process");
      break;
    }
    state.SetIterationTime(sec);
  }
}

} // namespace BenchFresh
