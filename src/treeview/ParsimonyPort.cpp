#include "treeview/ParsimonyPort.h"

#include "util/ErrHandler.h"

#include <mutex>

namespace ParsimonyPort {

namespace {

std::mutex gMutex;

EvalOneFn &Installed() {
  static EvalOneFn fn;
  return fn;
}

} // namespace

void Install(EvalOneFn fn) {
  std::lock_guard<std::mutex> lk(gMutex);
  Installed() = std::move(fn);
}

bool EvalOne(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t lNumSeq,
             std::int32_t lSeqLen, std::int32_t OutGroupOpt, std::int32_t OutGroupNum, const std::string &sTree,
             double &NumStep, double &CI, double &RI, double &RC) {
  EvalOneFn fn;
  {
    std::lock_guard<std::mutex> lk(gMutex);
    fn = Installed();
  }
  if (!fn)
    ErrHandler::Raise(ErrHandler::errOwnCheck, "EvalOne", "The parsimony evaluation is not available in this version.");
  return fn(sSeq, sName, lNumSeq, lSeqLen, OutGroupOpt, OutGroupNum, sTree, NumStep, CI, RI, RC);
}

} // namespace ParsimonyPort
