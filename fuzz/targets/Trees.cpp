// Tree texts from files and the clipboard: the Newick readers of both
// dialects, the cleaner of pasted or NEXUS text, a round trip through the
// writers of what was read, and the operations on tree text that quoted
// names must survive (placeholder coding and decoding, lengths and labels
// taken away, tips removed, NEXUS translation), and a consensus tree as
// the tree window saves it.
#include "FuzzTargets.h"

#include "trees/MyNode.h"
#include "trees/NHTreeRead.h"
#include "trees/NarySupport.h"
#include "trees/NewickLabel.h"
#include "trees/Phylogeny.h"
#include "treeview/ShownTreeText.h"
#include "util/ErrHandler.h"

#include <memory>
#include <string>

namespace FuzzTargets {

namespace {

void TreeTextOperations(const std::string &text) {
  (void)NewickLabel::Unquote(NewickLabel::RemoveBlanks(text));
  std::vector<std::string> names;
  std::int32_t n = 0;
  try {
    NHTreeRead::ExtractOTUNames(text, names, n);
  } catch (const OrvakError &) {
    return;
  }
  if (names.size() > 200) names.resize(200);
  n = static_cast<std::int32_t>(names.size());
  try {
    std::string coded = text;
    Phylogeny::CodeOTUNames(coded, names, n, true, "xzxz");
    std::vector<std::string> list = names;
    Phylogeny::DecodeOTUNames(n, coded, list, true, -1, "xzxz");
    (void)Phylogeny::RenameTipLabels(text, names, list, 1);
  } catch (const OrvakError &) {
  }
  for (auto op : {&Phylogeny::StripBranchLen, &Phylogeny::RemoveNodeLabels, &Phylogeny::ConvertLenToSupport}) {
    try {
      std::string t = text;
      op(t);
    } catch (const OrvakError &) {
    }
  }
  try {
    std::string t = text;
    std::int32_t tips = 0;
    bool rooted = false, more = false;
    NHTreeRead::GetTreeOTUNames(t, names, tips, rooted, more);
    std::string nexus = NHTreeRead::NewickToNexus(t), err;
    NarySupport::NexusTreeToNewick(nexus, err);
  } catch (const OrvakError &) {
  }
  if (!names.empty()) {
    try {
      std::string t = text;
      NHTreeRead::RemoveOTUsFromNHTree(t, {names[0]}, 1);
    } catch (const OrvakError &) {
    }
  }
}

} // namespace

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
      if (NHTreeRead::ReadNHTreeSupport(copy, support, false, err) && support) {
        // As the tree window saves a consensus tree: exact support values
        // from the text, then plain Newick with node labels.
        ShownTreeText::ExactSupport(tree, *support);
        (void)ShownTreeText::Write(*support, false, [](const MyNode &n) {
          return n.BootstrapVal > 0 ? ShownTreeText::SupportLabel(n.BootstrapVal) : std::string();
        });
      }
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
  TreeTextOperations(text);
  return 0;
}

} // namespace FuzzTargets
