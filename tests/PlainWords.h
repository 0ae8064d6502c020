// Whether a text shown to the user speaks in the program's own inner names
// or asks the user to report a fault. A failure is told by what the user
// gave and what is wrong with it; names of the outside programs that ran
// (BlastN, makeblastdb, ClustalW, PhyML, ...) may stand in it.
#pragma once

#include <algorithm>
#include <regex>
#include <string>

namespace PlainWords {

// The first routine of the program that sText names ("frmDistOpt.RunDist",
// "Error in GetTreeInfo", "MinD failed."), or "" when it names none.
inline std::string RoutineNamed(const std::string &sText) {
  static const char *const kOutside[] = {"BlastN", "BlastP", "BLAST", "ClustalW", "PhyML", "MAFFT", "MUSCLE",
                                         "PAML", "PHYLIP", "MrBayes", "EMBOSS", "FastME", "ORVAK"};
  auto outside = [](const std::string &w) {
    return std::find(std::begin(kOutside), std::end(kOutside), w) != std::end(kOutside);
  };
  static const std::regex member(R"(\b(frm|m|cls)[A-Z]\w*\.[A-Z]\w*)");
  static const std::regex errorIn(R"(Error in (?:[Ff]unction )?([A-Za-z]\w*))");
  static const std::regex failed(R"(\b([A-Za-z]*[a-z][A-Z0-9]\w*)(?: function)? (?:failed|returns|returned))");
  std::smatch m;
  if (std::regex_search(sText, m, member)) return m.str(0);
  for (const std::regex *re : {&errorIn, &failed}) {
    for (auto it = std::sregex_iterator(sText.begin(), sText.end(), *re); it != std::sregex_iterator(); ++it) {
      const std::string w = (*it)[1].str();
      // A plain word ("Error in reading", "Error in input tree") is no
      // routine; a name with a capital in it is.
      const bool bCapital = std::any_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
      if (bCapital && !outside(w)) return it->str(0);
    }
  }
  return {};
}

// Whether sText asks the user to write to the authors about a fault.
inline bool AsksToWriteIn(const std::string &sText) {
  static const std::regex writeIn(
      R"(e-?mail|let me know|report (it |this |such |the error )?to|please (tell|report)|send [^.]*to the author)",
      std::regex::icase);
  return std::regex_search(sText, writeIn);
}

} // namespace PlainWords
