// The other texts read from outside: the settings file, distance
// matrices, allele-frequency and continuous-character data, and the rich
// text the display panel reads back.
#include "FuzzTargets.h"

#include "distance/AlleleFreq.h"
#include "distance/mGenDist_MatRead.h"
#include "formats/ContCharInput.h"
#include "platform/TempDir.h"
#include "treebuild/DistTree.h"
#include "util/RtfReader.h"
#include "util/ErrHandler.h"
#include "util/clsIni.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace FuzzTargets {

namespace {
std::string Text(const std::uint8_t *data, std::size_t size) {
  return std::string(reinterpret_cast<const char *>(data), size);
}
} // namespace

int FuzzSettingsFile(const std::uint8_t *data, std::size_t size) {
  static const std::string dir = [] {
    std::string d = TempDir::Root() + "/fuzz_settings";
    std::filesystem::create_directories(d);
    return d;
  }();
  {
    std::ofstream out(dir + "/ORVAK.INI", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  }
  try {
    clsIni ini(dir, dir);
    (void)ini.GetMaxSeqLenToDisplay();
  } catch (const OrvakError &) {
  }
  return 0;
}

int FuzzDistanceMatrix(const std::uint8_t *data, std::size_t size) {
  for (int withMissing = 0; withMissing < 2; ++withMissing) {
    std::string text = Text(data, size);
    std::vector<std::vector<double>> mat;
    std::int32_t numMat = 0, n = 0;
    std::vector<std::string> names;
    std::string err;
    try {
      if (withMissing) {
        std::vector<std::vector<std::int32_t>> missingPos;
        std::vector<std::int32_t> numMissing;
        mGenDist::GetMatFromFileStrWithMissingD(text, mat, numMat, n, names, missingPos, numMissing, err);
      } else {
        mGenDist::GetMatFromFileStr(text, mat, numMat, n, names, err);
      }
    } catch (const OrvakError &) {
    }
    // A matrix read: the check every tree builder makes, and a small tree.
    if (!withMissing && n >= 3 && n <= 40) {
      try {
        // The first matrix: mat[pos][0] for the packed position pos.
        std::vector<double> packed;
        for (std::size_t pos = 0; pos < static_cast<std::size_t>(n) * (n - 1) / 2; ++pos)
          packed.push_back(pos < mat.size() && !mat[pos].empty() ? mat[pos][0] : 0.0);
        if (DistTree::DistanceMatrixFault(packed, n, names).empty()) {
          DistTree::TreeMethodData m;
          m.iMethod = DistTree::kNJ;
          std::string sTree;
          double dLen = 0;
          DistTree::BuildTree(packed, n, names, m, {}, sTree, dLen, err, nullptr);
        }
      } catch (const OrvakError &) {
      }
    }
  }
  return 0;
}

int FuzzAlleleFrequencies(const std::uint8_t *data, std::size_t size) {
  try {
    std::string text = Text(data, size);
    AlleleFreq::AlleleFreqData d;
    AlleleFreq::ReadAlleleFreq(text, d);
  } catch (const OrvakError &) {
  }
  try {
    std::string text = Text(data, size);
    std::vector<std::int32_t> repeats;
    AlleleFreq::ExtractRepeatNumbers(text, repeats);
  } catch (const OrvakError &) {
  }
  return 0;
}

int FuzzContinuousCharacters(const std::uint8_t *data, std::size_t size) {
  try {
    std::string text = Text(data, size);
    ContCharInput::ContCharData d;
    ContCharInput::Normalise(text, d);
    ContCharInput::IsContCharLayout(d);
    if (ContCharInput::FillSpeciesNames(d).empty()) ContCharInput::ReadInputData(d);
  } catch (const OrvakError &) {
  }
  return 0;
}

int FuzzRichText(const std::uint8_t *data, std::size_t size) {
  try {
    const RtfReader::RtfDocument doc = RtfReader::Parse(std::string_view(reinterpret_cast<const char *>(data), size));
    (void)doc.PlainText();
    (void)RtfReader::Write(doc);
  } catch (const OrvakError &) {
  }
  return 0;
}

} // namespace FuzzTargets
