// "Gene location analysis": the complete CDSs of a GenBank genome with
// their lengths, start and stop codons and the distance of each gene to
// the previous one along its strand, the frequencies of the distances (with a
// graph of those within -100..100), and a runs test of the strands of
// successive genes.
#pragma once

#include "genbank/GBTypes.h"
#include "platform/Progress.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mGenomics {

// The report of the genes in buffer order, their pseudogene flags, where
// each lies on the genome (mGB::PlaceFeature: the bases its parts cover),
// genome length L and circular flag; draws the distance graph when bGraph.
// Distances are taken between neighbours along each strand, whatever
// order the genes come in. A gene with no one place (trans-spliced) gets
// no distance, and one whose parts lie on both strands no place in the
// strand series; the report says so under the table, and lists the lines
// of sLeftOut (the CDS features not analysed, and why) after it.
std::string GeneDistReport(const SeqData &genes, const std::vector<bool> &bPseudo,
                           const std::vector<FeaturePlace> &place, std::int64_t L, bool bCircular,
                           bool bGraph = true, const std::vector<std::string> &sLeftOut = {});

// The whole command on a GenBank file: its complete CDSs replace the
// contents of genes; sOut gets the report. A CDS is a pseudogene when it
// carries /pseudo or /pseudogene itself or when the gene feature matched
// to it by location does: the gene with the very same parts, else the
// shortest gene on its strand that covers it. CDSs need no gene feature;
// partial CDSs and CDSs with parts in another entry are left out, and the
// report names them and why. False after a message when the file cannot
// be read or holds no complete CDS (sOut then untouched).
bool GeneDist2Prev(const std::string &sPath, SeqData &genes, std::string &sOut, Progress *pb = nullptr);

// The pseudogene flag of one CDS feature of a record (as above).
bool IsPseudoCDS(const GBLocus &rec, const FeatureLoc &cds);

} // namespace mGenomics
