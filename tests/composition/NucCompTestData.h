// Helpers of the nucleotide composition tests: a buffer from literal
// sequences, the FASTA fixtures (T read as U), and the lines of a report.
#pragma once

#include "TestSupport.h"
#include "formats/ReadSeq.h"
#include "seqdata/SeqData.h"

#include <sstream>
#include <string>
#include <vector>

namespace NucCompTest {

inline SeqData MakeSeqs(const std::vector<std::string> &seqs, std::vector<std::string> names = {},
                        bool bAligned = true) {
  SeqData d;
  d.sSeq = seqs;
  if (names.empty())
    for (size_t i = 0; i < seqs.size(); ++i) names.push_back("s" + std::to_string(i + 1));
  d.sSeqName = names;
  d.lNumSeq = static_cast<int32_t>(seqs.size());
  for (const auto &s : seqs) d.lSeqLen = std::max<int32_t>(d.lSeqLen, static_cast<int32_t>(s.size()));
  d.bAligned = bAligned;
  d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  return d;
}

inline std::string Fixture(const std::string &name) {
  return std::string(ORVAK_TEST_DATA) + "/composition/nucleotide/" + name;
}

inline SeqData ReadFixture(const std::string &name) {
  std::string text = TestSupport::ReadAll(Fixture(name));
  SeqData d;
  ReadSeq::ReadFASTAStr(text, d.sSeq, d.sSeqName, d.lNumSeq, d.lSeqLen, true, true);
  d.bAligned = true;
  for (const auto &s : d.sSeq)
    if (static_cast<int32_t>(s.size()) != d.lSeqLen) d.bAligned = false;
  d.bIsDNA = true;
  d.sSeqType = "NonProtein";
  return d;
}

// The report's lines without their CR LF.
inline std::vector<std::string> Lines(const std::string &s) {
  std::vector<std::string> v;
  size_t from = 0;
  while (from <= s.size()) {
    const size_t p = s.find("\r\n", from);
    if (p == std::string::npos) {
      if (from < s.size()) v.push_back(s.substr(from));
      break;
    }
    v.push_back(s.substr(from, p - from));
    from = p + 2;
  }
  return v;
}

// The first line that starts with the prefix ("" when none).
inline std::string LineStarting(const std::string &s, const std::string &prefix) {
  for (const auto &l : Lines(s))
    if (l.rfind(prefix, 0) == 0) return l;
  return "";
}

// Whitespace-separated fields of a line.
inline std::vector<std::string> Fields(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> v;
  for (std::string w; in >> w;) v.push_back(w);
  return v;
}

} // namespace NucCompTest
