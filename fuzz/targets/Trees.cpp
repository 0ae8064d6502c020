// Tree texts from files and the clipboard: the Newick readers of both
// dialects, the cleaner of pasted or NEXUS text, and a round trip through
// the writers of what was read.
#include "FuzzTargets.h"

#include "trees/MyNode.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "util/ErrHandler.h"

#include <memory>
#include <string>

namespace FuzzTargets {

int FuzzNewick(const std::uint8_t *data, std::size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  try {
    std::uint8_t type = 0;
    std::string tree, err;
    bool noLen = false, internal = false;
    if (NarySupport::GetNHTreeFromText(type, text, tree, noLen, err, false, internal)) {
      std::unique_ptr<MyNode> root;
      if (NHTreeRead::ReadNHTree(tree, root, false, err) && root) {
        std::string out;
        double len = 0;
        NHTreeRead::WriteNHTree(*root, out, len);
        std::int32_t nodes = 0, tips = 0;
        bool rooted = false;
        NHTreeRead::GetTreeInfo(out, nodes, tips, rooted);
      }
      std::string copy = tree;
      std::unique_ptr<MyNode> support;
      NHTreeRead::ReadNHTreeSupport(copy, support, false, err);
    }
  } catch (const OrvakError &) {
  }
  try {
    std::string copy = text, err;
    std::unique_ptr<MyNode> dated;
    NHTreeRead::ReadNHTreeDated(copy, dated, err);
  } catch (const OrvakError &) {
  }
  try {
    std::string copy = text, err;
    NarySupport::NexusTreeToNewick(copy, err);
  } catch (const OrvakError &) {
  }
  return 0;
}

} // namespace FuzzTargets
