// "Save or Convert Sequence Format": writes the sequences of a buffer in
// any output format of the format table and shows the written file in the
// display panel. It works on a copy; the buffer, the current file and the
// recent-file list stay as they were. The main window's menu handler calls
// SaveSeq::FileConvert(tSeq).
#pragma once

#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace SaveSeq {

struct ConvertOptions {
  // The grouped PHYLTEST text (output code 8) for the given sequences and
  // names, or nothing when the user cancelled; the grouped-output dialog
  // provides it. Without it code 8 is answered with a message.
  std::function<std::optional<std::string>(const SeqData &)> getPhyltestText;
  // Files up to this many bytes are shown at once; larger ones after a
  // question.
  std::int64_t lShowWholeMax = 5'000'000;
};

enum class ConvertStatus { Cancelled, Refused, NotWritten, Saved };

struct ConvertResult {
  ConvertStatus status = ConvertStatus::Cancelled;
  std::string sPath;        // the path chosen in the save dialog
  std::int16_t iOutFmt = -1; // the output code chosen there
};

// The whole command: save dialog (filter = output formats, preset to the
// default output format, the default save folder and the current file's
// bare name), the refusal of unaligned data for MEGA, PAML, GCG MSF,
// PHYLIP and PAUP/NEXUS, U written as T unless the data are amino acids,
// the general writer, "Converted sequences saved in file: ", and the file
// in the display panel (a large one only by the user's choice). A write
// that fails leaves an existing file as it was and says so, naming the
// file and the reason (ErrHandler::SaveStep: Retry or Cancel); nothing is
// announced or shown then. Other run-time errors go to the error dialog.
ConvertResult FileConvert(const SeqData &buf, const ConvertOptions &opt = {});

// The grouped PHYLTEST text provider used when ConvertOptions leaves
// getPhyltestText empty. The main window registers its grouped-output
// dialog here at start-up; an empty function removes it.
using PhyltestProvider = std::function<std::optional<std::string>(const SeqData &)>;
void SetPhyltestProvider(PhyltestProvider fn);
const PhyltestProvider &GetPhyltestProvider();

// Shows a file just saved in the display panel: at once up to
// lShowWholeMax bytes, a larger one whole, its first MB or not at all by
// the user's choice. A file that can no longer be read (moved or deleted
// while the "saved" message was open) is said in words, and the panel is
// left as it was.
void ShowSavedFile(const std::string &sPath, std::int64_t lShowWholeMax);

// The refusal text for writing unaligned data in an output format that
// needs aligned sequences; "" when the format takes unaligned data.
std::string AlignedOnlyMessage(std::int16_t code);

} // namespace SaveSeq
