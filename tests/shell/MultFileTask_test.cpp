// The job dialog's rules: what Run hands back for each job.
#include "shell/MultFileTask.h"

#include <gtest/gtest.h>

TEST(MultFileTaskRun, OutputsByJobAndUnsetFieldsKeepTheirValues) {
  MultJobs::JobOptions keep;
  keep.bTreeOnly = true;
  keep.lOption = 9;
  keep.sOption = "kept";
  std::string sRef;
  for (int job : {4, 7, 8}) {
    MultJobs::JobOptions o = keep;
    MultFileTask::Choice c;
    c.iJob = job;
    ASSERT_TRUE(MultFileTask::ApplyRun(c, true, 0, o, sRef));
    EXPECT_EQ(o.DoWhat, job);
    EXPECT_TRUE(o.bTreeOnly);
    EXPECT_EQ(o.lOption, 9);
    EXPECT_EQ(o.sOption, "kept");
  }
  // Alignment: no aligner chosen gives the built-in ClustalW; codon sets
  // aligned as codons give 2.
  MultJobs::JobOptions o;
  MultFileTask::Choice c;
  c.iJob = 2;
  c.bNucAA = false;
  ASSERT_TRUE(MultFileTask::ApplyRun(c, false, 2, o, sRef));
  EXPECT_EQ(o.sOption, "CLUSTAL");
  EXPECT_EQ(o.lOption, 2);
  c.iAligner = 0;
  ASSERT_TRUE(MultFileTask::ApplyRun(c, false, 0, o, sRef));
  EXPECT_EQ(o.sOption, "MAFFT");
  EXPECT_EQ(o.lOption, 0);
  // Conversion of unaligned sets to PHYLIP is refused and the dialog stays.
  c = {};
  c.iJob = 0;
  c.iSeqFmt = 2;
  EXPECT_FALSE(MultFileTask::ApplyRun(c, false, 0, o, sRef));
  EXPECT_NE(sRef.find("The sequences are not aligned."), std::string::npos);
  EXPECT_EQ(MultFileTask::ExportFormatRefusal(true, 2), "");
}

TEST(MultFileTaskText, HelpNamesTheNumberOfSets) {
  const std::string s = MultFileTask::NumOutFileHelp(12);
  EXPECT_EQ(s.rfind("You have the option to choose a value between 1 and 12\r\n\r\nChoosing 1 will output a file with 12 "
                    "data sets.",
                    0),
            0u);
  EXPECT_EQ(MultFileTask::JobDescription(false, 3), "");
  EXPECT_EQ(MultFileTask::JobDescription(true, 4), "Test substitution saturation of multiple sets of aligned sequences.");
}
