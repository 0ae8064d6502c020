// The rules of the job dialog for multiple data sets ("Analyzing multiple
// sets of sequences"): the descriptions of the jobs, the export formats,
// the help text of the number of output files, and what Run hands back
// for the chosen job and options. The window (ui/frmMultFileTask) only
// shows them.
#pragma once

#include "shell/MultJobs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MultFileTask {

// The description of job iJob (CR LF line breaks); "" outside the list.
std::string JobDescription(bool bAligned, std::int32_t iJob);
// "FASTA", "MEGA", "PHYLIP", "PAUP/NEXUS", "PAML".
const std::vector<std::string> &ExportFormats();
// The refusal of a format other than FASTA for unaligned sets; "" when the
// format is allowed.
std::string ExportFormatRefusal(bool bAligned, std::int32_t iFmt);
// The "?" help of the number of output files.
std::string NumOutFileHelp(std::int32_t NumSet);

// What the dialog's controls hold when Run is pressed.
struct Choice {
  std::int32_t iJob = 1;
  std::int32_t iSeqFmt = 0;
  std::int32_t nOutFiles = 1;
  bool bTreeOnly = false;
  bool bDNAML = true;     // DNAML, else DNAML+
  bool bNucAA = true;     // align as nucleotides, else as codons
  std::int32_t iAligner = -1; // 0 MAFFT, 1 MUSCLE, 2 built-in ClustalW, -1 none chosen
};

// Run: sets opt by the job (fields a job does not use keep their values)
// and returns true; false with sRefusal when the dialog must stay open.
bool ApplyRun(const Choice &c, bool bAligned, std::int32_t Nuc0AA1Cod2, MultJobs::JobOptions &opt,
              std::string &sRefusal);

} // namespace MultFileTask
