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

// Where the service lives. Host names are settings (network.ini in the
// settings folder); the public addresses are the defaults.
struct Hosts {
  std::string sBaseURL = "https://eutils.ncbi.nlm.nih.gov/entrez/eutils/";
  std::string sViewerURL = "https://www.ncbi.nlm.nih.gov/nuccore/";
};
// Reads "EutilsBase=" and "NucViewerBase=" lines of the file; missing lines
// keep the defaults. Addresses must start with http:// or https:// and end
// in "/" (one is added).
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
// Ranges such as AB000100-AB000105 written out; items trimmed of blanks.
std::string ExpandUIDRange(const std::string &sText);

// The request addresses; every value is percent-encoded.
std::string SearchURL(const Hosts &h, const Query &q, std::int32_t lMax);
std::string FetchURL(const Hosts &h, const std::string &sDb, const std::string &sIDs, const std::string &sDocType);
// The viewer addresses of the gene regions named by the "Annotation:" lines
// of a gene record text; bHadMarker tells whether any such line was there.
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
};
Handoff &Current();

inline constexpr const char *kNoSequence = "No sequence has been retrieved.";
inline constexpr const char *kNotImplemented = "Not yet implemented. Let me know if you need it badly.";

// The result of a request.
struct Result {
  enum Kind { Refused, Failed, Empty, Done, FormOnly } kind = Failed;
  std::string sMessage; // what the user is told (empty for Done/FormOnly)
  std::string sFetchURL;
};

// The request: checks the input, searches (general mode), forms the fetch
// address and, unless bFormOnly, fetches it into sOutFile and checks it.
// On success the hand-off is filled; on any failure it is left as it was
// and sOutFile does not exist.
Result DoEntrezQuery(const Hosts &h, const Query &q, bool bFormOnly, const Net::Options &opt,
                     const std::string &sOutFile);

// DoEntrezQuery, telling the user in a message box why a request gave
// nothing (refused input, transfer failure, no records).
Result RunAndTell(const Hosts &h, const Query &q, bool bFormOnly, const Net::Options &opt,
                  const std::string &sOutFile);

} // namespace Entrez
