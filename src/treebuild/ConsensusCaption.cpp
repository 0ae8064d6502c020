#include "treebuild/ConsensusCaption.h"

namespace ConsensusCaption {

std::string Holds(const std::string &sTrees) {
  return "The consensus tree holds the groups found in more than half of the " + sTrees +
         " and then, one at a time and most frequent first, the other groups that fit with those already in it "
         "(extended majority rule); the value at each group is the percentage of the " + sTrees +
         " that hold it, so the groups added last may have 50 or less.";
}

} // namespace ConsensusCaption
