// Tree texts that no reader may take, for the tests that run them through
// every road that reads a tree: a comment "[" that never closes (in several
// places, one a megabyte long), a tree standing after such a "[" (the whole
// tree is inside the comment), "]" that closes no comment, and a tree
// nested far deeper than any tree (an 8-tip tree inside 100,000 pairs of
// parentheses: recursive readers and walks overflowed the stack from about
// 53,000 levels). Each must be refused in words that say what is wrong.
#pragma once

#include "trees/NHTreeRead.h"

#include <string>
#include <vector>

namespace BrokenTreeTexts {

struct Case {
  std::string sName; // for the test's trace
  std::string sText; // a file's whole text (a line feed at the end)
  std::string sWhy;  // a part of the message that must be said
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
  };
}

// A tree as deep as the readers take: EightTips (3 levels) inside the rest.
inline std::string DeepestRead() { return Nested(NHTreeRead::kMaxTreeDepth - 3); }

} // namespace BrokenTreeTexts
