// Older single- and multi-sequence formats: IntelliGenetics (input format
// 10), DNA Strider (14), Fitch (15), PIR/CODATA (18) and NBRF (19); and the
// refusal of the formats that are listed but not read (Zuker, Olsen, an
// unguessable file). Reader contract as in ReadClustal.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ReadSeq {

// Entries: a ";" comment line, the name line, residue lines ending with
// the topology digit (1 linear, 2 circular), which is dropped. Blanks and
// line breaks go; other characters stay.
void ReadIGStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
               std::int32_t &lNumSeq, std::int32_t &lSeqLen);

// Entries: a "; ###" header line, ";" comment lines (the first of them
// names the sequence in its fourth word, without a ',' that ends it),
// residues up to "//".
void ReadStriderStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                    std::int32_t &lNumSeq, std::int32_t &lSeqLen);

// Names in column 1 (their first word, without a ',' that ends it),
// residue lines indented.
void ReadFitchStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                  std::int32_t &lNumSeq, std::int32_t &lSeqLen);

// Entries: an "ENTRY" line (name from column 16), a "SEQUENCE" line and
// its ruler ending in 30, numbered residue lines, "///" (PIR/CODATA). A
// text without ENTRY lines in the NBRF/PIR layout (">P1;CCHU") is read as
// ReadNBRFStr reads it.
void ReadPIRStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen);

// NBRF text. The NBRF/PIR layout that EMBOSS and Biopython write
// (">P1;CCHU", a description line, residues ending with '*') gives one
// sequence per entry named by its code. Older layouts: with " - " in the
// text and entries closed by a line beginning with "*", a ">" line, a
// "name - description" line and residue lines; without ">XX;" lines,
// entries that begin at "DL" with residues after a line ending in "sum.".
// Sequences upper-cased.
void ReadNBRFStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen);
// The same on the file at sPath.
void ReadNBRFFile(const std::string &sPath, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                  std::int32_t &lNumSeq, std::int32_t &lSeqLen);
void ReadNBRFDashStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                     std::int32_t &lNumSeq, std::int32_t &lSeqLen);
void ReadNBRFDLStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                   std::int32_t &lNumSeq, std::int32_t &lSeqLen);

} // namespace ReadSeq
