#include "formats/Phyltest.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <algorithm>

namespace Phyltest {

namespace {
constexpr std::size_t kBlock = 60;
} // namespace

std::string Header(const std::string &sDesc, const SeqData &buf) {
  return "#mega\r\nTITLE:" + sDesc + (buf.sSeqType == "AA" ? " protein" : " nucleotide") +
         std::to_string(buf.lNumSeq) + " OTUs " + std::to_string(buf.lSeqLen) + " sites.\r\n";
}

std::string GroupText(const SeqData &buf, const std::vector<std::string> &sEntries, const std::string &sGroupId) {
  const std::string sLabel = "{" + sGroupId + "}";
  const std::size_t nBlocks = (static_cast<std::size_t>(std::max(buf.lSeqLen, 0)) + kBlock - 1) / kBlock;
  std::string out;
  for (const std::string &e : sEntries) {
    const std::int32_t k = SubsetLists::EntryIndex(e);
    if (k < 0 || k >= buf.lNumSeq) ErrHandler::Raise(ErrHandler::errSubscript, "Phyltest.GroupText");
    const std::string &s = buf.sSeq[static_cast<std::size_t>(k)];
    out += "\r\n#" + buf.sSeqName[static_cast<std::size_t>(k)] + sLabel + "\r\n";
    for (std::size_t j = 0; j < nBlocks; ++j) {
      const std::size_t from = j * kBlock;
      if (from < s.size()) out.append(s, from, kBlock);
      out += "\r\n";
    }
  }
  return out;
}

void Session::Open(const SeqData &buf, const std::string &sDesc) {
  list1.Clear();
  list2.Clear();
  sGroupId.clear();
  for (const std::string &s : SubsetLists::NumberedEntries(buf.sSeqName, buf.lNumSeq)) list1.Add(s);
  sText_ = Header(sDesc, buf);
  bDone_ = false;
}

void Session::AfterMove() {
  if (list2.Count() == 1) {
    const std::string &e = list2.items[0];
    const auto p = e.rfind(' ');
    sGroupId = p == std::string::npos ? e : e.substr(p + 1);
  } else {
    sGroupId.clear();
  }
}

void Session::ToRight() {
  SubsetLists::ShiftList(list1, list2);
  AfterMove();
}
void Session::ToLeft() {
  SubsetLists::ShiftList(list2, list1);
  AfterMove();
}
void Session::AddAll() {
  SubsetLists::MoveAll(list1, list2);
  AfterMove();
}
void Session::RemoveAll() {
  SubsetLists::MoveAll(list2, list1);
  AfterMove();
}

Session::GoResult Session::Go(const SeqData &buf) {
  if (list2.Count() == 0) {
    Ui::MsgBox(SubsetLists::kMsgNothingToKeep, Ui::vbInformation, "Help");
    return GoResult::Refused;
  }
  // Build the group first so that a failure leaves the text whole.
  sText_ += GroupText(buf, list2.items, sGroupId);
  list2.Clear();
  bDone_ = true;
  if (list1.Count() > 0) return GoResult::More;
  list1.Clear();
  return GoResult::Finished;
}

std::optional<std::string> Session::Result() const {
  if (!bDone_) return std::nullopt;
  return sText_;
}

} // namespace Phyltest
