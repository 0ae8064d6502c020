#include "formats/ReadMEGA.h"

#include "formats/ReadText.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <limits>

namespace ReadSeq {

using namespace ReadText;

void ReadMEGAStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen) {
  static const std::string kSrc = "ReadMEGAStr";
  constexpr auto npos = std::string::npos;
  std::replace(sText.begin(), sText.end(), '\t', ' ');
  const std::size_t h = sText.size() > 4 ? sText.find('#', 4) : npos;
  if (h == npos) Fail(kSrc, "No sequence name (a line beginning with '#') follows the #mega header.");
  sText.erase(0, h);
  sText = ReplaceAll(sText, "\r\n", "\n");
  std::replace(sText.begin(), sText.end(), '\r', '\n');
  if (sText.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    Fail(kSrc, "The file is too large.");
  StrUtil::StripComments(sText, static_cast<std::int32_t>(sText.size()), '!', ';', true, 1);

  const Lines lines = SplitLines(sText);
  Records r;
  const std::string_view first = Trim(lines[0]);
  if (FindBlank(first) == npos) {
    // A "#name" line, then its residue lines.
    std::vector<std::string> raw(1), names{std::string(first)};
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::string_view l = lines[i];
      if (!l.empty() && l[0] == '#') {
        names.emplace_back(l);
        raw.emplace_back();
      } else {
        AppendNoBlanks(raw.back(), l);
      }
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
      UpperInPlace(raw[k]);
      r.Add(names[k].substr(1), std::move(raw[k]));
    }
  } else {
    std::vector<std::string> raw, names;
    std::size_t j = 0, count = 0, nBlocks = 1;
    bool bFirst = true, bInBlock = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view l = i == 0 ? first : lines[i];
      if (!l.empty() && l[0] == '#') {
        if (!bInBlock) {
          bInBlock = true;
          ++nBlocks;
        }
        const std::size_t b = FindBlank(l);
        std::string_view residues;
        if (bFirst) {
          if (b == npos)
            Fail(kSrc, "Line " + Quote(l) + " of the first block has no blank between name and residues.");
          names.emplace_back(l.substr(0, b));
          residues = l.substr(b + 1);
        } else {
          residues = b == npos ? l : l.substr(b + 1);
        }
        if (j >= raw.size()) raw.resize(j + 1);
        AppendNoBlanks(raw[j], residues);
        ++j;
      } else if (bInBlock || !IsBlank(l)) {
        if (bFirst) count = j;
        bFirst = false;
        bInBlock = false;
        j = 0;
      }
    }
    if (bFirst) count = j;
    if (count == 0 || names.size() < count) Fail(kSrc, "The file holds no sequence lines.");
    for (std::size_t k = 0; k < count; ++k) {
      const std::string &n = names[k];
      const std::size_t p = n.rfind('#');
      UpperInPlace(raw[k]);
      r.Add(n.substr(p + 1), std::move(raw[k]));
    }
    if (nBlocks > 1)
      for (std::size_t k = 1; k < count; ++k)
        if (r.seq[k].size() != r.seq[0].size())
          Fail(kSrc, "Sequence " + r.name[k] + " has " + std::to_string(r.seq[k].size()) + " sites, " +
                         r.name[0] + " has " + std::to_string(r.seq[0].size()) +
                         ": a block misses a line or the file is truncated.");
  }
  r.Commit(sSeq, sSeqName, lNumSeq, lSeqLen);
}

} // namespace ReadSeq
