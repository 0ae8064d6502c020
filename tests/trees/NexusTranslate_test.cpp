// NEXUS tree files: the names of the TRANSLATE table, of TAXLABELS and of
// the TREE statements are NEXUS words (formats/NexusWord.h), read the same
// way as the names of a data matrix; a table that is not one and a TREE
// statement without its ";" are refused in words by every reader of tree
// files of this subsystem, never read as they stand (a missing comma made
// one name of two entries, a tip missing from the table kept its code, and
// "end;" after a tree without ";" became the root's name).
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "trees/mPatristic.h"

#include "BrokenTreeTexts.h"
#include "NewickTestSupport.h"
#include "PlainWords.h"
#include "TestSupport.h"
#include "platform/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

using Strs = std::vector<std::string>;

Strs FirstTreeTips(const std::string &sText) {
  Strs trees;
  std::string err;
  EXPECT_TRUE(NarySupport::TreesOfText(sText, trees, err)) << err;
  return trees.empty() ? Strs{} : NewickTest::Tips(trees[0]);
}

} // namespace

TEST(NexusTranslate, NamesAreNexusWords) {
  // Quoted names with doubled quotes, blanks, commas, semicolons and
  // brackets, letters beyond ASCII, a table over several lines with a
  // comment, and a quoted tree name holding "=" and ";".
  const std::string text = "#NEXUS\nbegin trees;\n translate\n  1 'O''Brien 1',\n  2 'Mc''''Coy' [two],\n"
                           "  3 'a, b; [c]',\n  4 Zoë_中文,\n  5 plain\n ;\n"
                           " tree 'best = (one); ''really''' = [&U] ((1:0.1,2:0.2):0.05,3:0.3,(4:0.1,5:0.2):0.1);\n"
                           "end;\n";
  EXPECT_EQ(FirstTreeTips(text), (Strs{"O'Brien 1", "Mc''Coy", "a, b; [c]", "Zoë_中文", "plain"}));
  // Its name, as the checks of lengths tell it.
  std::string why;
  const std::string bad = "#NEXUS\nbegin trees;\n tree 'my ''best'' tree' = ((A:0.1,B:x),C:0.3);\nend;\n";
  EXPECT_FALSE(NHTreeRead::CheckTreesBranchLengths(bad, why));
  EXPECT_NE(why.find("the tree my 'best' tree"), std::string::npos) << why;
  Strs trees;
  EXPECT_FALSE(NarySupport::TreesOfText(bad, trees, why));
  EXPECT_NE(why.find("the tree my 'best' tree"), std::string::npos) << why;
}

// Without a TRANSLATE table a tip written as a number stands for that
// taxon of TAXLABELS (counted from 1); TAXLABELS are NEXUS words too.
TEST(NexusTranslate, NumbersStandForTaxLabels) {
  const std::string text = "#NEXUS\nbegin taxa;\n dimensions ntax=4;\n taxlabels 'Homo sapiens' 'O''Brien' Pan 7;\n"
                           "end;\nbegin trees;\n tree t = ((1,2),(3,4));\nend;\n";
  EXPECT_EQ(FirstTreeTips(text), (Strs{"Homo sapiens", "O'Brien", "Pan", "7"}));
  // Names and numbers side by side; a taxon named by a number keeps it
  // (the tip 1 is the taxon named 1, not taxon 1, A).
  const std::string mixed =
      "#NEXUS\nbegin taxa;\n taxlabels A 1 C D;\nend;\nbegin trees;\n tree t = ((A,1),(3,4));\nend;\n";
  EXPECT_EQ(FirstTreeTips(mixed), (Strs{"A", "1", "C", "D"}));
  // A table of the trees block wins over TAXLABELS.
  const std::string table = "#NEXUS\nbegin taxa;\n taxlabels A B C;\nend;\nbegin trees;\n translate 1 X, 2 Y, 3 Z;\n"
                            " tree t = (1,(2,3));\nend;\n";
  EXPECT_EQ(FirstTreeTips(table), (Strs{"X", "Y", "Z"}));
}

// A taxon is one tip of a tree: a code written twice, or a code and the
// name it stands for, is refused naming the code and the tree. (The first
// was translated and the second passed on as a tip named by its code, "1",
// which the simulation named a sequence by and other commands called an
// unknown tip.) Without a table, a number of TAXLABELS likewise.
TEST(NexusTranslate, ATaxonWrittenTwiceInATreeIsRefusedNamingItsCode) {
  const std::string table = " translate 1 Homo, 2 Pan, 3 Gorilla, 4 Pongo;\n";
  const struct {
    std::string sTree, sWhy;
  } cases[] = {
      {"((1:0.1,2:0.2):0.05,(1:0.3,4:0.1));", "The TRANSLATE code 1 (Homo) stands for two tips of the tree one"},
      {"((1,2),(3,('4',4)));", "The TRANSLATE code 4 (Pongo) stands for two tips of the tree one"},
      {"((1,2),(3,Homo));", "The taxon Homo stands for two tips of the tree one, written 1 and Homo"},
      {"((Pan,2),(3,4));", "The taxon Pan stands for two tips of the tree one, written Pan and 2"},
  };
  for (const auto &c : cases) {
    const std::string text = "#NEXUS\nbegin trees;\n" + table + " tree one = " + c.sTree + "\nend;\n";
    Strs trees;
    std::string why;
    EXPECT_FALSE(NarySupport::TreesOfText(text, trees, why)) << c.sTree;
    EXPECT_EQ(why, c.sWhy + ": a tree names each taxon once.") << c.sTree;
  }
  // Later trees too, each by its name.
  Strs trees;
  std::string why;
  EXPECT_FALSE(NarySupport::TreesOfText("#NEXUS\nbegin trees;\n" + table +
                                            " tree one = ((1,2),(3,4));\n tree 'two b' = ((1,2),(3,3));\nend;\n",
                                        trees, why));
  EXPECT_NE(why.find("The TRANSLATE code 3 (Gorilla) stands for two tips of the tree two b"), std::string::npos)
      << why;
  const std::string labels = "#NEXUS\nbegin taxa;\n taxlabels A B C;\nend;\nbegin trees;\n tree t = ((1,2),(3,1));\nend;\n";
  EXPECT_FALSE(NarySupport::TreesOfText(labels, trees, why));
  EXPECT_EQ(why, "The taxon number 1 (A) stands for two tips of the tree t: a tree names each taxon once.");
  // Each once: taken.
  EXPECT_EQ(FirstTreeTips("#NEXUS\nbegin trees;\n" + table + " tree one = ((1,Pan),(3,'4'));\nend;\n"),
            (Strs{"Homo", "Pan", "Gorilla", "Pongo"}));
}

// A tab inside a quoted name of the table, of TAXLABELS or of the tree is
// part of the name (it came back as a blank); outside names a tab is white
// space like a blank.
TEST(NexusTranslate, TabsInQuotedNamesStay) {
  const std::string text = "#NEXUS\nbegin trees;\n\ttranslate\t1\t'Homo\tsapiens',\t2 'Pan\t',\t3\tGorilla;\n"
                           "\ttree\tone\t=\t((1:0.1,\t2:0.2):0.05,\t3:0.3);\nend;\n";
  EXPECT_EQ(FirstTreeTips(text), (Strs{"Homo\tsapiens", "Pan\t", "Gorilla"}));
  const std::string labels =
      "#NEXUS\nbegin taxa;\n\ttaxlabels\t'a\tb'\tc\t'd ';\nend;\nbegin trees;\n\ttree t = ((1,2),3);\nend;\n";
  EXPECT_EQ(FirstTreeTips(labels), (Strs{"a\tb", "c", "d "}));
}

// Every name the program writes into NEXUS tree text (the trees block with
// a translate table of File | Save tree, the trees of a text of several)
// comes back the same.
TEST(NexusTranslate, NamesTheProgramWritesComeBack) {
  const Strs names = {"O'Brien_1", "Mc''Coy", "q\"uote's", "Long name with spaces", "a[1] (b)", "semi;colon,x",
                      "Zoë ß 中文", "xzxz1", "1"};
  std::string tree = "(";
  for (std::size_t k = 0; k < names.size(); ++k)
    tree += (k ? "," : "") + NewickLabel::Quote(names[k]) + ":0." + std::to_string(k + 1);
  tree += ");";
  std::string coded = tree;
  const std::string nexus = NHTreeRead::NewickToNexus(coded);
  EXPECT_EQ(FirstTreeTips(nexus), names) << nexus;
  std::string several = tree + "\n" + tree + "\n", blocks;
  std::int32_t n = 0;
  Phylogeny::WriteNexusTrees(several, n, blocks);
  ASSERT_EQ(n, 2);
  Strs trees;
  std::string err;
  ASSERT_TRUE(NarySupport::TreesOfText(blocks, trees, err)) << err;
  ASSERT_EQ(trees.size(), 2u);
  for (const std::string &t : trees) EXPECT_EQ(NewickTest::Tips(t), names) << t;
}

// The broken tables and statements (tests/BrokenTreeTexts.h) through the
// readers of tree files here: refused in words, never taken.
TEST(NexusTranslate, BrokenTablesAndStatementsAreRefusedInWords) {
  for (const BrokenTreeTexts::Case &c : BrokenTreeTexts::NexusCases()) {
    TestSupport::ScratchDir dir;
    const std::string path = dir.Write("t.nex", c.sText);
    const struct {
      const char *sName;
      std::function<bool(std::string &)> read;
    } readers[] = {
        {"one tree (GetNHTreeFromText)",
         [&](std::string &why) {
           std::uint8_t kind = 0;
           std::string t;
           bool bNoLen = false, bLabel = false;
           return NarySupport::GetNHTreeFromText(kind, c.sText, t, bNoLen, why, false, bLabel);
         }},
        {"several trees (GetNHTreeMultFromText)",
         [&](std::string &why) {
           std::string t;
           bool bNoLen = false, bLabel = false;
           return NarySupport::GetNHTreeMultFromText(c.sText, t, bNoLen, why, false, bLabel);
         }},
        {"TreeNoFrill",
         [&](std::string &why) {
           Strs trees;
           std::int32_t n = 0;
           bool bRooted = false, bSetLen = false;
           return Phylogeny::TreeNoFrill(path, false, trees, n, bRooted, why, bSetLen);
         }},
        {"Get Patristic Distances",
         [&](std::string &why) {
           Ui::ScopedScriptedUi ui;
           ui->QueueFile(path);
           const bool ok = !mPatristic::GetPatristicDistCommand(nullptr).empty();
           why = ui->messages.empty() ? "" : ui->messages[0].sPrompt;
           return ok;
         }},
        {"Convert NEXUS tree files to Newick",
         [&](std::string &why) {
           std::string out;
           return NarySupport::NexusFilesToNewick({path}, 1, out, why);
         }},
    };
    for (const auto &r : readers) {
      SCOPED_TRACE(std::string(r.sName) + ": " + c.sName);
      std::string why;
      EXPECT_FALSE(r.read(why));
      EXPECT_NE(why.find(c.sWhy), std::string::npos) << why;
      EXPECT_EQ(PlainWords::RoutineNamed(why), "") << why;
    }
  }
  // The good table and its tree, as the broken ones were made.
  const std::string good = BrokenTreeTexts::NexusFile(BrokenTreeTexts::Table(BrokenTreeTexts::GoodEntries()),
                                                      "tree one = " + BrokenTreeTexts::EightCodes() + ";");
  EXPECT_EQ(FirstTreeTips(good), (Strs{"Ant", "Bee", "Cat", "Dog", "Eel", "Fox", "Gnu", "Hen"}));
  // A root label after the tree is no second statement.
  EXPECT_EQ(FirstTreeTips("#NEXUS\nbegin trees;\n translate 1 A, 2 B, 3 C;\n tree t = (1,(2,3)) root :0.0;\nend;\n"),
            (Strs{"A", "B", "C"}));
}

// A NEXUS file of two trees (a quoted name of several words in its table,
// a quoted tree name holding ";") wrapped at every place a line may break
// (beside punctuation and blanks, never inside a quoted name or a word):
// the readers of tree files here read every wrapping as the file itself.
TEST(NexusTranslate, TablesAndTreesWrappedAnywhereReadAsUnwrapped) {
  std::vector<std::string> entries = BrokenTreeTexts::GoodEntries();
  entries[0] = "1 'Ant lion'";
  const std::string tree = BrokenTreeTexts::EightCodes() + ";";
  const std::string text = BrokenTreeTexts::NexusFile(BrokenTreeTexts::Table(entries),
                                                      "tree 'one; two' = [&U] " + tree + "\n  tree two = " + tree);
  auto Read = [](const std::string &t, const std::string &path) {
    std::string out, err;
    Strs trees;
    if (!NarySupport::TreesOfText(t, trees, err))
      return "refused: " + err;
    for (const std::string &x : trees) out += x + "\n";
    bool bNoLen = false, bLabel = false;
    std::string several;
    if (!NarySupport::GetNHTreeMultFromText(t, several, bNoLen, err, false, bLabel))
      return "refused: " + err;
    std::int32_t n = 0;
    bool bRooted = false, bSetLen = false;
    if (!Phylogeny::TreeNoFrill(path, false, trees, n, bRooted, err, bSetLen))
      return "refused: " + err;
    for (const std::string &x : trees) out += x + "\n";
    return out + several;
  };
  TestSupport::ScratchDir dir;
  const std::string whole = Read(text, dir.Write("whole.nex", text));
  ASSERT_EQ(whole.rfind("refused", 0), std::string::npos) << whole;
  EXPECT_NE(whole.find("'Ant lion':0.1"), std::string::npos) << whole;
  const std::string kBeside = "(),:;= \n";
  bool bQuoted = false;
  for (std::size_t k = text.find('\n') + 1; k < text.size(); ++k) {
    if (text[k - 1] == '\'')
      bQuoted = !bQuoted;
    if (bQuoted || (kBeside.find(text[k - 1]) == std::string::npos && kBeside.find(text[k]) == std::string::npos))
      continue;
    const std::string w = text.substr(0, k) + "\n" + text.substr(k);
    EXPECT_EQ(Read(w, dir.Write("wrapped.nex", w)), whole) << w;
  }
}
