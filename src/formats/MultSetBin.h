// Binary multi-set files ("MultSet"): the multi-set record kept on disk so
// that data sets read, aligned or simulated once can be analysed again
// without reading and classifying the text anew.
//
// Layout, little-endian, the fields in record order: a string is a 32-bit
// byte count and the bytes; an array is a 32-bit element count, a 32-bit
// lower bound (always 0) and the elements; sFile, vSeqSet (an array of
// arrays of strings), sSeqName, lNumSeq, lSeqLen (array of 32-bit), NumSet,
// bAligned and bIsDNA (16-bit, -1 true, 0 false), Nuc0AA1Cod2 (32-bit).
// Whatever follows the record is ignored. Every count is checked against
// the bytes left before anything is allocated, so a damaged or foreign
// file fails with a message instead of exhausting memory.
#pragma once

#include "seqdata/SeqData.h"

#include <string>

namespace MultSetBin {

// The record as bytes, and back. FromBytes raises error 62 ("Input past
// end of file") or 13 (a count or bound the record cannot hold) for a text
// that holds no such record.
std::string ToBytes(const SeqMultData &t);
SeqMultData FromBytes(const std::string &sBytes);

// Writes the record to sPath (replacing the file) / reads it back. File
// errors reach the caller.
void WriteMultSetFile(const std::string &sPath, const SeqMultData &t);
SeqMultData ReadMultSetFile(const std::string &sPath);

} // namespace MultSetBin
