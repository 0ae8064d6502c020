// The buffer, its saved copies and the pair labels, and the stack of saved
// copies behind "Restore Sequences". The copies are three fixed records, as
// every caller passes them by name; copying a record copies it whole.
#include "seqdata/SeqData.h"

#include "seqdata/SavedSource.h"
#include "seqdata/ShellPort.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <cstring>
#include <utility>

SeqData tSeq;
SeqData tSeqSaved1, tSeqSaved2, tSeqSaved3;
std::int16_t iNumSaved = 0;
SeqMultData tSeqMult;

std::vector<std::string> sSeqPair;
std::int32_t lNumSeqPair = 0;

namespace {

// The sequences, count, length and type go; the flags and the reading frame
// stay, since the merge of the registration reads bAligned of a cleared copy.
void EmptyCopy(SeqData &d) {
  d.sSeq.clear();
  d.sSeq.shrink_to_fit();
  d.sSeqName.clear();
  d.sSeqName.shrink_to_fit();
  d.lNumSeq = 0;
  d.lSeqLen = 0;
  d.sSeqType.clear();
}

// EmptyCopy plus the aligned flag and the frame; bIsDNA keeps its value.
void EmptyAll(SeqData &d) {
  EmptyCopy(d);
  d.bAligned = false;
  d.iReadingFrame = 0;
}

std::array<SavedSource, 3> gSource;

SavedSource CurrentSource() { return {mORVAK::sCurFile, Shell::Current().StatusPanel(1)}; }

void UseSource(SavedSource &&src) {
  mORVAK::sCurFile = std::move(src.sFile);
  if (!src.sPanel.empty())
    Shell::Current().SetStatusPanel(1, src.sPanel);
}

} // namespace

namespace SeqUtilDepend {

std::array<SavedSource, 3> &SavedSources() { return gSource; }

void PushSeqBuffer(SeqData &buf, SeqData &copy1, SeqData &copy2, SeqData &copy3) {
  // The oldest copy falls off a full stack; the others move down by one.
  // Moving (not copying) the older copies keeps a push at one copy of the
  // buffer, however large it is.
  if (iNumSaved >= 2) copy3 = std::move(copy2);
  if (iNumSaved >= 1) copy2 = std::move(copy1);
  copy1 = buf;
  if (iNumSaved >= 2) gSource[2] = std::move(gSource[1]);
  if (iNumSaved >= 1) gSource[1] = std::move(gSource[0]);
  gSource[0] = CurrentSource();
  if (iNumSaved < 3) ++iNumSaved;
}

void PopSeqBuffer() {
  switch (iNumSaved) {
  case 1:
    tSeq = std::move(tSeqSaved1);
    EmptyCopy(tSeqSaved1);
    break;
  case 2:
    tSeq = std::move(tSeqSaved1);
    tSeqSaved1 = std::move(tSeqSaved2);
    EmptyCopy(tSeqSaved2);
    break;
  case 3:
    tSeq = std::move(tSeqSaved1);
    tSeqSaved1 = std::move(tSeqSaved2);
    tSeqSaved2 = std::move(tSeqSaved3);
    EmptyCopy(tSeqSaved3);
    break;
  default:
    return;
  }
  SavedSource src = std::move(gSource[0]);
  gSource[0] = std::move(gSource[1]);
  gSource[1] = std::move(gSource[2]);
  gSource[2] = {};
  --iNumSaved;
  UseSource(std::move(src));
}

void ClearSeqBuffer(SeqData &buf, SeqData &copy1, SeqData &copy2, SeqData &copy3) {
  EmptyAll(buf);
  EmptyAll(copy1);
  EmptyAll(copy2);
  EmptyAll(copy3);
  sSeqPair.clear();
  lNumSeqPair = 0;
  iNumSaved = 0;
  for (SavedSource &src : gSource) src = {};
}

void ClearSavedSeqs(SeqData &copy1, SeqData &copy2, SeqData &copy3) {
  EmptyCopy(copy1);
  EmptyCopy(copy2);
  EmptyCopy(copy3);
  iNumSaved = 0;
  for (SavedSource &src : gSource) src = {};
}

bool HoldsLetter(const std::vector<std::string> &sSeq, std::size_t n, char cUpper) {
  n = std::min(n, sSeq.size());
  const char cLower = static_cast<char>(cUpper + ('a' - 'A'));
  for (std::size_t i = 0; i < n; ++i) {
    const std::string &s = sSeq[i];
    if (std::memchr(s.data(), cUpper, s.size()) || std::memchr(s.data(), cLower, s.size())) return true;
  }
  return false;
}

// One letter looked for at a time with memchr: a DNA file stops at its
// first T, an RNA file costs two quick passes for the T it lacks.
bool SpeltAsRNA(const std::vector<std::string> &sSeq, std::size_t n) {
  return !HoldsLetter(sSeq, n, 'T') && HoldsLetter(sSeq, n, 'U');
}

} // namespace SeqUtilDepend
