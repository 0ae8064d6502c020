// A run of the HMM apply window's engine in one of the window's modes, as
// the tests over long or underflowing event sequences make it.
#pragma once

#include "motifs/HMMApply.h"

#include <gtest/gtest.h>

#include <string>

namespace HMMTest {

// Runs in with logarithms when bit 1 of mode is set and the matrices
// written when bit 2 is: the checks pass and the run succeeds, its report
// in rep.
inline ::testing::AssertionResult RunInMode(HMMApply::Input &in, int mode, std::string &rep) {
  in.bLog = mode & 1;
  in.bOutMatrix = mode & 2;
  HMMApply::Checked ck;
  const HMMApply::Field f = HMMApply::CheckOptConsistency(in, ck);
  if (f != HMMApply::Field::None)
    return ::testing::AssertionFailure() << "the input was refused (field " << static_cast<int>(f) << ")";
  if (!HMMApply::Run(in, ck, rep, nullptr)) return ::testing::AssertionFailure() << "the run failed";
  return ::testing::AssertionSuccess();
}

} // namespace HMMTest
