// What the BLAST+ runs share: where the programs are, the E-value as the
// programs read it, placeholder names and the hit table read line by line.
//
// Names reach BLAST+ as placeholders (S0, S1 ...): with -parse_seqids it
// refuses identifiers of more than 50 characters and reads "|" as the
// separator of database identifiers, so the user's own names never pass
// through it; the hits are mapped back by the placeholder's number.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ProcessRunner {
struct Result;
}

namespace BlastRun {

// The full path of a BLAST+ program ("makeblastdb", "blastn", "blastp",
// "blastdbcmd"): on the search path, else in /usr/bin; "" when missing.
// SetProgramFolder makes a folder (tests: one of stand-ins) the only place
// looked in; "" goes back to the usual places.
std::string ProgramPath(const std::string &sName);
void SetProgramFolder(const std::string &sFolder);

// The message when a program is missing.
std::string MissingProgram(const std::string &sName);

// A threshold as BLAST+ reads it: the shortest C-locale text that reads
// back as the same value ("0.001", "1e-05").
std::string NumberText(double d);

// "S" + index, and back (-1 when the text is not a placeholder of an index
// below n).
std::string Placeholder(std::int32_t i);
std::int32_t PlaceholderIndex(std::string_view s, std::int32_t n);

// The sequences as FASTA under their placeholders, each letter coded one
// for one into a letter BLAST+ keeps (seqdata/LetterRoundTrip.h): left as
// they are, makeblastdb and the searches drop '?', '.' and digits, which
// moves every position after them, so hit positions would not be those of
// the sequences. Nucleotides keep A, C, G, T (U as T) and the IUPAC codes,
// any other letter goes as N; amino acids keep the twenty, B, Z, X, U, O,
// J and '*', any other goes as X. Gaps ('-') go as they are (BLAST+ passes
// over them in nucleotides). The searches are read back as hit positions
// only (no sequence text of BLAST+, whose filters mask letters as N or X,
// ever reaches the buffer or a report).
void WritePlaceholderFASTA(const std::string &sPath, const std::vector<std::string> &sSeq, std::int32_t n,
                           bool bIsAA);

// Calls fn with the fields of every line of a comma-separated hit table
// that has at least twelve of them, read line by line (any size; CR LF or
// LF). False when the file cannot be opened.
bool ForEachHit(const std::string &sPath, const std::function<void(const std::vector<std::string_view> &)> &fn);

// The number at the start of a field (0 when none).
std::int64_t FieldNumber(std::string_view s);

// Why a finished run did not succeed ("" when it did): not started, killed,
// exit code, with the program's output.
std::string RunFailure(const std::string &sProgram, const ProcessRunner::Result &r);

// The size of a file in bytes, -1 when it does not exist.
std::int64_t FileSize(const std::string &sPath);

} // namespace BlastRun
