// The jobs of the BLAST window on the user's own files: creating a BLAST+
// database from a FASTA file, showing a database's information, and a
// blastn or blastp search of a FASTA query file against a local database,
// reported as a table.
//
// Names never reach BLAST+ themselves: the FASTA entries go to makeblastdb
// and to the search under placeholders, and a database made here keeps
// their names in a file beside it (database path + ".names", one header
// per line), from which the search report takes them back. Work files go
// into a private run folder, never into the user's folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace LocalBlast {

// The window's choices for a search.
struct SearchParam {
  std::string sQueryFile;
  std::string sDbPath;   // the database: its index file without extension
  bool bNuc = true;
  double EValue = 0.01;
  std::int32_t iWordSize = 11;
  bool bUngapped = false;
  std::string sStrand = "plus";
};

// The word size of a text: its leading number rounded, within 11-18
// (nucleotides) or 3-8 (amino acids).
std::int32_t ClampWordSize(const std::string &sText, bool bNuc);

// A database's default name: the file name without its folder, cut before
// its first point.
std::string DbNameFromFile(const std::string &sPath);
// The database path of an index file (".nin", ".pin", also of a volume
// such as ".00.nin").
std::string DbPathFromIndexFile(const std::string &sIndexFile);

// The refusal of a database folder or path holding a blank (BLAST+ reads a
// blank in -db as the start of another database), "" when it has none.
// bFolder: the folder of a new database; else a database to search.
std::string BlankRefusal(const std::string &sPath, bool bFolder);

// Job 0. Appends to sResult "BLAST database <name> has been created in
// directory <folder>" or "Error in running CreateBlastDB" with what
// makeblastdb said. A name holding "/" is refused, blanks become "_".
bool CreateBlastDB(const std::string &sFasFile, bool bNuc, std::string sName, const std::string &sFolder,
                   std::string &sResult);

// Job 1: the output of blastdbcmd -info appended to sResult.
bool GetInfoBlastDB(const std::string &sDbPath, std::string &sResult);

// Job 2: the search; its report replaces sResult. False after a message
// (a program failed; no hits: "No matches reported. You may increase the
// E-value and try again."). With a progress, its Cancel stops the search
// program: false with nothing said and sResult as it was.
bool RunLocalBlast(const SearchParam &p, std::string &sResult, Progress *progress = nullptr);

// The report of a hit table whose identifiers are placeholders of the
// query names and of the database names (when dbNames is empty, the
// subject identifiers are shown as they stand).
std::string SearchReport(const std::string &sHitFile, const std::vector<std::string> &queryNames,
                         const std::vector<std::string> &dbNames);

} // namespace LocalBlast
