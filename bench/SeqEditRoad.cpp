// The sequence editor opened from its menu command on a large buffer and
// scrolled to its end, in a fresh process, as the user meets it (figures in
// README.md):
//
//   orvak_seqedit_road NUMSEQ SEQLEN
//
// fills the buffer with NUMSEQ random RNA sequences of SEQLEN sites (not
// timed), then runs Edit | Editing Sequences: the command's working copy of
// the buffer, the panels filled, the window shown and painted (the "open"
// figure), then Ctrl+End, Up and End pressed in the sequence panel and the
// view painted again at the last column of the last sequence ("scroll").
// The editor is then left keeping the sequences as they were. Prints one
// line: count, length, the two figures and their total in seconds, and the
// peak resident set in MB. Run with QT_QPA_PLATFORM=offscreen.
#include "editing/SeqEditCommand.h"
#include "editing/ui/SeqEditPane.h"
#include "editing/ui/frmSeqEdit.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void Press(QWidget *w, int key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
  QKeyEvent e(QEvent::KeyPress, key, mod);
  QApplication::sendEvent(w, &e);
}

// Paints the panel now, as the screen would.
void Paint(SeqEditPane *p) {
  p->viewport()->repaint();
  QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvak_seqedit_road NUMSEQ SEQLEN\n");
    return 2;
  }
  QApplication app(argc, argv);
  const long n = std::atol(argv[1]), len = std::atol(argv[2]);
  tSeq.sSeqType = "NonProtein";
  tSeq.lNumSeq = static_cast<std::int32_t>(n);
  tSeq.lSeqLen = static_cast<std::int32_t>(len);
  std::mt19937_64 rng(7);
  for (long i = 0; i < n; ++i) {
    std::string s(static_cast<std::size_t>(len), 'A');
    for (char &c : s) c = "ACGU"[rng() & 3];
    tSeq.sSeq.push_back(std::move(s));
    tSeq.sSeqName.push_back("seq" + std::to_string(i + 1));
  }
  ScopedRecordingShell shell;
  Clock::time_point t0, t1, t2;
  bool bEnd = false;
  t0 = Clock::now();
  SeqEditCommand::SeqEdit(*shell, [&](SeqEditCommand::Exchange &ex) {
    frmSeqEdit w;
    w.Open(std::move(ex));
    w.show();
    Paint(w.rtfSeq);
    t1 = Clock::now();
    Press(w.rtfSeq, Qt::Key_End, Qt::ControlModifier);
    Press(w.rtfSeq, Qt::Key_Up);
    Press(w.rtfSeq, Qt::Key_End);
    Paint(w.rtfSeq);
    t2 = Clock::now();
    bEnd = w.rtfSeq->FirstVisibleColumn() + 200 >= static_cast<std::size_t>(len) &&
           w.rtfSeq->FirstVisibleRow() + 100 >= n;
    return false;
  });
  if (!bEnd) {
    std::fprintf(stderr, "the view did not reach the end\n");
    return 1;
  }
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("%ld %ld open %.3f scroll %.3f total %.3f peak %.0f MB\n", n, len, Seconds(t0, t1), Seconds(t1, t2),
              Seconds(t0, t2), static_cast<double>(ru.ru_maxrss) / 1024.0);
  return 0;
}
