// The sequence editor opened on a large data set and scrolled to its end,
// in a fresh process, as the user meets it (figures in README.md):
//
//   orvak_seqedit_road NUMSEQ SEQLEN
//
// makes NUMSEQ random DNA sequences of SEQLEN sites (not timed), then times
// from the editor's opening to the last corner of the data on screen: the
// panels filled, the window shown and painted, Ctrl+End and End pressed in
// the sequence panel and the view painted again. Prints one line: count,
// length, seconds to open and paint, seconds to scroll and paint, the total,
// and the peak resident set in MB. Run with QT_QPA_PLATFORM=offscreen.
#include "editing/ui/SeqEditPane.h"
#include "editing/ui/frmSeqEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <sys/resource.h>

namespace {

double Seconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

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
  SeqEditCommand::Exchange ex;
  ex.sSeqType = "NonProtein";
  ex.lNumSeq = static_cast<std::int32_t>(n);
  std::mt19937_64 rng(7);
  for (long i = 0; i < n; ++i) {
    std::string s(static_cast<std::size_t>(len), 'A');
    for (char &c : s) c = "ACGU"[rng() & 3];
    ex.sSeq.push_back(std::move(s));
    ex.sSeqName.push_back("seq" + std::to_string(i + 1));
  }
  const auto t0 = std::chrono::steady_clock::now();
  frmSeqEdit w;
  w.Open(ex);
  w.show();
  Paint(w.rtfSeq);
  const double tOpen = Seconds(t0);
  const auto t1 = std::chrono::steady_clock::now();
  Press(w.rtfSeq, Qt::Key_End, Qt::ControlModifier);
  Press(w.rtfSeq, Qt::Key_Up);
  Press(w.rtfSeq, Qt::Key_End);
  Paint(w.rtfSeq);
  const double tScroll = Seconds(t1);
  if (w.rtfSeq->FirstVisibleColumn() + 200 < static_cast<std::size_t>(len)) {
    std::fprintf(stderr, "the view did not reach the end\n");
    return 1;
  }
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("%ld %ld open %.3f scroll %.3f total %.3f peak %.0f MB\n", n, len, tOpen, tScroll, tOpen + tScroll,
              static_cast<double>(ru.ru_maxrss) / 1024.0);
  return 0;
}
