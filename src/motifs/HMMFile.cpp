#include "motifs/HMMFile.h"

#include "util/FileUtil.h"

#include <cmath>
#include <cstring>
#include <set>

namespace HMMFile {

namespace {

template <class T> void Put(std::string &out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T)); // the machine is little-endian, as the file
  out.append(b, sizeof(T));
}

void PutLabels(std::string &out, const std::vector<std::string> &labels) {
  Put<std::int16_t>(out, 1);
  Put<std::int32_t>(out, static_cast<std::int32_t>(labels.size()));
  Put<std::int32_t>(out, 0);
  for (const auto &s : labels) {
    Put<std::int16_t>(out, static_cast<std::int16_t>(s.size()));
    out += s;
  }
}

void PutMatrix(std::string &out, const HMM::Matrix &M, std::int32_t rows, std::int32_t cols) {
  Put<std::int16_t>(out, 2);
  Put<std::int32_t>(out, rows);
  Put<std::int32_t>(out, 0);
  Put<std::int32_t>(out, cols);
  Put<std::int32_t>(out, 0);
  for (std::int32_t c = 0; c < cols; ++c)
    for (std::int32_t r = 0; r < rows; ++r)
      Put<double>(out, M[r][c]);
}

struct Reader {
  const std::string &s;
  std::size_t pos = 0;
  std::size_t Left() const { return s.size() - pos; }
  template <class T> bool Get(T &v) {
    if (Left() < sizeof(T))
      return false;
    std::memcpy(&v, s.data() + pos, sizeof(T));
    pos += sizeof(T);
    return true;
  }
};

bool GetLabels(Reader &r, std::int32_t want, std::vector<std::string> &labels, const char *name, std::string &why) {
  std::int16_t dims = 0;
  std::int32_t count = 0, lower = 0;
  if (!r.Get(dims) || !r.Get(count) || !r.Get(lower)) {
    why = std::string("the file ends inside the header of the ") + name;
    return false;
  }
  if (dims != 1 || lower != 0 || count != want) {
    why = std::string("the header of the ") + name + " does not fit the counts at the start of the file";
    return false;
  }
  // Each label takes at least 3 bytes: test before reserving anything.
  if (r.Left() / 3 < static_cast<std::size_t>(count)) {
    why = std::string("the file ends inside the ") + name;
    return false;
  }
  std::set<std::string> seen;
  labels.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    std::int16_t len = 0;
    if (!r.Get(len) || len != 1 || r.Left() < 1) {
      why = std::string("label ") + std::to_string(i + 1) + " of the " + name + " is not one character";
      return false;
    }
    const std::string lab = r.s.substr(r.pos, 1);
    r.pos += 1;
    if (!seen.insert(lab).second || static_cast<unsigned char>(lab[0]) <= ' ') {
      why = std::string("label ") + std::to_string(i + 1) + " of the " + name + " is blank or occurs twice";
      return false;
    }
    labels.push_back(lab);
  }
  return true;
}

bool GetMatrix(Reader &r, std::int32_t rows, std::int32_t cols, HMM::Matrix &M, std::int32_t knownRows,
               std::int32_t knownCols, const char *name, std::string &why) {
  std::int16_t dims = 0;
  std::int32_t c1 = 0, b1 = 0, c2 = 0, b2 = 0;
  if (!r.Get(dims) || !r.Get(c1) || !r.Get(b1) || !r.Get(c2) || !r.Get(b2)) {
    why = std::string("the file ends inside the header of the ") + name;
    return false;
  }
  if (dims != 2 || b1 != 0 || b2 != 0 || c1 != rows || c2 != cols) {
    why = std::string("the header of the ") + name + " does not fit the counts at the start of the file";
    return false;
  }
  if (r.Left() / 8 / static_cast<std::size_t>(rows) < static_cast<std::size_t>(cols)) {
    why = std::string("the file ends inside the ") + name;
    return false;
  }
  M.assign(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(cols), 0.0));
  for (std::int32_t c = 0; c < cols; ++c)
    for (std::int32_t i = 0; i < rows; ++i) {
      double v = 0;
      r.Get(v);
      const bool bKnown = i < knownRows && c < knownCols;
      if (!std::isfinite(v) || v < 0 || (bKnown && v > 1)) {
        why = std::string("the ") + name + " holds " + (bKnown ? "a probability" : "a count") +
              " that is not valid (row " + std::to_string(i + 1) + ", column " + std::to_string(c + 1) + ")";
        return false;
      }
      M[i][c] = v;
    }
  return true;
}

} // namespace

std::string ToBytes(const HMM::Model &m) {
  std::string out;
  Put<std::int32_t>(out, m.NumState);
  Put<std::int32_t>(out, m.NumSymbol);
  PutLabels(out, m.StateLabel);
  PutLabels(out, m.SymbolLabel);
  PutMatrix(out, m.TransProb, m.NumState + 1, m.NumState + 1);
  PutMatrix(out, m.EmitProb, m.NumState + 1, m.NumSymbol + 1);
  return out;
}

bool FromBytes(const std::string &sBytes, HMM::Model &model, std::string &sError) {
  Reader r{sBytes};
  HMM::Model m;
  if (!r.Get(m.NumState) || !r.Get(m.NumSymbol)) {
    sError = "the file is shorter than the two counts at its start";
    return false;
  }
  if (m.NumState < 1 || m.NumState > HMM::kMaxState || m.NumSymbol < 1 || m.NumSymbol > 256) {
    sError = "the numbers of states (" + std::to_string(m.NumState) + ") and symbols (" +
             std::to_string(m.NumSymbol) + ") are not those of a model (1 to 256 each)";
    return false;
  }
  if (!GetLabels(r, m.NumState, m.StateLabel, "state labels", sError) ||
      !GetLabels(r, m.NumSymbol, m.SymbolLabel, "symbol labels", sError) ||
      !GetMatrix(r, m.NumState + 1, m.NumState + 1, m.TransProb, m.NumState, m.NumState,
                 "transition probability matrix", sError) ||
      !GetMatrix(r, m.NumState + 1, m.NumSymbol + 1, m.EmitProb, m.NumState, m.NumSymbol,
                 "emission probability matrix", sError))
    return false;
  model = std::move(m);
  return true;
}

void Save(const std::string &sPath, const HMM::Model &model) { FileUtil::WriteTextFile(sPath, ToBytes(model)); }

bool Load(const std::string &sPath, HMM::Model &model, std::string &sError) {
  std::optional<OrvakError> err;
  const std::string bytes = FileUtil::GetFileText(sPath, &err);
  if (err) {
    sError = "The file " + sPath + " cannot be read.";
    return false;
  }
  std::string why;
  if (!FromBytes(bytes, model, why)) {
    sError = "The file " + sPath + " is not an HMM file: " + why + ".";
    return false;
  }
  return true;
}

} // namespace HMMFile
