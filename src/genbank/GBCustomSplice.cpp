#include "genbank/GBCustomSplice.h"

#include "genbank/GBExtract.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace mGB {

namespace {

std::string Trim(const std::string &s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::int64_t Leading(const std::string &s) {
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9' || v > (std::int64_t{1} << 40)) break;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::vector<std::string> Words(const std::string &line) {
  std::vector<std::string> w;
  std::size_t p = 0;
  while ((p = line.find_first_not_of(' ', p)) != std::string::npos) {
    const std::size_t e = std::min(line.find(' ', p), line.size());
    w.push_back(line.substr(p, e - p));
    p = e;
  }
  return w;
}

} // namespace

bool SpliceBySpec(const std::string &sSource, std::string sLoc, std::string &sOut, bool bExclusion,
                  std::string &sMsg) {
  sLoc.erase(std::remove(sLoc.begin(), sLoc.end(), ' '), sLoc.end());
  bool bRev = false;
  if (sLoc.rfind("complement(", 0) == 0) {
    sLoc.erase(0, 11);
    bRev = true;
  }
  if (sLoc.rfind("join(", 0) == 0) sLoc.erase(0, 5);
  if (sLoc.find(')') != std::string::npos) sLoc.resize(sLoc.find(')'));
  const std::int64_t len = static_cast<std::int64_t>(sSource.size());
  // Built aside: a location that can't be cut whole leaves sOut as it was.
  std::string sCut;
  std::size_t p = 0;
  for (;;) {
    const std::size_t q = std::min(sLoc.find(',', p), sLoc.size());
    const std::string seg = sLoc.substr(p, q - p);
    const std::size_t dot = seg.find("..");
    const std::int64_t a = Leading(seg), b = dot == std::string::npos ? -1 : Leading(seg.substr(dot + 2));
    if (dot == std::string::npos || a < 1 || b < a) {
      sMsg = "The location " + sLoc + " can't be read: each segment is written start..end.";
      return false;
    }
    if (b > len) {
      sMsg = "The sequence is only " + std::to_string(len) + "nt long, but you are asking to get a segment upto site " +
             std::to_string(b);
      return false;
    }
    if (bExclusion) {
      sCut = sSource.substr(static_cast<std::size_t>(b)) + sSource.substr(0, static_cast<std::size_t>(a - 1));
    } else {
      sCut += sSource.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
    }
    if (q >= sLoc.size()) break;
    p = q + 1;
  }
  if (bRev) RevCompInPlace(sCut);
  sOut += sCut;
  return true;
}

SpliceResult SpliceLines(const std::string &sPatterns, const std::vector<std::string> &sSeqs,
                         const std::vector<std::string> &sNames, int iSelected, bool bEachToEach, bool bExclusion) {
  SpliceResult r;
  std::string text = Trim(sPatterns);
  std::replace(text.begin(), text.end(), '\t', ' ');
  if (text.empty()) {
    r.sMessages.push_back("There is no splicing pattern");
    return r;
  }
  std::string lb = StrUtil::GetLineBreak(text);
  if (lb.empty()) lb = "\n";
  std::vector<std::string> lines;
  for (std::size_t p = 0;;) {
    const std::size_t q = text.find(lb, p);
    lines.push_back(text.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + lb.size();
  }
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  const std::size_t n = lines.size();
  if (bEachToEach && n != sSeqs.size()) {
    r.sMessages.push_back("There are " + std::to_string(sSeqs.size()) + " LOCUSes, but " + std::to_string(n) +
                          " splicing patterns. The two should be equal.");
    return r;
  }
  if (!bEachToEach && (iSelected < 0 || static_cast<std::size_t>(iSelected) >= sSeqs.size())) {
    r.sMessages.push_back("Please choose the LOCUS to splice.");
    return r;
  }
  for (std::size_t k = 0; k < n; ++k) {
    const std::string line = Trim(lines[k]);
    if (line.empty()) {
      if (bEachToEach) {
        r.sMessages.push_back("There should be no empty lines between patterns.");
        r.sSeq.clear();
        r.sName.clear();
        return r;
      }
      continue;
    }
    const auto w = Words(line);
    if (w.size() != 2) {
      r.sMessages.push_back("The input should be in two columns, but your input: " + text + " has " +
                            std::to_string(w.size()) + " column(s).");
      r.sSeq.clear();
      r.sName.clear();
      return r;
    }
    const std::string &src = sSeqs[bEachToEach ? k : static_cast<std::size_t>(iSelected)];
    std::string out, msg;
    if (!SpliceBySpec(src, w[1], out, bEachToEach && bExclusion, msg)) {
      // Part of a location is no sequence of it: nothing is stored.
      r.sMessages.push_back(msg + "\r\n\r\nNothing was stored for " + w[0] + ".");
      r.sLeft += (r.sLeft.empty() ? "" : "\n") + line;
      continue;
    }
    r.sSeq.push_back(out);
    r.sName.push_back(w[0]);
  }
  (void)sNames;
  r.bKept = true;
  return r;
}

std::string CustomSpliceHelp() {
  return "Enter text input in two columns, e.g.,\r\n\r\nrRNA16A 359862..361404\r\nrRNA16B 608222..609764\r\n"
         "rRNA16C complement(3101154..3102702)\r\n"
         "KIAA1644 complement(join(25534101..25540121,25575864..25576181,25587108..25587321,25591315..25591413,"
         "25621931..25622026))\r\n\r\nThe columns can be separated either with a space or with a tab.\r\n"
         "Each splicing pattern needs to be in the same line\r\n"
         "Type/paste your input and then click 'Splice'. Once splicing is finished, click 'Done'.\r\n"
         "Pay attention to the sequence length to the left. If the sequence length is 10000, and you enter "
         "9900..12000, then you will get an error instead of a sequence.\r\n";
}

} // namespace mGB
