// The format table: the one place where the sequence file formats are
// numbered and named. The position of a format in the input list is its
// input-format code (0-22), in the output list its output-format code
// (0-8); the open and save dialogs list them in that order, so a dialog's
// 1-based filter index is the code + 1.
//
// Besides the names and file patterns the table guesses a file's input
// format from the beginning of its text and checks the format the user
// picked against that guess.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SeqFmt {

// Input-format codes used by name in the code.
inline constexpr std::int16_t inFASTA = 0;
inline constexpr std::int16_t inGenBank = 1;
inline constexpr std::int16_t inUniGene = 2;
inline constexpr std::int16_t inEMBL = 3;
inline constexpr std::int16_t inClustal = 4;
inline constexpr std::int16_t inMEGA = 5;
inline constexpr std::int16_t inPHYLIP = 6;
inline constexpr std::int16_t inNEXUS = 7;
inline constexpr std::int16_t inNeXML = 8;
inline constexpr std::int16_t inPAML = 9;
inline constexpr std::int16_t inIG = 10;
inline constexpr std::int16_t inRST = 11;
inline constexpr std::int16_t inGCG = 12;
inline constexpr std::int16_t inMSF = 13;
inline constexpr std::int16_t inStrider = 14;
inline constexpr std::int16_t inFitch = 15;
inline constexpr std::int16_t inZuker = 16;
inline constexpr std::int16_t inOlsen = 17;
inline constexpr std::int16_t inPIR = 18;
inline constexpr std::int16_t inNBRF = 19;
inline constexpr std::int16_t inRRNA = 20;
inline constexpr std::int16_t inTrace = 21;
inline constexpr std::int16_t inUnknown = 22;

// Output-format codes.
inline constexpr std::int16_t outFASTA = 0;
inline constexpr std::int16_t outMEGA = 1;
inline constexpr std::int16_t outPHYLIP = 2;
inline constexpr std::int16_t outNEXUS = 3;
inline constexpr std::int16_t outNeXML = 4;
inline constexpr std::int16_t outPAML = 5;
inline constexpr std::int16_t outMSF = 6;
inline constexpr std::int16_t outEMBL = 7;
inline constexpr std::int16_t outPHYLTEST = 8;

} // namespace SeqFmt

class cSeqFmt {
public:
  cSeqFmt();

  std::int16_t NumInSeqFmt() const { return static_cast<std::int16_t>(inName_.size()); }
  std::int16_t NumOutSeqFmt() const { return static_cast<std::int16_t>(outName_.size()); }

  // Name and ";"-separated pattern list of a format. An index outside the
  // list raises error 9.
  std::string InSeqFmt(std::int32_t index) const;
  std::string InFileExt(std::int32_t index) const;
  std::string OutSeqFmt(std::int32_t index) const;
  std::string OutFileExt(std::int32_t index) const;

  // Dialog filters: per format "name (patterns)|patterns", entries joined
  // by "|", no "|" after the last entry.
  const std::string &InFileFilter() const { return inFilter_; }
  const std::string &OutFileFilter() const { return outFilter_; }

  // Guesses the input format of a file from the start of its text (callers
  // hand at most its first 200,000 characters; only the first 400 are
  // looked at). Trace files (21) are recognised by their signatures (ABI
  // "ABIF" at byte 0 or 128, SCF ".scf", the ZTR magic), also packed with
  // gzip (so is gzip-packed data whose start does not unpack: the trace
  // reader tells what is wrong with it), before any text rule; GCG 9 files
  // by their "!!NA_SEQUENCE", "!!AA_SEQUENCE" or
  // "!!NA/AA_MULTIPLE_ALIGNMENT" line, CODATA by its ENTRY line. The guess
  // is never 16 or 17; 22 when nothing fits, which includes an empty or
  // very short text.
  void GetFileTypeStr(const std::string &FileStr, std::int16_t &InFileType) const;

  // Checks the chosen InSeqFormat against the guess: "Unknown" (22) takes
  // the guess; a guess of GenBank or the chosen code itself keeps it;
  // otherwise the user is asked whether the choice is right (Yes keeps it,
  // No takes the guess). A chosen code outside 0-22 raises error 9 when the
  // question is built.
  void ValidateSeqFmtStr(const std::string &FileStr, std::int16_t &InSeqFormat) const;

  // Content plainly of another format than the chosen one, which the
  // chosen reader can't take: a GenBank file opened with any other type,
  // "Trace files" included (GCG excepted when the text holds a GCG header
  // line: GCG files made from GenBank entries keep the LOCUS lines), or a
  // file in which no line begins with ">" opened as Pearson/FASTA when its
  // content fits another format. Guesses of the layout alone (Fitch), "Unknown" and "Trace
  // files" never count, nor a chosen "Unknown". On true, InFileType is the
  // format the content shows. File | Open refuses such a file with
  // OtherFormatText before any question.
  bool IsPlainlyOtherFormat(const std::string &FileStr, std::int16_t InSeqFormat, std::int16_t &InFileType) const;
  // Why a file of format InFileType (the guess) was not read as another
  // format: it names the format and the file type to choose ("The file is a
  // GenBank file (it begins with LOCUS): open it with the file type
  // "GenBank"."). "" for Fitch, Unknown and the trace files.
  std::string OtherFormatText(std::int16_t InFileType) const;

private:
  std::vector<std::string> inName_, inExt_, outName_, outExt_;
  std::string inFilter_, outFilter_;
};
