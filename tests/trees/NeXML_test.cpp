// The NeXML data-set and tree classes: matrices into sequences or data
// text, nodes and edges into a tree of the tree model.
#include "trees/cNEXMLTree.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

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
}
