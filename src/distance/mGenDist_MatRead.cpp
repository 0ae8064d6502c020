#include "distance/mGenDist_MatRead.h"
#include "distance/mGenDist_MatTokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>

#include "numeric/MathOnly.h"
#include "seqdata/PostRead.h"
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

constexpr const char *kDotMessage =
    "Your file contains ' . ' which is a missing value symbol in ORVAK's distance file format. If you do have "
    "missing distances in your input distance matrix, please choose 'Distance matrix with missing values'";

// A token as a number, as IsNumberToken reads it; nullopt when it is none.
std::optional<double> ParseNumber(std::string_view t) {
  // The decimal grammar of a C-locale stream read: [sign] digits [. digits]
  // or [sign] . digits, then an optional exponent with at least one digit.
  if (!PostRead::IsNumericName(std::string(t))) return std::nullopt;
  const char *b = t.data(), *e = t.data() + t.size();
  if (*b == '+') ++b;
  double d = 0;
  const auto r = std::from_chars(b, e, d);
  if (r.ec == std::errc() && r.ptr == e) return d;
  // Beyond the range of a double: the stream read refuses an overflow and
  // takes an underflow; ask it.
  const std::string s(t);
  if (!IsNumberToken(s)) return std::nullopt;
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  in >> d;
  return d;
}

// Nearest whole number, halves to the even neighbour.
std::int64_t RoundEven(double d) { return MathOnly::RoundSaturated(d); }

enum class Layout { Square, Lower, Upper };

struct Fault {
  long lNumber = 0;
  std::string sText;
};

// What one pass over the text found.
struct Pass {
  std::vector<std::vector<double>> mats;
  std::vector<std::vector<std::int32_t>> missing; // per matrix, in text order
  std::vector<std::string> names;
  std::int64_t T = 0;      // tokens
  std::int64_t nn = 0;     // the count of the first token
  std::optional<Fault> first; // the first fault in text order
  bool dot = false;        // the missing-value mark (without bMissing)
  bool headBad = false;    // the first token is no number
  Layout used = Layout::Lower;
};

Layout Guess(const std::vector<std::string> &h, std::int64_t nn) {
  auto Num = [&](std::size_t i) { return i < h.size() && ParseNumber(h[i]).has_value(); };
  if (!Num(2)) return Layout::Lower;
  const std::size_t a = static_cast<std::size_t>(nn) + 1;
  if (a < h.size() && !Num(a)) return Layout::Upper;
  return Layout::Square;
}

// One pass: the count from the first token, the layout (forced, or
// guessed from the first row), then every token placed as it comes.
void Scan(MatTokens &tk, bool bMissing, std::optional<Layout> force, Pass &r) {
  std::string_view tok;
  // The head: the count and, to guess the layout, the first row and two
  // tokens more.
  std::vector<std::string> head;
  while (tk.Next(tok)) {
    ++r.T;
    if (!bMissing && tk.Dot()) {
      r.dot = true;
      return;
    }
    head.emplace_back(tok);
    if (head.size() == 1) {
      const auto d = ParseNumber(tok);
      if (!d) {
        r.headBad = true;
        r.first = Fault{ErrHandler::errTypeMismatch, "'" + std::string(tok) + "' is not a number."};
        break;
      }
      r.nn = RoundEven(*d);
      if (r.nn < 2 || r.nn > 1000000) {
        r.first = Fault{ErrHandler::errInvalidArgument, "A distance matrix needs at least two OTUs."};
        break;
      }
    } else if (static_cast<std::int64_t>(head.size()) >= r.nn + 3) {
      break;
    }
  }
  if (r.first) { // only the count of tokens and the mark matter now
    while (tk.Next(tok)) {
      ++r.T;
      if (!bMissing && tk.Dot()) {
        r.dot = true;
        return;
      }
    }
    return;
  }
  const std::int64_t n = r.nn, P = n * (n - 1) / 2;
  const Layout lay = force ? *force : Guess(head, n);
  r.used = lay;
  const std::int64_t S = RoundEven(static_cast<double>(P) / 2.0) + 1;
  // A matrix the text is too short to hold is not stored: its count fits
  // no layout, and a count in the millions must not take terabytes first.
  const std::uint64_t lCapacity = tk.Size() / 2 + 1;
  r.names.assign(static_cast<std::size_t>(n), std::string());

  std::int64_t k = -1, i = 0, c = 0, rowLen = 0;
  double *tri = nullptr;
  std::vector<std::int32_t> *miss = nullptr;
  auto RowLen = [&](std::int64_t row) { return lay == Layout::Square ? n : lay == Layout::Lower ? row : n - 1 - row; };
  auto Place = [&](std::string_view t) {
    if (k < 0 || i == n) { // a count token starts a matrix
      ++k;
      i = 0;
      c = -1;
      tri = nullptr;
      miss = nullptr;
      if (!r.first && static_cast<std::uint64_t>(k + 1) * static_cast<std::uint64_t>(P) <= lCapacity) {
        r.mats.emplace_back(static_cast<std::size_t>(P), 0.0);
        tri = r.mats.back().data();
        if (bMissing) {
          r.missing.emplace_back();
          miss = &r.missing.back();
        }
      }
      return;
    }
    if (c < 0) { // a name
      if (k == 0) r.names[static_cast<std::size_t>(i)] = t;
      c = 0;
      rowLen = RowLen(i);
    } else {
      std::int64_t p = -1;
      switch (lay) {
      case Layout::Square:
        if (c < i) p = i * (i - 1) / 2 + c;
        break;
      case Layout::Lower: p = i * (i - 1) / 2 + c; break;
      case Layout::Upper: {
        const std::int64_t j = i + 1 + c;
        p = j * (j - 1) / 2 + i;
        break;
      }
      }
      ++c;
      if (p >= 0 && tri && !r.first) {
        if (bMissing && t.size() == 1 && t[0] == '.') {
          if (static_cast<std::int64_t>(miss->size()) >= S)
            r.first = Fault{ErrHandler::errSubscript, "Too many missing distances in one matrix."};
          else
            miss->push_back(static_cast<std::int32_t>(p));
        } else if (const auto d = ParseNumber(t)) {
          tri[p] = *d;
        } else {
          r.first = Fault{ErrHandler::errTypeMismatch, "'" + std::string(t) + "' is not a number."};
        }
      }
    }
    if (c >= rowLen) {
      ++i;
      c = -1;
    }
  };
  for (const std::string &h : head) Place(h);
  head.clear();
  head.shrink_to_fit();
  while (tk.Next(tok)) {
    ++r.T;
    if (!bMissing && tk.Dot()) {
      r.dot = true;
      return;
    }
    Place(tok);
  }
}

// The whole reading: one pass, and a second only when the token count
// shows that the first row misled the guess of the layout (a numeric name).
template <class MakeTokens>
bool ReadAll(MakeTokens make, bool bMissing, Pass &r, std::int32_t &n, std::string &sError) {
  const char *sSource = bMissing ? "GetMatFromFileStrWithMissingD" : "GetMatFromFileStr";
  {
    auto tk = make();
    Scan(*tk, bMissing, std::nullopt, r);
  }
  if (r.dot) {
    sError = kDotMessage;
    return false;
  }
  if (r.T == 0) ErrHandler::Raise(ErrHandler::errTypeMismatch, sSource, "The text holds no distance matrix.");
  if (r.headBad || r.nn < 2 || r.nn > 1000000) ErrHandler::Raise(r.first->lNumber, sSource, r.first->sText);
  const std::int64_t nn = r.nn, P = nn * (nn - 1) / 2;
  const std::int64_t sq = nn * nn + nn + 1, tri = nn + 1 + P;
  Layout lay;
  std::int64_t nMat = 0;
  if (r.T % sq == 0) {
    lay = Layout::Square;
    nMat = r.T / sq;
  } else if (r.T % tri == 0) {
    nMat = r.T / tri;
    lay = r.used == Layout::Lower ? Layout::Lower : Layout::Upper; // the guess read the third token already
  } else {
    n = static_cast<std::int32_t>(nn);
    sError = "The names and values do not make whole matrices of " + std::to_string(nn) +
             " OTUs. Is there any OTU name or distance value containing a space?";
    return false;
  }
  if (lay != r.used) {
    r = Pass{};
    auto tk = make();
    Scan(*tk, bMissing, lay, r);
  }
  if (r.first) ErrHandler::Raise(r.first->lNumber, sSource, r.first->sText);
  if (static_cast<std::int64_t>(r.mats.size()) != nMat)
    ErrHandler::Raise(ErrHandler::errOutOfMemory, sSource, "The matrices do not fit in memory.");
  n = static_cast<std::int32_t>(nn);
  return true;
}

bool ReadText(std::string_view s, bool bMissing, Pass &r, std::int32_t &n, std::string &sError) {
  return ReadAll([&] { return std::make_unique<MatTokens>(s); }, bMissing, r, n, sError);
}

// The pair-major layout of the older interface, and the missing places
// as slots of every matrix.
void ToPairMajor(Pass &r, bool bMissing, std::vector<std::vector<double>> &MatArray, std::int32_t &NumMat,
                 std::vector<std::vector<std::int32_t>> *MissingPos, std::vector<std::int32_t> *NumMissing) {
  const std::size_t K = r.mats.size(), P = K ? r.mats[0].size() : 0;
  MatArray.assign(P, std::vector<double>(K, 0.0));
  for (std::size_t k = 0; k < K; ++k)
    for (std::size_t p = 0; p < P; ++p) MatArray[p][k] = r.mats[k][p];
  NumMat = static_cast<std::int32_t>(K);
  if (!bMissing) return;
  const std::size_t S = static_cast<std::size_t>(RoundEven(static_cast<double>(P) / 2.0)) + 1;
  MissingPos->assign(S, std::vector<std::int32_t>(K, 0));
  NumMissing->assign(K, 0);
  for (std::size_t k = 0; k < K; ++k) {
    for (std::size_t s = 0; s < r.missing[k].size(); ++s) (*MissingPos)[s][k] = r.missing[k][s];
    (*NumMissing)[k] = static_cast<std::int32_t>(r.missing[k].size());
  }
}

void Normalise(std::string &sText) {
  for (char &c : sText)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  StrUtil::SqueezeRepeats(sText, " ");
  const auto b = sText.find_first_not_of(' ');
  sText = b == std::string::npos ? std::string() : sText.substr(b, sText.find_last_not_of(' ') - b + 1);
}

bool ReadPairMajor(std::string &sText, bool bMissing, std::vector<std::vector<double>> &MatArray,
                   std::int32_t &NumMat, std::int32_t &n, std::vector<std::string> &sNames,
                   std::vector<std::vector<std::int32_t>> *MissingPos, std::vector<std::int32_t> *NumMissing,
                   std::string &sError) {
  Pass r;
  const bool ok = ReadText(sText, bMissing, r, n, sError);
  Normalise(sText);
  if (!ok) return false;
  ToPairMajor(r, bMissing, MatArray, NumMat, MissingPos, NumMissing);
  sNames = std::move(r.names);
  return true;
}

} // namespace

bool ReadPackedMatrices(std::string_view sText, std::vector<std::vector<double>> &Mats, std::int32_t &n,
                        std::vector<std::string> &sNames, std::string &sError) {
  Pass r;
  if (!ReadText(sText, false, r, n, sError)) return false;
  Mats = std::move(r.mats);
  sNames = std::move(r.names);
  return true;
}

bool ReadPackedMatricesFile(const std::string &sPath, std::vector<std::vector<double>> &Mats, std::int32_t &n,
                            std::vector<std::string> &sNames, std::string &sError) {
  Pass r;
  if (!ReadAll([&] { return std::make_unique<MatTokens>(sPath); }, false, r, n, sError)) return false;
  Mats = std::move(r.mats);
  sNames = std::move(r.names);
  return true;
}

bool GetMatFromFileStr(std::string &sText, std::vector<std::vector<double>> &MatArray, std::int32_t &NumMat,
                       std::int32_t &n, std::vector<std::string> &sNames, std::string &sError) {
  return ReadPairMajor(sText, false, MatArray, NumMat, n, sNames, nullptr, nullptr, sError);
}

bool GetMatFromFileStrWithMissingD(std::string &sText, std::vector<std::vector<double>> &MatArray,
                                   std::int32_t &NumMat, std::int32_t &n, std::vector<std::string> &sNames,
                                   std::vector<std::vector<std::int32_t>> &MissingPos,
                                   std::vector<std::int32_t> &NumMissing, std::string &sError) {
  return ReadPairMajor(sText, true, MatArray, NumMat, n, sNames, &MissingPos, &NumMissing, sError);
}

} // namespace mGenDist
