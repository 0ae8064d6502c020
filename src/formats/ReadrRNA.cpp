#include "formats/ReadrRNA.h"

#include "formats/ReadText.h"
#include "util/StrUtil.h"

#include <algorithm>

namespace ReadSeq {

using namespace ReadText;

void ReadrRNASecStructStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                          std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadrRNASecStructStr";
  constexpr auto npos = std::string::npos;
  char lb = '\n';
  if (sText.find('\r') != npos) {
    lb = '\r';
    sText.erase(std::remove(sText.begin(), sText.end(), '\n'), sText.end());
  }
  const std::string &t = sText;
  std::size_t p = t.find("seq:");
  if (p == npos)
    Fail(kSrc, "Reading failed. Please check to see if the file contains rRNA sequences aligned with secondary "
               "structure information.");
  Records r;
  while (p != npos) {
    const std::size_t a = p + 4;
    const std::size_t e = t.find(lb, a);
    if (e == npos) Fail(kSrc, "The \"seq:\" line of entry " + std::to_string(r.size() + 1) + " ends the file.");
    std::vector<std::string> words;
    std::int32_t nw = 0;
    StrUtil::SplitOnChar(std::string_view(t).substr(a, e - a), nw, words, " ");
    if (nw < 1) Fail(kSrc, "The \"seq:\" line of entry " + std::to_string(r.size() + 1) + " names no sequence.");
    std::string name;
    if (nw == 3) {
      std::string w1 = words[1];
      if (!w1.empty() && w1[0] >= 'a' && w1[0] <= 'z') w1[0] = static_cast<char>(w1[0] - 32);
      name = words[0] + w1 + words[2];
    } else {
      name = words[static_cast<std::size_t>(nw) - 1];
    }
    const std::size_t close = t.find("//", e + 1);
    if (close == npos) Fail(kSrc, "The entry of " + name + " is not closed by \"//\".");
    std::string s;
    s.reserve(close - e);
    for (std::size_t k = e + 1; k < close; ++k) {
      const char c = t[k];
      if (c == lb || c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}' || c == '^') continue;
      s.push_back(c == 'o' ? '?' : c);
    }
    UpperInPlace(s);
    r.Add(std::move(name), std::move(s));
    p = t.find("seq:", close + 2);
  }
  std::size_t longest = 0;
  for (const auto &s : r.seq) longest = std::max(longest, s.size());
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
  lSeqLen = static_cast<std::int32_t>(longest);
}

} // namespace ReadSeq
