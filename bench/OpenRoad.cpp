// A small command-line driver that does, in a fresh process, what opening a
// file does for the user, so that it can be timed as a whole beside other
// programs run the same way (bench/open_road.sh, figures in README.md).
//
//   orvak_open_road road  FILE   the open road of `orvak FILE`: the format
//                                guessed from the first block, the read, the
//                                registration (type, alphabet, checks) and
//                                the display text built: the sequences are
//                                registered and ready to display
//   orvak_open_road read  FILE   the bare read: the general reader as FASTA
//   orvak_open_road floor FILE   the floor of any reader that keeps every
//                                record: the file read with read() in pieces
//                                and copied into fresh memory of its size
//   orvak_open_road make  FILE N LEN
//                                writes N random DNA records of LEN bases
//                                (lines of 60, a described header) to FILE
//
// Like the program, the driver puts its heap on 2 MB pages where the system
// offers them (SysInfo::RestartWithLargePageHeap); ORVAK_SMALL_PAGES=1 in
// the environment keeps ordinary pages, for comparison.
//
// Each run prints one line to standard output: mode, seconds inside the
// process, peak resident set (getrusage) in MB, the file's size in MB, the
// peak over the file, the count and the length. Messages that the road would
// show in a window go to standard error; the type question takes the stored
// choice (nucleotides) as a closed dialog does.
#include "formats/OpenSeq.h"
#include "formats/SeqUtilDepend.h"
#include "platform/Progress.h"
#include "platform/SysInfo.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: orvak_open_road road|read|floor FILE\n"
                       "       orvak_open_road make FILE NUMSEQ SEQLEN\n");
  return 2;
}

double PeakMB() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0; // kilobytes on Linux
}

int MakeFile(const std::string &sPath, long lNum, long lLen) {
  std::ofstream f(sPath, std::ios::binary);
  std::mt19937_64 rng(7);
  std::string seq(static_cast<std::size_t>(lLen), 'A');
  for (long i = 0; i < lNum; ++i) {
    for (char &c : seq) c = "ACGT"[rng() & 3];
    f << ">seq" << i << " synthetic record " << i << '\n';
    for (std::size_t s = 0; s < seq.size(); s += 60) {
      const std::size_t n = std::min<std::size_t>(60, seq.size() - s);
      f.write(seq.data() + s, static_cast<std::streamsize>(n)) << '\n';
    }
  }
  return f ? 0 : 1;
}

// What every reader that keeps the data pays at least: the file's bytes
// read from the page cache and written once into memory the process has
// not touched before.
std::int64_t Floor(const std::string &sPath) {
  const int fd = ::open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const auto len = static_cast<std::size_t>(std::filesystem::file_size(sPath));
  const auto dst = std::make_unique_for_overwrite<char[]>(len + 1);
  constexpr std::size_t kPiece = 256 * 1024;
  const auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
  std::size_t done = 0;
  for (;;) {
    const ssize_t r = ::read(fd, piece.get(), kPiece);
    if (r <= 0) break;
    std::memcpy(dst.get() + done, piece.get(), static_cast<std::size_t>(r));
    done += static_cast<std::size_t>(r);
  }
  ::close(fd);
  // Keeps the copy from being optimised away.
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < done; i += 4096) sum += dst[i];
  return sum == -1 ? -1 : static_cast<std::int64_t>(done);
}

} // namespace

int main(int argc, char **argv) {
  // As the program itself starts (app/main.cpp).
  if (std::getenv("ORVAK_SMALL_PAGES") == nullptr) SysInfo::RestartWithLargePageHeap(argv);
  if (argc < 3) return Usage();
  const std::string sMode = argv[1], sPath = argv[2];
  if (sMode == "make") {
    if (argc < 5) return Usage();
    return MakeFile(sPath, std::atol(argv[3]), std::atol(argv[4]));
  }

  const auto t0 = std::chrono::steady_clock::now();
  std::int64_t lNum = 0, lLen = 0;
  bool bOk = false;
  if (sMode == "road") {
    ScopedRecordingShell shell;
    bOk = OpenSeq::ReadSeqFromPath(sPath) && !shell->sDisplay.empty();
    lNum = tSeq.lNumSeq;
    lLen = tSeq.lSeqLen;
  } else if (sMode == "read") {
    NullProgress progress;
    std::int32_t n = 0, len = 0;
    bOk = SeqUtilDepend::ReadSeqFile(sPath, 0, tSeq.sSeq, tSeq.sSeqName, n, len, progress);
    lNum = n;
    lLen = len;
  } else if (sMode == "floor") {
    lLen = Floor(sPath);
    bOk = lLen >= 0;
  } else {
    return Usage();
  }
  const double dSec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double dFileMB = static_cast<double>(std::filesystem::file_size(sPath)) / (1024.0 * 1024.0);
  const double dPeak = PeakMB();
  std::printf("%s %.3f s, peak %.0f MB, file %.0f MB, peak/file %.2f, %lld x %lld\n", sMode.c_str(), dSec, dPeak,
              dFileMB, dPeak / dFileMB, static_cast<long long>(lNum), static_cast<long long>(lLen));
  // The process ends here: the data are let go by the system, as when the
  // user closes the program, not freed one string at a time.
  std::fflush(stdout);
  std::_Exit(bOk ? 0 : 1);
}
