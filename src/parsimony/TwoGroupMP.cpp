#include "parsimony/TwoGroupMP.h"

#include "platform/Ui.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace TwoGroupMP {

namespace {

const std::string CRLF = "\r\n";

std::string Joined(const std::vector<std::string> &sName, const std::vector<std::int32_t> &g) {
  std::string s;
  for (std::size_t k = 0; k < g.size(); ++k)
    s += (k ? "," : "") + sName[static_cast<std::size_t>(g[k])];
  return s;
}

// The one state of every member at site s, or -1 when they differ (or a
// sequence is too short).
int Uniform(const std::vector<std::string> &sSeq, const std::vector<std::int32_t> &g, std::int32_t s) {
  int a = -1;
  for (std::int32_t i : g) {
    const std::string &q = sSeq[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(s) >= q.size())
      return -1;
    const int c = static_cast<unsigned char>(q[static_cast<std::size_t>(s)]);
    if (a >= 0 && c != a)
      return -1;
    a = c;
  }
  return a;
}

} // namespace

bool CountSupportSites(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
                       std::int32_t L, const std::vector<std::vector<std::int32_t>> &vGroup1,
                       const std::vector<std::vector<std::int32_t>> &vGroup2, std::int32_t c, std::string &sOut) {
  (void)n;
  std::vector<std::string> text1, text2;
  std::vector<std::int32_t> count(static_cast<std::size_t>(c), 0);
  std::size_t w1 = 7, w2 = 7;
  std::string sDetails;
  sDetails.reserve(static_cast<std::size_t>(14) * L * c + static_cast<std::size_t>(80) * c);
  for (std::int32_t j = 0; j < c; ++j) {
    const auto &g1 = vGroup1[static_cast<std::size_t>(j)];
    const auto &g2 = vGroup2[static_cast<std::size_t>(j)];
    text1.push_back(Joined(sName, g1));
    text2.push_back(Joined(sName, g2));
    w1 = std::max(w1, text1.back().size() + 1);
    w2 = std::max(w2, text2.back().size() + 1);
    sDetails += CRLF + std::to_string(j + 1) + ": " + text1.back() + " versus " + text2.back() + CRLF;
    for (std::int32_t s = 0; s < L; ++s) {
      const int a = Uniform(sSeq, g1, s);
      if (a < 0)
        continue;
      const int b = Uniform(sSeq, g2, s);
      if (b < 0 || b == a)
        continue;
      sDetails += static_cast<char>(a);
      sDetails += ' ';
      sDetails += static_cast<char>(b);
      sDetails += StrUtil::FormatNumWidth(s + 1, 9, 0) + CRLF;
      ++count[static_cast<std::size_t>(j)];
    }
  }
  std::string s = "Pair" + StrUtil::PadStr("Group1", static_cast<int>(w1), true) +
                  StrUtil::PadStr("Group2", static_cast<int>(w2), true) + StrUtil::PadStr("Support_site", 12, false) +
                  CRLF;
  for (std::int32_t j = 0; j < c; ++j)
    s += StrUtil::PadStr(std::to_string(j + 1), 4, true) +
         StrUtil::PadStr(text1[static_cast<std::size_t>(j)], static_cast<int>(w1), true) +
         StrUtil::PadStr(text2[static_cast<std::size_t>(j)], static_cast<int>(w2), true) +
         StrUtil::FormatIntWidth(count[static_cast<std::size_t>(j)], 12) + CRLF;
  sOut = s + CRLF + CRLF + "(See details below)" + CRLF + CRLF + sDetails;
  return true;
}

namespace {

void Refill(SubsetLists::List &l, const std::vector<std::string> &names, std::int32_t n) {
  l.Clear();
  for (const std::string &e : SubsetLists::NumberedEntries(names, n))
    l.Add(e);
}

std::vector<std::int32_t> Indices(const SubsetLists::List &l) {
  std::vector<std::int32_t> v;
  for (const std::string &e : l.items)
    v.push_back(SubsetLists::EntryIndex(e));
  return v;
}

} // namespace

void Session::Load(const std::vector<std::string> &seq, const std::vector<std::string> &name, std::int32_t n,
                   std::int32_t L) {
  sSeq = seq;
  sName = name;
  lNumSeq = n;
  lSeqLen = L;
  lPairCapacity = 10;
  lNumPair = 0;
  vGroup1.assign(static_cast<std::size_t>(lPairCapacity) + 1, {});
  vGroup2.assign(static_cast<std::size_t>(lPairCapacity) + 1, {});
  for (SubsetLists::List *l : {&lstOTU, &lstOTU1, &lstOTU2}) {
    l->Clear();
    l->bSorted = true;
  }
  Refill(lstOTU, sName, n);
}

void Session::ToGroup(int iGroup) { SubsetLists::ShiftList(lstOTU, iGroup == 1 ? lstOTU1 : lstOTU2); }

bool Session::Save() {
  if (lstOTU1.Count() == 0 || lstOTU2.Count() == 0) {
    Ui::MsgBox("You need to assign some sequences to Group 1 and some to Group 2 first.", Ui::vbInformation);
    return false;
  }
  vGroup1[static_cast<std::size_t>(lNumPair)] = Indices(lstOTU1);
  vGroup2[static_cast<std::size_t>(lNumPair)] = Indices(lstOTU2);
  ++lNumPair;
  if (lNumPair >= lPairCapacity) {
    lPairCapacity += 10;
    vGroup1.resize(static_cast<std::size_t>(lPairCapacity) + 1);
    vGroup2.resize(static_cast<std::size_t>(lPairCapacity) + 1);
  }
  Refill(lstOTU, sName, lNumSeq);
  lstOTU1.Clear();
  lstOTU2.Clear();
  return true;
}

void Session::Undo() {
  if (lNumPair > 0)
    --lNumPair;
  Refill(lstOTU, sName, lNumSeq);
}

bool Session::Run(std::string &sOut) const {
  if (lNumPair == 0) {
    Ui::MsgBox("No selection has been saved. Choose sequences to assign to Group 1 and Group 2, click 'Save "
               "selection', and then click 'Run'",
               Ui::vbInformation);
    return false;
  }
  return CountSupportSites(sSeq, sName, lNumSeq, lSeqLen, vGroup1, vGroup2, lNumPair, sOut);
}

} // namespace TwoGroupMP
