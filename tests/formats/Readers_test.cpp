// Every text reader through the general reader: one table of file texts
// and the records they must give, one of bad texts that must fail with a
// reason and leave the caller's arrays alone.
#include "formats/SeqUtilDepend.h"

#include "FmtTestDir.h"
#include "formats/ReadEMBL.h"
#include "formats/ReadPHYLIP.h"
#include "formats/ReadRST.h"
#include "formats/ReadUniGene.h"
#include "formats/TraceFiles.h"
#include "formats/cSeqFmt.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "seqdata/SeqData.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::string_literals;
using Strs = std::vector<std::string>;

// A row gives its file as text, or (text empty) names a real file under
// tests/data/formats/ made by an outside tool, with the records that an
// independent reader found in it in `expect` (tests/data/formats/real/
// README.md gives the command that made each).
struct Good {
  const char *what;
  std::int16_t code;
  const char *file; // file name (the extension matters for rst)
  std::string text;
  Strs names, seqs;
  std::int32_t len;
  bool sniffed;                           // the content guess finds this format
  const char *expect = nullptr;           // records of a real file: FASTA, or PAML's own echo (.baseml.txt)
  std::optional<std::string> answer = {}; // the answer to the reader's question, if it asks one
};

std::string DataPath(const std::string &rel) { return std::string(ORVAK_TEST_DATA) + "/formats/" + rel; }

// The records of an expected-records file. FASTA: the name is the header's
// first word. PAML's echo of what it read (baseml with verbose = 1): a name
// field ending at two blanks, then the residues; our PAML reader drops the
// blanks inside names, so they are dropped here too.
void LoadExpected(const std::string &rel, Strs &names, Strs &seqs) {
  const std::string text = FmtTest::ReadAll(DataPath(rel));
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < text.size();) {
    const std::size_t e = std::min(text.find('\n', p), text.size());
    lines.push_back(text.substr(p, e - p));
    p = e + 1;
  }
  const bool bPaml = rel.ends_with(".baseml.txt");
  for (const std::string &l : lines) {
    if (bPaml) {
      const std::size_t gap = l.find("  ");
      if (l.empty() || l[0] == ' ' || gap == std::string::npos) continue;
      std::string name, seq;
      for (char c : l.substr(0, gap))
        if (c != ' ') name += c;
      for (char c : l.substr(gap))
        if (c != ' ') seq += c;
      names.push_back(name);
      seqs.push_back(seq);
    } else if (!l.empty() && l[0] == '>') {
      names.push_back(l.substr(1, l.find(' ') == std::string::npos ? std::string::npos : l.find(' ') - 1));
      seqs.emplace_back();
    } else if (!seqs.empty()) {
      seqs.back() += l;
    }
  }
}

// Residues as the tools print them: upper case, one gap mark, T (our
// complemented CDS segments come in the buffer's alphabet, with U).
std::string Unified(std::string s) {
  for (char &c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c == '.' || c == '~') c = '-';
    if (c == 'U') c = 'T';
  }
  return s;
}

const std::vector<Good> &GoodCases() {
  static const std::vector<Good> cases = {
      {"Clustal, two blocks, counts and conservation lines", 4, "a.aln",
       "CLUSTAL W (1.83) multiple sequence alignment\n\n\nalpha   ACGT-A 6\nbeta    acg*-A 5\n        ** * *\n\n"
       "alpha   GG\nbeta    GC",
       {"alpha", "beta"}, {"ACGT-AGG", "ACG?-AGC"}, 8, true},
      // A conservation line begins with '.', ':' or '*' as its first mark
      // falls, in the first block as in any other; it closes its block.
      {"Clustal, first-block conservation lines beginning with '.', ':' and '*', indented or not", 4, "a.aln",
       "CLUSTAL 2.1 multiple sequence alignment\n\nalpha   SKV\nbeta    AKI\n.:\n\nalpha   LG\nbeta    LA\n"
       "        *.\n\nalpha   WM\nbeta    WL\n  \t*:\n",
       {"alpha", "beta"}, {"SKVLGWM", "AKILAWL"}, 7, true},
      {"Clustal, first block closed by its conservation line alone (no blank line after it)", 4, "a.aln",
       "CLUSTAL W (1.83) multiple sequence alignment\n\nalpha   SK\nbeta    AK\n        .*\nalpha   VL\nbeta    IL\n"
       "        :*\nalpha   G\nbeta    G\n        *",
       {"alpha", "beta"}, {"SKVLG", "AKILG"}, 5, true},
      {"Clustal, conservation line of blanks only, as EMBOSS writes it", 4, "a.aln",
       "CLUSTAL W (1.83) multiple sequence alignment\n\n\nalpha   SK\nbeta    AK\n          \n\nalpha   V\nbeta    I\n"
       "         \n",
       {"alpha", "beta"}, {"SKV", "AKI"}, 3, true},
      {"GCG single", 12, "a.gcg",
       "myseq  some description\nLength: 8  Check: 1234 ..\n\n       1  acgt acgt\n", {"myseq"}, {"ACGTACGT"}, 8,
       false},
      {"GCG, two entries without GCG 9 lines, a gap in the second", 12, "a.gcg",
       "first title\n\nA1  Length: 12  Check: 1 ..\n\n   1 ACGTACGTAC\n  11 GT\nsecond title\n\nB2  Length: 4  "
       "Check: 2 ..\n\n   1 AC.T\n",
       {"A1", "B2"}, {"ACGTACGTACGT", "AC.T"}, 12, true},
      {"GCG MSF, rulers and two blocks", 13, "a.msf",
       "PileUp\n\n MSF: 12 Type: N Check: 1 ..\n\n Name: a Len: 12\n Name: bb Len: 12\n\n//\n\n"
       "            1                   10\na  ACGTA.~CGT\nbb ACGTAACCGT\n\n            11\na  AC\nbb aC\n",
       {"a", "bb"}, {"ACGTA.~CGTAC", "ACGTAACCGTAC"}, 12, true},
      // Blocks of binary characters are numbers: a name ending in 1 before
      // a block ending in 0, and a numbered name, are no rulers.
      {"GCG MSF of binary characters, names s1 and 2", 13, "a.msf",
       "PileUp\n\n MSF: 12 Type: N Check: 1 ..\n\n Name: s1 Len: 12\n Name: 2 Len: 12\n\n//\n\n"
       "s1 0110100110\n 2 0111100011\n\n            11\ns1 01\n 2 1-\n",
       {"s1", "2"}, {"011010011001", "01111000111-"}, 12, true},
      {"MEGA, name lines with comment", 5, "a.meg",
       "#mega\n!Title t;\n#alpha\nACGT !note; \nAC\n#beta\nAC GT\nAC\n", {"alpha", "beta"}, {"ACGTAC", "ACGTAC"},
       6, true},
      {"MEGA, interleaved blocks", 5, "a.meg", "#MEGA\ntitle: x\n\n#alpha AC GT\n#beta  AC.T\n\n#alpha GG\n#beta GC",
       {"alpha", "beta"}, {"ACGTGG", "AC.TGC"}, 6, true},
      {"NEXUS, sequential, quoted name, comment, sets", 7, "a.nex",
       "#NEXUS\nbegin data;\n dimensions\n ntax=2 nchar=6;\n format datatype=dna interleave=no;\nmatrix\n"
       "'my taxon' AC[c]GT{ag}{CT}\nbeta\nAC-?\n.A\n;\nend;\n",
       {"my taxon", "beta"}, {"ACGTRY", "AC-?.A"}, 6, true},
      {"NEXUS, interleaved, matrix closed on the last data line", 7, "a.nex",
       "#NEXUS\nBEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=6;\nFORMAT DATATYPE=DNA INTERLEAVE;\nMATRIX\n"
       "alpha ACG\nbeta ACC\n\nalpha TTT\nbeta TTA;\nEND;\n",
       {"alpha", "beta"}, {"ACGTTT", "ACCTTA"}, 6, true},
      {"PHYLIP strict interleaved, names glued", 6, "a.phy",
       "2 14\nalpha00000ACGTACGTAC\nbeta000000ACGTACGTAA\n\nGGCA\nGGCC\n", {"alpha00000", "beta000000"},
       {"ACGTACGTACGGCA", "ACGTACGTAAGGCC"}, 14, true},
      {"PHYLIP padded names, blocks repeat the names", 6, "a.phy",
       "2 8\nalpha one  ACGT\nbeta       ACGA\n\nalpha one  GG-T\nbeta       GGCC\n", {"alpha_one", "beta"},
       {"ACGTGG-T", "ACGAGGCC"}, 8, false},
      {"PHYLIP sequential, name alone on its line", 6, "a.phy", "2 8\nalpha\nACGT\nACGT\nbeta ACG\nTACGA\n",
       {"alpha", "beta"}, {"ACGTACGT", "ACGTACGA"}, 8, false},
      {"PAML, names on lines, site rulers passed over", 9, "a.pml", "2  8\n\nalpha\nACGT ACGT\n\nbeta\n1\nACGTACGA\n",
       {"alpha", "beta"}, {"ACGTACGT", "ACGTACGA"}, 8, false},
      {"PAML, interleaved layout", 9, "a.pml", "2 6 I\nalpha\nbeta\n\nACG\nACC\n4\nTTT\nTTA\n", {"alpha", "beta"},
       {"ACGTTT", "ACCTTA"}, 6, true},
      {"IntelliGenetics", 10, "a.ig", ";comment\nalpha\nACGT\nAC1\n;c2\nbeta\nGG TT2\n", {"alpha", "beta"},
       {"ACGTAC", "GGTT"}, 6, true},
      {"DNA Strider", 14, "a.str",
       "; ### from DNA Strider\n; DNA sequence  myseq  12 b.p. complete sequence\n;\nACGTACGT\nACGT\n//\n",
       {"myseq"}, {"ACGTACGTACGT"}, 12, true},
      {"Fitch", 15, "a.fit",
       "alpha\n    ACG ACG ACG ACG ACG ACG ACG ACG ACG ACG ACG\n\n    TTT\nbeta\n    CCC CCC CCC CCC CCC CCC CCC CCC CCC "
       "CCC CCC\n",
       {"alpha", "beta"}, {std::string(33, ' ').replace(0, 33, "ACGACGACGACGACGACGACGACGACGACGACGTTT"),
                           "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"},
       36, true},
      {"PIR/CODATA", 18, "a.pir",
       "\\\\\\\nENTRY           CCHU       #type complete\nTITLE    cytochrome c\nSEQUENCE\n                5        10"
       "        15        20        25        30\n      1 G D V E K G K K I F\n     11 I M K\n///\n\\\\\\\n",
       {"CCHU"}, {"GDVEKGKKIFIMK"}, 13, true},
      {"NBRF with name - description lines", 19, "a.nbrf",
       ">DL;AB1\nseqone - a description\nacgt acgt\nac\n*\n>DL;AB2\nseqtwo - other\nGGCC\n*\n", {"seqone", "seqtwo"},
       {"ACGTACGTAC", "GGCC"}, 10, true},
      {"rRNA with structure marks", 20, "a.rrna",
       "acc: X1\nsrc: x\nseq: Escherichia coli K12\nA(C[G]U)o^G- .\n//\nseq: Bacillus subtilis\nACGU\n//\n",
       {"EscherichiaColiK12", "subtilis"}, {"ACGU?G- .", "ACGU"}, 9, true},
      {"SwissProt entries", 3, "a.dat",
       "ID   CRAB_ANAPL     Reviewed;   10 AA.\nDE   x\nSQ   SEQUENCE   10 AA;\n     MDITIH NPLI\n//\n"
       "ID   P2_X  Reviewed;\nSQ   SEQUENCE\n     MKV\n//\n",
       {"CRAB_ANAPL", "P2_X"}, {"MDITIHNPLI", "MKV"}, 10, true},
      {"PAML rst report, counted list", 11, "tree.RST",
       "(1,2,3);\n    4..1     4..2     4..3\n\nList of extant and reconstructed sequences\n\n   4  6\n\n"
       "a1   ATG GCC\nb2   ATGGCT\nc3   ATG GCA\nnode #4  ATG GCT\n",
       {"a1", "b2", "c3", "node #4"}, {"AUGGCC", "AUGGCU", "AUGGCA", "AUGGCU"}, 6, false},
      {"PAML rst report read to the end", 11, "rst",
       "Ancestral reconstruction\nBranch lengths\n    3..1     3..2\n\nList of extant and reconstructed sequences\n\n"
       "a1   ATG GCC\nnode #3  ATG GCT\n\nOverall accuracy\n",
       {"a1", "node#3"}, {"ATGGCC", "ATGGCT"}, 6, false},
      // PAML's own report, named as baseml names it: the list of the file
      // (8 sequences of 24 sites), T read as U.
      {"PAML baseml report named rst, without extension (Debian paml baseml)", 11, "real/rst", "",
       {"human", "chimp", "gorilla", "orang", "gibbon", "node #6", "node #7", "node #8"},
       {"ACGUACGUAAGCUUACGAUCGGCA", "ACGUACGUAAGCUUACGUUCGGCA", "ACGUACCUAAGCUUACGAUCGGUA",
        "ACGAACCUAAGGUUACGAUCGCUA", "ACGAACCUUAGGUUACGAUCGCAA", "ACGUACCUAAGCUUACGAUCGGUA",
        "ACGUACGUAAGCUUACGAUCGGCA", "ACGAACCUAAGGUUACGAUCGCUA"},
       24, true},
      // Real files, each read as the tool named in its expected file reads it.
      {"GCG, several entries (EMBOSS seqret)", 12, "real/gcg_multi.gcg", "", {}, {}, 72, true,
       "real/gcg_multi.gcg.seqret.fas"},
      {"GCG 9, one entry (EMBOSS seqret)", 12, "real/gcg_single.gcg", "", {}, {}, 72, true,
       "real/gcg_single.gcg.seqret.fas"},
      {"GCG 9 MSF (EMBOSS seqret)", 13, "real/gcg9.msf", "", {}, {}, 72, true, "real/gcg9.msf.seqret.fas"},
      {"GCG 9 protein MSF (EMBOSS seqret)", 13, "real/gcg9_protein.msf", "", {}, {}, 59, true,
       "real/gcg9_protein.msf.seqret.fas"},
      {"CODATA (EMBOSS seqret)", 18, "real/codata.cod", "", {}, {}, 72, true, "real/codata.cod.seqret.fas"},
      {"PIR protein, >P1; (EMBOSS seqret)", 19, "real/emboss_protein.pir", "", {}, {}, 59, true,
       "real/emboss_protein.pir.seqret.fas"},
      {"NBRF DNA, >D1; (EMBOSS seqret)", 19, "real/emboss_dna.nbrf", "", {}, {}, 72, true,
       "real/emboss_dna.nbrf.seqret.fas"},
      {"PIR with name - description lines (Biopython)", 19, "real/biopython_protein.pir", "", {}, {}, 59, true,
       "real/biopython_protein.pir.seqret.fas"},
      {"PIR layout chosen as PIR/CODATA", 18, "real/biopython_protein.pir", "", {}, {}, 59, false,
       "real/biopython_protein.pir.seqret.fas"},
      {"DNA Strider, names ending in ',' (EMBOSS seqret)", 14, "real/strider.str", "", {}, {}, 72, true,
       "real/strider.str.seqret.fas"},
      {"Fitch, names ending in ',' (EMBOSS seqret)", 15, "real/fitch.fit", "", {}, {}, 72, true,
       "real/fitch.fit.seqret.fas"},
      {"EMBL, ID lines with ';' (EMBOSS seqret)", 3, "real/emboss.embl", "", {}, {}, 72, true,
       "real/emboss.embl.seqret.fas"},
      {"strict sequential PHYLIP, names glued (EMBOSS seqret)", 6, "real/phylip_strict_sequential.phy", "", {}, {},
       72, true, "real/phylip_strict_sequential.phy.seqret.fas"},
      {"ClustalW 2.1 protein, conservation lines beginning with '.', ':', '*' (clustalw)", 4,
       "real/clustalw2_protein.aln", "", {}, {}, 150, true, "real/clustalw2_protein.aln.biopython.fas"},
      {"ClustalW 2.1 protein with residue counts (clustalw -seqnos=on)", 4, "real/clustalw2_protein_seqnos.aln", "",
       {}, {}, 150, true, "real/clustalw2_protein_seqnos.aln.biopython.fas"},
      {"ClustalW 2.1 DNA, conservation lines beginning with '*' (clustalw)", 4, "real/clustalw2_dna.aln", "", {}, {},
       72, true, "real/clustalw2_dna.aln.biopython.fas"},
      {"MUSCLE 3.8 -clw, MUSCLE header (muscle3)", 4, "real/muscle_protein.aln", "", {}, {}, 150, true,
       "real/muscle_protein.aln.biopython.fas"},
      {"MAFFT --clustalout (mafft)", 4, "real/mafft_protein.aln", "", {}, {}, 150, true,
       "real/mafft_protein.aln.biopython.fas"},
      {"Clustal with blank conservation lines (EMBOSS seqret -osformat2 aln)", 4, "real/seqret_protein.aln", "", {},
       {}, 150, true, "real/seqret_protein.aln.biopython.fas"},
      {"Clustal in blocks of 50 (Biopython AlignIO clustal writer)", 4, "real/biopython_protein.aln", "", {}, {}, 150,
       true, "real/biopython_protein.aln.biopython.fas"},
      {"ClustalW 2.1 by hand: conservation lines unindented and tab-indented", 4, "real/clustalw2_hand.aln", "", {},
       {}, 22, true, "real/clustalw2_hand.aln.biopython.fas"},
      {"PAML example with site numbers (Debian paml)", 9, "real/mtprim9.nuc", "", {}, {}, 888, true,
       "real/mtprim9.nuc.baseml.txt"},
      {"EMBL, CDS features without gene features (EMBOSS test data)", 3, "real/emblfeat.embl", "", {}, {}, 42, true,
       "real/emblfeat.embl.biopython.fas", std::string("1")},
      {"ABI trace (EMBOSS test data)", 21, "real/abiview.ab1", "", {}, {}, 838, true,
       "real/abiview.ab1.abiview.fas"},
      {"SCF trace (io_lib convert_trace)", 21, "real/abiview.scf", "", {}, {}, 838, true,
       "real/abiview.ab1.abiview.fas"},
      {"ZTR trace (io_lib convert_trace)", 21, "real/abiview.ztr", "", {}, {}, 838, true,
       "real/abiview.ab1.abiview.fas"},
  };
  return cases;
}

TEST(Readers, EveryFormatGivesItsRecords) {
  FmtTest::ScratchDir dir;
  cSeqFmt fmt;
  for (const Good &c : GoodCases()) {
    Ui::ScopedScriptedUi ui;
    if (c.answer) ui->QueueInput(c.answer);
    Strs seqs{"KEEP"}, names{"kept"};
    std::int32_t n = 1, len = 4;
    NullProgress progress;
    const bool bReal = c.text.empty();
    const std::string path = bReal ? DataPath(c.file) : dir.Write(c.file, c.text);
    if (c.code == SeqFmt::inTrace) {
      // Trace files have a road of their own.
      std::string summary, seq, name, why;
      ASSERT_TRUE(TraceLib::ReadOneTraceFile(path, summary, seq, name, len, why)) << c.what << ": " << why;
      seqs = {seq};
      names = {"trace"};
      n = 1;
    } else {
      ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(path, c.code, seqs, names, n, len, progress))
          << c.what << ": " << SeqUtilDepend::LastReadFailure();
    }
    Strs wantNames = c.names, wantSeqs = c.seqs;
    if (c.expect) {
      LoadExpected(c.expect, wantNames, wantSeqs);
      for (auto *v : {&seqs, &wantSeqs})
        for (auto &q : *v) q = Unified(q);
      if (c.code == SeqFmt::inTrace) wantNames = {"trace"};
    }
    EXPECT_EQ(names, wantNames) << c.what;
    EXPECT_EQ(seqs, wantSeqs) << c.what;
    EXPECT_EQ(n, static_cast<std::int32_t>(wantSeqs.size())) << c.what;
    EXPECT_EQ(len, c.len) << c.what;
    EXPECT_TRUE(ui->messages.empty()) << c.what << ": " << ui->messages[0].sPrompt;
    if (c.sniffed) {
      std::int16_t guess = -1;
      fmt.GetFileTypeStr(bReal ? FmtTest::ReadAll(path).substr(0, 200000) : c.text, guess);
      EXPECT_EQ(guess, c.code) << c.what;
    }
  }
}

const std::string &CaseText(std::string_view what) {
  for (const Good &c : GoodCases())
    if (what == c.what) return c.text;
  throw std::logic_error("no such case");
}

TEST(Readers, RstReadersReplaceThePairLabels) {
  FmtTest::ScratchDir dir;
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  NullProgress progress;
  ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(dir.Write("tree.rst", CaseText("PAML rst report, counted list")), 11, seqs,
                                         names, n, len, progress));
  EXPECT_EQ(sSeqPair, (Strs{"4..1", "4..2", "4..3"}));
  EXPECT_EQ(lNumSeqPair, 3);
  // PAML's own report under its own name: the branch line of the file.
  ASSERT_TRUE(SeqUtilDepend::ReadSeqFile(DataPath("real/rst"), 11, seqs, names, n, len, progress))
      << SeqUtilDepend::LastReadFailure();
  EXPECT_EQ(sSeqPair, (Strs{"6..7", "7..1", "7..2", "6..3", "6..8", "8..4", "8..5"}));
  EXPECT_EQ(lNumSeqPair, 7);
}

struct Bad {
  const char *what;
  std::int16_t code;
  std::string text;
  const char *reason; // part of LastReadFailure()
};

TEST(Readers, BadInputFailsWithAReasonAndLeavesTheArrays) {
  FmtTest::ScratchDir dir;
  const std::string junk("\x01\x02\0\0\xff\xfe\x13\x37 binary", 16);
  const Bad cases[] = {
      {"binary junk as PHYLIP", 6, junk, "not a text file"},
      {"binary junk as NEXUS", 7, junk, "not a text file"},
      {"PHYLIP: count larger than the file", 6, "5 4\nalpha ACGT\nbeta ACGT\n", "declares 5 sequences"},
      {"PHYLIP: huge claimed count", 6, "2000000000 4\na ACGT\n", "declares 2000000000"},
      {"PHYLIP: truncated sequential file", 6, "2 8\nalpha ACGTACGT\nbeta ACG\n", "ends before sequence beta"},
      {"PHYLIP: truncated interleaved file", 6,
       "2 12\nalpha     ACGTAC\nbeta      ACGTAA\n\nGGCAAA\n", "Sequence beta has 6 sites"},
      {"PHYLIP: header without numbers", 6, "alpha ACGT\nbeta ACGT\n", "does not give the number"},
      {"PAML: truncated", 9, "2 8\nalpha\nACGTACGT\nbeta\nACG\n", "ends before sequence 2"},
      {"PAML: option G", 9, "2 4 G\nalpha\nbeta\nACGT\nACGT\n", "Option G"},
      {"PAML: interleaved, missing block line", 9, "2 6 I\nalpha\nbeta\nACG\nACC\nTTT\n", "length incorrect"},
      {"PAML: S layout overruns", 9, "1 4 S\nalpha\nACGTA\n", "length incorrect"},
      {"NEXUS: no #NEXUS", 7, "begin data; dimensions ntax=1 nchar=2; matrix\na AC\n;\n", "does not begin with"},
      {"NEXUS: NTAX larger than the matrix", 7,
       "#NEXUS\nbegin data; dimensions ntax=9 nchar=2;\nmatrix\na AC\n;\n", "NTAX is 9"},
      {"NEXUS: wrong NCHAR", 7, "#NEXUS\nbegin data; dimensions ntax=2 nchar=4;\nmatrix\na ACGT\nb ACG\n;\n",
       "ends before taxon b"},
      {"NEXUS: interleaved, missing sequence", 7,
       "#NEXUS\nbegin data; dimensions ntax=2 nchar=4; format interleave;\nmatrix\na AC\nb AC\na GT\n;\n",
       "NCHAR value"},
      {"NEXUS: truncated, no closing ;", 7, "#NEXUS\ndimensions ntax=2 nchar=2; format interleave;\nmatrix\na AC\nb AC\n",
       "not closed"},
      {"NEXUS: unclosed comment", 7, "#NEXUS\ndimensions ntax=1 nchar=2;\nmatrix\na A[C\n;\n", "never closed"},
      {"NEXUS interleaved: NTAX smaller than the matrix (EMBOSS seqret, NTAX edited)", 7,
       FmtTest::ReadAll(DataPath("real/nexus_ntax_short.nex")), "NTAX is 2 but the matrix holds 3 taxa"},
      // An interleaved matrix whose later block is broken is told where
      // and how, not that NTAX differs from the number of taxa.
      {"NEXUS interleaved: a row missing from block 2", 7,
       "#NEXUS\nbegin data; dimensions ntax=3 nchar=6; format interleave;\nmatrix\na ACG\nb ACG\nc ACG\n\n"
       "a TTT\nc TTT\na GGG\n;\nend;\n",
       "Line 9: block 2 of the interleaved matrix has the row of c where the row of b is expected: the row of b is "
       "missing from this block. Every block must list the 3 taxa in the order of the first block."},
      {"NEXUS interleaved: a row repeated in block 2", 7,
       "#NEXUS\nbegin data; dimensions ntax=3 nchar=6; format interleave;\nmatrix\na ACG\nb ACG\nc ACG\n\n"
       "a TTT\nb TTT\nb TTT\n;\nend;\n",
       "Line 10: block 2 of the interleaved matrix has the row of b a second time, where the row of c is expected."},
      {"NEXUS interleaved: an unknown name in block 2", 7,
       "#NEXUS\nbegin data; dimensions ntax=3 nchar=6; format interleave;\nmatrix\na ACG\nb ACG\nc ACG\n\n"
       "a TTT\nbb TTT\nc TTT\n;\nend;\n",
       "Line 9: block 2 of the interleaved matrix has a row named bb, which is no taxon of the first block, where "
       "the row of b is expected."},
      {"NEXUS interleaved: a short row", 7,
       "#NEXUS\nbegin data; dimensions ntax=3 nchar=6; format interleave;\nmatrix\na ACG\nb AC\nc ACG\n\n"
       "a TTT\nb TTT\nc TTT\n;\nend;\n",
       "b has 5 characters, NCHAR is 6. Line 5: the row of b in block 1 holds 2 characters, the row of a 3."},
      {"NEXUS interleaved: the last block ends early", 7,
       "#NEXUS\nbegin data; dimensions ntax=3 nchar=6; format interleave;\nmatrix\na ACG\nb ACG\nc ACG\n\n"
       "a TTT\nb TTT\n;\nend;\n",
       "c has 3 characters, NCHAR is 6. The last block of the interleaved matrix ends after the row of b (line 9): "
       "the row of c is missing."},
      {"NEXUS sequential: NTAX smaller than the matrix", 7,
       "#NEXUS\nbegin data; dimensions ntax=1 nchar=4;\nmatrix\na ACGT\nb ACGT\nc AC\nGT\n;\nend;\n",
       "NTAX is 1 but the matrix holds 3 taxa"},
      // A NUL byte (a damaged file) goes into no sequence.
      {"FASTA: a NUL byte in a sequence", 0, ">a x\nACGT\n>b y\nAC\0GT\n"s,
       "Line 4 holds a NUL byte (character code 0) in the sequence of the record \"b\". No sequence holds such a "
       "byte: the file seems damaged."},
      {"FASTA: a NUL byte in a header", 0, ">a x\nACGT\n>b\0\nACGT\n"s,
       "Line 3 holds a NUL byte (character code 0) in the header of the record \"b?\"."},
      {"PHYLIP: sequential file declaring 2,000,000,000 sites", 6, "2 2000000000\nalpha ACGT\nACGT\nbeta ACGT\n",
       "ends before sequence alpha reaches its 2000000000 sites"},
      {"PHYLIP: count line with a number too long for any count", 6, "2 99999999999999999999\nalpha ACGT\nbeta ACGT\n",
       "ends before sequence alpha"},
      {"MEGA: no name", 5, "#mega\n!Title x;\n", "No sequence name"},
      {"MEGA: interleaved, block line missing", 5, "#mega\n#a AC\n#b AC\n\n#a GT\n", "misses a line"},
      {"Clustal: block line missing", 4, "CLUSTAL\n\na AC\nb AC\n\na GT\n", "misses a line"},
      {"Clustal: no blank on a name line", 4, "CLUSTAL\n\nabcdef\n", "has no blank"},
      {"MSF: no //", 13, "PileUp\n MSF: 4\n a ACGT\n", "No \"//\""},
      {"GCG: no ..", 12, "name\nACGT\n", "No line holds"},
      {"rRNA: no seq:", 20, "acc: x\n", "rRNA sequences aligned"},
      {"EMBL: no SQ line", 3, "ID   X1; SV 1\nDE   x\n//\n", "no SQ line"},
      {"RST: no list", 11, "(1,2);\nBranch lengths\n 3..1 3..2\n", "no list of sequences"},
      {"Strider: no entry", 14, "; nothing here\nACGT\n", "no DNA Strider entry"},
      {"PIR: no ///", 18, "ENTRY           X1\nSEQUENCE\n  5  30\n 1 A C\n", "not closed"},
      {"IG: no entry", 10, "ACGT\n", "no entry"},
  };
  for (const Bad &c : cases) {
    Ui::ScopedScriptedUi ui;
    Strs seqs{"KEEP"}, names{"kept"};
    std::int32_t n = 1, len = 4;
    NullProgress progress;
    std::vector<std::string> pairsBefore = sSeqPair;
    EXPECT_FALSE(SeqUtilDepend::ReadSeqFile(dir.Write("bad", c.text), c.code, seqs, names, n, len, progress))
        << c.what;
    EXPECT_NE(SeqUtilDepend::LastReadFailure().find(c.reason), std::string::npos)
        << c.what << ": " << SeqUtilDepend::LastReadFailure();
    EXPECT_EQ(seqs, Strs{"KEEP"}) << c.what;
    EXPECT_EQ(names, Strs{"kept"}) << c.what;
    EXPECT_EQ(n, 1) << c.what;
    EXPECT_EQ(len, 4) << c.what;
    EXPECT_EQ(sSeqPair, pairsBefore) << c.what;
  }
}

TEST(Readers, PhylipLongFirstSequenceIsCutWithAMessage) {
  Ui::ScopedScriptedUi ui;
  std::string text = "2 4\nalpha ACGTT\nbeta ACGAA\n";
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  ReadSeq::ReadPHYLIPStr(text, seqs, names, n, len);
  EXPECT_EQ(seqs, (Strs{"ACGT", "ACGA"}));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "Error in reading sequence: sequence lengths do not match! Trailing characters trimmed.");
}

TEST(Readers, StrictPhylipWithGroupedResiduesIsReadWithoutAQuestion) {
  // As PHYLIP's seqboot writes it: names in 10 characters, residues in
  // groups of ten, later blocks indented.
  std::string text = "2 22\nAlpha      ACGTACGTAC GTACGTACGT\nBeta       ACGTACGTAA GTACGTACGT\n\n"
                     "           AA\n           CC\n";
  Ui::ScopedScriptedUi ui;
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  ReadSeq::ReadPHYLIPStr(text, seqs, names, n, len);
  EXPECT_TRUE(ui->inputPrompts.empty());
  EXPECT_EQ(names, (Strs{"Alpha", "Beta"}));
  EXPECT_EQ(seqs, (Strs{"ACGTACGTACGTACGTACGTAA", "ACGTACGTAAGTACGTACGTCC"}));
}

TEST(Readers, PhylipAsksForTheNameWidthWhenTheGuessFails) {
  // Two blocks, residues grouped, names of 11 characters: not strict
  // PHYLIP (a strict file is read without a question), the width taken
  // from line 3 is wrong and the file is not sequential; the answer 1
  // reads names up to the first blank.
  std::string text = "2 8\nlongname123 AC GT\nn2          AC GA\nlongname123 GG TT\nn2          GG TA\n";
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("1"));
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  ReadSeq::ReadPHYLIPStr(text, seqs, names, n, len);
  EXPECT_EQ(names, (Strs{"longname123", "n2"}));
  EXPECT_EQ(seqs, (Strs{"ACGTGGTT", "ACGAGGTA"}));
  // Cancel: nothing is read.
  Ui::ScopedScriptedUi ui2;
  ui2->QueueInput(std::nullopt);
  Strs s2{"x"}, n2{"y"};
  EXPECT_THROW(ReadSeq::ReadPHYLIPStr(text, s2, n2, n, len), OrvakError);
  EXPECT_EQ(s2, Strs{"x"});
  // A width that is no whole number from 1 to 32767 is refused in words
  // naming the range (1.4 was once read as 1, 99999999999 as too large a
  // width of its own), and nothing is read.
  for (const char *bad : {"1.4", "abc", "0", "99999999999", "1e308"}) {
    Ui::ScopedScriptedUi ui3;
    ui3->QueueInput(std::string(bad));
    Strs s3{"x"}, n3{"y"};
    try {
      ReadSeq::ReadPHYLIPStr(text, s3, n3, n, len);
      ADD_FAILURE() << bad << " was taken";
    } catch (const OrvakError &e) {
      EXPECT_NE(e.Description.find("The name width must be a whole number from 1 to 32767; \"" + std::string(bad) +
                                   "\" is not."),
                std::string::npos)
          << e.Description;
    }
    EXPECT_EQ(s3, Strs{"x"});
  }
}

TEST(Readers, EmblCodingSequences) {
  const std::string text =
      "ID   X1; SV 1; linear; DNA\nFT   source          1..30\nFT                   /organism=\"E. coli\"\n"
      "FT   gene            1..9\nFT                   /gene=\"abc\"\nFT   CDS             join(1..3,\n"
      "FT                   7..9)\nFT                   /gene=\"abc\"\n"
      "FT   gene            10..21\nFT   CDS             complement(10..21)\nFT                   /note=\"x\"\n"
      "SQ   Sequence 30 BP;\n     aaacccgggt ttacgtacgt acgtacgtac        30\n//\n";
  const struct {
    std::optional<std::string> answer;
    Strs names, seqs;
  } cases[] = {
      {std::string("1"), {"abc", "abc"}, {"aaaggg", "UACGUACGUAAA"}},
      {std::string("2"), {"X1"}, {"aaacccgggtttacgtacgtacgtacgtac"}},
      {std::nullopt, {"X1"}, {"aaacccgggtttacgtacgtacgtacgtac"}},
  };
  for (const auto &c : cases) {
    Ui::ScopedScriptedUi ui;
    ui->QueueInput(c.answer);
    std::string t = text;
    Strs seqs, names;
    std::int32_t n = 0, len = 0;
    NullProgress progress;
    mEMBL::ReadEMBLStr(t, seqs, names, n, len, progress);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(seqs, c.seqs);
    EXPECT_TRUE(t.empty());
  }
}

// Asked for coding sequences of entries whose CDS locations can't be
// read here (a reference into another entry), the reader says so and
// gives the whole entries rather than nothing.
TEST(Readers, EmblCodingSequencesNoneReadableGivesWholeEntriesWithANote) {
  const std::string text =
      "ID   X2; SV 1; linear; DNA\nFT   CDS             J00194.1:100..202\n"
      "FT                   /gene=\"abc\"\nSQ   Sequence 12 BP;\n     aaacccgggt tt        12\n//\n";
  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("1"));
  std::string t = text;
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  NullProgress progress;
  mEMBL::ReadEMBLStr(t, seqs, names, n, len, progress);
  EXPECT_EQ(names, Strs{"X2"});
  EXPECT_EQ(seqs, Strs{"aaacccgggttt"});
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0].sPrompt,
            "No coding sequence could be read from the feature tables. The whole sequences are read instead.");
}

TEST(Readers, UniGeneRegions) {
  const std::string text = ">gnl|UG|Hs#S1 Homo sapiens /cds=p(3,8) /gb=X\nccATGAAAtt\ngg\n"
                           ">gnl|UG|Hs#S2 no coordinates\nACGT\n"
                           ">gnl|UG|Hs#S3 x /cds=p(1,4)\nATGAcc\n";
  const struct {
    int region;
    Strs names, seqs;
  } cases[] = {
      {1, {"Hs#S1", "Hs#S3"}, {"AUGAAA", "AUGA"}},
      {2, {"Hs#S1"}, {"CC"}},
      {3, {"Hs#S1", "Hs#S3"}, {"UUGG", "CC"}},
      {7, {}, {}},
  };
  for (const auto &c : cases) {
    std::string t = text;
    Strs seqs{"old"}, names{"old"};
    std::int32_t n = 5, len = 0;
    NullProgress progress;
    ReadSeq::ReadUniGeneRegionStr(t, c.region, seqs, names, n, len, progress);
    EXPECT_EQ(names, c.names) << c.region;
    EXPECT_EQ(seqs, c.seqs) << c.region;
    EXPECT_EQ(n, static_cast<std::int32_t>(c.seqs.size()));
    EXPECT_EQ(progress.lMax, 3);
  }
  // As every FASTA reading: an entry begins only at a '>' that begins a
  // line, a byte-order mark is passed over, a NUL byte is refused.
  std::string t = "\xEF\xBB\xBF>gnl|UG|Hs#S1 x /cds=p(1,4) a>b\nATGA>cc\n>gnl|UG|Hs#S2 y /cds=p(2,3)\nAUGA\n";
  Strs seqs, names;
  std::int32_t n = 0, len = 0;
  NullProgress progress;
  ReadSeq::ReadUniGeneRegionStr(t, 1, seqs, names, n, len, progress);
  EXPECT_EQ(names, (Strs{"Hs#S1", "Hs#S2"}));
  EXPECT_EQ(seqs, (Strs{"AUGA", "UG"}));
  EXPECT_EQ(progress.lMax, 2);
  t = std::string(">gnl|UG|Hs#S1 x /cds=p(1,4)\nAU\0GA\n", 34);
  try {
    ReadSeq::ReadUniGeneRegionStr(t, 1, seqs, names, n, len, progress);
    ADD_FAILURE() << "a NUL byte was read";
  } catch (const OrvakError &e) {
    EXPECT_EQ(e.Description, "Line 2 holds a NUL byte (character code 0) in the sequence of the record "
                             "\"gnl|UG|Hs#S1\". No sequence holds such a byte: the file seems damaged.");
  }
}

} // namespace
