// The request of the Entrez dialog: input checks, search, fetch and the
// check of what came back.
#include "network/Entrez.h"

#include "util/NumberField.h"
#include "util/StrUtil.h"
#include "platform/TempDir.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Entrez {

namespace {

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

// The maximum box as a whole number, taken exactly (2.5 is no 2); false
// when it is not a whole number in the 32-bit range.
bool ParseMax(const std::string &s, std::int32_t &lMax) {
  double v = 0;
  if (!StrUtil::ReadNumber(s, v) || v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) return false;
  lMax = static_cast<std::int32_t>(v);
  return true;
}

Result Fail(Result::Kind k, std::string sMsg) {
  Result r;
  r.kind = k;
  r.sMessage = std::move(sMsg);
  return r;
}

// A failed transfer: cancelled ones say nothing.
Result TransferFailed(const Net::Reply &rep) {
  if (rep.outcome == Net::Outcome::Cancelled) return Fail(Result::Cancelled, "");
  return Fail(Result::Failed, Net::Describe(rep));
}

// The gene records, then every region they name, each on its own strand,
// one after the other into the output file as they arrive.
Result FetchGene(const Hosts &h, const std::string &sUrl, const Net::Options &opt, const std::string &sOutFile) {
  Net::Options o = opt;
  o.lMaxBytes = kMaxGeneReply;
  Net::Reply rep = Net::Get(sUrl, o);
  if (!rep.ok()) return TransferFailed(rep);
  bool bMarker = false;
  const auto regions = GeneRegions(rep.sBody, bMarker);
  std::FILE *out = std::fopen(sOutFile.c_str(), "wb");
  if (!out) return Fail(Result::Failed, "Can't write " + sOutFile + ".");
  bool bWritten = true;
  if (!bMarker) {
    bWritten = std::fwrite(rep.sBody.data(), 1, rep.sBody.size(), out) == rep.sBody.size();
  } else {
    for (const GeneRegion &g : regions) {
      const Net::Reply reg = Net::GetToStream(GeneRegionURL(h, g), out, opt);
      if (!reg.ok()) {
        std::fclose(out);
        RemoveFile(sOutFile);
        return TransferFailed(reg);
      }
    }
  }
  if (std::fclose(out) != 0 || !bWritten) {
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
  if (!ParseMax(q.sDispMax, lMax)) {
    return Fail(Result::Refused, "Please enter the maximum number of sequences: a whole number from 1 to " +
                                     std::to_string(kMaxIDsPerRequest) + "; " +
                                     NumberField::WhatWasTyped(q.sDispMax));
  }
  // A search for no record, or for a negative number of them, would go to
  // the service as it stands (retmax=-5) and come back as whatever the
  // service makes of it.
  if (q.bGeneral && lMax < 1) {
    std::string sTyped = q.sDispMax;
    sTyped.erase(0, sTyped.find_first_not_of(' '));
    sTyped.erase(sTyped.find_last_not_of(' ') + 1);
    return Fail(Result::Refused, "The maximum number of sequences is " + sTyped +
                                     "; please enter a whole number of at least 1.");
  }
  if (q.bGeneral && lMax > kMaxIDsPerRequest)
    return Fail(Result::Refused, "Please enter a maximum number of sequences of at most " +
                                     std::to_string(kMaxIDsPerRequest) +
                                     ", the most that the Entrez service returns in one request.");

  std::string sIDs;
  if (q.bGeneral) {
    Net::Options o = opt;
    o.lMaxBytes = kMaxSearchReply;
    Net::Reply rep = Net::Get(SearchURL(h, q, lMax), o);
    if (!rep.ok()) return TransferFailed(rep);
    std::int64_t lCount = 0;
    // A search that found nothing (or a page that is no search reply) is
    // not fetched: its words would be sent as identifiers.
    if (!GetIDList(rep.sBody, sIDs, lCount)) return Fail(Result::Empty, kNoSequence);
  } else {
    // Counted before anything is written out or sent.
    const std::int64_t lCount = CountUIDs(sTerm);
    if (lCount > kMaxIDsPerRequest) return Fail(Result::Refused, TooManyIDs(lCount));
    try {
      sIDs = ExpandUIDRange(sTerm);
    } catch (const OrvakError &e) {
      return Fail(Result::Refused, e.Description);
    }
  }

  Result r;
  r.sFetchURL = FetchURL(h, q.sDb, sIDs, q.sDocType);
  if (bFormOnly) {
    r.kind = Result::FormOnly;
    return r;
  }
  const int iKind = DocKind(q.sDocType);
  if (iKind < 0) return Fail(Result::Empty, kNotImplemented);

  // The reply goes to a private temporary file and replaces sOutFile only
  // once all of it has arrived and it holds records: a failed or cancelled
  // transfer, or a reply without records, leaves a file of that name as it
  // was.
  std::string sPart;
  try {
    sPart = TempDir::NewRunFolder("entrez") + "/reply";
  } catch (const std::exception &e) {
    return Fail(Result::Failed, std::string("No temporary file could be made for the reply: ") + e.what() + ".");
  }
  struct RemoveFolder {
    std::string sFolder;
    ~RemoveFolder() {
      std::error_code ec;
      std::filesystem::remove_all(sFolder, ec);
    }
  } removePart{std::filesystem::path(sPart).parent_path().string()};
  if (q.sDb == "gene") {
    Result g = FetchGene(h, r.sFetchURL, opt, sPart);
    if (g.kind != Result::Done) return g;
  } else {
    // A long list goes as a form: the service takes no address that long.
    Net::Options o = opt;
    std::string sUrl = r.sFetchURL;
    if (CountUIDs(sIDs) > kMaxIDsInAddress) {
      sUrl = FetchFormURL(h);
      o.sPostFields = FetchForm(q.sDb, sIDs, q.sDocType);
    }
    Net::Reply rep = Net::GetToFile(sUrl, sPart, o);
    if (!rep.ok()) {
      Result f = TransferFailed(rep);
      f.sFetchURL = r.sFetchURL;
      return f;
    }
  }
  if (!LooksLikeRecords(ReadHead(sPart, 4096), iKind)) {
    r.kind = Result::Empty;
    r.sMessage = kNoSequence;
    return r;
  }
  // A write that fails names the file, says why and keeps the old one;
  // Cancel gives up the reply without a further word.
  if (!ErrHandler::SaveStep(sOutFile, [&] { FileUtil::CopyFile(sPart, sOutFile); }))
    return Fail(Result::Cancelled, "");
  Handoff &ho = Current();
  ho.bReady = true;
  ho.bFasta = iKind == 1;
  ho.sFile = sOutFile;
  r.kind = Result::Done;
  return r;
}

void Tell(const Result &r) {
  if (r.kind != Result::Cancelled && !r.sMessage.empty())
    Ui::MsgBox(r.sMessage, r.kind == Result::Empty ? Ui::vbOKOnly : Ui::vbInformation, "");
}

void NoteToldWhy(const Result &r) {
  if (r.kind == Result::Failed || r.kind == Result::Empty) Current().bToldWhy = true;
}

Result RunAndTell(const Hosts &h, const Query &q, bool bFormOnly, const Net::Options &opt,
                  const std::string &sOutFile) {
  Result r = DoEntrezQuery(h, q, bFormOnly, opt, sOutFile);
  Tell(r);
  if (!bFormOnly) NoteToldWhy(r);
  return r;
}

} // namespace Entrez
