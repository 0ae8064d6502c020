// In-memory content of a NeXML document: OTU sets, character matrices with
// their rows, and trees with their nodes and edges. cNEXMLDataSet turns a
// matrix into name and sequence arrays (sequence matrices) or a PHYLIP-like
// data text (other matrices); cNEXMLTree turns a tree into linked nodes and
// Newick text. Nothing reads NeXML files yet (opening and saving that
// format is refused), so these classes are filled by their users directly.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace NeXML {

// The tree node the tree class builds: the fields of the general tree node
// that a tree of this document needs. Children are owned by the cNEXMLTree
// that made them (the collection of nodes), not by their parents.
struct MyNode {
  double BranchLen = 0; // length of the branch up to the parent
  bool Tip = false;
  MyNode *Parent = nullptr;
  std::int32_t Index = 0; // tips 0..n-1 in node order, then internal nodes in edge order
  std::vector<MyNode *> Children;
  std::string Caption;
};

// Newick text of the tree below pNode, appended to sText: "(" children ")",
// a tip as Caption + ":" + length, a group followed by ":" + length; lengths
// with 8 decimals. The node itself contributes only its parentheses and no
// ";" is written. dTreeLen grows by the absolute length of every node
// written. A node reached twice (a cycle in the edges) raises error 5.
void WriteNHTree(const MyNode &pNode, std::string &sText, double &dTreeLen);

} // namespace NeXML

class cNEXMLOTUSet {
public:
  std::string sID;
  std::string sLabel;
  std::map<std::string, std::string> colOTUS; // OTU label by OTU id
};

class cNEXMLRow {
public:
  std::string sOTU; // OTU id of the row
  std::string sID;
  std::string sDataSeq; // the row's characters
};

class cNEXMLDataSet {
public:
  std::string sOTUS; // id of the OTU set used
  std::string sID;
  std::string sXsiType; // "nex:DnaSeqs", "nex:StandardCells", ...
  std::string sLabel;
  std::vector<cNEXMLRow> Matrix; // in row order

  // Builds the data on the first call (later calls return the same results,
  // whatever changed in the fields since). With bIsSeq: the number of rows,
  // the sequences and names (OTU ids), for the sequence types "nex:DnaSeqs"
  // (T becomes U), "nex:RnaSeqs" and "nex:ProteinSeqs", blanks removed.
  // Otherwise the data text of the restriction, standard and continuous
  // types: "rows chars" CR LF, then per row its OTU id padded to 11 and its
  // data. Unknown types give empty outputs. Always true.
  bool GetData(bool bIsSeq, std::int32_t &lNumOTU, std::vector<std::string> &SeqArray,
               std::vector<std::string> &SeqNameArray, std::string &sDataStr);

private:
  void BuildData();
  std::vector<std::string> sName_, sSeq_;
  std::int32_t lNumRow_ = 0;
  std::int32_t lNumChar_ = 0;
  std::string sData_;
  bool bBuilt_ = false;
};

class cNEXMLTreeNode {
public:
  std::string sID;
  std::string sLabel;
  std::string sOTU;  // OTU id; empty for internal nodes
  std::string sRoot; // "true" on the root node
};

class cNEXMLTreeEdge {
public:
  std::string sSource; // node id
  std::string sTarget; // node id
  std::string sID;
  std::string sLength; // branch length as text
};

class cNEXMLTree {
public:
  std::string sID;
  std::string sType;
  std::string sLabel;
  bool bRooted = false;
  std::vector<cNEXMLTreeNode> TreeNodes;
  std::vector<cNEXMLTreeEdge> TreeEdges;

  // Builds the tree on the first call and returns its root (owned by this
  // object; nullptr for a tree without nodes) and its Newick text with ";".
  // Tip captions become the labels XMLOTU holds for their OTU ids (an id it
  // does not hold stays as it is); bReplaceName does not change that. An
  // edge naming a node id that is not in TreeNodes raises error 5; a length
  // that is not a number counts as 0.
  void GetTree(NeXML::MyNode *&RootNode, std::string &sNHTree, bool bReplaceName, const cNEXMLOTUSet &XMLOTU);

  double TreeLength() const { return dTreeLen_; }
  std::int32_t NumTips() const { return lNumTip_; }

private:
  void BuildTree(const cNEXMLOTUSet &XMLOTU);
  std::vector<std::unique_ptr<NeXML::MyNode>> nodes_; // in node order
  std::map<std::string, NeXML::MyNode *> byID_;
  std::int32_t iRoot_ = 0; // 1-based position of the root in nodes_
  std::string sNHTree_;
  double dTreeLen_ = 0;
  std::int32_t lNumTip_ = 0;
  bool bBuilt_ = false;
};
