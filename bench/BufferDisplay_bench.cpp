// Showing a large buffer in the display panel. The buffer holds 100,000
// aligned sequences of 2,000 bases (about 200 MB), built once in memory; the
// display runs with the default limits (500 sequences, 3,000 sites), so it
// must cost what 500 x 2,000 costs, whatever the buffer's size. Goal: well
// under 0.2 s per display, from the buffer to the text on the screen.
//
// BM_DisplaySeq* build the display text only. BM_DisplayPanelShow measures
// what the user waits for: the text built, put into the main window's
// display panel (the QTextEdit of shell/ui/DisplayPanel.h, laid out) and
// the panel painted once, on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "seqdata/RecordingShell.h"
#include "seqdata/SeqUtil.h"
#include "shell/ui/DisplayPanel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPixmap>

#include <cstdlib>
#include <memory>

namespace {

constexpr std::int32_t kNumSeq = 100000;
constexpr std::int32_t kSeqLen = 2000;

const SeqData &Buffer() {
  static const SeqData d = [] {
    SeqData s;
    s.sSeq.reserve(kNumSeq);
    s.sSeqName.reserve(kNumSeq);
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> base(0, 3);
    const char acgu[] = "ACGU";
    std::string ref(kSeqLen, 'A');
    for (auto &c : ref) c = acgu[base(rng)];
    std::uniform_int_distribution<int> site(0, kSeqLen - 1);
    for (std::int32_t i = 0; i < kNumSeq; ++i) {
      std::string seq = ref;
      for (int m = 0; m < 40; ++m) seq[site(rng)] = acgu[base(rng)];
      s.sSeq.push_back(std::move(seq));
      s.sSeqName.push_back("Seq_" + std::to_string(i + 1));
    }
    s.lNumSeq = kNumSeq;
    s.lSeqLen = kSeqLen;
    s.bAligned = true;
    s.bIsDNA = true;
    s.sSeqType = "NonProtein";
    return s;
  }();
  return d;
}

void BM_DisplaySeqAligned(benchmark::State &state) {
  const SeqData &d = Buffer();
  RecordingShell shell;
  for (auto _ : state) {
    SeqUtil::DisplaySeq(shell, d.sSeq, d.sSeqName, d.lSeqLen, d.lNumSeq, true, true, 500, 3000, "", "");
    benchmark::DoNotOptimize(shell.sDisplay.data());
  }
  state.counters["chars"] = static_cast<double>(shell.sDisplay.size());
}
BENCHMARK(BM_DisplaySeqAligned)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DisplaySeqUnaligned(benchmark::State &state) {
  const SeqData &d = Buffer();
  RecordingShell shell;
  for (auto _ : state) {
    SeqUtil::DisplaySeq(shell, d.sSeq, d.sSeqName, d.lSeqLen, d.lNumSeq, false, true, 500, 3000, "", "");
    benchmark::DoNotOptimize(shell.sDisplay.data());
  }
}
BENCHMARK(BM_DisplaySeqUnaligned)->Unit(benchmark::kMillisecond)->MinTime(1.0);

QApplication &App() {
  static int argc = 1;
  static char name[] = "orvak_bench";
  static char *argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

void PanelBench(benchmark::State &state, bool bAligned) {
  const SeqData &d = Buffer();
  App();
  DisplayPanel panel;
  panel.resize(1200, 800);
  panel.show();
  RecordingShell shell;
  for (auto _ : state) {
    SeqUtil::DisplaySeq(shell, d.sSeq, d.sSeqName, d.lSeqLen, d.lNumSeq, bAligned, true, 500, 3000, "", "");
    panel.SetPlainText(shell.sDisplay, shell.dFontSize);
    // The whole document laid out (the scroll bars need its size), then
    // the visible part painted.
    benchmark::DoNotOptimize(panel.document()->documentLayout()->documentSize());
    QPixmap shot = panel.grab();
    benchmark::DoNotOptimize(shot.cacheKey());
  }
  state.counters["chars"] = static_cast<double>(shell.sDisplay.size());
}

void BM_DisplayPanelShowAligned(benchmark::State &state) { PanelBench(state, true); }
void BM_DisplayPanelShowUnaligned(benchmark::State &state) { PanelBench(state, false); }
BENCHMARK(BM_DisplayPanelShowAligned)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DisplayPanelShowUnaligned)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
