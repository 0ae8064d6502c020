#include "shell/ORVAKDLL.h"

#include "likelihood/RellTest.h"
#include "platform/Random.h"
#include "outside/Consense.h"
#include "trees/Phylogeny.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ORVAKDLL {

namespace {

bool EndsLabel(char c) { return c == ':' || c == ',' || c == ')' || c == ';' || c == '[' || c == '('; }

// The tip labels of one tree without blanks, left to right. A label
// starts after "(" or "," (or at the start) and ends before ":", ",",
// ")", ";", "[" or "("; a label after ")" belongs to an inner node.
std::vector<std::string> TipLabels(const std::string &sTree) {
  std::vector<std::string> tips;
  char prev = '(';
  std::size_t i = 0;
  while (i < sTree.size()) {
    char c = sTree[i];
    if (c == '[') { // a comment: skip it whole
      std::size_t e = sTree.find(']', i);
      i = e == std::string::npos ? sTree.size() : e + 1;
      continue;
    }
    if ((prev == '(' || prev == ',') && !EndsLabel(c)) {
      std::size_t e = i;
      while (e < sTree.size() && !EndsLabel(sTree[e]))
        ++e;
      tips.push_back(sTree.substr(i, e - i));
      i = e;
      prev = 'x';
      continue;
    }
    prev = c;
    ++i;
  }
  return tips;
}

std::string WithoutBlanks(const std::string &s) {
  std::string t;
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      t += c;
  return t;
}

// The percentage as decimal text that is never in exponent form.
std::string PercentText(double d) {
  std::string s = StrUtil::FormatGeneral(d);
  if (s.find('E') != std::string::npos) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12f", d);
    s = buf;
  }
  for (char &c : s)
    if (c == ',')
      c = '.';
  return s;
}

} // namespace

int32_t GetOTUOrderInTree(int32_t lOTU, const std::string &sTree, const std::vector<std::string> &sNames,
                          int32_t n) {
  if (lOTU < 0 || lOTU >= n || static_cast<std::size_t>(lOTU) >= sNames.size())
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetOTUOrderInTree");
  std::string first = sTree.substr(0, sTree.find(';'));
  std::vector<std::string> tips = TipLabels(WithoutBlanks(first));
  const std::string want = WithoutBlanks(sNames[lOTU]);
  for (std::size_t k = 0; k < tips.size(); ++k)
    if (tips[k] == want)
      return static_cast<int32_t>(k + 1);
  ErrHandler::Raise(ErrHandler::errInvalidArgument, "GetOTUOrderInTree",
                    "The OTU " + sNames[lOTU] + " is not a tip of the first tree.");
}

std::string CountsToPercent(const std::string &sTree, int32_t lNumTree) {
  if (lNumTree < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "CountsToPercent");
  std::string s;
  s.reserve(sTree.size());
  for (std::size_t i = 0; i < sTree.size(); ++i) {
    if (sTree[i] == '\r' && i + 1 < sTree.size() && sTree[i + 1] == '\n') {
      ++i;
      continue;
    }
    s += sTree[i];
  }
  const double dDiv = lNumTree / 100.00001;
  std::string out;
  out.reserve(s.size() + 16);
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t colon = s.find(':', pos);
    if (colon == std::string::npos)
      break;
    std::size_t delim = s.find_first_of(",)", colon + 1);
    if (delim == std::string::npos) {
      out.append(s, pos, colon + 1 - pos);
      pos = colon + 1;
      continue;
    }
    out.append(s, pos, colon + 1 - pos);
    std::string count = s.substr(colon + 1, delim - colon - 1);
    const std::size_t w = count.size();
    double c = std::strtod(count.c_str(), nullptr);
    std::string pct = PercentText(c / dDiv);
    std::size_t whole = pct.find('.');
    if (whole == std::string::npos)
      whole = pct.size();
    std::size_t keep = std::max(w, whole);
    if (keep < pct.size()) {
      // As many decimals as the count had room for, rounded (2 of 3 trees
      // is 66.7, not 66.6).
      const int iDec = keep > whole + 1 ? static_cast<int>(keep - whole - 1) : 0;
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*f", iDec, c / dDiv);
      pct = buf;
    }
    out += pct;
    out += s[delim];
    pos = delim + 1;
  }
  out.append(s, pos, std::string::npos);
  return out;
}

std::string RunConsense(const std::string &sInTrees, int32_t lRootPos, bool bDecode, int32_t lNumTree,
                        const std::vector<std::string> &sNames, int32_t n) {
  if (lNumTree < 1)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, "RunConsense", "The number of trees must be 1 or more.");
  Consense::Options opt;
  opt.lRootPos = lRootPos;
  Consense::Result res = Consense::Run(sInTrees, opt);
  // consense breaks long trees over several lines; the tree is returned
  // as one line.
  std::string sTree;
  for (char c : res.sTree)
    if (c != '\r' && c != '\n')
      sTree += c;
  sTree = CountsToPercent(sTree, lNumTree);
  if (bDecode)
    Phylogeny::DecodeConsenseNames(sNames, "S", n, sTree);
  return sTree;
}

std::string BASEMLCtlText(const BASEMLCtl &c) {
  std::string s;
  auto line = [&s](const char *key, const std::string &value) {
    s += StrUtil::PadStr(key, 13, false);
    s += " = ";
    s += value;
    s += "\r\n";
  };
  auto num = [](int32_t v) { return std::to_string(v); };
  line("seqfile", c.seqfile);
  line("outfile", c.outfile);
  if (c.runmode == 0)
    line("treefile", c.treefile);
  line("noisy", num(c.noisy));
  line("verbose", num(c.verbose));
  line("runmode", num(c.runmode));
  line("model", num(c.model));
  line("Mgene", num(c.Mgene));
  line("clock", num(c.clock));
  line("fix_kappa", num(c.fix_kappa));
  line("kappa", StrUtil::FormatGeneral(c.kappa));
  line("fix_alpha", num(c.fix_alpha));
  line("alpha", StrUtil::FormatGeneral(c.alpha));
  line("Malpha", num(c.Malpha));
  line("ncatG", num(c.ncatG));
  line("nparK", num(c.nparK));
  line("nhomo", num(c.nhomo));
  line("getSE", num(c.getSE));
  line("RateAncestor", num(c.RateAncestor));
  s += "   Small_Diff = 0.0000007\r\n";
  line("cleandata", num(c.cleandata));
  line("fix_blength", num(c.fix_blength));
  line("method", num(c.method));
  return s;
}

void WriteBASEMLCtl(const std::string &sPath, const BASEMLCtl &ctl) {
  FileUtil::WriteTextFile(sPath, BASEMLCtlText(ctl));
}

void WriteBASEMLCtl(const std::string &sPath, const std::string &seqfile, const std::string &outfile,
                    const std::string &treefile, int32_t runmode, int32_t model, int32_t Mgene, int32_t clock,
                    int32_t fix_kappa, double kappa, int32_t fix_alpha, double alpha, int32_t Malpha, int32_t getSE,
                    int32_t RateAncestor, int32_t method, int32_t noisy, int32_t verbose, int32_t ncatG,
                    int32_t nparK, int32_t nhomo, int32_t cleandata, int32_t fix_blength) {
  BASEMLCtl c;
  c.seqfile = seqfile;
  c.outfile = outfile;
  c.treefile = treefile;
  c.runmode = runmode;
  c.model = model;
  c.Mgene = Mgene;
  c.clock = clock;
  c.fix_kappa = fix_kappa;
  c.kappa = kappa;
  c.fix_alpha = fix_alpha;
  c.alpha = alpha;
  c.Malpha = Malpha;
  c.getSE = getSE;
  c.RateAncestor = RateAncestor;
  c.method = method;
  c.noisy = noisy;
  c.verbose = verbose;
  c.ncatG = ncatG;
  c.nparK = nparK;
  c.nhomo = nhomo;
  c.cleandata = cleandata;
  c.fix_blength = fix_blength;
  WriteBASEMLCtl(sPath, c);
}

void RunRELL(const std::vector<double> &dSiteLnL, const std::vector<int32_t> &lWeight, int32_t lNumPattern,
             int32_t lNumSite, int32_t lNumTree, std::string &sReport) {
  try {
    sReport = RellTest::ReportText(
        RellTest::Compute(10000, dSiteLnL, lWeight, lNumPattern, lNumSite, lNumTree, Random::Generator()));
  } catch (const OrvakError &e) {
    sReport = e.Description; // what the test cannot use, in words
  }
}

} // namespace ORVAKDLL
