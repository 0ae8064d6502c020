#include "alignment/SeqLabSim.h"

#include "platform/Ui.h"
#include "util/StrUtil.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace SeqLabSim {

bool LeadingWhole(const std::string &sText, std::int32_t &lValue) {
  // The whole text, exactly: "abc" is no 0, "12abc" no 12 and 3.5 no 4.
  double v = 0;
  if (!StrUtil::ReadNumber(sText, v) || v != std::floor(v) || !(v >= std::numeric_limits<std::int32_t>::min() &&
                                                               v <= std::numeric_limits<std::int32_t>::max()))
    return false;
  lValue = static_cast<std::int32_t>(v);
  return true;
}

Check CheckOK(const std::string &sSeqLen, const std::string &sNumGenome, const std::string &sNumClone,
              const std::string &sMeanFragLen, const std::vector<std::string> *pFreq, SimValues &v) {
  Check c;
  SimValues r;
  auto Refuse = [&](Box b, std::string s, int flags) {
    c.box = b;
    c.sMsg = std::move(s);
    c.iFlags = flags;
    return c;
  };
  if (!LeadingWhole(sNumGenome, r.lNumGenome) || r.lNumGenome < 1)
    return Refuse(Box::NumGenome, "'Number of genome' should be at least 1.", Ui::vbInformation);
  if (!LeadingWhole(sNumClone, r.lNumClone))
    return Refuse(Box::NumClone, "'Number of clone' is not a number that ORVAK can take.", Ui::vbInformation);
  if (r.lNumClone < 3)
    return Refuse(Box::NumClone,
                  "'Number of clone' = " + std::to_string(r.lNumClone) +
                      "? Should do a bit of more work, don't you agree?",
                  Ui::vbInformation);
  if (!LeadingWhole(sMeanFragLen, r.lMeanFragmentLen) || r.lMeanFragmentLen < 10)
    return Refuse(Box::MeanFragLen,
                  "You should choose a method, e.g., sonication or nebulization, that will shear DNA into larger "
                  "fragments.",
                  Ui::vbInformation);
  if (pFreq) {
    double sum = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      // The grid keeps only numbers from 0 to 1 (AcceptCellText), read here
      // exactly.
      double d = 0;
      r.dblFreqArray[i] = i < pFreq->size() && StrUtil::ReadNumber((*pFreq)[i], d) ? d : 0.0;
      sum += r.dblFreqArray[i];
    }
    // A difference of exactly 0.01 passes (with room for the rounding of
    // the decimal texts).
    if (std::fabs(sum - 1.0) > 0.01 + 1e-12)
      return Refuse(Box::Freq,
                    "The frequencies add up to " + StrUtil::FormatNumWidth(sum, 6, 4) + " which is different from 1",
                    Ui::vbOKOnly);
  }
  if (!LeadingWhole(sSeqLen, r.lSeqLen))
    return Refuse(Box::SeqLen, "'Length of the sequence' is not a number that ORVAK can take.", Ui::vbInformation);
  v = r;
  return c;
}

bool AcceptCellText(const std::string &sText) {
  const auto b = sText.find_first_not_of(' '), e = sText.find_last_not_of(' ');
  if (b == std::string::npos) return false;
  double d = 0;
  const char *first = sText.data() + b, *last = sText.data() + e + 1;
  const auto r = std::from_chars(first, last, d);
  return r.ec == std::errc() && r.ptr == last && d >= 0 && d <= 1;
}

} // namespace SeqLabSim
