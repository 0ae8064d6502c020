// The NeXML data-set and tree classes: matrices into sequences or data
// text, nodes and edges into a tree of the tree model.
#include "trees/NHTreeRead.h"
#include "trees/cNEXMLTree.h"
#include "util/ErrHandler.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(NeXML, SequenceMatricesLoseBlanksAndDnaTurnsTIntoU) {
  cNEXMLDataSet ds;
  ds.sXsiType = "nex:DnaSeqs";
  ds.Matrix = {{"otu1", "r1", "A C T - t G"}, {"otu2", "r2", "TTGA"}};
  std::int32_t n = 0;
  std::vector<std::string> seq, name;
  std::string text;
  EXPECT_TRUE(ds.GetData(true, n, seq, name, text));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(seq, (std::vector<std::string>{"ACU-tG", "UUGA"}));
  EXPECT_EQ(name, (std::vector<std::string>{"otu1", "otu2"}));
  EXPECT_EQ(ds.Matrix[0].sDataSeq, "ACT-tG");
  // Built once: later changes do not show.
  ds.Matrix[1].sDataSeq = "CCCC";
  ds.GetData(true, n, seq, name, text);
  EXPECT_EQ(seq[1], "UUGA");
}

TEST(NeXML, OtherMatricesGiveDataText) {
  cNEXMLDataSet cells;
  cells.sXsiType = "nex:StandardCells";
  cells.Matrix = {{"o1", "", "0 1  1 0"}, {"o2", "", "1 1 0 0"}};
  std::int32_t n = 0;
  std::vector<std::string> seq, name;
  std::string text;
  cells.GetData(false, n, seq, name, text);
  EXPECT_EQ(text, "2 4\r\no1         0 1  1 0\r\no2         1 1 0 0\r\n");

  cNEXMLDataSet rs;
  rs.sXsiType = "nex:RestrictionSeqs";
  rs.Matrix = {{"o1", "", "0110"}, {"o2", "", "10"}};
  rs.GetData(false, n, seq, name, text);
  EXPECT_EQ(text, "2 4\r\no1         0 1 1 0\r\no2         1 0\r\n");

  cNEXMLDataSet other;
  other.sXsiType = "nex:Unknown";
  text = "x";
  other.GetData(false, n, seq, name, text);
  EXPECT_EQ(text, "");
}

TEST(NeXML, TreeFromNodesAndEdges) {
  cNEXMLOTUSet otus;
  otus.colOTUS = {{"t1", "Homo"}, {"t2", "Pan"}, {"t3", "Gorilla"}};
  cNEXMLTree tree;
  tree.TreeNodes = {{"n1", "", "", "true"}, {"n2", "", "", ""}, {"n3", "", "t1", ""}, {"n4", "", "t2", ""},
                    {"n5", "", "t3", ""}};
  tree.TreeEdges = {{"n1", "n2", "e1", "0.5"}, {"n1", "n5", "e2", "2"}, {"n2", "n3", "e3", "1"},
                    {"n2", "n4", "e4", "-0.25"}};
  MyNode *root = nullptr;
  std::string nh;
  tree.GetTree(root, nh, true, otus);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(nh, "((Homo:1,Pan:-0.25):0.5,Gorilla:2);");
  EXPECT_DOUBLE_EQ(tree.TreeLength(), 3.75);
  EXPECT_EQ(tree.NumTips(), 3);
  EXPECT_EQ(root->Index, 3); // the root is numbered right after the last tip
  EXPECT_EQ(root->Children[0]->Index, 4);

  // Without a node marked as root the first node is the root; an edge
  // without a length has length 0.
  cNEXMLTree t2;
  t2.TreeNodes = {{"a", "", "", ""}, {"b", "", "t1", ""}, {"c", "", "t2", ""}};
  t2.TreeEdges = {{"a", "b", "", "1"}, {"a", "c", "", ""}};
  t2.GetTree(root, nh, false, otus);
  EXPECT_EQ(nh, "(Homo:1,Pan:0);");

  // An edge to an unknown node is an error, not a crash.
  cNEXMLTree t3;
  t3.TreeNodes = {{"a", "", "", ""}};
  t3.TreeEdges = {{"a", "zz", "", "1"}};
  EXPECT_EQ(TestSupport::ErrNum([&] { t3.GetTree(root, nh, false, otus); }), 5);
}

TEST(NeXML, EdgesThatAreNoTreeAreRefused) {
  cNEXMLOTUSet otus;
  MyNode *root = nullptr;
  std::string nh;
  cNEXMLTree cycle;
  cycle.TreeNodes = {{"a", "", "", "true"}, {"b", "", "", ""}, {"c", "", "t1", ""}};
  cycle.TreeEdges = {{"a", "b", "", "1"}, {"b", "a", "", "1"}};
  EXPECT_EQ(TestSupport::ErrNum([&] { cycle.GetTree(root, nh, false, otus); }), 5);
  cNEXMLTree twoParents;
  twoParents.TreeNodes = {{"a", "", "", "true"}, {"b", "", "", ""}, {"c", "", "t1", ""}};
  twoParents.TreeEdges = {{"a", "b", "", "1"}, {"a", "c", "", "1"}, {"b", "c", "", "1"}};
  EXPECT_EQ(TestSupport::ErrNum([&] { twoParents.GetTree(root, nh, false, otus); }), 5);
  // A chain of nodes 100,000 deep, its edges listed from the root down and
  // from the tips up, is refused as every reader of tree text refuses it
  // (walks elsewhere recurse); one as deep as those take is built.
  // (A tip below depth groups: the text nests depth + 1 deep.)
  for (const int depth : {100000, NHTreeRead::kMaxTreeDepth - 1}) {
    for (const bool bUp : {false, true}) {
      SCOPED_TRACE(std::to_string(depth) + (bUp ? " up" : " down"));
      cNEXMLTree chain;
      chain.TreeNodes.push_back({"n0", "", "", "true"});
      for (int k = 1; k <= depth; ++k) {
        chain.TreeNodes.push_back({"n" + std::to_string(k), "", "", ""});
        chain.TreeNodes.push_back({"t" + std::to_string(k), "", "otu" + std::to_string(k), ""});
        chain.TreeEdges.push_back({"n" + std::to_string(k - 1), "t" + std::to_string(k), "", "1"});
        chain.TreeEdges.push_back({"n" + std::to_string(k - 1), "n" + std::to_string(k), "", "1"});
      }
      chain.TreeNodes.push_back({"last", "", "otu0", ""});
      chain.TreeEdges.push_back({"n" + std::to_string(depth), "last", "", "1"});
      if (bUp)
        std::reverse(chain.TreeEdges.begin(), chain.TreeEdges.end());
      try {
        chain.GetTree(root, nh, false, otus);
        EXPECT_EQ(depth, NHTreeRead::kMaxTreeDepth - 1);
        EXPECT_EQ(chain.NumTips(), depth + 1);
      } catch (const OrvakError &e) {
        EXPECT_EQ(e.Number, 5);
        EXPECT_NE(e.Description.find("nested more than"), std::string::npos) << e.Description;
        EXPECT_EQ(depth, 100000);
      }
    }
  }
}
