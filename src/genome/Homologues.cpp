#include "genome/Homologues.h"

#include "search/BlastAnchors.h"
#include "search/BlastRun.h"
#include "util/FileUtil.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>

namespace mBlastAnchoredPairwiseAlign {

std::vector<std::int32_t> GroupLinks(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>> &links) {
  std::vector<std::int32_t> label(static_cast<std::size_t>(n));
  std::iota(label.begin(), label.end(), 0);
  std::vector<bool> assigned(static_cast<std::size_t>(n), false);
  std::int32_t prevQ = -1, prevS = -1;
  for (const auto &[q, s] : links) {
    if (q == s) continue;
    const auto uq = static_cast<std::size_t>(q), us = static_cast<std::size_t>(s);
    if (q != prevQ) {
      if (assigned[uq] && !assigned[us]) {
        label[us] = label[uq];
        assigned[us] = true;
      } else if (assigned[us] && !assigned[uq]) {
        label[uq] = label[us];
        assigned[uq] = true;
      } else if (!assigned[uq] && !assigned[us]) {
        const std::int32_t first = std::min(q, s), later = std::max(q, s);
        label[static_cast<std::size_t>(later)] = label[static_cast<std::size_t>(first)];
        assigned[uq] = assigned[us] = true;
      }
    } else if (s != prevS && !assigned[us]) {
      label[us] = label[uq];
      assigned[us] = true;
    }
    prevQ = q;
    prevS = s;
  }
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
  auto fasta = [&](const std::vector<std::int32_t> &members) {
    std::string t;
    for (std::int32_t i : members) t += ">" + name[static_cast<std::size_t>(i)] + "\n" + seq[static_cast<std::size_t>(i)] + "\n";
    return t;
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
    FileUtil::WriteTextFile(path, fasta(members));
    report += path + "\r\n";
    if (pb) pb->SetValue(members.back());
  }
  std::sort(orphans.begin(), orphans.end());
  const std::string orphanPath = stem + "orphan.fas";
  FileUtil::WriteTextFile(orphanPath, fasta(orphans));
  if (pb) pb->SetValue(0);
  sOut = report + "\r\nThe rest of sequences have been saved to file " + orphanPath;
  return true;
}

} // namespace mBlastAnchoredPairwiseAlign
