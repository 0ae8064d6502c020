#include "formats/SeqFileFilter.h"

#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace SeqFileFilter {

namespace {

constexpr int errTypeMismatch = 13;

std::string TrimBlanks(const std::string &s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

} // namespace

const std::vector<std::string> &StartItems() {
  static const std::vector<std::string> v{"LOCUS", ">", "acc:", kOwnMarker};
  return v;
}

const std::vector<std::string> &EndItems() {
  static const std::vector<std::string> v{"//", kOwnMarker};
  return v;
}

bool Form::ShowStartOwn() const { return bStart && iStartItem == static_cast<int>(StartItems().size()) - 1; }
bool Form::ShowEndOwn() const { return !bStart && iEndItem == static_cast<int>(EndItems().size()) - 1; }

std::int32_t ToMinLen(const std::string &sText) {
  const std::string s = TrimBlanks(sText);
  if (s.empty() || s.find_first_not_of("+-0123456789.eE") != std::string::npos)
    ErrHandler::Raise(errTypeMismatch, "GetSeqFilterParam", "Minimum seq. length must be a number");
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  if (in.fail() || !in.eof())
    ErrHandler::Raise(errTypeMismatch, "GetSeqFilterParam", "Minimum seq. length must be a number");
  const double r = std::nearbyint(v); // default rounding: half to even
  if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
    ErrHandler::Raise(ErrHandler::errOverflow, "GetSeqFilterParam");
  return static_cast<std::int32_t>(r);
}

RunResult Run(const Form &f) {
  RunResult r;
  Params p;
  p.sInFile = f.sInFile;
  p.sOutFile = f.sOutFile;
  p.bStart = f.bStart;
  const std::vector<std::string> &items = f.bStart ? StartItems() : EndItems();
  const int iItem = f.bStart ? f.iStartItem : f.iEndItem;
  if (iItem == static_cast<int>(items.size()) - 1) {
    p.sSeqDelimit = TrimBlanks(f.bStart ? f.sStartOwn : f.sEndOwn);
    if (p.sSeqDelimit.empty()) {
      r.focus = f.bStart ? Focus::SeqStart : Focus::SeqEnd;
      Ui::MsgBox(kMsgFillBox, Ui::vbOKOnly);
      return r;
    }
  } else {
    p.sSeqDelimit = items.at(static_cast<std::size_t>(iItem));
  }
  p.sContains = f.sContains;
  p.lMinSeqLen = ToMinLen(f.sMinSeqLen);
  p.sPreSeqStart = f.sPreSeqStart;
  r.params = std::move(p);
  return r;
}

} // namespace SeqFileFilter
