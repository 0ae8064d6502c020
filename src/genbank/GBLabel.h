// Names of features from their qualifiers: the one the user chose, or the
// first found of /locus_tag, /gene (or /gene_synonym), /product, /note and
// /protein_id. A value is read up to its closing quote or the end of its
// line (at most 61 characters), cut before its first ";", and otherwise
// has its blanks made "_".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mGB {

// Qualifier codes of the extraction dialog.
enum LabelCode : std::uint8_t {
  kLabelGene = 0,
  kLabelProduct = 1,
  kLabelProteinID = 2,
  kLabelLocusTag = 3,
  kLabelGeneID = 4,
  kLabelNote = 5,
  kLabelAny = 6,
  kLabelNone = 7
};

// GetAnyLabel: the first-found qualifier in the feature's own qualifier
// lines from lOffset (bWholeText: sText is already the window). sLabel is
// left unchanged when none is found.
void GetAnyLabel(const std::string &sText, std::int64_t lOffset, std::string &sLabel, bool bWholeText = false);

// GetLabel: the chosen qualifier (codes 0 to 5), searched up to the next
// gene feature; falls back to GetAnyLabel over that window.
void GetLabel(const std::string &sText, std::int64_t lOffset, std::uint8_t iCode, std::string &sLabel);

// The value of one qualifier (sQual with its slash and equals sign, such as
// "/locus_tag=") among the feature's own qualifier lines from lOffset, read
// as GetAnyLabel reads it; empty when the feature has none.
std::string OwnQualifier(const std::string &sText, std::int64_t lOffset, std::string_view sQual);

// Whether the feature's own qualifier lines from lOffset hold the
// qualifier sFlag (with its slash, such as "/trans_splicing"): bare, as
// qualifiers without a value are written, or with a value, empty as in
// /pseudo="" (the form Biopython writes such a flag in) or not.
bool HasOwnFlag(const std::string &sText, std::int64_t lOffset, std::string_view sFlag);

} // namespace mGB
