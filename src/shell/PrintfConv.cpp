#include "shell/PrintfConv.h"

#include "util/StrUtil.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t npos = std::string::npos;

struct Statement {
  std::size_t P = 0;   // where "printf" starts
  std::string sRepl;   // what replaces those six letters
};

// Splits at every "," keeping blanks.
std::vector<std::string> SplitArgs(const std::string &s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t c = s.find(',', start);
    out.push_back(s.substr(start, c == npos ? npos : c - start));
    if (c == npos)
      break;
    start = c + 1;
  }
  return out;
}

} // namespace

void clsCPostProcess::DoPrintF(std::string &sFunction) {
  int32_t lCount = 0;
  std::vector<int32_t> lPos;
  StrUtil::KMPSearchAll(sFunction, "printf", 6, static_cast<int32_t>(sFunction.size()), lCount, lPos);
  if (lCount == 0)
    return;

  std::string b = sFunction;
  const std::size_t n = b.size();
  std::vector<Statement> done;
  std::size_t consumedEnd = 0;

  for (int32_t k = 0; k < lCount; ++k) {
    const std::size_t P = static_cast<std::size_t>(lPos[k]);
    // A "printf" inside an earlier statement (its format, say) was blanked
    // with it and is no statement of its own.
    if (P < consumedEnd)
      continue;
    const bool bPlain = !(P > 0 && (b[P - 1] == 'f' || b[P - 1] == 's'));
    std::string sTarget = bPlain ? "sScreenOut" : "";
    std::string sFormat;
    std::size_t openParen = npos, openQ = npos, argComma = npos, closeParen = npos, end = npos;

    for (std::size_t i = P + 6; i < n; ++i) {
      const char c = b[i];
      if (c == '(') {
        openParen = i;
      } else if (c == ',') {
        if (!bPlain && openQ == npos && openParen != npos)
          sTarget = b.substr(openParen + 1, i - openParen - 1);
      } else if (c == '"') {
        if (openQ == npos) {
          openQ = i;
        } else {
          sFormat = b.substr(openQ + 1, i - openQ - 1);
          // The argument list starts at a comma within three bytes.
          for (std::size_t j = i + 1; j <= i + 3 && j < n; ++j) {
            if (b[j] == ',') {
              argComma = j;
              i = j;
              break;
            }
          }
        }
      } else if (c == ')') {
        closeParen = i;
      } else if (c == ';') {
        end = i;
        break;
      }
    }
    // Not a call statement: leave it as it stands.
    if (end == npos || openParen == npos)
      continue;

    std::vector<std::string> args;
    if (argComma != npos && closeParen != npos && closeParen > argComma)
      args = SplitArgs(b.substr(argComma + 1, closeParen - argComma - 1));

    b.replace(openParen, end - openParen + 1, end - openParen + 1, ' ');
    if (!bPlain)
      b[P - 1] = ' ';

    // Each argument takes the place of the next "%" of the format; the
    // search goes on after the inserted text, so a "%" inside an argument
    // (x % 2) is never taken for the next one.
    std::size_t from = 0;
    for (const std::string &a : args) {
      std::size_t pct = sFormat.find('%', from);
      if (pct == npos)
        break;
      sFormat.replace(pct, 1, a);
      from = pct + a.size();
    }

    Statement st;
    st.P = P;
    st.sRepl = sTarget + "=" + sTarget + " & " + "\" " + sFormat + "\"";
    done.push_back(std::move(st));
    consumedEnd = end + 1;
  }

  // Replace at the recorded places, last first, so earlier positions hold
  // and an inserted text that itself holds "printf" is never taken for one.
  for (auto it = done.rbegin(); it != done.rend(); ++it)
    b.replace(it->P, 6, it->sRepl);
  sFunction = b;
}
