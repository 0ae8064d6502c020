// NeXML OTU sets and data sets: see NeXML.h.
#include "formats/NeXML.h"

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>

// ---- Data sets ---------------------------------------------------------------

bool cNEXMLDataSet::GetData(bool bIsSeq, std::int32_t &lNumOTU, std::vector<std::string> &SeqArray,
                            std::vector<std::string> &SeqNameArray, std::string &sDataStr) {
  if (!bBuilt_) BuildData();
  if (bIsSeq) {
    lNumOTU = lNumRow_;
    SeqArray = sSeq_;
    SeqNameArray = sName_;
  } else {
    sDataStr = sData_;
  }
  return true;
}

void cNEXMLDataSet::BuildData() {
  const std::string &t = sXsiType;
  if (t == "nex:DnaSeqs" || t == "nex:RnaSeqs" || t == "nex:ProteinSeqs") {
    lNumRow_ = static_cast<std::int32_t>(Matrix.size());
    sName_.clear();
    sSeq_.clear();
    for (auto &row : Matrix) {
      row.sDataSeq = StrUtil::RemoveSubstr(row.sDataSeq, " ");
      std::string s = row.sDataSeq;
      if (t == "nex:DnaSeqs")
        for (char &c : s)
          if (c == 'T') c = 'U';
      sName_.push_back(row.sOTU);
      sSeq_.push_back(std::move(s));
    }
    if (!Matrix.empty()) lNumChar_ = static_cast<std::int32_t>(sSeq_[0].size());
  } else if (t == "nex:RestrictionSeqs") {
    lNumRow_ = static_cast<std::int32_t>(Matrix.size());
    lNumChar_ = Matrix.empty() ? 0 : static_cast<std::int32_t>(Matrix[0].sDataSeq.size());
    std::string s = std::to_string(lNumRow_) + " " + std::to_string(lNumChar_) + "\r\n";
    for (const auto &row : Matrix) {
      s += StrUtil::PadStr(row.sOTU, 11, true);
      // A shorter row gives what it has; its missing sites are not invented.
      const std::size_t n = std::min<std::size_t>(row.sDataSeq.size(), static_cast<std::size_t>(lNumChar_));
      for (std::size_t i = 0; i < n; ++i) {
        s += row.sDataSeq[i];
        if (i + 1 < n) s += ' ';
      }
      s += "\r\n";
    }
    sData_ = std::move(s);
  } else if (t == "nex:StandardCells" || t == "nex:ContinuousCells" || t == "nex:StandardSeqs" ||
             t == "nex:ContinuousSeqs") {
    lNumRow_ = static_cast<std::int32_t>(Matrix.size());
    lNumChar_ = 0;
    if (!Matrix.empty()) {
      std::vector<std::string> items;
      StrUtil::SplitOnChar(Matrix[0].sDataSeq, lNumChar_, items, " ");
    }
    std::string s = std::to_string(lNumRow_) + " " + std::to_string(lNumChar_) + "\r\n";
    for (const auto &row : Matrix) s += StrUtil::PadStr(row.sOTU, 11, true) + row.sDataSeq + "\r\n";
    sData_ = std::move(s);
  }
  bBuilt_ = true;
}
