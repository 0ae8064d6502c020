// Indexing of GenBank flat files. One streaming pass over the file finds
// the start of every LOCUS record and which feature keys occur; memory use
// is one read block whatever the size of the file. The index of a file is
// kept in the user's cache folder and reused while the file's path, size
// and modification time are unchanged.
#pragma once

#include "genbank/GBTypes.h"

#include <cstdint>
#include <string>

class Progress;

namespace mGB {

// The feature keys as they stand on a feature line (five blanks ahead).
inline constexpr const char *kKeyCDS = "     CDS  ";
inline constexpr const char *kKeyExon = "     exon  ";
inline constexpr const char *kKeyIntron = "     intron  ";
inline constexpr const char *kKeymRNA = "     mRNA  ";
inline constexpr const char *kKeyrRNA = "     rRNA  ";
inline constexpr const char *kKeytRNA = "     tRNA  ";
inline constexpr const char *kKeyDloop = "     D-loop";

// Builds the index of sPath. lFirstLen and bFirstCircular describe the
// first LOCUS line. Returns false after a message when the file does not
// end with "//" in its last 200 bytes or holds no LOCUS record. A LOCUS key
// counts only at the start of a line. Read errors raise.
// lBlock (bytes read at a time) is for tests; 0 takes the default of 8 MiB.
bool IndexGBFile(const std::string &sPath, GBIndexData &idx, Progress *progress, std::int64_t &lFirstLen,
                 bool &bFirstCircular, std::size_t lBlock = 0);

// The folder that holds cached indexes ($XDG_CACHE_HOME/orvak/gbindex, or
// ~/.cache/orvak/gbindex), created on demand.
std::string IndexCacheFolder();
// The cache file of one GenBank file (named by a hash of its full path).
std::string IndexCachePath(const std::string &sPath);
// The cached index of sPath when it matches the file's current path, size
// and modification time; false otherwise (or when the cache is damaged).
bool LoadIndexCache(const std::string &sPath, GBIndexData &idx);
// Writes the index to its cache file atomically; false when that fails
// (the index is then simply rebuilt next time).
bool SaveIndexCache(const GBIndexData &idx);
// The file's size and modification time (ns); false when it can't be read.
bool FileStamp(const std::string &sPath, std::int64_t &lLen, std::int64_t &lTime);

} // namespace mGB
