// Random protein-coding sequences: codons drawn one after another,
// independently, from the nucleotide frequencies of the three codon sites
// (site mode) or from 64 codon frequencies (codon mode); a codon that the
// genetic code makes a stop is drawn again, so no sequence ever holds one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace Markov {

// Site-mode table: [codon site 0-2][base A C G U]; codon-mode table: 64
// values in codon-index order (16 b1 + 4 b2 + b3, A 0 C 1 G 2 U 3).
using SiteFreq = std::array<std::array<double, 4>, 3>;
using CodonFreq = std::array<double, 64>;

// Makes n sequences; sequence i has lLen[i] codons (three letters of A, C,
// G, U each). iMode 1 is site mode (dSite), any other value codon mode
// (dCodon). Each site's (or the table's) last entry takes whatever the
// others leave: the cumulative sum ends at 1 exactly. A codon whose letter
// in sCodonAA (64 letters, '*' a stop) is a stop is drawn again; with
// bMito also AGA and AGG. The draws come from the process-wide generator,
// restarted from uSeed, so the same seed gives the same sequences.
// Progress (may be null) shows the sequences done and ends at 0.
// Raises error 5 when the frequencies give no weight to any sense codon
// (nothing could ever be accepted), error 9 for fewer lengths than n or a
// length below 1.
void GenRandomCodSeq(std::int32_t n, const std::vector<std::int32_t> &lLen, std::int16_t iMode,
                     const SiteFreq &dSite, const CodonFreq &dCodon, bool bMito, const std::string &sCodonAA,
                     std::vector<std::string> &sSeq, Progress *progress, std::uint32_t uSeed);

} // namespace Markov
