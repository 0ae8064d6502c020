// The request of the Entrez dialog: input checks, search, fetch and the
// check of what came back.
#include "network/Entrez.h"

#include "platform/Ui.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Entrez {

namespace {

// Search replies are small XML texts.
constexpr std::int64_t kMaxSearchReply = std::int64_t{16} << 20;
// Gene records are read in memory to find their locations.
constexpr std::int64_t kMaxGeneReply = std::int64_t{64} << 20;

std::string ReadHead(const std::string &sPath, std::size_t n) {
  std::ifstream in(sPath, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  s.resize(static_cast<std::size_t>(in.gcount()));
  return s;
}

void RemoveFile(const std::string &sPath) {
  std::error_code ec;
  std::filesystem::remove(sPath, ec);
}

// The maximum box as a whole number (halves to even); false when it is not
// a number or outside the 32-bit range.
bool ParseMax(const std::string &s, std::int32_t &lMax) {
  const char *p = s.c_str();
  while (*p == ' ') ++p;
  if (!*p) return false;
  char *end = nullptr;
  const double v = std::strtod(p, &end);
  while (end && *end == ' ') ++end;
  if (!end || *end || !std::isfinite(v) || v < -2147483648.5 || v > 2147483647.5) return false;
  lMax = static_cast<std::int32_t>(std::nearbyint(v));
  return true;
}

Result Fail(Result::Kind k, std::string sMsg) {
  Result r;
  r.kind = k;
  r.sMessage = std::move(sMsg);
  return r;
}

Result FetchGene(const Hosts &h, const std::string &sUrl, const Net::Options &opt, const std::string &sOutFile) {
  Net::Options o = opt;
  o.lMaxBytes = kMaxGeneReply;
  Net::Reply rep = Net::Get(sUrl, o);
  if (!rep.ok()) return Fail(Result::Failed, Net::Describe(rep));
  bool bMarker = false;
  const auto urls = GeneRegionURLs(h, rep.sBody, bMarker);
  std::ofstream out(sOutFile, std::ios::binary | std::ios::trunc);
  if (!bMarker) {
    out << rep.sBody;
  } else {
    for (const std::string &u : urls) {
      Net::Reply reg = Net::Get(u, opt);
      if (!reg.ok()) {
        out.close();
        RemoveFile(sOutFile);
        return Fail(Result::Failed, Net::Describe(reg));
      }
      out << reg.sBody;
    }
  }
  out.close();
  if (!out) {
    RemoveFile(sOutFile);
    return Fail(Result::Failed, "Can't write " + sOutFile + ".");
  }
  Result r;
  r.kind = Result::Done;
  return r;
}

} // namespace

Result DoEntrezQuery(const Hosts &h, const Query &q, bool bFormOnly, const Net::Options &opt,
                     const std::string &sOutFile) {
  std::string sTerm = q.sTerm;
  if (sTerm.find_first_not_of(' ') == std::string::npos) return Fail(Result::Refused, "");
  std::int32_t lMax = 0;
  if (!ParseMax(q.sDispMax, lMax))
    return Fail(Result::Refused, "Please enter the maximum number of sequences.");

  std::string sIDs;
  if (q.bGeneral) {
    Net::Options o = opt;
    o.lMaxBytes = kMaxSearchReply;
    Net::Reply rep = Net::Get(SearchURL(h, q, lMax), o);
    if (!rep.ok()) return Fail(Result::Failed, Net::Describe(rep));
    std::int64_t lCount = 0;
    // A search that found nothing (or a page that is no search reply) is
    // not fetched: its words would be sent as identifiers.
    if (!GetIDList(rep.sBody, sIDs, lCount)) return Fail(Result::Empty, kNoSequence);
  } else {
    sIDs = ExpandUIDRange(sTerm);
  }

  Result r;
  r.sFetchURL = FetchURL(h, q.sDb, sIDs, q.sDocType);
  if (bFormOnly) {
    r.kind = Result::FormOnly;
    return r;
  }
  const int iKind = DocKind(q.sDocType);
  if (iKind < 0) return Fail(Result::Empty, kNotImplemented);

  if (q.sDb == "gene") {
    Result g = FetchGene(h, r.sFetchURL, opt, sOutFile);
    if (g.kind != Result::Done) return g;
  } else {
    Net::Reply rep = Net::GetToFile(r.sFetchURL, sOutFile, opt);
    if (!rep.ok()) {
      r.kind = Result::Failed;
      r.sMessage = Net::Describe(rep);
      return r;
    }
  }
  if (!LooksLikeRecords(ReadHead(sOutFile, 4096), iKind)) {
    RemoveFile(sOutFile);
    r.kind = Result::Empty;
    r.sMessage = kNoSequence;
    return r;
  }
  Handoff &ho = Current();
  ho.bReady = true;
  ho.bFasta = iKind == 1;
  ho.sFile = sOutFile;
  r.kind = Result::Done;
  return r;
}

Result RunAndTell(const Hosts &h, const Query &q, bool bFormOnly, const Net::Options &opt,
                  const std::string &sOutFile) {
  Result r = DoEntrezQuery(h, q, bFormOnly, opt, sOutFile);
  if (!r.sMessage.empty()) Ui::MsgBox(r.sMessage, r.kind == Result::Empty ? Ui::vbOKOnly : Ui::vbInformation, "");
  return r;
}

} // namespace Entrez
