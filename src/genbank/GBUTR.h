// Untranslated regions of coding genes. A record's own 5'UTR and 3'UTR
// features are taken as they stand. Otherwise each CDS is paired with an
// mRNA that holds it: on the same strand, with both ends of the CDS inside
// exons of the mRNA, and sharing the CDS's /locus_tag (when both have one),
// else its /gene (when both have one); a pair without either qualifier on
// both sides is tied by that holding alone. The first such mRNA in file
// order is taken. The 5' UTR is then the part of the mRNA ahead of the CDS
// start, the 3' UTR the part after the CDS end (stop codon included in the
// CDS), both following the mRNA's exons and read on its strand.
#pragma once

#include "genbank/GBDrivers.h"
#include "genbank/GBFeatureList.h"
#include "genbank/GBTypes.h"
#include "seqdata/SeqData.h"

#include <vector>

namespace mGB {

inline constexpr const char *kKeyUTR5 = "     5'UTR  ";
inline constexpr const char *kKeyUTR3 = "     3'UTR  ";

// The 5' (b5) or 3' UTR of cds within mrna as a location of ascending
// parts on the mRNA's strand, named after the CDS. False when the mRNA does
// not hold the CDS (strand, exon ends, parts out of order) or when the CDS
// end next to the UTR is partial; a true result may have no parts (the CDS
// starts or ends with the mRNA).
bool UTRLocation(const FeatureLoc &cds, const FeatureLoc &mrna, bool b5, FeatureLoc &utr);

// The mRNA paired with the CDS by the rule above, or -1.
int PairedmRNA(const TaggedLoc &cds, const std::vector<TaggedLoc> &mrnas);

// One piece per CDS (or per UTR feature), named by nm.iLabelCode from the
// CDS's qualifiers, with location IDs and prefixes as the other drivers.
// Records with CDS but no mRNA, and CDSs without an mRNA, give report lines.
void ExtractUTRs(const WalkContext &w, SeqData &out, bool b5, const Naming &nm);

} // namespace mGB
