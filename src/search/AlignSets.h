// Alignment of many items in one run: every data set of the multi-set
// record, or a list of sequence files each aligned into a new file of a
// chosen format; and the built-in Clustal path for data sets.
//
// A run over data sets changes the record only when every set was aligned
// (the record's "aligned" flag covers all its sets); otherwise the record
// is left as it was and the failed sets are named with their reasons. A run
// over files writes every file that was aligned and lists the others.
#pragma once

#include "search/ExternalAlign.h"

#include <cstdint>
#include <string>
#include <vector>

class Progress;
struct SeqMultData;

namespace AlignSets {

// The dialog's input formats (position: list entry, open-dialog extensions,
// reader code); its output formats are SeqUtilDepend::JobOutFormats, whose
// position iOutFmt gives.
struct InFormat {
  const char *sName, *sExt;
  std::int16_t iCode;
};
const std::vector<InFormat> &InputFormats();

// The output path of an input file: folder + name without its last
// extension + the format's extension.
std::string OutputPath(const std::string &sOutDir, const std::string &sInFile, std::int32_t iOutFmt);

// MAFFT or MUSCLE over the sets of tMult. True when every set was aligned:
// the sets, their lengths, bAligned and Nuc0AA1Cod2 (the run's data kind)
// are then set. False with sErr (every failed set and why) otherwise; the
// record is untouched. Cancel in the progress stops the run of the aligner
// and the sets: false with the record untouched and sErr as it came (the
// user needs no word of it).
// sCoded: as ExternalAlign::AlignOne, over all sets.
bool AlignSetsExternal(const std::string &sExe, const ExternalAlign::AlignOptions &o, SeqMultData &tMult,
                       const std::string &sAA, std::string &sErr, Progress &progress, std::string *sCoded = nullptr);

// The files run: each file read in its format, aligned and written
// (SeqUtilDepend::WriteJobFile) in the letters Save writes: nucleotides with
// T, or with U when the file spelt them so (U and no T), amino acids as they
// are. sReport lists the files written; sErr the files skipped and why. True
// when at least one file was written. The files are put in place when the
// run ends: Cancel in the progress (during a run of the aligner or between
// files) stops it with no file written and sReport and sErr as they came.
// A file whose rows the aligner did not give back with their letters is
// not written; sErr names it with the sequence and the letters. Names the
// output format cannot hold as they are follow their file's line in sReport,
// each change listed. sCoded: as
// ExternalAlign::AlignOne, over the files written.
bool AlignFiles(const std::vector<std::string> &sInFile, std::int32_t iInFmt, const std::string &sOutDir,
                std::int32_t iOutFmt, bool bNameLen10, const std::string &sExe, const ExternalAlign::AlignOptions &o,
                const std::string &sAA, std::string &sReport, std::string &sErr, Progress &progress,
                std::string *sCoded = nullptr);

// The built-in Clustal path over the sets: ClustalW with the option vector
// of the Clustal options dialog (its input and output files sInFile and
// sAlnFile). Coding data (bCodon) go as translations read from the first
// base; with bDelGap the gaps of other data are removed first. The letters
// go coded and come back checked and laid back as on the MAFFT and MUSCLE
// roads. The same all-or-nothing rule as AlignSetsExternal.
bool AlignSetsByClustal(SeqMultData &tMult, bool bCodon, std::int32_t NumOpt, const std::string &sOpt,
                        const std::vector<std::int32_t> &ArgLen, const std::string &sInFile,
                        const std::string &sAlnFile, bool bDelGap, const std::string &sAA, std::string &sErr,
                        Progress &progress);

} // namespace AlignSets
