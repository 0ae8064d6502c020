// Entrez search and retrieval through the NCBI E-utilities: request
// addresses from what the user entered, the search reply read by its
// markers, identifier ranges written out, gene regions fetched from the
// nucleotide viewer, and the check that a fetched text holds records before
// it is handed to the main window.
#pragma once

#include "network/NetTransfer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Entrez {

// The databases of the dialog's list, and the document types of each.
inline constexpr const char *kDatabases = "nuccore,protein,popSet,gene";
std::vector<std::string> DocTypesOf(int iDbPos);
// The 25 field qualifiers, in the order offered.
std::vector<std::string> Qualifiers();

// Where the service lives. The host name is a setting (network.ini in the
// settings folder); the public address is the default. Gene regions are
// fetched from the same service, so no second host is needed.
struct Hosts {
  std::string sBaseURL = "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/";
};
// Reads the "EutilsBase=" line of the file; without one the default stays.
// The address must start with http:// or https:// and end in "/" (one is
// added).
Hosts LoadHosts(const std::string &sIniPath);
Hosts LoadHosts(); // from the settings folder

// What the dialog holds when a request is made.
struct Query {
  std::string sTerm;
  std::string sDb = "nuccore";
  std::string sDocType = "GB";
  std::string sDispMax = "100";
  bool bGeneral = false; // general search; false: identifiers
};

// Blank runs become one blank (written back into sTerm), then every blank
// becomes "+" and every comma "+OR+".
std::string FormatSearchTerm(std::string &sTerm);
// The identifiers of a search reply, comma-separated; false (and sIDs left
// as it was) when the reply counts no record or is not a search reply.
bool GetIDList(std::string sReply, std::string &sIDs, std::int64_t &lCount);
// The most records the service returns for one request: identifier lists
// and search maximums beyond it are refused before anything is sent.
inline constexpr std::int64_t kMaxIDsPerRequest = 10000;
// Lists longer than this go to the service as a form (POST), as it asks,
// instead of in the address.
inline constexpr std::int64_t kMaxIDsInAddress = 200;
// The longest identifier list, written out, that a request carries.
inline constexpr std::int64_t kMaxIDText = std::int64_t{1} << 20;
// Replies read in memory: search replies are small XML texts; gene records
// are read whole to find their locations.
inline constexpr std::int64_t kMaxSearchReply = std::int64_t{16} << 20;
inline constexpr std::int64_t kMaxGeneReply = std::int64_t{64} << 20;

// The number of identifiers the text names, each range counted without
// being written out (an item that is not a range counts 1); saturates at
// the largest 64-bit number.
std::int64_t CountUIDs(const std::string &sText);
// Ranges such as AB000100-AB000105 written out; items trimmed of blanks.
// A text naming more than kMaxIDsPerRequest identifiers (CountUIDs) raises
// error 5 with TooManyIDs as its text, before anything is written out; so
// does one whose written-out list would pass kMaxIDText characters.
std::string ExpandUIDRange(const std::string &sText);
// The message refusing a request for lCount records.
std::string TooManyIDs(std::int64_t lCount);

// The request addresses; every value is percent-encoded.
std::string SearchURL(const Hosts &h, const Query &q, std::int32_t lMax);
std::string FetchURL(const Hosts &h, const std::string &sDb, const std::string &sIDs, const std::string &sDocType);
// The same fetch split into the address and the form sent to it (POST):
// the values are the ones FetchURL puts after "?".
std::string FetchFormURL(const Hosts &h);
std::string FetchForm(const std::string &sDb, const std::string &sIDs, const std::string &sDocType);

// A gene's genomic location as an "Annotation:" line of a gene record
// text gives it: "Annotation: Chromosome 17 NC_000017.11 (120..340,
// complement)" is NC_000017.11 from 120 to 340 on the minus strand.
struct GeneRegion {
  std::string sAccession;
  std::int64_t lFrom = 0, lTo = 0; // 1-based, on the plus strand's numbering
  bool bMinus = false;
};
// The regions of every "Annotation:" line with an "NC_" location, in
// order; bHadMarker tells whether any such line was there.
std::vector<GeneRegion> GeneRegions(const std::string &sGeneText, bool &bHadMarker);
// The fetch of a region as FASTA text, on its own strand (the service
// gives the reverse complement for strand 2).
std::string GeneRegionURL(const Hosts &h, const GeneRegion &g);
std::vector<std::string> GeneRegionURLs(const Hosts &h, const std::string &sGeneText, bool &bHadMarker);

// The fetched text's kind by the document type: 0 GenBank, 1 FASTA, -1 a
// type this system does not read.
int DocKind(const std::string &sDocType);
// True when the text begins with records of that kind (after blanks):
// "LOCUS" for GenBank, ">" for FASTA. An HTML page or an empty reply fails.
bool LooksLikeRecords(const std::string &sHead, int iKind);

// The text handed from the dialog to the main window's command: the
// fetched records sit in a file so that a large retrieval never has to be
// held in memory.
struct Handoff {
  bool bReady = false;
  bool bFasta = false;
  std::string sFile; // the fetched text
  // The dialog closed after a retrieval that failed or found nothing, and
  // the user was told why: the command does not call that a cancel.
  bool bToldWhy = false;
};
Handoff &Current();

inline constexpr const char *kNoSequence = "No sequence has been retrieved.";
inline constexpr const char *kNotImplemented = "Not yet implemented. Let me know if you need it badly.";

// The result of a request.
struct Result {
  enum Kind { Refused, Failed, Empty, Done, FormOnly, Cancelled } kind = Failed;
  std::string sMessage; // what the user is told (empty for Done, FormOnly, Cancelled)
  std::string sFetchURL;
};

// The request: checks the input, searches (general mode), forms the fetch
// address and, unless bFormOnly, fetches it into a temporary file, checks
// it and only then puts it in sOutFile's place (through ErrHandler::SaveStep:
// a write that fails is told with Retry and Cancel). On success the
// hand-off is filled; on any failure it is left as it was and a file named
// sOutFile is as it was before (none is made).
Result DoEntrezQuery(const Hosts &h, const Query &q, bool bFormOnly, const Net::Options &opt,
                     const std::string &sOutFile);

// Tells the user in a message box why a request gave nothing.
void Tell(const Result &r);
// After Retrieve: a retrieval that failed or found nothing (which Tell has
// told) closes the dialog, and the hand-off records that the user knows why.
void NoteToldWhy(const Result &r);
// DoEntrezQuery, telling the user in a message box why a request gave
// nothing (refused input, transfer failure, no records); a cancelled
// request says nothing: the user knows. A retrieval (not bFormOnly) that
// failed or found nothing is noted in the hand-off (NoteToldWhy).
Result RunAndTell(const Hosts &h, const Query &q, bool bFormOnly, const Net::Options &opt,
                  const std::string &sOutFile);

} // namespace Entrez
