// NeXML data-set and tree classes: see NeXML.h.
#include "formats/NeXML.h"

#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <charconv>
#include <cmath>
#include <set>

namespace NeXML {

namespace {

void WriteBelow(const MyNode &node, std::string &s, double &dLen, std::set<const MyNode *> &seen) {
  s += '(';
  for (std::size_t i = 0; i < node.Children.size(); ++i) {
    const MyNode *c = node.Children[i];
    if (!seen.insert(c).second)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "WriteNHTree", "The edges of the tree form a cycle.");
    if (c->Children.empty()) {
      s += c->Caption;
    } else {
      WriteBelow(*c, s, dLen, seen);
    }
    s += ':';
    s += StrUtil::FormatDecimals(c->BranchLen, 8);
    dLen += std::fabs(c->BranchLen);
    if (i + 1 < node.Children.size()) s += ',';
  }
  s += ')';
}

} // namespace

// The leading number of a text as a number (blanks first allowed); 0 when
// it does not start with one.
static double LeadingNumber(const std::string &sText) {
  std::size_t b = sText.find_first_not_of(" \t");
  if (b == std::string::npos) return 0;
  if (sText[b] == '+') ++b;
  double d = 0;
  const auto r = std::from_chars(sText.data() + b, sText.data() + sText.size(), d);
  return r.ec == std::errc() ? d : 0;
}

static std::string TrimBlanks(const std::string &s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

void WriteNHTree(const MyNode &pNode, std::string &sText, double &dTreeLen) {
  std::set<const MyNode *> seen{&pNode};
  WriteBelow(pNode, sText, dTreeLen, seen);
}

} // namespace NeXML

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

// ---- Trees -------------------------------------------------------------------

void cNEXMLTree::GetTree(NeXML::MyNode *&RootNode, std::string &sNHTree, bool /*bReplaceName*/,
                         const cNEXMLOTUSet &XMLOTU) {
  if (!bBuilt_) BuildTree(XMLOTU);
  RootNode = iRoot_ > 0 ? nodes_[static_cast<std::size_t>(iRoot_ - 1)].get() : nullptr;
  sNHTree = sNHTree_;
}

void cNEXMLTree::BuildTree(const cNEXMLOTUSet &XMLOTU) {
  using NeXML::MyNode;
  nodes_.clear();
  byID_.clear();
  iRoot_ = 0;
  std::int32_t lNext = 0;
  for (const auto &tn : TreeNodes) {
    auto node = std::make_unique<MyNode>();
    if (!NeXML::TrimBlanks(tn.sOTU).empty()) {
      node->Caption = tn.sOTU;
      node->Tip = true;
      node->Index = lNext++;
    }
    if (!byID_.emplace(tn.sID, node.get()).second)
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "BuildTree", "The node id " + tn.sID + " occurs twice.");
    nodes_.push_back(std::move(node));
    if (tn.sRoot == "true") iRoot_ = static_cast<std::int32_t>(nodes_.size());
  }
  lNumTip_ = lNext;

  std::set<MyNode *> numbered; // internal nodes that already have their number
  const auto find = [this](const std::string &sID) {
    auto it = byID_.find(sID);
    if (it == byID_.end())
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "BuildTree", "The edge names an unknown node " + sID + ".");
    return it->second;
  };
  for (const auto &e : TreeEdges) {
    MyNode *src = find(e.sSource);
    MyNode *tgt = find(e.sTarget);
    if (!src->Tip && numbered.insert(src).second) {
      src->Index = lNext++;
      src->Caption = std::to_string(src->Index);
    }
    tgt->BranchLen = NeXML::LeadingNumber(e.sLength);
    src->Children.push_back(tgt);
    tgt->Parent = src;
  }

  for (auto &n : nodes_) {
    if (!n->Tip) continue;
    auto it = XMLOTU.colOTUS.find(n->Caption);
    if (it != XMLOTU.colOTUS.end()) n->Caption = it->second;
  }

  if (iRoot_ == 0 && !nodes_.empty()) iRoot_ = 1;
  sNHTree_.clear();
  dTreeLen_ = 0;
  if (iRoot_ > 0) {
    NeXML::WriteNHTree(*nodes_[static_cast<std::size_t>(iRoot_ - 1)], sNHTree_, dTreeLen_);
    sNHTree_ += ';';
  }
  bBuilt_ = true;
}
