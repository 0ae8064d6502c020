// The trees of a NeXML document: nodes and edges as the document lists
// them, built into a MyNode tree and written as Newick text. (The OTU sets
// and character matrices of the document are in formats/NeXML.h; the
// trees live here, beside the tree model they are built into, since the
// format area sits below the tree area.)
#pragma once

#include "formats/NeXML.h"
#include "trees/MyNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
  // Tips are numbered 0.. in node order, internal nodes after them in the
  // order their first edge names them (their Caption is that number). Tip
  // captions become the labels XMLOTU holds for their OTU ids (an id it
  // does not hold stays as it is); bReplaceName does not change that. An
  // edge naming a node id that is not in TreeNodes, a node id given twice,
  // a node with two parents, a cycle or nodes nested deeper than the
  // readers of tree text take (NHTreeRead::kMaxTreeDepth) raises error 5; a
  // length that is not a number counts as 0. Nodes that no edge joins to
  // the root are left out.
  void GetTree(MyNode *&RootNode, std::string &sNHTree, bool bReplaceName, const cNEXMLOTUSet &XMLOTU);

  double TreeLength() const { return dTreeLen_; }
  std::int32_t NumTips() const { return lNumTip_; }

private:
  void BuildTree(const cNEXMLOTUSet &XMLOTU);
  std::unique_ptr<MyNode> root_;
  std::string sNHTree_;
  double dTreeLen_ = 0;
  std::int32_t lNumTip_ = 0;
  bool bBuilt_ = false;
};
