// Tree texts that no reader may take, for the tests that run them through
// every road that reads a tree: a comment "[" that never closes (in several
// places, one a megabyte long), a tree standing after such a "[" (the whole
// tree is inside the comment), "]" that closes no comment, and a tree
// nested far deeper than any tree (an 8-tip tree inside 100,000 pairs of
// parentheses: recursive readers and walks overflowed the stack from about
// 53,000 levels), also after ")" that close nothing. Each must be refused
// in words that say what is wrong. NexusCases: NEXUS tree files whose
// TRANSLATE table or TREE statement is broken, for the readers of files.
#pragma once

#include "trees/NHTreeRead.h"

#include <string>
#include <vector>

namespace BrokenTreeTexts {

struct Case {
  std::string sName; // for the test's trace
  std::string sText; // a file's whole text (a line feed at the end)
  std::string sWhy;  // a part of the message that must be said
  // Another reason a reader may give instead ("" when none): a reader of
  // one tree's text, which counts every parenthesis of the text.
  std::string sWhyOr = {};
  bool Said(const std::string &sMessage) const {
    return sMessage.find(sWhy) != std::string::npos ||
           (!sWhyOr.empty() && sMessage.find(sWhyOr) != std::string::npos);
  }
};

// The 8-tip tree of the deep case.
inline std::string EightTips() {
  return "((Ant:0.1,Bee:0.2):0.05,(Cat:0.15,Dog:0.25):0.07,((Eel:0.1,Fox:0.2):0.1,(Gnu:0.3,Hen:0.1):0.2):0.3)";
}

// EightTips inside nPairs pairs of parentheses, with ";".
inline std::string Nested(int nPairs) {
  return std::string(static_cast<std::size_t>(nPairs), '(') + EightTips() +
         std::string(static_cast<std::size_t>(nPairs), ')') + ";";
}

inline std::vector<Case> Cases() {
  const std::string kNeverClosed = "is never closed by \"]\"";
  const std::string kClosesNone = "closes no comment";
  return {
      {"a comment never closed", "((Ant:0.1[note,Bee:0.2):0.05,(Cat:0.15,Dog:0.25):0.07);\n", kNeverClosed},
      {"an open comment after closed ones",
       "((Ant:0.1[a],Bee:0.2[&b=1]):0.05,(Cat:0.15[c,Dog:0.25):0.07);\n", kNeverClosed},
      {"a comment opened in a length", "((Ant:0.1,Bee:0.2):0.05,(Cat:0.15,Dog:0.2[5));\n", kNeverClosed},
      {"a megabyte comment never closed",
       "((Ant:0.1,Bee:0.2):0.05,(Cat:0.15,Dog:0.25[" + std::string(1 << 20, 'x') + "):0.07);\n", kNeverClosed},
      {"a tree inside a comment never closed", "[ ((Ant:0.1,Bee:0.2):0.05,(Cat:0.15,Dog:0.25):0.07);\n",
       kNeverClosed},
      {"closing brackets after a length", "((Ant:0.1]]],Bee:0.2):0.05,(Cat:0.15,Dog:0.25):0.07);\n", kClosesNone},
      {"a bracket closing a nested comment", "((Ant:0.1[a[b]c],Bee:0.2):0.05,(Cat:0.15,Dog:0.25):0.07);\n",
       kClosesNone},
      {"a tree 100,000 levels deep", Nested(100000) + "\n",
       "nested more than " + std::to_string(NHTreeRead::kMaxTreeDepth) + " levels deep"},
      // ")" that close no group before the tree took the count of levels
      // below 0, and the deep tree after them passed.
      {"a tree 100,000 levels deep after 100,000 \")\"", std::string(100000, ')') + Nested(100000) + "\n",
       "nested more than " + std::to_string(NHTreeRead::kMaxTreeDepth) + " levels deep",
       "parentheses do not match"},
  };
}

// The 8-tip tree with the codes 1..8 of Table() for its tips.
inline std::string EightCodes() {
  return "((1:0.1,2:0.2):0.05,(3:0.15,4:0.25):0.07,((5:0.1,6:0.2):0.1,(7:0.3,8:0.1):0.2):0.3)";
}
// EightCodes with the code 1 in the place of 2.
inline std::string TwiceCoded() {
  return "((1:0.1,1:0.2):0.05,(3:0.15,4:0.25):0.07,((5:0.1,6:0.2):0.1,(7:0.3,8:0.1):0.2):0.3)";
}
// A TRANSLATE table of the 8 tips (entry k: code k+1 and name k), entries
// separated by sep, ended by ";".
inline std::string Table(const std::vector<std::string> &entries) {
  std::string t = "  translate\n";
  for (std::size_t k = 0; k < entries.size(); ++k) t += "    " + entries[k] + (k + 1 < entries.size() ? ",\n" : ";\n");
  return t;
}
inline std::vector<std::string> GoodEntries() {
  return {"1 Ant", "2 Bee", "3 Cat", "4 Dog", "5 Eel", "6 Fox", "7 Gnu", "8 Hen"};
}
inline std::string NexusFile(const std::string &sTable, const std::string &sTreeStatement) {
  return "#NEXUS\nbegin trees;\n" + sTable + "  " + sTreeStatement + "\nend;\n";
}

// NEXUS tree files no reader may take: a TRANSLATE table that is not one
// (a missing comma, a code without its name, a code or a name given
// twice), a tip the table does not list, a code used for two tips of one
// tree, and a TREE statement without its
// ";" (it ran on into "end;", which became the root's name). Read as they
// stand they named the tips wrongly, or by their codes.
inline std::vector<Case> NexusCases() {
  const std::string tree = "tree one = " + EightCodes() + ";";
  std::vector<std::string> noComma = GoodEntries(), noName = GoodEntries(), twiceCode = GoodEntries(),
                           twiceName = GoodEntries();
  noComma[2] = "3 Cat 4 Dog";
  noComma.erase(noComma.begin() + 3);
  noName[4] = "5";
  twiceCode[5] = "5 Fox";
  twiceName[6] = "7 Fox";
  std::vector<std::string> seven = GoodEntries();
  seven.pop_back();
  return {
      {"a TRANSLATE table without a comma", NexusFile(Table(noComma), tree),
       "where a \",\" or the closing \";\" must stand"},
      {"a TRANSLATE code without its name", NexusFile(Table(noName), tree), "has no name after its code"},
      {"a TRANSLATE code given twice", NexusFile(Table(twiceCode), tree), "gives the code 5 twice"},
      {"a TRANSLATE name given twice", NexusFile(Table(twiceName), tree), "gives the name Fox to two codes"},
      {"a tip the TRANSLATE table does not list", NexusFile(Table(seven), tree),
       "The tip 8 of the tree one is neither a code nor a name of the TRANSLATE table"},
      // A code written twice in one tree: the second stayed "1", a tip
      // named by its code.
      {"a TRANSLATE code used twice in one tree", NexusFile(Table(GoodEntries()), "tree one = " + TwiceCoded() + ";"),
       "The TRANSLATE code 1 (Ant) stands for two tips of the tree one"},
      {"a TREE statement without its \";\"", NexusFile(Table(GoodEntries()), "tree one = " + EightCodes()),
       "does not end with \";\" after its tree"},
      {"a TREE statement without its \";\" before the next",
       NexusFile(Table(GoodEntries()), "tree one = " + EightCodes() + "\n  tree two = " + EightCodes() + ";"),
       "does not end with \";\" after its tree"},
  };
}

// A tree as deep as the readers take: EightTips (3 levels) inside the rest.
inline std::string DeepestRead() { return Nested(NHTreeRead::kMaxTreeDepth - 3); }

} // namespace BrokenTreeTexts
