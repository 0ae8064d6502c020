#include "shell/TreeText.h"

namespace TreeText {

namespace {

std::string Squeeze(const std::string &s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      out += c;
  return out;
}

bool IsNameEnd(char c) { return c == ',' || c == ')' || c == ':' || c == ';' || c == '('; }

// Walks the tip names of a squeezed tree: onName(start, length) for each.
template <class F> void ForEachName(const std::string &t, F onName) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '(' && t[i] != ',')
      continue;
    std::size_t j = i + 1;
    while (j < t.size() && !IsNameEnd(t[j]))
      ++j;
    if (j > i + 1)
      onName(i + 1, j - i - 1);
    i = j - 1;
  }
}

} // namespace

std::vector<std::string> ExtractOTUNames(const std::string &sNewick) {
  const std::string t = Squeeze(sNewick);
  std::vector<std::string> names;
  ForEachName(t, [&](std::size_t p, std::size_t n) { names.push_back(t.substr(p, n)); });
  return names;
}

std::vector<std::string> SplitTrees(const std::string &sText) {
  std::vector<std::string> trees;
  std::string cur;
  for (char c : sText) {
    if (c == '\r' || c == '\n')
      continue;
    if (c == ';') {
      if (cur.find_first_not_of(' ') != std::string::npos)
        trees.push_back(cur.substr(cur.find_first_not_of(' ')));
      cur.clear();
    } else {
      cur += c;
    }
  }
  return trees;
}

std::string WriteNexusTrees(const std::string &sText, std::int32_t &lCount) {
  const auto trees = SplitTrees(sText);
  std::string out = "#NEXUS\r\nBEGIN TREES;\r\n";
  for (std::size_t k = 0; k < trees.size(); ++k)
    out += "  UTREE T" + std::to_string(k + 1) + " = " + trees[k] + ";\r\n";
  out += "ENDBLOCK;\r\n";
  lCount = static_cast<std::int32_t>(trees.size());
  return out;
}

std::string NewickToNexus(const std::string &sNewick) {
  std::string t = Squeeze(sNewick);
  while (!t.empty() && t.back() == ';')
    t.pop_back();
  std::vector<std::string> names;
  std::string numbered;
  std::size_t last = 0;
  ForEachName(t, [&](std::size_t p, std::size_t n) {
    names.push_back(t.substr(p, n));
    numbered += t.substr(last, p - last) + std::to_string(names.size());
    last = p + n;
  });
  numbered += t.substr(last);
  std::string out = "#NEXUS\r\nbegin trees;\r\n  translate\r\n";
  for (std::size_t k = 0; k < names.size(); ++k)
    out += "    " + std::to_string(k + 1) + " " + names[k] + (k + 1 < names.size() ? ",\r\n" : ";\r\n");
  out += "tree No_001 = " + numbered + ";\r\nend;\r\n";
  return out;
}

} // namespace TreeText
