#include "distance/mGenDist_MatRead.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "numeric/MathOnly.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

namespace mGenDist {

bool IsNumberToken(const std::string &sTok) {
  if (sTok.empty()) return false;
  std::istringstream in(sTok);
  in.imbue(std::locale::classic());
  double d = 0.0;
  in >> d;
  return !in.fail() && in.eof();
}

namespace {

double ToNumber(const std::string &sTok, const char *sSource) {
  if (!IsNumberToken(sTok))
    ErrHandler::Raise(ErrHandler::errTypeMismatch, sSource, "'" + sTok + "' is not a number.");
  std::istringstream in(sTok);
  in.imbue(std::locale::classic());
  double d = 0.0;
  in >> d;
  return d;
}

// Nearest whole number, halves to the even neighbour.
std::int64_t RoundEven(double d) { return MathOnly::RoundSaturated(d); }

enum class Layout { Square, Lower, Upper };

bool ReadMatrices(std::string &sText, bool bMissing, std::vector<std::vector<double>> &MatArray,
                  std::int32_t &NumMat, std::int32_t &n, std::vector<std::string> &sNames,
                  std::vector<std::vector<std::int32_t>> *MissingPos, std::vector<std::int32_t> *NumMissing,
                  std::string &sError) {
  const char *sSource = bMissing ? "GetMatFromFileStrWithMissingD" : "GetMatFromFileStr";
  for (char &c : sText)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  if (!bMissing && sText.find(" . ") != std::string::npos) {
    sError = "Your file contains ' . ' which is a missing value symbol in ORVAK's distance file format. If you do "
             "have missing distances in your input distance matrix, please choose 'Distance matrix with missing "
             "values'";
    return false;
  }
  StrUtil::SqueezeRepeats(sText, " ");
  const auto b = sText.find_first_not_of(' ');
  sText = b == std::string::npos ? std::string() : sText.substr(b, sText.find_last_not_of(' ') - b + 1);
  std::vector<std::string> t;
  std::int32_t T = 0;
  StrUtil::SplitOnChar(sText, T, t, " ");
  if (T == 0) ErrHandler::Raise(ErrHandler::errTypeMismatch, sSource, "The text holds no distance matrix.");
  const std::int64_t nn = RoundEven(ToNumber(t[0], sSource));
  if (nn < 2 || nn > 1000000)
    ErrHandler::Raise(ErrHandler::errInvalidArgument, sSource, "A distance matrix needs at least two OTUs.");
  const std::int64_t P = nn * (nn - 1) / 2;
  const std::int64_t sq = nn * nn + nn + 1, tri = nn + 1 + P;
  Layout layout;
  std::int64_t nMat;
  if (T % sq == 0) {
    layout = Layout::Square;
    nMat = T / sq;
  } else if (T % tri == 0) {
    nMat = T / tri;
    layout = IsNumberToken(t[2]) ? Layout::Upper : Layout::Lower;
  } else {
    n = static_cast<std::int32_t>(nn);
    sError = bMissing ? "GetMatFromFileStrWithMissingD failed. Is there any OTU name or distance values "
                        "containing a space? Please check."
                      : "GetMatFromFileStr failed. Is there any OTU name or distance values containing a space?";
    return false;
  }
  const std::int32_t S = static_cast<std::int32_t>(RoundEven(static_cast<double>(P) / 2.0)) + 1;
  std::vector<std::vector<double>> mat(static_cast<std::size_t>(P), std::vector<double>(nMat, 0.0));
  std::vector<std::string> names(static_cast<std::size_t>(nn));
  std::vector<std::vector<std::int32_t>> miss;
  std::vector<std::int32_t> numMiss;
  if (bMissing) {
    miss.assign(static_cast<std::size_t>(S), std::vector<std::int32_t>(nMat, 0));
    numMiss.assign(nMat, 0);
  }
  std::size_t pos = 0;
  auto store = [&](std::int64_t i, std::int64_t j, std::size_t k) {
    if (i < j) std::swap(i, j);
    const std::int64_t p = i * (i - 1) / 2 + j;
    const std::string &tok = t[pos++];
    if (bMissing && tok == ".") {
      if (numMiss[k] >= S)
        ErrHandler::Raise(ErrHandler::errSubscript, sSource, "Too many missing distances in one matrix.");
      miss[static_cast<std::size_t>(numMiss[k])][k] = static_cast<std::int32_t>(p);
      ++numMiss[k];
      return;
    }
    mat[static_cast<std::size_t>(p)][k] = ToNumber(tok, sSource);
  };
  for (std::size_t k = 0; k < static_cast<std::size_t>(nMat); ++k) {
    ++pos; // count token
    for (std::int64_t i = 0; i < nn; ++i) {
      if (k == 0) names[static_cast<std::size_t>(i)] = t[pos];
      ++pos;
      switch (layout) {
      case Layout::Square:
        for (std::int64_t j = 0; j < nn; ++j) {
          if (j < i) store(i, j, k);
          else ++pos; // diagonal and upper cells are not read
        }
        break;
      case Layout::Lower:
        for (std::int64_t j = 0; j < i; ++j) store(i, j, k);
        break;
      case Layout::Upper:
        for (std::int64_t j = i + 1; j < nn; ++j) store(i, j, k);
        break;
      }
    }
  }
  MatArray = std::move(mat);
  NumMat = static_cast<std::int32_t>(nMat);
  n = static_cast<std::int32_t>(nn);
  sNames = std::move(names);
  if (bMissing) {
    *MissingPos = std::move(miss);
    *NumMissing = std::move(numMiss);
  }
  return true;
}

} // namespace

bool GetMatFromFileStr(std::string &sText, std::vector<std::vector<double>> &MatArray, std::int32_t &NumMat,
                       std::int32_t &n, std::vector<std::string> &sNames, std::string &sError) {
  return ReadMatrices(sText, false, MatArray, NumMat, n, sNames, nullptr, nullptr, sError);
}

bool GetMatFromFileStrWithMissingD(std::string &sText, std::vector<std::vector<double>> &MatArray,
                                   std::int32_t &NumMat, std::int32_t &n, std::vector<std::string> &sNames,
                                   std::vector<std::vector<std::int32_t>> &MissingPos,
                                   std::vector<std::int32_t> &NumMissing, std::string &sError) {
  return ReadMatrices(sText, true, MatArray, NumMat, n, sNames, &MissingPos, &NumMissing, sError);
}

} // namespace mGenDist
