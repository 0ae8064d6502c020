// The BLAST window's jobs.
#include "search/LocalBlast.h"

#include "alignment/ClustalRun.h"
#include "platform/ProcessRunner.h"
#include "platform/Progress.h"
#include "platform/TempDir.h"
#include "platform/Ui.h"
#include "search/BlastRun.h"
#include "util/FileUtil.h"
#include "util/PendingFiles.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace LocalBlast {

namespace {

constexpr const char *kCRLF = "\r\n";

struct RunFolder {
  std::string sPath;
  ~RunFolder() {
    std::error_code ec;
    if (!sPath.empty()) std::filesystem::remove_all(sPath, ec);
  }
};

// The FASTA entries of a file: the header lines (without ">", trimmed) and
// the sequences (lines joined, blanks dropped).
struct Entries {
  std::vector<std::string> names, seqs;
};

Entries ReadEntries(const std::string &sPath) {
  Entries e;
  std::ifstream f(sPath, std::ios::binary);
  std::string line;
  while (std::getline(f, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '>') {
      std::string h = line.substr(1);
      const auto a = h.find_first_not_of(" \t"), b = h.find_last_not_of(" \t");
      e.names.push_back(a == std::string::npos ? "" : h.substr(a, b - a + 1));
      e.seqs.emplace_back();
    } else if (!e.seqs.empty()) {
      for (char c : line)
        if (c != ' ' && c != '\t') e.seqs.back() += c;
    }
  }
  return e;
}

std::vector<std::string> ReadLines(const std::string &sPath) {
  std::vector<std::string> v;
  std::ifstream f(sPath, std::ios::binary);
  for (std::string line; std::getline(f, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    v.push_back(line);
  }
  return v;
}

} // namespace

std::int32_t ClampWordSize(const std::string &sText, bool bNuc) {
  const double v = ClustalRun::BoxNumber(sText);
  auto w = static_cast<std::int32_t>(std::nearbyint(std::clamp(v, -1e6, 1e6)));
  return bNuc ? std::clamp(w, 11, 18) : std::clamp(w, 3, 8);
}

std::string DbNameFromFile(const std::string &sPath) {
  const std::string b = FileUtil::BareName(sPath);
  return b.substr(0, b.find('.'));
}

std::string DbPathFromIndexFile(const std::string &sIndexFile) {
  std::string s = sIndexFile.size() >= 4 ? sIndexFile.substr(0, sIndexFile.size() - 4) : sIndexFile;
  // A volume of a large database: "name.00".
  const auto dot = s.find_last_of('.');
  if (dot != std::string::npos && dot + 3 == s.size() && std::isdigit(static_cast<unsigned char>(s[dot + 1])) &&
      std::isdigit(static_cast<unsigned char>(s[dot + 2])) && s.find('/', dot) == std::string::npos)
    s.resize(dot);
  return s;
}

std::string BlankRefusal(const std::string &sPath, bool bFolder) {
  const auto p = sPath.find(' ');
  if (p == std::string::npos) return "";
  const std::string pos = "has space at position " + std::to_string(p + 1);
  if (bFolder)
    return std::string("This function, as well as the function for BLASTing against the created local BLAST "
                       "database, requires file/path name to have no space. Your input local path:") +
           kCRLF + kCRLF + sPath + kCRLF + kCRLF + pos + kCRLF + kCRLF +
           "You are advised to choose a directory with no space in it, e.g., '/tmp'." + kCRLF + kCRLF +
           "Sorry for this inconvenience.";
  return std::string("This function requires file/path name to have no space. Your input BLAST database:") + kCRLF +
         kCRLF + sPath + kCRLF + kCRLF + pos + kCRLF + kCRLF +
         "You are advised to copy your query file and local BLAST database to a directory with no space in it, e.g., "
         "'/tmp', and rename/change file names so they do not contain spaces." +
         kCRLF + kCRLF + "Sorry for this inconvenience.";
}

bool CreateBlastDB(const std::string &sFasFile, bool bNuc, std::string sName, const std::string &sFolder,
                   std::string &sResult, Progress *progress) {
  const std::string sFail = std::string("Error in running CreateBlastDB") + kCRLF + kCRLF;
  std::replace(sName.begin(), sName.end(), ' ', '_');
  if (sName.empty() || sName.find('/') != std::string::npos || sName[0] == '-' || sName[0] == '.') {
    sResult += sFail + "The database name \"" + sName + "\" cannot be used: it must not be empty, hold \"/\" or start "
               "with \"-\" or \".\"." + kCRLF;
    return false;
  }
  if (!FileUtil::IsDirectory(sFolder)) {
    sResult += sFail + "The folder " + sFolder + " does not exist." + kCRLF;
    return false;
  }
  const std::string sMakeDb = BlastRun::ProgramPath("makeblastdb");
  if (sMakeDb.empty()) {
    sResult += sFail + BlastRun::MissingProgram("makeblastdb") + kCRLF;
    return false;
  }
  const Entries e = ReadEntries(sFasFile);
  if (e.seqs.empty()) {
    sResult += sFail + "The file " + sFasFile + " holds no FASTA entry." + kCRLF;
    return false;
  }
  RunFolder folder;
  const std::string sDir = sFolder.back() == '/' ? sFolder : sFolder + "/";
  // makeblastdb writes into a folder of the run's own; the user's folder
  // gets the files once the database is whole.
  std::string sMade;
  try {
    folder.sPath = TempDir::NewRunFolder("makeblastdb");
    sMade = folder.sPath + "/made";
    std::filesystem::create_directory(sMade);
    BlastRun::WritePlaceholderFASTA(folder.sPath + "/db.fas", e.seqs, static_cast<std::int32_t>(e.seqs.size()),
                                   !bNuc);
  } catch (const std::exception &ex) {
    sResult += sFail + ex.what() + kCRLF;
    return false;
  }
  const std::string sDb = sMade + "/" + sName;
  ProcessRunner::Request req;
  req.args = {sMakeDb, "-in", folder.sPath + "/db.fas", "-dbtype", bNuc ? "nucl" : "prot", "-parse_seqids", "-out", sDb};
  req.sWorkDir = folder.sPath;
  if (progress) req.cancelRequested = [progress] { return progress->Cancelled(); };
  const ProcessRunner::Result r = ProcessRunner::Run(req);
  // Stopped by the user: nothing to say.
  if (r.outcome == ProcessRunner::Outcome::Cancelled) return false;
  if (!r.Succeeded() || !FileUtil::FileExists(sDb + (bNuc ? ".nin" : ".pin"))) {
    const std::string why = BlastRun::RunFailure("makeblastdb", r);
    sResult += sFail + (why.empty() ? r.sOutput : why) + kCRLF;
    return false;
  }
  std::string names;
  for (const auto &n : e.names) names += n + "\n";
  FileUtil::WriteTextFile(sDb + ".names", names);
  // Every file of the database is copied beside its target, then all are
  // put in place together.
  PendingFiles pending;
  std::error_code ec;
  for (const auto &f : std::filesystem::directory_iterator(sMade, ec)) {
    const std::string sTarget = sDir + f.path().filename().string();
    const std::string sNew = pending.Add(sTarget);
    std::filesystem::copy_file(f.path(), sNew, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      sResult += sFail + "The file " + sTarget + " could not be written: " + ec.message() + kCRLF;
      return false;
    }
  }
  if (ec || !pending.Place()) {
    sResult += sFail + "The database could not be put in " + sFolder + "." + kCRLF;
    return false;
  }
  sResult += "BLAST database " + sName + " has been created in directory " + sFolder + kCRLF;
  return true;
}

bool GetInfoBlastDB(const std::string &sDbPath, std::string &sResult) {
  const std::string sCmd = BlastRun::ProgramPath("blastdbcmd");
  if (sCmd.empty()) {
    sResult = "Error in running blastdbcmd:" + std::string(kCRLF) + BlastRun::MissingProgram("blastdbcmd");
    return false;
  }
  ProcessRunner::Request req;
  req.args = {sCmd, "-db", sDbPath, "-info"};
  const ProcessRunner::Result r = ProcessRunner::Run(req);
  if (!r.Succeeded()) {
    sResult = "Error in running blastdbcmd:" + std::string(kCRLF) + BlastRun::RunFailure("blastdbcmd", r);
    return false;
  }
  sResult += r.sOutput;
  return true;
}

std::string SearchReport(const std::string &sHitFile, const std::vector<std::string> &queryNames,
                         const std::vector<std::string> &dbNames) {
  // The name of an identifier: its placeholder's name, or the identifier
  // itself (subjects of a database made elsewhere).
  auto Name = [](std::string_view id, const std::vector<std::string> &names) -> std::string_view {
    const std::int32_t i = BlastRun::PlaceholderIndex(id, static_cast<std::int32_t>(names.size()));
    return i >= 0 ? std::string_view(names[static_cast<std::size_t>(i)]) : id;
  };
  // Appends t cut or padded to w characters, at the left or the right.
  auto Put = [](std::string &s, std::string_view t, std::size_t w, bool bLeft) {
    if (t.size() > w) t = t.substr(0, w);
    if (!bLeft) s.append(w - t.size(), ' ');
    s.append(t);
    if (bLeft) s.append(w - t.size(), ' ');
  };
  std::size_t wq = 5, wd = 6, nLines = 0;
  BlastRun::ForEachHit(sHitFile, [&](const std::vector<std::string_view> &f) {
    wq = std::max(wq, Name(f[0], queryNames).size());
    wd = std::max(wd, Name(f[1], dbNames).size());
    ++nLines;
  });
  ++wq;
  ++wd;
  static const std::size_t kWidth[10] = {7, 9, 10, 8, 11, 11, 12, 12, 11, 9};
  std::string s;
  s.reserve((nLines + 1) * (wq + wd + 102));
  Put(s, "Query", wq, true);
  Put(s, "DB_Seq", wd, true);
  s += " %Match MatchLen NumMisMat GapOpen QueryStart   QueryEnd DB_SeqStart   DB_SeqEnd      E-Val BitScore";
  s += kCRLF;
  BlastRun::ForEachHit(sHitFile, [&](const std::vector<std::string_view> &f) {
    Put(s, Name(f[0], queryNames), wq, true);
    Put(s, Name(f[1], dbNames), wd, true);
    for (std::size_t k = 0; k < 10; ++k) Put(s, f[k + 2], kWidth[k], false);
    s += kCRLF;
  });
  return s;
}

bool RunLocalBlast(const SearchParam &p, std::string &sResult, Progress *progress) {
  const std::string sProgName = p.bNuc ? "blastn" : "blastp";
  const std::string sErrHead = p.bNuc ? "Error in BlastN" : "Error in BlastP";
  auto Fail = [&](const std::string &why) {
    Ui::MsgBox(sErrHead + kCRLF + kCRLF + why + kCRLF + kCRLF + "Will quit now.", Ui::vbInformation);
    return false;
  };
  const std::string sProg = BlastRun::ProgramPath(sProgName);
  if (sProg.empty()) return Fail(BlastRun::MissingProgram(sProgName));
  const Entries q = ReadEntries(p.sQueryFile);
  if (q.seqs.empty()) return Fail("The query file " + p.sQueryFile + " holds no FASTA entry.");
  RunFolder folder;
  try {
    folder.sPath = TempDir::NewRunFolder(sProgName);
    BlastRun::WritePlaceholderFASTA(folder.sPath + "/query.fas", q.seqs, static_cast<std::int32_t>(q.seqs.size()),
                                   !p.bNuc);
  } catch (const std::exception &ex) {
    return Fail(ex.what());
  }
  ProcessRunner::Request req;
  req.args = {sProg, "-db", p.sDbPath, "-query", folder.sPath + "/query.fas", "-evalue", BlastRun::NumberText(p.EValue),
              "-word_size", std::to_string(p.iWordSize)};
  if (!p.bNuc) req.args.insert(req.args.end(), {"-comp_based_stats", "F"});
  if (p.bUngapped) req.args.push_back("-ungapped");
  if (p.bNuc) req.args.insert(req.args.end(), {"-strand", p.sStrand});
  req.args.insert(req.args.end(),
                  {"-max_target_seqs", "1000000", "-outfmt", "10", "-num_threads", "1", "-out", folder.sPath + "/hits.csv"});
  req.sWorkDir = folder.sPath;
  if (progress) req.cancelRequested = [progress] { return progress->Cancelled(); };
  const ProcessRunner::Result r = ProcessRunner::Run(req);
  // Stopped by the user: nothing to say.
  if (r.outcome == ProcessRunner::Outcome::Cancelled) return false;
  if (!r.Succeeded()) return Fail(BlastRun::RunFailure(sProgName, r));
  const std::string sHits = folder.sPath + "/hits.csv";
  if (BlastRun::FileSize(sHits) <= 9) {
    Ui::MsgBox("No matches reported. You may increase the E-value and try again.", Ui::vbOKOnly);
    return false;
  }
  const std::vector<std::string> dbNames =
      FileUtil::FileExists(p.sDbPath + ".names") ? ReadLines(p.sDbPath + ".names") : std::vector<std::string>();
  sResult = SearchReport(sHits, q.names, dbNames);
  return true;
}

} // namespace LocalBlast
