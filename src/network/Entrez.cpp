#include "network/Entrez.h"

#include "util/mORVAK.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace Entrez {

namespace {

std::vector<std::string> SplitComma(const std::string &s) {
  std::vector<std::string> out;
  std::string item;
  std::stringstream ss(s);
  while (std::getline(ss, item, ',')) out.push_back(item);
  if (!s.empty() && s.back() == ',') out.emplace_back();
  return out;
}

std::string TrimBlanks(const std::string &s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string ReplaceAll(std::string s, const std::string &from, const std::string &to) {
  std::size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
  return s;
}

// The number after the first marker, up to the next "<"; no value when the
// marker is missing or no digits follow.
bool NumberAfter(const std::string &s, const std::string &sMarker, std::size_t from, std::int64_t &v,
                 std::size_t &end) {
  const auto p = s.find(sMarker, from);
  if (p == std::string::npos) return false;
  const auto a = p + sMarker.size();
  const auto b = s.find('<', a);
  const std::string num = TrimBlanks(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
  if (num.empty() || num.size() > 18) return false;
  for (char c : num)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  v = std::stoll(num);
  end = a;
  return true;
}

// Percent-encoding that keeps "+", the blank of a formatted search term.
std::string EncodeTerm(const std::string &s) {
  std::string out;
  for (char c : s) out += c == '+' ? std::string("+") : Net::PercentEncode(std::string(1, c));
  return out;
}

std::string AddSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

bool IsWebAddress(const std::string &s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

} // namespace

std::vector<std::string> DocTypesOf(int iDbPos) {
  switch (iDbPos) {
  case 1:
    return {"FASTA"};
  case 2:
    return {"GenBank", "FASTA"};
  default:
    return {"GB", "FASTA"};
  }
}

std::vector<std::string> Qualifiers() {
  return SplitComma("[ACCN],[ALL],[AUTH],[ECNO],[FKEY],[FILT],[GENE],[ISS],[JOUR],[KYWD],[MDAT],[MOLWT],[ORGN],"
                    "[PAGE],[PACC],[PROP],[PROT],[PDAT],[SQID],[SLEN],[SUBS],[WORD],[TITL],[UID],[VOL]");
}

Hosts LoadHosts(const std::string &sIniPath) {
  Hosts h;
  std::ifstream in(sIniPath);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = TrimBlanks(line.substr(0, eq));
    const std::string val = AddSlash(TrimBlanks(line.substr(eq + 1)));
    if (!IsWebAddress(val)) continue;
    if (key == "EutilsBase") h.sBaseURL = val;
    if (key == "NucViewerBase") h.sViewerURL = val;
  }
  return h;
}

Hosts LoadHosts() { return LoadHosts(mORVAK::SettingsFolder() + "/network.ini"); }

std::string FormatSearchTerm(std::string &sTerm) {
  while (sTerm.find("  ") != std::string::npos) sTerm = ReplaceAll(sTerm, "  ", " ");
  return ReplaceAll(ReplaceAll(sTerm, " ", "+"), ",", "+OR+");
}

bool GetIDList(std::string sReply, std::string &sIDs, std::int64_t &lCount) {
  sReply = ReplaceAll(sReply, "\t", "");
  std::size_t at = 0;
  lCount = 0;
  if (!NumberAfter(sReply, "<Count>", 0, lCount, at) || lCount == 0) return false;
  std::int64_t lRetMax = 0;
  if (!NumberAfter(sReply, "<RetMax>", at, lRetMax, at)) return false;
  const auto a = sReply.find("<Id>", at);
  const auto b = sReply.rfind("</Id>");
  if (a == std::string::npos || b == std::string::npos || b < a) return false;
  std::string block = sReply.substr(a, b - a);
  block = ReplaceAll(block, "<Id>", "");
  block = ReplaceAll(block, "</Id>\r\n", ",");
  block = ReplaceAll(block, "</Id>\n", ",");
  block = ReplaceAll(block, "</Id>\r", ",");
  block = ReplaceAll(block, "</Id>", ",");
  if (TrimBlanks(block).empty()) return false;
  sIDs = block;
  return true;
}

std::string ExpandUIDRange(const std::string &sText) {
  std::string out;
  bool bFirst = true;
  for (std::string item : SplitComma(sText)) {
    item = TrimBlanks(item);
    const auto dash = item.find('-');
    if (dash != std::string::npos) {
      const std::string s = item.substr(0, dash), e = item.substr(dash + 1);
      std::size_t d = std::string::npos;
      for (std::size_t i = 1; i < s.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
          d = i;
          break;
        }
      std::string expanded = s + "," + e;
      if (d != std::string::npos && d < e.size()) {
        const std::string prefix = s.substr(0, d), sNum = s.substr(d), eNum = e.substr(d);
        bool bDigits = sNum.size() <= 18 && eNum.size() <= 18 && !eNum.empty();
        for (char c : sNum + eNum) bDigits = bDigits && std::isdigit(static_cast<unsigned char>(c));
        if (bDigits) {
          const long long a = std::stoll(sNum), b = std::stoll(eNum);
          if (b > a + 1) {
            expanded = s;
            for (long long k = a + 1; k < b; ++k) {
              std::string n = std::to_string(k);
              if (n.size() < sNum.size()) n.insert(0, sNum.size() - n.size(), '0');
              expanded += "," + prefix + n;
            }
            expanded += "," + e;
          }
        }
      }
      item = expanded;
    }
    out += (bFirst ? "" : ",") + item;
    bFirst = false;
  }
  return out;
}

std::string SearchURL(const Hosts &h, const Query &q, std::int32_t lMax) {
  std::string sTerm = q.sTerm;
  // retmax is the service's name for the largest number of identifiers returned.
  return h.sBaseURL + "esearch.fcgi?db=" + Net::PercentEncode(q.sDb) + "&term=" + EncodeTerm(FormatSearchTerm(sTerm)) +
         "&retmax=" + std::to_string(lMax);
}

std::string FetchURL(const Hosts &h, const std::string &sDb, const std::string &sIDs, const std::string &sDocType) {
  std::string ids;
  bool bFirst = true;
  for (const std::string &id : SplitComma(sIDs)) {
    ids += (bFirst ? "" : ",") + Net::PercentEncode(id);
    bFirst = false;
  }
  return h.sBaseURL + "efetch.fcgi?db=" + Net::PercentEncode(sDb) + "&id=" + ids +
         "&rettype=" + Net::PercentEncode(sDocType);
}

std::vector<std::string> GeneRegionURLs(const Hosts &h, const std::string &sGeneText, bool &bHadMarker) {
  std::vector<std::string> urls;
  const std::string text = ReplaceAll(ReplaceAll(sGeneText, "\r\n", "\n"), "\r", "\n");
  const std::string kMark = "Annotation:";
  bHadMarker = text.find(kMark) != std::string::npos;
  std::size_t p = 0;
  while ((p = text.find(kMark, p)) != std::string::npos) {
    p += kMark.size();
    const auto next = text.find(kMark, p);
    const std::string piece = text.substr(p, next == std::string::npos ? std::string::npos : next - p);
    const auto nc = piece.find("NC_");
    if (nc == std::string::npos) continue;
    auto lb = piece.find('\n', nc + 10);
    if (lb == std::string::npos) lb = piece.size();
    if (lb < nc + 1) continue;
    const std::string loc = piece.substr(nc, lb - nc - 1); // without the closing parenthesis
    const auto blank = loc.find(' ');
    if (blank == std::string::npos || blank + 2 > loc.size()) continue;
    const std::string acc = loc.substr(0, blank);
    std::string range = loc.substr(blank + 2);
    if (const auto comma = range.find(','); comma != std::string::npos) range.resize(comma);
    const auto dots = range.find("..");
    if (dots == std::string::npos) continue;
    const std::string from = TrimBlanks(range.substr(0, dots)), to = TrimBlanks(range.substr(dots + 2));
    urls.push_back(h.sViewerURL + Net::PercentEncode(acc) + "?report=fasta&log$=seqview&format=text&from=" +
                   Net::PercentEncode(from) + "&to=" + Net::PercentEncode(to) + "&strand=true");
  }
  return urls;
}

int DocKind(const std::string &sDocType) {
  std::string s = sDocType;
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (s == "GENBANK" || s == "GB") return 0;
  if (s == "FASTA") return 1;
  return -1;
}

bool LooksLikeRecords(const std::string &sHead, int iKind) {
  const auto a = sHead.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return false;
  if (iKind == 0) return sHead.compare(a, 5, "LOCUS") == 0;
  if (iKind == 1) return sHead[a] == '>';
  return false;
}

Handoff &Current() {
  static Handoff h;
  return h;
}

} // namespace Entrez
