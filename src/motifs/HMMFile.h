// The HMM file (extension "hmm"): one binary HMMData record, little-endian,
// no signature and no padding:
//   NumState, NumSymbol            int32 each
//   StateLabel, SymbolLabel        int16 dims (1), int32 count, int32 lower
//                                  bound (0), then per label an int16
//                                  length (1) and its byte
//   TransProb, EmitProb            int16 dims (2), then (count, lower bound)
//                                  of the first dimension, then of the
//                                  second, then the doubles with the first
//                                  index varying fastest
// The matrices carry the unknown row and column of the training. Bytes
// after the record are ignored.
#pragma once

#include "motifs/HMM.h"

#include <string>

namespace HMMFile {

std::string ToBytes(const HMM::Model &model);

// Reads a record from the start of sBytes. Every count and length is
// checked against what the bytes hold before anything is allocated; the
// known part must hold probabilities (finite, 0 to 1), the unknown part
// finite counts of 0 or more, the labels single distinct characters. False
// with the reason in sError otherwise; model is then untouched.
bool FromBytes(const std::string &sBytes, HMM::Model &model, std::string &sError);

// The file written atomically, and read with the message the apply window
// shows ("The file ... is not an HMM file: " + the reason).
void Save(const std::string &sPath, const HMM::Model &model);
bool Load(const std::string &sPath, HMM::Model &model, std::string &sError);

} // namespace HMMFile
