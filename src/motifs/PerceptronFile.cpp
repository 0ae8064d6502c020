// The perceptron window's saved results (.PAMS): the whole state as one
// packed little-endian record. Integers 4 bytes, doubles 8, the nucleotide
// flag 2 (0 or -1); a string is its 16-bit length and its bytes (a string
// of 65535 bytes or more writes 65535 and then its 32-bit length); an
// array is its number of dimensions (16-bit; 0 for none), each
// dimension's 32-bit count and lower bound, then the elements with the
// first index fastest; an element of a code list is a 16-bit tag, 8209 and
// a byte array, or 0 for an empty one. Reading checks every count against
// the bytes left and every code against the sizes it indexes, so that a
// damaged file is refused instead of feeding the window impossible data.
#include "motifs/Perceptron.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace mPerceptron {

namespace {

constexpr std::uint16_t kTagByteArray = 8209;

struct Writer {
  std::string o;
  void I16(std::int16_t v) { Raw(&v, 2); }
  void I32(std::int32_t v) { Raw(&v, 4); }
  void F64(double v) { Raw(&v, 8); }
  void Raw(const void *p, std::size_t n) {
    // Little-endian hosts only (x86-64, arm64): the bytes as they lie.
    o.append(static_cast<const char *>(p), n);
  }
  void Str(const std::string &s) {
    if (s.size() < 0xFFFF) {
      I16(static_cast<std::int16_t>(static_cast<std::uint16_t>(s.size())));
    } else {
      I16(static_cast<std::int16_t>(-1));
      I32(static_cast<std::int32_t>(s.size()));
    }
    o += s;
  }
  void Dims(std::size_t n) { I16(static_cast<std::int16_t>(n)); }
  void Dim(std::size_t count) {
    I32(static_cast<std::int32_t>(count));
    I32(0);
  }
  void StrArr(const std::vector<std::string> &v) {
    if (v.empty()) return Dims(0);
    Dims(1);
    Dim(v.size());
    for (const auto &s : v)
      Str(s);
  }
  void IntArr(const std::vector<std::int32_t> &v) {
    if (v.empty()) return Dims(0);
    Dims(1);
    Dim(v.size());
    for (auto x : v)
      I32(x);
  }
  void Bytes1(const std::vector<std::uint8_t> &v) {
    Dims(1);
    Dim(v.size());
    o.append(reinterpret_cast<const char *>(v.data()), v.size());
  }
  void CodeList(const ByteMatrix &v) {
    if (v.empty()) return Dims(0);
    Dims(1);
    Dim(v.size());
    for (const auto &x : v) {
      if (x.empty()) {
        I16(0);
      } else {
        I16(static_cast<std::int16_t>(kTagByteArray));
        Bytes1(x);
      }
    }
  }
  // [row][column] stored with the row index fastest.
  template <class T> void Mat(const std::vector<std::vector<T>> &m) {
    if (m.empty() || m[0].empty()) return Dims(0);
    Dims(2);
    Dim(m.size());
    Dim(m[0].size());
    for (std::size_t c = 0; c < m[0].size(); ++c)
      for (const auto &row : m)
        Raw(&row[c], sizeof(T));
  }
};

struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Reader {
  const std::string &b;
  std::size_t pos = 0;
  void Need(std::uint64_t n, const char *what) {
    if (n > b.size() - pos) throw Damaged(std::string("the file ends inside ") + what);
  }
  template <class T> T Get(const char *what) {
    Need(sizeof(T), what);
    T v;
    std::memcpy(&v, b.data() + pos, sizeof(T));
    pos += sizeof(T);
    return v;
  }
  std::int32_t I32(const char *w) { return Get<std::int32_t>(w); }
  std::string Str(const char *w) {
    std::uint64_t n = Get<std::uint16_t>(w);
    if (n == 0xFFFF) {
      const auto m = I32(w);
      if (m < 0) throw Damaged(std::string("negative length of ") + w);
      n = static_cast<std::uint64_t>(m);
    }
    Need(n, w);
    std::string s = b.substr(pos, n);
    pos += n;
    return s;
  }
  // The array header: its counts, each checked to need at least
  // minBytes bytes per element.
  std::vector<std::size_t> Dims(std::size_t want, std::size_t minBytes, const char *w) {
    const auto nd = Get<std::int16_t>(w);
    if (nd == 0) return {};
    if (static_cast<std::size_t>(nd) != want) throw Damaged(std::string("wrong number of dimensions of ") + w);
    std::vector<std::size_t> c;
    std::uint64_t total = 1;
    for (std::size_t k = 0; k < want; ++k) {
      const auto n = I32(w);
      const auto lb = I32(w);
      if (n < 0 || lb != 0) throw Damaged(std::string("bad bounds of ") + w);
      // Each count on its own too: with another count 0 the product says
      // nothing, and billions of empty rows cost no bytes of the file.
      if (static_cast<std::uint64_t>(n) > b.size()) throw Damaged(std::string("the file ends inside ") + w);
      c.push_back(static_cast<std::size_t>(n));
      total *= static_cast<std::uint64_t>(n);
      if (total > b.size()) throw Damaged(std::string("the file ends inside ") + w);
      Need(total * minBytes, w);
    }
    return c;
  }
  std::vector<std::string> StrArr(const char *w) {
    auto d = Dims(1, 2, w);
    std::vector<std::string> v;
    if (d.empty()) return v;
    for (std::size_t i = 0; i < d[0]; ++i)
      v.push_back(Str(w));
    return v;
  }
  std::vector<std::int32_t> IntArr(const char *w) {
    auto d = Dims(1, 4, w);
    std::vector<std::int32_t> v;
    if (d.empty()) return v;
    for (std::size_t i = 0; i < d[0]; ++i)
      v.push_back(I32(w));
    return v;
  }
  ByteMatrix CodeList(const char *w) {
    auto d = Dims(1, 2, w);
    ByteMatrix v;
    if (d.empty()) return v;
    for (std::size_t i = 0; i < d[0]; ++i) {
      const auto tag = Get<std::uint16_t>(w);
      if (tag == 0) {
        v.emplace_back();
        continue;
      }
      if (tag != kTagByteArray) throw Damaged(std::string("unknown element type in ") + w);
      auto e = Dims(1, 1, w);
      if (e.empty()) throw Damaged(std::string("undimensioned element in ") + w);
      v.emplace_back(b.begin() + static_cast<std::ptrdiff_t>(pos), b.begin() + static_cast<std::ptrdiff_t>(pos + e[0]));
      pos += e[0];
    }
    return v;
  }
  template <class T> std::vector<std::vector<T>> Mat(const char *w) {
    auto d = Dims(2, sizeof(T), w);
    std::vector<std::vector<T>> m;
    if (d.empty()) return m;
    m.assign(d[0], std::vector<T>(d[1]));
    for (std::size_t c = 0; c < d[1]; ++c)
      for (std::size_t r = 0; r < d[0]; ++r)
        m[r][c] = Get<T>(w);
    return m;
  }
};

void Require(bool b, const char *what) {
  if (!b) throw Damaged(what);
}

bool CodesBelow(const ByteMatrix &m, std::size_t n) {
  for (const auto &r : m)
    for (auto c : r)
      if (c >= n) return false;
  return true;
}

// The fields must agree with one another before the window may use them.
void Check(const PerceptronState &s) {
  const auto &d = s.data;
  const auto &p = s.param;
  const auto &m = s.model;
  const auto &t = s.target;
  Require(d.lNumPos == static_cast<std::int32_t>(d.sSeqPos.size()) && d.sNamePos.size() == d.sSeqPos.size(),
          "the positive group's counts disagree");
  Require(d.lNumNeg == static_cast<std::int32_t>(d.sSeqNeg.size()) && d.sNameNeg.size() == d.sSeqNeg.size(),
          "the negative group's counts disagree");
  Require(d.lNumLetter == static_cast<std::int32_t>(d.sAlphabet.size()) && d.lNumLetter <= 255,
          "the alphabet's size disagrees");
  Require(d.lSeqLen >= 0, "the sequence length is negative");
  // A training set has sequences of that length; without any, a stated
  // length is only a number the report would draw rules of.
  Require(d.lSeqLen == 0 || !d.sSeqPos.empty() || !d.sSeqNeg.empty(), "a sequence length is given without sequences");
  for (const auto &v : {d.sSeqPos, d.sSeqNeg})
    for (const auto &x : v)
      Require(static_cast<std::int32_t>(x.size()) == d.lSeqLen, "a training sequence has another length");
  Require(d.vCodePos.empty() || d.vCodePos.size() == d.sSeqPos.size(), "the positive codes disagree");
  Require(d.vCodeNeg.empty() || d.vCodeNeg.size() == d.sSeqNeg.size(), "the negative codes disagree");
  for (const auto *v : {&d.vCodePos, &d.vCodeNeg})
    for (const auto &x : *v)
      Require(static_cast<std::int32_t>(x.size()) == d.lSeqLen, "a coded sequence has another length");
  Require(CodesBelow(d.vCodePos, d.sAlphabet.size()) && CodesBelow(d.vCodeNeg, d.sAlphabet.size()),
          "a letter code lies outside the alphabet");
  Require(p.lSiteDependOrder >= 0, "the step is negative");
  Require(m.lNumFeature == static_cast<std::int32_t>(m.sFeature.size()), "the feature count disagrees");
  Require(m.lNumSite >= 0 && m.lNumSite == static_cast<std::int32_t>(m.sSite.size()), "the site count disagrees");
  Require(m.dWeight.empty() ||
              (m.dWeight.size() == m.sFeature.size() && m.dWeight[0].size() == static_cast<std::size_t>(m.lNumSite)),
          "the weight matrix has the wrong size");
  for (const auto *f : {&p.FeaturePos, &p.FeatureNeg})
    for (const auto &r : *f)
      Require(static_cast<std::int32_t>(r.size()) == m.lNumSite, "a feature row has the wrong length");
  Require(CodesBelow(p.FeaturePos, m.sFeature.size()) && CodesBelow(p.FeatureNeg, m.sFeature.size()),
          "a feature code lies outside the features");
  if (!m.dWeight.empty()) {
    Require(m.lNumFeature == (p.lSiteDependOrder == 0 ? d.lNumLetter : d.lNumLetter * d.lNumLetter) &&
                m.lNumSite + p.lSiteDependOrder == d.lSeqLen,
            "the model does not fit the training data");
    // Scores are 32-bit sums of weights: a weight beyond that range (or not
    // a number) was never written by training.
    for (const auto &row : m.dWeight)
      for (double w : row)
        Require(std::isfinite(w) && std::fabs(w) <= 2147483647.0, "a weight lies outside the 32-bit range");
  }
  Require(t.lNumTarget == static_cast<std::int32_t>(t.vCodeTarget.size()) &&
              t.sTargetName.size() == t.vCodeTarget.size() && t.lTargetLen.size() == t.vCodeTarget.size(),
          "the target counts disagree");
  for (std::size_t i = 0; i < t.vCodeTarget.size(); ++i)
    Require(t.lTargetLen[i] == static_cast<std::int32_t>(t.vCodeTarget[i].size()), "a target length disagrees");
  Require(CodesBelow(t.vCodeTarget, std::max<std::size_t>(d.sAlphabet.size(), 1)),
          "a target code lies outside the alphabet");
}

} // namespace

std::string ToBytes(const PerceptronState &s) {
  Writer w;
  const auto &d = s.data;
  w.StrArr(d.sSeqPos);
  w.StrArr(d.sNamePos);
  w.I32(d.lNumPos);
  w.StrArr(d.sSeqNeg);
  w.StrArr(d.sNameNeg);
  w.I32(d.lNumNeg);
  w.I32(d.lSeqLen);
  w.I16(d.bIsNuc ? -1 : 0);
  w.Str(d.sAlphabet);
  w.I32(d.lNumLetter);
  w.CodeList(d.vCodePos);
  w.CodeList(d.vCodeNeg);
  w.I32(s.param.lSiteDependOrder);
  w.I32(s.param.lMaxIteration);
  w.Mat(s.param.FeaturePos);
  w.Mat(s.param.FeatureNeg);
  w.CodeList(s.target.vCodeTarget);
  w.StrArr(s.target.sTargetName);
  w.IntArr(s.target.lTargetLen);
  w.I32(s.target.lNumTarget);
  const auto &m = s.model;
  w.StrArr(m.sFeature);
  w.StrArr(m.sSite);
  w.Mat(m.dWeight);
  w.I32(m.lNumFeature);
  w.I32(m.lNumSite);
  w.IntArr(m.lScorePos);
  w.IntArr(m.lScoreNeg);
  w.I32(m.lNumIteration);
  w.F64(m.dCutoff);
  w.Str(s.sTrainReport);
  w.Str(s.sFeatureIDReport);
  return std::move(w.o);
}

bool FromBytes(const std::string &bytes, PerceptronState &out, std::string &sErr) {
  Reader r{bytes};
  PerceptronState s;
  try {
    auto &d = s.data;
    d.sSeqPos = r.StrArr("the positive sequences");
    d.sNamePos = r.StrArr("the positive names");
    d.lNumPos = r.I32("the positive count");
    d.sSeqNeg = r.StrArr("the negative sequences");
    d.sNameNeg = r.StrArr("the negative names");
    d.lNumNeg = r.I32("the negative count");
    d.lSeqLen = r.I32("the sequence length");
    const auto nuc = r.Get<std::int16_t>("the sequence type");
    Require(nuc == 0 || nuc == -1, "the sequence type is neither true nor false");
    d.bIsNuc = nuc != 0;
    d.sAlphabet = r.Str("the alphabet");
    d.lNumLetter = r.I32("the alphabet size");
    d.vCodePos = r.CodeList("the positive codes");
    d.vCodeNeg = r.CodeList("the negative codes");
    s.param.lSiteDependOrder = r.I32("the step");
    s.param.lMaxIteration = r.I32("the iteration limit");
    s.param.FeaturePos = r.Mat<std::uint8_t>("the positive features");
    s.param.FeatureNeg = r.Mat<std::uint8_t>("the negative features");
    s.target.vCodeTarget = r.CodeList("the target codes");
    s.target.sTargetName = r.StrArr("the target names");
    s.target.lTargetLen = r.IntArr("the target lengths");
    s.target.lNumTarget = r.I32("the target count");
    auto &m = s.model;
    m.sFeature = r.StrArr("the feature labels");
    m.sSite = r.StrArr("the site labels");
    m.dWeight = r.Mat<double>("the weights");
    m.lNumFeature = r.I32("the feature count");
    m.lNumSite = r.I32("the site count");
    m.lScorePos = r.IntArr("the positive scores");
    m.lScoreNeg = r.IntArr("the negative scores");
    m.lNumIteration = r.I32("the iteration count");
    m.dCutoff = r.Get<double>("the cutoff");
    s.sTrainReport = r.Str("the training report");
    s.sFeatureIDReport = r.Str("the identification report");
    Require(m.lScorePos.empty() || m.lScorePos.size() == d.sSeqPos.size(), "the positive scores disagree");
    Require(m.lScoreNeg.empty() || m.lScoreNeg.size() == d.sSeqNeg.size(), "the negative scores disagree");
    Check(s);
  } catch (const Damaged &e) {
    sErr = std::string("This is not a readable file of saved perceptron results: ") + e.what() + ".";
    return false;
  }
  out = std::move(s);
  return true;
}

} // namespace mPerceptron
