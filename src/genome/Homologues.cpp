#include "genome/Homologues.h"

#include "formats/WriteSeq.h"
#include "search/BlastAnchors.h"
#include "search/BlastRun.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/PendingFiles.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>

namespace mBlastAnchoredPairwiseAlign {

std::vector<std::int32_t> GroupLinks(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>> &links) {
  // Union-find over the positions; each group is labelled by its earliest
  // position, so groups follow the length order of their longest member
  // and the order in which the links arrive does not matter.
  std::vector<std::int32_t> parent(static_cast<std::size_t>(std::max(n, 0)));
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&](std::int32_t v) {
    while (parent[static_cast<std::size_t>(v)] != v) {
      auto &p = parent[static_cast<std::size_t>(v)];
      p = parent[static_cast<std::size_t>(p)]; // halve the path
      v = p;
    }
    return v;
  };
  for (const auto &[q, s] : links) {
    if (q < 0 || s < 0 || q >= n || s >= n) continue;
    const std::int32_t a = root(q), b = root(s);
    if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
  }
  std::vector<std::int32_t> label(parent.size());
  for (std::int32_t i = 0; i < n; ++i) label[static_cast<std::size_t>(i)] = root(i);
  return label;
}

namespace {

// A stem no file in the folder uses yet.
std::string NewStem(const std::string &sFolder) {
  std::random_device rd;
  for (int tries = 0; tries < 1000; ++tries) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(rd()) & 0xFFFFFFu);
    const std::string stem = sFolder + "/Homologue" + buf + "_";
    if (!std::filesystem::exists(stem + "1.fas") && !std::filesystem::exists(stem + "orphan.fas")) return stem;
  }
  return sFolder + "/Homologue_";
}

} // namespace

bool ExtractHomologues(std::uint8_t bIsAA, std::vector<std::string> sSeq, std::vector<std::string> sName,
                       std::int32_t n, std::string &sOut, double dEValue, const std::string &sFolder,
                       bool &bNoHomology, Progress *pb) {
  bNoHomology = false;
  // Length order, longest first; equal lengths keep their buffer order.
  std::vector<std::int32_t> ord(static_cast<std::size_t>(n));
  std::iota(ord.begin(), ord.end(), 0);
  std::stable_sort(ord.begin(), ord.end(), [&](std::int32_t a, std::int32_t b) {
    return sSeq[static_cast<std::size_t>(a)].size() > sSeq[static_cast<std::size_t>(b)].size();
  });
  std::vector<std::string> seq(static_cast<std::size_t>(n)), name(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    seq[static_cast<std::size_t>(i)] = std::move(sSeq[static_cast<std::size_t>(ord[static_cast<std::size_t>(i)])]);
    name[static_cast<std::size_t>(i)] = std::move(sName[static_cast<std::size_t>(ord[static_cast<std::size_t>(i)])]);
  }
  BlastAnchors::SelfSearch run;
  if (!run.Run(bIsAA, seq, n, dEValue, 1)) {
    sOut = run.sFailure;
    return false;
  }
  std::vector<std::pair<std::int32_t, std::int32_t>> links;
  BlastRun::ForEachHit(run.sHits, [&](const std::vector<std::string_view> &f) {
    const std::int32_t q = BlastRun::PlaceholderIndex(f[0], n), s = BlastRun::PlaceholderIndex(f[1], n);
    if (q >= 0 && s >= 0 && q != s) links.emplace_back(q, s);
  });
  if (links.empty()) {
    bNoHomology = true;
    return false;
  }
  if (pb) pb->SetRange(0, n);
  const std::vector<std::int32_t> label = GroupLinks(n, links);
  std::map<std::int32_t, std::vector<std::int32_t>> groups;
  for (std::int32_t i = 0; i < n; ++i) groups[label[static_cast<std::size_t>(i)]].push_back(i);
  const std::string stem = NewStem(sFolder);
  // The files carry nucleotides with T, as every sequence file is written.
  const std::vector<std::string> sFileSeq = ReadSeq::FileLetters(seq, bIsAA != 0, false);
  auto fasta = [&](const std::vector<std::int32_t> &members) {
    std::string t;
    for (std::int32_t i : members) t += ">" + name[static_cast<std::size_t>(i)] + "\n" + sFileSeq[static_cast<std::size_t>(i)] + "\n";
    return t;
  };
  // Each file is written beside its target and all are put in place
  // together (PendingFiles): one that cannot be written or replaced is
  // named with why, and Retry tries again. Cancel ends the command with
  // every file of the folder as it was, the ones it would have replaced too.
  PendingFiles pending;
  const auto stop = [&] {
    if (pb) pb->SetValue(0);
    sOut.clear();
    return false;
  };
  const auto save = [&](const std::string &path, const std::string &text) {
    return pending.Write(path, [&](const std::string &sWritten) { FileUtil::WriteTextFile(sWritten, text); }) ||
           stop();
  };
  std::string report = "Identified homologous sequences have been saved to the following files:\r\n";
  std::vector<std::int32_t> orphans;
  int k = 0;
  for (const auto &[lab, members] : groups) {
    if (members.size() < 2) {
      orphans.push_back(members[0]);
      continue;
    }
    const std::string path = stem + std::to_string(++k) + ".fas";
    if (!save(path, fasta(members))) return false;
    report += path + "\r\n";
    if (pb) pb->SetValue(members.back());
  }
  std::sort(orphans.begin(), orphans.end());
  const std::string orphanPath = stem + "orphan.fas";
  if (!save(orphanPath, fasta(orphans))) return false;
  if (!pending.Place()) return stop();
  if (pb) pb->SetValue(0);
  sOut = report + "\r\nThe rest of sequences have been saved to file " + orphanPath;
  return true;
}

} // namespace mBlastAnchoredPairwiseAlign
