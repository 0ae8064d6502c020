#include "LikelihoodTestSupport.h"
#include "likelihood/PamlFrontEnd.h"
#include "likelihood/PamlRun.h"

#include <gtest/gtest.h>

using namespace PamlFrontEnd;

TEST(PamlFrontEndCtl, BasemlDefaultsAndConversions) {
  BasemlOptions o;
  std::string s, err;
  ASSERT_TRUE(BasemlCtlText(o, "a.pml", "a.out", "a.tre", s, err));
  EXPECT_EQ(s, "      seqfile = a.pml\n      outfile = a.out\n     treefile = a.tre\n        noisy = 3\n"
               "      verbose = 1\n      runmode = 2\n        model = 3\n        Mgene = 0\n    fix_kappa = 0\n"
               "        kappa = 5\n    fix_alpha = 1\n        alpha = 0\n       Malpha = 0\n        ncatG = 8\n"
               "        clock = 0\n        nhomo = 0\n        getSE = 0\n RateAncestor = 0\n       method = 0\n"
               "    cleandata = 1\n");
  EXPECT_EQ(BasemlModelCode(6), 7);
  EXPECT_EQ(BasemlModelCode(7), 8);
  EXPECT_EQ(BasemlModelPos(6), 5);
  EXPECT_EQ(BasemlModelPos(5), -1);
  o.sNcatG = "20";
  o.sInitialKappa = "2.50";
  ASSERT_TRUE(BasemlCtlText(o, "a", "b", "c", s, err));
  EXPECT_NE(s.find("        ncatG = 16\n"), std::string::npos);
  EXPECT_NE(s.find("        kappa = 2.5\n"), std::string::npos);
  o.sFixedAlpha = "abc";
  EXPECT_FALSE(BasemlCtlText(o, "a", "b", "c", s, err));
  EXPECT_EQ(err, "txtFixedAlpha");
}

TEST(PamlFrontEndCtl, LoadingKeys) {
  BasemlOptions o;
  FileCaptions f;
  LoadBasemlCtl("runmode = 0  * user tree\r\nRunMode = 4\nnoisy = 9\nmodel = 7\nfix_kappa = 1\nkappa = 3.3\n"
                "seqfile = other.txt\nno equals here\n",
                o, f);
  EXPECT_EQ(o.iRunmode, 0);
  EXPECT_EQ(o.iNoisy, 3);
  EXPECT_EQ(o.iModel, 6); // REV
  EXPECT_TRUE(o.bFixKappa);
  EXPECT_EQ(o.sFixedKappa, "3.3");
  EXPECT_EQ(f.sSeqFile, "other.txt");
  PampOptions p;
  LoadPampCtl("seqtype = 2\nncatG = 40\nnhomo = 1\n", p, f);
  std::string s, err;
  ASSERT_TRUE(PampCtlText(p, "s", "o", "t", s, err));
  EXPECT_EQ(s, "      seqfile = s\n      outfile = o\n     treefile = t\n\n      seqtype = 2\n        ncatG = 16\n"
               "        nhomo = 1\n");
}

TEST(PamlFrontEndRun, RealBasemlAndPampOnSmallData) {
  if (PamlRun::FindPamlProgram("baseml").empty() || PamlRun::FindPamlProgram("pamp").empty())
    GTEST_SKIP() << "PAML not installed";
  const std::string seq = LikTest::ReadFile(LikTest::DataDir() + "small.phy");
  const std::string tree = LikTest::ReadFile(LikTest::DataDir() + "small.tree");
  BasemlOptions o;
  o.iRunmode = 0;
  o.iNoisy = 0;
  std::string ctl, err, rep;
  ASSERT_TRUE(BasemlCtlText(o, kSeqName, kOutName, kTreeName, ctl, err));
  RunRequest r{"baseml", "BASEML", ctl, seq, tree, {}, nullptr, nullptr};
  ASSERT_TRUE(PamlFrontEnd::Run(r, rep)) << rep;
  EXPECT_NE(rep.find("lnL"), std::string::npos);

  PampOptions p;
  ASSERT_TRUE(PampCtlText(p, kSeqName, kOutName, kTreeName, ctl, err));
  RunRequest rp{"pamp", "PAMP", ctl, seq, tree, {}, nullptr, nullptr};
  ASSERT_TRUE(PamlFrontEnd::Run(rp, rep)) << rep;
  EXPECT_FALSE(rep.empty());
}

TEST(PamlFrontEndRun, FailureReportCarriesControlAndSequences) {
  LikTest::StandIns s;
  const std::string exe = s.Script("baseml", "echo 'Error: bad seq file'; exit 255");
  std::string rep;
  RunRequest r{exe, "BASEML", "      seqfile = seq.pml\n", "2 3\nA\nACG\nB\nACT\n", "", {}, nullptr, nullptr};
  EXPECT_FALSE(PamlFrontEnd::Run(r, rep));
  EXPECT_EQ(rep.substr(0, 23), "Running BASEML failed.\n");
  EXPECT_NE(rep.find("Control file:\n" + std::string(70, '-') + "\n      seqfile = seq.pml"), std::string::npos);
  EXPECT_NE(rep.find("2 3\nA\nACG"), std::string::npos);
}

TEST(PamlFrontEndCtl, CodemlTextsAndLoading) {
  CodemlOptions c;
  std::string s, err;
  ASSERT_TRUE(CodemlCtlText(c, "s", "o", "t", "", s, err));
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 26);
  EXPECT_NE(s.find("      runmode = 2\n      seqtype = 1\n    CodonFreq = 2\n      aaDist = 2\n      aaRatefile = \n"
                   "      model = 0\n"),
            std::string::npos);
  EXPECT_NE(s.find("    fix_omega = 0\n        omega = 0.5\n"), std::string::npos);
  c.iRunmode = 5;
  c.iAADist = 7;
  c.iIcode = 9;
  c.iNSsites = 13;
  c.sNcatG = "12";
  ASSERT_TRUE(CodemlCtlText(c, "s", "o", "t", "", s, err));
  EXPECT_NE(s.find("      runmode = -2\n"), std::string::npos);
  EXPECT_NE(s.find("      aaDist = +\n"), std::string::npos);
  EXPECT_NE(s.find("      icode = 9\n"), std::string::npos);
  EXPECT_NE(s.find("      NSsites = 13\n"), std::string::npos);
  EXPECT_NE(s.find("        ncatG = 12\n"), std::string::npos);

  CodemlOptions a;
  a.bAA = true;
  ASSERT_TRUE(CodemlCtlText(a, "s", "o", "t", "wag.dat", s, err));
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 19);
  EXPECT_NE(s.find("      seqtype = 2\n      aaDist = 2\n      aaRatefile = wag.dat\n      model = 0\n"),
            std::string::npos);

  FileCaptions f;
  LoadCodemlCtl("noisy = 9\nverbose = 2\nmethod = 1\nfix_omega = 1\nomega = 0.3\nrunmode = -2\nkappa = 7\n", c, f);
  EXPECT_EQ(c.iNoisy, 3);
  EXPECT_FALSE(c.bDetailed);
  EXPECT_TRUE(c.bOneByOne);
  EXPECT_TRUE(c.bFixOmega);
  EXPECT_EQ(c.sFixedOmega, "0.3");
  EXPECT_EQ(c.iRunmode, 5);
  EXPECT_EQ(c.sInitialKappa, "7");
  LoadCodemlCtl("aaRatefile = JONES.DAT\nkappa = 9\nicode = 3\nmodel = 5\n", a, f);
  EXPECT_EQ(a.sAARatefile, "jones.dat");
  EXPECT_EQ(a.sInitialKappa, "5"); // codon keys change nothing here
  EXPECT_EQ(a.iModel, 5);
  LoadCodemlCtl("aaRatefile = /x/wag.dat\n", a, f);
  EXPECT_EQ(a.sAARatefile, "jones.dat");
}

TEST(PamlFrontEndRun, RealCodemlAminoAcidsWithPackagedRateFile) {
  if (PamlRun::FindPamlProgram("codeml").empty() || FindAARateDir().empty()) GTEST_SKIP() << "PAML not installed";
  CodemlOptions a;
  a.bAA = true;
  a.iModel = 2; // empirical: the rate file is read
  a.iNoisy = 0;
  std::string ctl, err, rep;
  ASSERT_TRUE(CodemlCtlText(a, kSeqName, kOutName, kTreeName, "wag.dat", ctl, err));
  RunRequest r{"codeml", "CODEML", ctl,
               "4 12\nA\nMKVLAAGIVGLL\nB\nMKVLSAGIVGLM\nC\nMRVLAAGLVGLL\nD\nMKILAAGIVALL\n", "", {}, nullptr, nullptr};
  r.extra.push_back({"wag.dat", LikTest::ReadFile(FindAARateDir() + "/wag.dat")});
  ASSERT_TRUE(PamlFrontEnd::Run(r, rep)) << rep;
  EXPECT_NE(rep.find("lnL"), std::string::npos);
}

// The PAML windows' sequence file: a name written with "_" for its blank
// never becomes another sequence's name, and the change is said.
TEST(PamlFrontEnd, SeqTextKeepsChangedNamesApart) {
  std::string sNote;
  const std::string s = PamlFrontEnd::SeqText({"ACGT", "ACGA", "ACTT"}, {"sp A", "sp_A", "a b"}, 3, 4, &sNote);
  EXPECT_EQ(s, "3  4\n\nsp_A_1\nACGT\n\nsp_A\nACGA\n\na_b\nACTT\n");
  EXPECT_NE(sNote.find("\r\nsp A  is written as  sp_A_1\r\na b  is written as  a_b"), std::string::npos) << sNote;
}
