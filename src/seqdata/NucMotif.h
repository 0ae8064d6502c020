// Letters of nucleotide motifs typed by the user or read from motif files:
// the bases (A, C, G, U) each letter stands for, the ambiguity codes of
// bases among them, and the search of a plain motif (no braces) along a
// sequence with each site holding one of the bases its letter names.
//
// The buffer holds bases as upper-case A, C, G and U (the registration
// turns T into U), so a motif is read in either case, with T as U, and an
// ambiguity code such as R stands for its bases, A or G, and for the codes
// a sequence may hold whose bases are all among them: R itself, and for N
// every code (as EMBOSS fuzznuc reads patterns). A letter that is neither
// a base nor a code (E, X ...) can match no site.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace NucMotif {

// The bases a character stands for: a base itself (T as U), an ambiguity
// code its bases (R "AG", Y "CU", S "CG", W "AU", K "GU", M "AC", B "CGU",
// D "AGU", H "ACU", V "ACG", N "ACGU"), any other character "". Either
// case.
std::string_view BasesOf(char c);

// True for an ambiguity code (a letter standing for two or more bases).
bool IsCode(char c);

// The letters a site of the motif letter c matches: its bases, and for a
// code every code whose bases are among its own, itself included, in the
// order R Y S W K M B D H V N (B gives "CGUYSKB"); "" for a letter that is
// neither.
std::string SiteOf(char c);

// The line that tells a report's reader how the codes among sCodes (each
// listed once, in order) were read, ending with "the motif M was searched
// as S." when sMotif is given; "" when sCodes is empty.
std::string CodesNote(const std::string &sCodes, const std::string &sMotif, const std::string &sSearched);

// The first character of a plain motif that can match no site of
// nucleotide sequences (neither a base nor an ambiguity code), as a
// message naming it as it stands and its position, counted from 1; "" when
// every character can match.
std::string CheckPlainMotif(const std::string &sMotif);

// The sites of a plain motif: for each character its SiteOf.
std::vector<std::string> PlainSites(const std::string &sMotif);
// The ambiguity codes of a motif, upper case, each once, in order.
std::string CodesIn(const std::string &sMotif);
// The motif as the sites read it: each code as its braced site
// ("GCCRY" gives "GCC{AGR}{CUY}"), bases upper case with T as U.
std::string SitesText(const std::vector<std::string> &sites);

// The non-overlapping starts, from the left and from lFrom on, at which
// every site holds one of its bases.
std::vector<std::int64_t> FindSites(const std::string &sText, const std::vector<std::string> &sites,
                                    std::size_t lFrom = 0);

} // namespace NucMotif
