#include "seqdata/BufferSnapshot.h"

#include "seqdata/PostRead.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/mORVAK.h"

BufferSnapshot BufferSnapshot::Take(const std::string &sCurFile) {
  BufferSnapshot s;
  s.buf = tSeq;
  s.saved1 = tSeqSaved1;
  s.saved2 = tSeqSaved2;
  s.saved3 = tSeqSaved3;
  s.iNumSaved = ::iNumSaved;
  s.sources = SeqUtilDepend::SavedSources();
  s.pairs = sSeqPair;
  s.lNumPair = lNumSeqPair;
  s.genCode = tGenCode;
  s.sCurFile = sCurFile;
  return s;
}

BufferSnapshot BufferSnapshot::Take() { return Take(mORVAK::sCurFile); }

void BufferSnapshot::Restore() const {
  tSeq = buf;
  tSeqSaved1 = saved1;
  tSeqSaved2 = saved2;
  tSeqSaved3 = saved3;
  ::iNumSaved = iNumSaved;
  SeqUtilDepend::SavedSources() = sources;
  sSeqPair = pairs;
  lNumSeqPair = lNumPair;
  tGenCode = genCode;
  mORVAK::sCurFile = sCurFile;
}

void BufferSnapshot::RestoreAndShow() const {
  Restore();
  ShellPort &shell = Shell::Current();
  PostRead::ShowMenusOfData(tSeq);
  SeqUtil::DisplaySeqData(shell, tSeq);
}

void BufferSnapshot::RestoreKeepingDisplay(const std::string &sShownBefore) const {
  Restore();
  ShellPort &shell = Shell::Current();
  PostRead::ShowMenusOfData(tSeq);
  const std::string sShown = shell.DisplayText();
  if (sShown.empty() || sShown != sShownBefore) SeqUtil::DisplaySeqData(shell, tSeq);
}
