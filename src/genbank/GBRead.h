// The GenBank reader: index the file (or take its cached index), ask what
// to extract, run the extraction and register the pieces as the new data
// set. File | Open, the command line, the recent-file list and the
// aligner's file input come here for GenBank files.
#pragma once

#include "genbank/GBTypes.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>

namespace mGB {

// The choice of the extraction dialog (frmReadGBHuge.GetWhat2X).
struct What2XChoice {
  int What2X = 0;
  std::int64_t NumNuc = 50, NumNuc2 = 50;
  bool bBetween = false;
  bool bIncludeLocationID = false;
  std::uint8_t Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7 = 6;
  int IncludeLOCUS1SpName2Both3 = 0;
  // Asked after the dialog (AskLengths): the flank of CDS (What2X 1 and 2
  // without Between) and the minimum length of the stretches between
  // features (with Between; an answer of 0 stands for 99).
  std::int64_t NumFlank = 0;
  std::int64_t lMinLen = 0;
};

// The lengths the user types for an extraction are whole numbers of bases,
// up to these: a flank or junction window longer than any sensible gene
// neighbourhood only fills the memory with copies of the record.
inline constexpr std::int64_t kMaxFlankLen = 100000;
inline constexpr std::int64_t kMaxMinLen = 1000000000;

// A whole number from lMin to lMax, blanks around it allowed, into lValue;
// otherwise the words that say what is wrong ("sWhat must be a whole
// number of bases from ... : "12abc" is not.") and lValue unchanged.
std::string ReadBases(const std::string &sText, std::int64_t lMin, std::int64_t lMax, const std::string &sWhat,
                      std::int64_t &lValue);

// The number box of the dialog for What2X 12 to 15: the two junction
// lengths ("5,12", or one number for both; 0 to kMaxFlankLen each, not
// both 0) or the flank upstream or downstream (1 to kMaxFlankLen). Empty
// when read (NumNuc and NumNuc2 set), otherwise the words that say what is
// wrong (and nothing set).
std::string ReadNumberBox(int What2X, const std::string &sText, std::int64_t &NumNuc, std::int64_t &NumNuc2);

// The questions that follow the dialog for some choices: the flank of CDS
// and the minimum length of "Between". An answer that is not a length in
// range is refused in words and asked again; false when the user cancelled
// (nothing has run).
bool AskLengths(What2XChoice &c);

// The dialog, installed by the windows layer: shows the choices enabled by
// the index's feature flags; false when cancelled.
using GetWhat2XFn = std::function<bool(const GBIndexData &idx, What2XChoice &choice)>;
void SetWhat2XDialog(GetWhat2XFn fn);
bool GetWhat2X(const GBIndexData &idx, What2XChoice &choice);

// The custom splicing window, installed by the windows layer: splices the
// whole sequences in seq in place; false when nothing was spliced.
using CustomSpliceFn = std::function<bool(SeqData &seq)>;
void SetCustomSpliceWindow(CustomSpliceFn fn);

// The index of sPath from its cache or built anew (then cached);
// bBuilt tells which. False after the indexer's message.
bool IndexWithCache(const std::string &sPath, GBIndexData &idx, bool &bBuilt);

// The message of an extraction that gave nothing: the file, then the
// reasons the report gathered (its first lines and how many more).
std::string NothingExtractedMessage(const std::string &sPath, const std::string &sNotes);

// Runs the extraction of one choice into out (and, for the exon/intron
// junctions, the acceptor windows into second; for "All 3 to 3 files" the
// middle, last and single-exon sets into second, third and fourth). Notes
// and report lines go to sNotes. True when the pieces are whole coding
// sequences (CDS without flanks, each from its first whole codon), so that
// protein-coding is the type to propose for them.
bool RunExtraction(const GBIndexData &idx, const What2XChoice &c, SeqData &out, SeqData &second, SeqData &third,
                   SeqData &fourth, std::string &sNotes);

// Indexes, asks and extracts into r without registering it; false when the
// user cancelled or nothing was extracted (after a message).
bool ExtractToRecord(const std::string &sPath, SeqData &r, std::string &sNotes);

// frmStart.ReadGenBankFile: the whole road into the buffer. bAdd joins the
// new pieces with saved copy 1 (File | Open answered "add"). True when a
// data set was registered.
bool ReadGenBankFile(const std::string &sPath, bool bAdd = false);

} // namespace mGB
