// Exact matches of a short motif in every buffer sequence. A motif is a
// string of letters in which "{...}" stands for one site holding any of
// the letters inside (in a nucleotide motif an ambiguity code such as R
// is read as the site of its bases and itself, {AGR}); it stands for every
// concrete pattern of its expansion, and each pattern's occurrences are
// those of a left-to-right search without overlaps. The search is one pass
// over each sequence with a braced site read as a set of letters, so its
// cost does not grow with the number of patterns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mNucAAExactMatch {

// The closing line of the report: starts count from 0.
extern const char *const kStartNote;

// The concrete patterns of a motif, in the order described: each braced
// site's first alternative extends every pattern, each further alternative
// adds copies of the patterns made so far. A "{" without a later "}" is
// read as a letter, like a lone "}". m receives the number of sites.
// Refuses (error 6) a motif of more than 10,000,000 patterns.
void ExpandMotif(const std::string &sMotif, std::int32_t lLen, std::vector<std::string> &sPattern,
                 std::int32_t &lNumPattern, std::int32_t &m);

// The report (one line per sequence: name, length, then every occurrence's
// start and its window with lNumFlank sites on each side, pattern by
// pattern in the order of the expansion; then kStartNote; then, when some
// sequences are shorter than lMinSeqLen and so were not searched, the
// SkippedNote and their names, one a line) and the number of occurrences
// starting at each position 0 .. longest length - 1.
// Refuses (error 5, with the reason) an empty motif, a motif that expands
// to no pattern, a negative flank count and a buffer without sequences,
// and (error 7) a report of more than 200,000,000 characters.
void ExactMatchReport(const std::vector<std::string> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
                      const std::string &sMotif, std::int32_t lNumFlank, std::int32_t lMinSeqLen,
                      std::vector<std::int32_t> &lCount, std::string &sReport);

// The line that opens the list of sequences not searched: lSkipped of n
// are shorter than lMinSeqLen.
std::string SkippedNote(std::int32_t lSkipped, std::int32_t n, std::int32_t lMinSeqLen);

// The motif as searched: upper case, and for nucleotide data T read as U.
std::string PrepareMotif(const std::string &sMotif, bool bIsAA);

// A prepared nucleotide motif with every ambiguity code read as the site
// of the bases it stands for and of the codes it covers, itself included
// (NucMotif::SiteOf), so that a search finds what the code means: "GCCRY"
// becomes "GCC{AGR}{CUY}", "N" "{ACGURYSWKMBDHVN}"; in braces a code adds its site's letters to the site,
// each once ("{RA}" becomes "{AGR}"). sNote receives the line that tells
// the report's reader how the motif was read ("" when it holds no code).
std::string ReadAmbiguityCodes(const std::string &sMotif, std::string &sNote);

// Why the dialog cannot search for sMotif in the buffer's data, as its
// message; "" when it can. Refused, each because no site could match it:
// an empty motif ("Please specify a motif"), a character CheckMotifChars
// refuses, a brace that pairs with none (a "{" without a later "}", a
// "}" that closes nothing, a "{" between braces), braces with no letter,
// and in a nucleotide motif (bIsAA false) a letter that is neither a base
// nor an ambiguity code; such a refusal names the character and its
// position.
std::string CheckMotif(const std::string &sMotif, bool bIsAA);

// The first character that may not stand in a motif (letters, "{" and "}"
// may), as the dialog's message, or "" when all pass.
std::string CheckMotifChars(const std::string &sMotif);

} // namespace mNucAAExactMatch
