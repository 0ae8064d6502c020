// The index of translation elongation (I_TE; Xia 2007): codon weights from
// a .ITE reference of codon counts in highly (N_HEG) and lowly (N_LEG)
// expressed genes, grouped in one of four ways, and the index of each
// coding sequence as the geometric mean of the weights of its codons. The
// command "Index of translation elongation" on the buffer or on many FASTA
// files (one reference for all, or XYZ.ITE beside each XYZ.fas).
//
// A .ITE file: line 1 "#" + the reference name; further "#" lines; then 64
// lines "AA codon N_HEG N_LEG" (blank- or tab-separated, U or T).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "seqdata/SeqData.h"

class Progress;

namespace mITE {

// The captions of the four grouping options, by option index.
const std::vector<std::string> &MethodCaptions();

// Reads a reference: 64 weights and include flags in codon-index order and
// the reference name. A codon whose N_HEG is 0 is weighted with 0.5 in its
// place, as for codons missing from a CAI reference (Sharp and Li 1987), so
// no included codon has weight 0; a pair of codons without counts in one
// set is left out. False with sErr for a file that cannot be read, has
// fewer than 64 data lines, a data line without three items, or does not
// name each codon once, and for a weighted group in which a codon has
// N_LEG 0 or a group of three or more codons without N_HEG or N_LEG counts:
// their weights are undefined.
bool ReadITEFile(const std::string &sPath, std::vector<double> &w, std::string &sRefName, int iOption,
                 std::vector<bool> &bInclude, std::string &sErr);

// Keeps the sequences of at least lMinLen characters (sSeq, sName and n are
// cut to them), drops their first codon when asked, computes the index of
// each into ITE (NaN for a sequence without an included codon, whose index
// is undefined) and appends the table to sOut; undefined figures print as
// NA (that index, a Mean over no index, an STD over fewer than two). False
// (nothing changed) after the message when no sequence is long enough.
bool CalcITE(std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t &n, std::int32_t lMinLen,
             bool bExclude1stCodon, const std::vector<double> &w, const std::vector<bool> &bInclude,
             std::string &sOut, std::vector<double> &ITE, Progress &progress);

// The .ITE files of a folder with their reference names (the first line's
// text up to its second blank), sorted by name.
void ListITEFiles(const std::string &sFolder, std::vector<std::string> &sNames, std::vector<std::string> &sFiles);

// The folder of the shipped .ITE files.
std::string CodonFolder(const std::string &sProgramFolder);

struct ITEParam {
  std::string sRefName; // shown name of the reference
  std::string sRefPath; // full path of the .ITE file (one reference for all)
  int iOption = 1;
  std::int32_t lMinLen = 9;
  bool bExclude1stCodon = false;
  bool bMultFile = false;
  bool bSingleITE = true;          // file mode: one reference for all files
  std::vector<std::string> files;  // file mode: full paths of the FASTA files
  std::int16_t iFilesGenCode = 0;  // file mode: the code declared for the files, 0 for the buffer's
};
using GetITEParamFn = std::function<bool(ITEParam &)>;

// The computation behind the dialog: buffer mode fills ITE, sOut and
// lNumSeqKept; file mode writes one report per file and leaves the closing
// notice in sOut. False when nothing was computed (a message was shown),
// or when a report file could not be written and the user cancelled.
bool DoITE(const ITEParam &p, std::vector<std::string> sSeq, std::vector<std::string> sName, std::int32_t lNumSeq,
           std::vector<double> &ITE, std::string &sOut, std::int32_t &lNumSeqKept);

// The command "Index of translation elongation".
void ITECommand(const SeqData &buf, const GetITEParamFn &getParam);

} // namespace mITE
