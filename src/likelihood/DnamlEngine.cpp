#include "likelihood/DnamlEngine.h"

#include "util/FileUtil.h"
#include "likelihood/F84Likelihood.h"
#include "platform/TempDir.h"
#include "trees/NHTreeRead.h"
#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <filesystem>
#include <fmt/format.h>
#include <string_view>

namespace DnamlEngine {

namespace fs = std::filesystem;

namespace {

const char *kSource = "DnamlEngine";

// The leading number of a typed text, a decimal comma read as a point.
bool LeadingNumber(std::string s, double &v) {
  for (char &c : s)
    if (c == ',')
      c = '.';
  size_t i = s.find_first_not_of(" \t");
  if (i == std::string::npos)
    return false;
  const char *b = s.c_str() + i;
  char *e = nullptr;
  const double x = std::strtod(b, &e);
  if (e == b || !std::isfinite(x))
    return false;
  v = x;
  return true;
}

std::vector<std::string> SplitTrees(const std::string &sText) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i < sText.size(); ++i)
    if (sText[i] == ';') {
      std::string t = sText.substr(start, i + 1 - start);
      const size_t b = t.find_first_not_of(" \t\r\n");
      out.push_back(b == std::string::npos ? t : t.substr(b));
      start = i + 1;
    }
  return out;
}

int BaseCode(char c) {
  switch (c) {
  case 'A': return 0;
  case 'C': return 1;
  case 'G': return 2;
  case 'T':
  case 'U': return 3;
  default: return -1;
  }
}

bool Alike(const std::string &a, const std::string &b) {
  for (size_t j = 0; j < a.size() && j < b.size(); ++j) {
    const int x = BaseCode(a[j]), y = BaseCode(b[j]);
    if (x >= 0 && y >= 0 && x != y)
      return false;
  }
  return true;
}

// Each alike sequence's tip, in the trees fastDNAml made of the
// representatives, becomes a group of zero-length branches holding the
// representative and its alike sequences.
std::string PutBackAlike(const std::string &sTree, const std::vector<int32_t> &rep,
                         const std::vector<std::string> &sName) {
  std::string sErr;
  std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(sTree, sErr);
  if (!root)
    ErrHandler::Raise(ErrHandler::errOwnCheck, kSource, "fastDNAml wrote a tree that cannot be read: " + sErr);
  std::vector<MyNode *> tips;
  TreeWalk::Preorder(*root, [&](MyNode &x) {
    if (x.Children.empty())
      tips.push_back(&x);
  });
  for (MyNode *t : tips) {
    const auto it = std::find(sName.begin(), sName.end(), t->Caption);
    if (it == sName.end())
      continue;
    const auto r = static_cast<int32_t>(it - sName.begin());
    MyNode *node = t;
    for (size_t i = 0; i < rep.size(); ++i) {
      if (rep[i] != r || static_cast<int32_t>(i) == r)
        continue;
      // node (a tip, or the group made so far) takes the alike sequence as
      // a sister: node becomes (node:0, alike:0) keeping its own length.
      MyNode *inner = node;
      auto keep = std::make_unique<MyNode>();
      keep->Tip = inner->Tip;
      keep->Caption = inner->Caption;
      for (auto &c : inner->Children)
        keep->AddChild(std::move(c));
      inner->Children.clear();
      inner->Tip = false;
      inner->Caption.clear();
      inner->AddChild(std::move(keep));
      MyNode *alike = inner->NewChild();
      alike->Tip = true;
      alike->Caption = sName[i];
      node = inner;
    }
  }
  std::string out;
  double dLen = 0;
  NHTreeRead::WriteNHTree(*root, out, dLen);
  return out + ";";
}

// The branches of each group of alike sequences put back by PutBackAlike
// (the representative's, its alike sequences' and those between them),
// set to 0 and held there: the report says they were put back with
// branches of length 0, and a sequence without a base has no length to
// fit (the likelihood is the same whatever it is).
std::vector<char> PutBackBranches(F84Lik::Tree &t, const std::vector<int32_t> &rep) {
  const int32_t N = t.NumNodes(), n = t.nTips;
  std::vector<char> fixed(static_cast<size_t>(N), 0);
  std::vector<int32_t> order; // pre-order from the root
  for (std::vector<int32_t> st{t.root}; !st.empty();) {
    const int32_t v = st.back();
    st.pop_back();
    order.push_back(v);
    for (int32_t c : t.children[v])
      st.push_back(c);
  }
  for (int32_t r = 0; r < n && r < static_cast<int32_t>(rep.size()); ++r) {
    if (rep[r] != r)
      continue;
    std::vector<char> inGroup(static_cast<size_t>(n), 0);
    int32_t size = 0;
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(rep.size()); ++i)
      if (rep[i] == r) {
        inGroup[i] = 1;
        ++size;
      }
    if (size < 2)
      continue;
    // The group's node: the one below which lie exactly its sequences.
    std::vector<int32_t> all(static_cast<size_t>(N), 0), mine(static_cast<size_t>(N), 0);
    int32_t top = -1;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      const int32_t v = *it;
      if (v < n) {
        all[v] = 1;
        mine[v] = inGroup[v];
      }
      for (int32_t c : t.children[v]) {
        all[v] += all[c];
        mine[v] += mine[c];
      }
      if (top < 0 && v != t.root && all[v] == size && mine[v] == size)
        top = v;
    }
    if (top < 0)
      continue;
    for (std::vector<int32_t> st(t.children[top].begin(), t.children[top].end()); !st.empty();) {
      const int32_t v = st.back();
      st.pop_back();
      fixed[v] = 1;
      t.len[v] = 0;
      for (int32_t c : t.children[v])
        st.push_back(c);
    }
  }
  return fixed;
}

// A user tree with a negative branch length has no meaning as written,
// whether its lengths are then used or fitted: refused the same way.
void NegativeBranchCheck(const std::string &sTree) {
  std::string sErr;
  const std::unique_ptr<MyNode> root = NHTreeRead::ParseNHTree(sTree, sErr);
  if (!root)
    return; // the likelihood's own reader says what is wrong
  TreeWalk::Preorder(*root, [&](MyNode &x) {
    if (&x != root.get() && x.BranchLen < 0)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource,
                        fmt::format("A branch of the tree has a negative length ({}).", x.BranchLen));
  });
}

// fastDNAml on the input text in a private folder; the trees it wrote.
std::string RunFastDNAml(const std::string &sInput, const RunSettings &rs, std::string &sConsole,
                         std::chrono::milliseconds limit) {
  const std::string dir = TempDir::NewRunFolder("fastdnaml");
  struct Cleanup {
    std::string d;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(d, ec);
    }
  } cleanup{dir};
  ProcessRunner::Request req;
  req.args = {rs.sProgram};
  req.sWorkDir = dir;
  req.sStdin = sInput;
  req.timeout = rs.timeout.count() > 0 ? rs.timeout : limit;
  if (rs.progress)
    req.cancelRequested = [p = rs.progress] { return p->Cancelled(); };
  const ProcessRunner::Result r = rs.runner(req);
  sConsole = r.sOutput;
  switch (r.outcome) {
  case ProcessRunner::Outcome::NotFound:
    ErrHandler::Raise(ErrHandler::errFileNotFound, kSource,
                      "The likelihood tree program " + rs.sProgram + " was not found. Please install fastDNAml.");
  case ProcessRunner::Outcome::StartFailed:
    ErrHandler::Raise(ErrHandler::errOwnCheck, kSource, "fastDNAml could not be started: " + r.sError);
  case ProcessRunner::Outcome::Cancelled:
    ErrHandler::Raise(ErrHandler::errCancel, kSource, "The likelihood tree search was cancelled.");
  case ProcessRunner::Outcome::TimedOut:
    ErrHandler::Raise(ErrHandler::errOwnCheck, kSource,
                      fmt::format("fastDNAml did not finish in the time allowed for this data ({} minutes) and "
                                  "was stopped.",
                                  std::chrono::duration_cast<std::chrono::minutes>(req.timeout).count()));
  case ProcessRunner::Outcome::Crashed:
    ErrHandler::Raise(ErrHandler::errOwnCheck, kSource,
                      fmt::format("fastDNAml stopped with signal {}.\n{}", r.iSignal, r.sOutput));
  case ProcessRunner::Outcome::Exited:
    break;
  }
  const size_t err = r.sOutput.find("ERROR");
  if (r.iExitCode != 0 || err != std::string::npos) {
    std::string msg = err != std::string::npos ? r.sOutput.substr(err) : r.sOutput;
    if (msg.size() > 2000)
      msg.resize(2000);
    ErrHandler::Raise(ErrHandler::errOwnCheck, kSource,
                      fmt::format("fastDNAml failed (exit code {}): {}", r.iExitCode, msg));
  }
  std::string sTrees;
  for (const auto &e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("treefile.", 0) == 0)
      sTrees += FileUtil::GetFileText(e.path().string());
  if (sTrees.find(';') == std::string::npos)
    ErrHandler::Raise(ErrHandler::errOwnCheck, kSource, "fastDNAml finished without writing a tree.");
  return sTrees;
}

} // namespace

std::vector<int32_t> AlikeGroups(const std::vector<std::string> &sSeq) {
  const auto n = static_cast<int32_t>(sSeq.size());
  std::vector<int32_t> order(n), known(n, 0), rep(n, -1);
  for (int32_t i = 0; i < n; ++i) {
    order[i] = i;
    for (char c : sSeq[i])
      known[i] += BaseCode(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))) >= 0;
  }
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return known[a] > known[b]; });
  std::vector<int32_t> reps;
  std::vector<std::string> upper(n);
  for (int32_t i = 0; i < n; ++i) {
    upper[i] = sSeq[i];
    for (char &c : upper[i])
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  for (int32_t i : order) {
    for (int32_t r : reps)
      if (Alike(upper[i], upper[r])) {
        rep[i] = r;
        break;
      }
    if (rep[i] < 0) {
      rep[i] = i;
      reps.push_back(i);
    }
  }
  return rep;
}

std::chrono::milliseconds SearchTimeLimit(int32_t n, int32_t P, const DnamlOptions &o) {
  double work = static_cast<double>(n) * n * std::max(P, 1) * std::max(o.lNumTreeKeep, 1);
  if (o.bGlobal)
    work *= 1 + std::max(o.lCrossGlobal, 1);
  return ProcessRunner::LimitForWork(work);
}

double RatioValue(const DnamlOptions &o) {
  if (o.bEstimateTTR)
    return std::round(o.dTTR * 10000.0) / 10000.0;
  double v = 2.0;
  LeadingNumber(o.sUserTTR, v);
  return v;
}

std::string RatioText(const DnamlOptions &o) {
  std::string s = o.bEstimateTTR ? StrUtil::FormatDecimals(RatioValue(o), 4) : o.sUserTTR;
  for (char &c : s)
    if (c == ',')
      c = '.';
  // The engine reads the text; keep only what it can read as the value.
  const size_t b = s.find_first_not_of(" \t");
  s = b == std::string::npos ? "" : s.substr(b);
  const size_t e = s.find_last_not_of(" \t\r\n");
  s = e == std::string::npos ? "2" : s.substr(0, e + 1);
  double v;
  if (!LeadingNumber(s, v))
    return "2";
  // Text after the number ("3.5 approx.") would upset the engine's reader.
  double whole;
  return StrUtil::ReadNumber(s, whole) ? s : fmt::format("{}", v);
}

std::string GetDNAMLOptionText(const DnamlOptions &o, int32_t n, int32_t L, bool bWithFreq) {
  const int32_t K = o.lNumTreeKeep;
  std::string s = fmt::format("{} {} 3", n, L);
  if (K > 1)
    s += " K";
  if (o.bGlobal)
    s += " G";
  if (o.bUserTree)
    s += " U";
  if (o.bUserTree && o.bUseBranchLen)
    s += " L";
  if (o.bJumble)
    s += " J";
  if (!o.bQuickAdd)
    s += " Q";
  if (o.lOutgroup > 0)
    s += " O";
  if (o.bRestart)
    s += " R";
  if (bWithFreq)
    s += " F";
  s += " T\n";
  if (K > 1)
    s += fmt::format("K  {}\n", K);
  if (o.bGlobal)
    s += fmt::format("G {} {}\n", o.lCrossGlobal, o.lCrossLocal);
  if (o.bJumble)
    s += fmt::format("J {}\n", o.lJumbleSeed);
  if (o.lOutgroup > 0)
    s += fmt::format("O {}\n", o.lOutgroup + 1);
  s += "T " + RatioText(o) + "\n";
  if (bWithFreq) {
    for (double f : o.dFreq) {
      std::string t = StrUtil::FormatDecimals(f, 5);
      for (char &c : t)
        if (c == ',')
          c = '.';
      s += t + " ";
    }
    s += "\n";
  }
  return s;
}

std::string GetDNAMLDataText(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                             int32_t L, int32_t n, int32_t w) {
  if (n > static_cast<int32_t>(sSeq.size()) || n > static_cast<int32_t>(sName.size()) || L < 0)
    ErrHandler::Raise(ErrHandler::errSubscript, kSource, "Fewer sequences or names than asked for.");
  for (int32_t i = 0; i < n; ++i)
    if (static_cast<int32_t>(sSeq[i].size()) < L)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource, "A sequence is shorter than the alignment.");
  const int32_t q = L / 50, r = L % 50;
  std::string s;
  s.reserve(static_cast<size_t>(n) * (L + (q + 1) * (w + 3)) + q + 16);
  auto nameField = [&](int32_t i, bool bFirst) {
    if (!bFirst)
      return std::string(w + 1, ' ');
    std::string nm = sName[i].substr(0, w);
    nm.resize(w, ' ');
    return nm + " ";
  };
  for (int32_t k = 0; k < q; ++k) {
    for (int32_t i = 0; i < n; ++i) {
      s += nameField(i, k == 0);
      s.append(sSeq[i], static_cast<size_t>(k) * 50, 50);
      s += " \n";
    }
    s += "\n";
  }
  if (r > 0)
    for (int32_t i = 0; i < n; ++i) {
      s += nameField(i, q == 0);
      s.append(sSeq[i], static_cast<size_t>(q) * 50, r);
      s += "\n";
    }
  return s;
}

Output Run(const DnamlOptions &o, const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
           bool bWithFreq, const std::string &sTreeText, const RunSettings &rs) {
  const int32_t n = static_cast<int32_t>(sSeq.size());
  if (n < 3 || sName.size() != sSeq.size())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource, "A likelihood tree needs at least three sequences.");
  const int32_t L = static_cast<int32_t>(sSeq[0].size());
  std::vector<std::string> seqs(sSeq);
  for (auto &s : seqs) {
    if (static_cast<int32_t>(s.size()) != L)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource, "The sequences are not aligned.");
    // Upper case; anything that is not a base or an ambiguity code is
    // missing data, which both fastDNAml and our likelihood read as "-".
    for (char &c : s) {
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (std::string_view("ACGTURYMKSWHBVDN-?").find(c) == std::string_view::npos)
        c = c == 'X' ? 'N' : '-';
    }
  }
  const F84Lik::SitePatterns pat = F84Lik::CompressPatterns(seqs);
  F84Lik::Model m;
  m.dTTR = RatioValue(o);
  if (bWithFreq)
    m.freq = o.dFreq;
  else
    m.freq = F84Lik::EmpiricalFreqs(pat);
  for (double &f : m.freq)
    f = std::max(f, 1e-6); // a base missing from the data

  Output out;
  out.dTTRUsed = m.dTTR;
  out.dFreqUsed = m.freq;
  out.lNumPattern = pat.NumPatterns();
  out.lPatCount = pat.weight;

  std::vector<F84Lik::Tree> trees;
  std::vector<std::vector<char>> fixedLen; // per tree: branches held at 0
  if (o.bUserTree) {
    const auto texts = SplitTrees(sTreeText);
    if (texts.empty())
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource, "No user tree was given.");
    for (size_t k = 0; k < texts.size(); ++k) {
      try {
        NegativeBranchCheck(texts[k]);
        trees.push_back(F84Lik::ParseNewick(texts[k], sName, 0.1, o.bUseBranchLen));
      } catch (const OrvakError &e) {
        ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource,
                          fmt::format("User tree {}: {}", k + 1, e.Description));
      }
    }
  } else {
    // Sequences the search cannot tell apart: it is made on one of each
    // group (fastDNAml never ends on several alike ones).
    const std::vector<int32_t> rep = AlikeGroups(seqs);
    std::vector<int32_t> reps;
    for (int32_t i = 0; i < n; ++i)
      if (rep[i] == i)
        reps.push_back(i);
    if (reps.size() < 3)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource,
                        reps.size() < 2
                            ? "The sequences do not differ at any site where they have bases: there is no tree "
                              "to search."
                            : "Only two of the sequences differ from each other (every other one is identical to "
                              "one of them where both have bases): a likelihood tree search needs at least three "
                              "that differ.");
    const bool bCollapse = static_cast<int32_t>(reps.size()) < n;
    for (int32_t i = 0; i < n; ++i) {
      if (rep[i] == i)
        continue;
      const std::string sGroup = sName[i] + " as " + sName[rep[i]];
      out.sCollapsed += (out.sCollapsed.empty() ? "" : "; ") + sGroup;
    }
    if (bCollapse && o.bRestart)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource,
                        "Some sequences are identical wherever both have bases (" + out.sCollapsed +
                            "). A search from a partial tree cannot start with them; the search for the best "
                            "tree takes each group as one sequence and puts the others back beside it.");
    DnamlOptions eo = o;
    std::vector<std::string> useSeq, useName;
    for (int32_t i : reps) {
      useSeq.push_back(seqs[i]);
      useName.push_back(sName[i]);
    }
    if (o.lOutgroup >= 0 && o.lOutgroup < n)
      eo.lOutgroup = static_cast<int32_t>(std::find(reps.begin(), reps.end(), rep[o.lOutgroup]) - reps.begin());
    const auto m2 = static_cast<int32_t>(reps.size());
    std::string sInput =
        GetDNAMLOptionText(eo, m2, L, bWithFreq) + GetDNAMLDataText(useSeq, useName, L, m2, 10);
    if (o.bRestart) {
      // fastDNAml starts from a partial tree only with lengths on it.
      auto texts = SplitTrees(sTreeText);
      if (texts.empty())
        ErrHandler::Raise(ErrHandler::errInvalidArgument, kSource, "No starting tree was given.");
      std::string t = texts[0];
      if (t.find(':') == std::string::npos)
        t = Phylogeny::SetUniformBranchLen(t, "0.1");
      sInput += t + "\n";
    }
    const std::string sRaw = RunFastDNAml(sInput, rs, out.sInfo, SearchTimeLimit(m2, pat.NumPatterns(), eo));
    for (const auto &t : SplitTrees(sRaw)) {
      try {
        trees.push_back(F84Lik::ParseNewick(bCollapse ? PutBackAlike(t, rep, sName) : t, sName));
      } catch (const OrvakError &e) {
        ErrHandler::Raise(ErrHandler::errOwnCheck, kSource,
                          "fastDNAml wrote a tree that does not hold each sequence once: " + e.Description);
      }
      if (bCollapse)
        fixedLen.push_back(PutBackBranches(trees.back(), rep));
    }
  }
  const int32_t T = static_cast<int32_t>(trees.size());
  const int32_t P = pat.NumPatterns();
  out.dPatLnL.reserve(static_cast<size_t>(T) * P);
  std::vector<double> lnl(T);
  for (int32_t k = 0; k < T; ++k) {
    if (rs.progress && rs.progress->Cancelled())
      ErrHandler::Raise(ErrHandler::errCancel, kSource, "The likelihood computation was cancelled.");
    if (!(o.bUserTree && o.bUseBranchLen)) {
      F84Lik::OptOptions oo;
      if (static_cast<size_t>(k) < fixedLen.size())
        oo.bFixedLen = fixedLen[k];
      F84Lik::OptimiseBranchLengths(trees[k], m, pat, oo);
    }
    std::vector<double> pl;
    lnl[k] = F84Lik::LogLikelihood(trees[k], m, pat, &pl);
    out.dPatLnL.insert(out.dPatLnL.end(), pl.begin(), pl.end());
    out.sTrees += F84Lik::WriteNewick(trees[k], sName, 6) + "\r\n";
  }
  out.dLnL = lnl;
  if (o.bUserTree) // the same trees in input order
    out.dLnL.insert(out.dLnL.end(), lnl.begin(), lnl.end());
  return out;
}

SearchResult Search(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                    const DnamlOptions &o, bool bWithFreq, const RunSettings &rs) {
  SearchResult r;
  try {
    const int32_t n = static_cast<int32_t>(sSeq.size());
    std::vector<std::string> coded(n);
    for (int32_t i = 0; i < n; ++i)
      coded[i] = "xzxz" + std::to_string(i);
    DnamlOptions so = o;
    so.bUserTree = false;
    so.bRestart = false;
    so.lNumTreeKeep = 1;
    std::string sTree;
    Output out;
    if (n == 3) {
      so.bUserTree = true;
      out = Run(so, sSeq, coded, bWithFreq, "(xzxz0,xzxz1,xzxz2);", rs);
    } else
      out = Run(so, sSeq, coded, bWithFreq, "", rs);
    sTree = out.sTrees.substr(0, out.sTrees.find(';') + 1);
    std::vector<std::string> names(sName);
    Phylogeny::DecodeOTUNames(n, sTree, names, true, 1, "xzxz");
    r.sTree = sTree;
    r.dLnL = out.dLnL.at(0);
    r.bOK = true;
  } catch (const OrvakError &e) {
    r.sError = e.Description;
  }
  return r;
}

SearchTreesResult SearchTrees(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName,
                              const DnamlOptions &o, bool bWithFreq, const std::string &sStartTree,
                              const RunSettings &rs) {
  SearchTreesResult r;
  try {
    DnamlOptions so = o;
    so.bUserTree = false;
    so.bRestart = !sStartTree.empty();
    std::string sTrees = sStartTree;
    if (sSeq.size() == 3) {
      so.bUserTree = true;
      so.bRestart = false;
      so.lNumTreeKeep = 1;
      sTrees = "(" + sName.at(0) + "," + sName.at(1) + "," + sName.at(2) + ");";
    }
    const Output out = Run(so, sSeq, sName, bWithFreq, sTrees, rs);
    r.sTrees = SplitTrees(out.sTrees);
    r.dLnL.assign(out.dLnL.begin(), out.dLnL.begin() + static_cast<std::ptrdiff_t>(r.sTrees.size()));
    r.bOK = true;
  } catch (const OrvakError &e) {
    if (e.Number == ErrHandler::errCancel) throw; // no failed search: the user stopped it
    r.sError = e.Description;
  }
  return r;
}

} // namespace DnamlEngine
