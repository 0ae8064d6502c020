// The settings of the sequence-file filter dialog (copy the entries of one
// sequence file that contain a text and are long enough into another
// file). The dialog's state lives in Form so the window stays thin and the
// choices can be checked without a window; nothing in the system performs
// the filtering yet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace SeqFileFilter {

struct Params {
  std::string sInFile;
  std::string sOutFile;
  std::string sSeqDelimit; // the marker line start (start mode) or end (end mode)
  std::string sContains;
  bool bStart = false; // entries delimited by their first line; false: by their last line
  std::int32_t lMinSeqLen = 0;
  std::string sPreSeqStart;
};

inline constexpr const char *kOwnMarker = "User input";
inline constexpr const char *kOwnMarkerInit = "Enter your own";
inline constexpr const char *kPreSeqInit = "Needed for applying min. seq. len.";
inline constexpr const char *kMsgFillBox = "Please input in the highlighted text box.";

const std::vector<std::string> &StartItems(); // "LOCUS", ">", "acc:", "User input"
const std::vector<std::string> &EndItems();   // "//", "User input"

// The dialog's controls as the user left them.
struct Form {
  std::string sInFile, sOutFile;
  bool bStart = false; // "Sequence ends with" is the option selected at first
  int iStartItem = 0, iEndItem = 0;
  std::string sStartOwn = kOwnMarkerInit, sEndOwn = kOwnMarkerInit;
  std::string sContains, sMinSeqLen, sPreSeqStart = kPreSeqInit;

  bool ShowStartList() const { return bStart; }
  bool ShowEndList() const { return !bStart; }
  bool ShowStartOwn() const;
  bool ShowEndOwn() const;
};

enum class Focus { None, SeqStart, SeqEnd };

struct RunResult {
  std::optional<Params> params; // set when accepted
  Focus focus = Focus::None;    // the box to highlight on refusal
};

// "Run": a blank own marker is refused with kMsgFillBox (OK button) and
// the focus named; otherwise the settings. A minimum length that is not a
// whole 32-bit number raises error 13 (6 when out of range).
RunResult Run(const Form &f);

// The minimum length as typed: blanks around it allowed, a fraction
// rounded half to even.
std::int32_t ToMinLen(const std::string &sText);

} // namespace SeqFileFilter
