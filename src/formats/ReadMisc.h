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
// names the sequence in its fourth word), residues up to "//".
void ReadStriderStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                    std::int32_t &lNumSeq, std::int32_t &lSeqLen);

// Names in column 1, residue lines indented.
void ReadFitchStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                  std::int32_t &lNumSeq, std::int32_t &lSeqLen);

// Entries: an "ENTRY" line (name from column 16), a "SEQUENCE" line and
// its ruler ending in 30, numbered residue lines, "///".
void ReadPIRStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int32_t &lSeqLen);

// NBRF text: with " - " in it, entries of a ">" line, a "name - description"
// line, residue lines and a line beginning with "*"; otherwise entries
// that begin at "DL" (the ">DL;name" line) with residues after a line
// ending in "sum.". Sequences upper-cased.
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
