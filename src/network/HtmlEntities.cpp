#include "network/HtmlEntities.h"

#include <utility>

namespace mHTML {

namespace {

void ReplaceAll(std::string &s, const std::string &from, const std::string &to) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0, hit;
  while ((hit = s.find(from, pos)) != std::string::npos) {
    out.append(s, pos, hit - pos);
    out += to;
    pos = hit + from.size();
  }
  out.append(s, pos, std::string::npos);
  s = std::move(out);
}

} // namespace

void DecodeHTMLEntities(std::string &sText) {
  // The order matters: an "&" made by the second step can start a reference
  // for the later ones ("&amp;lt;" ends as "<").
  static const std::pair<const char *, const char *> kSteps[] = {
      {"&nbsp;", " "}, {"&amp;", "&"}, {"&quot;", "'"}, {"&#", "#"}, {"&lt;", "<"}, {"&gt;", ">"}, {"%20", " "},
  };
  for (const auto &[from, to] : kSteps) ReplaceAll(sText, from, to);
  const auto a = sText.find_first_not_of(' ');
  if (a == std::string::npos) {
    sText.clear();
    return;
  }
  sText = sText.substr(a, sText.find_last_not_of(' ') - a + 1);
}

} // namespace mHTML
