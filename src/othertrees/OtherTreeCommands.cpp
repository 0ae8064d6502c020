#include "othertrees/OtherTreeCommands.h"

#include "numeric/MathStat.h"
#include "othertrees/CVTree.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqData.h"
#include "seqdata/ShellPort.h"
#include "structure/SecondaryStruct.h"
#include "treebuild/DistTreeCommand.h"
#include "treebuild/DistTreeServices.h"
#include "treebuild/DistTree_MatrixRuns.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/mORVAK.h"

namespace OtherTrees {

namespace {
constexpr const char *kCrLf = "\r\n";

// A run of the distance dialog that ended in an error: its reason in a
// message; a partial report replaces the panel's text, else it stays.
void ShowFailure(const std::string &sOut, const std::string &sErr) {
  if (const auto s = DistTree::TellRunFailure(sOut, sErr))
    Shell::Current().SetDisplayText(*s);
}
} // namespace

bool RefuseAminoAcids() {
  if (tSeq.sSeqType != "AA")
    return false;
  // Said with the report left on show.
  Ui::MsgBox("You are currently working on amino acid sequences. Please choose options relevant to amino acid "
             "sequences.",
             Ui::vbInformation, "Warning!");
  return true;
}

bool ChooseFiles(const std::string &sExtList, std::vector<std::string> &sFiles) {
  std::string folder;
  if (!FileUtil::GetFileNamesDlg("Open", sExtList, mORVAK::objIni().GetDefaultOpenDir(), sFiles, folder) ||
      sFiles.empty())
    return false;
  // Every file is opened by its full path, whatever the current folder.
  for (auto &f : sFiles)
    if (!f.empty() && f[0] != '/')
      f = FileUtil::AddBackslash(folder) + f;
  return true;
}

std::string CVTreeIntro() {
  const std::string e = kCrLf;
  return "In GenBank Genome databases, each species is associated with an .faa file that contains many protein "
         "sequences, e.g.," +
         e +
         "Escherichia coli K12 substr MG1655 has an associated NC_000913.faa containing all known protein sequences "
         "in E. coli K12 MG1655" +
         e + "This function takes a set of these .faa files as input." + e + e +
         "For a set of N species (e.g., E. coli, Vibrio cholerae, Bacillus subtilis, etc.), you may download their "
         "respective .faa" +
         e +
         "files to a local directory and name the files Ecoli.faa, Vcholerae.faa, Bsubtilis.faa, etc. This function "
         "takes these N .faa files" +
         e +
         "and construct a tree. Species name should appear in file name because file names will be used as OTU "
         "names in the tree." +
         e +
         "If your file names are GenBank ACCESSION such as NC_??????, ORVAK will assume that the file is downloaded "
         "from GenBank and" +
         e + "will attempt to extract species name from the file and append it to the ACCESSION." + e + e +
         "Do you already have these .faa files?";
}

void PhylCVTreeCommand(const RunDistMatFn &runDistMat, Progress *pb) {
  if (Ui::MsgBox(CVTreeIntro(), Ui::vbYesNo | Ui::vbQuestion, "Input") != Ui::vbYes)
    return;
  std::vector<std::string> files;
  if (!ChooseFiles("faa,fas", files))
    return;
  const auto n = static_cast<std::int32_t>(files.size());
  std::vector<std::vector<double>> D;
  std::vector<std::string> names;
  try {
    // False: stopped by Cancel on the progress bar; the panel stays.
    if (!CVTree::GetMatA(files, n, D, names, pb))
      return;
  } catch (const OrvakError &e) {
    // A proteome file refused (damaged, unreadable, nothing to count) is
    // said plainly, as File | Open says it; other errors go to the trap.
    if (e.Number != ErrHandler::errOwnCheck) throw;
    Ui::MsgBox(e.Description, Ui::vbInformation);
    return;
  }
  std::vector<std::vector<double>> MatArray(1);
  MathStat::PackTriangle(D, n, MatArray[0]);
  std::int16_t status = 1;
  std::string sOut, sErr;
  if (runDistMat)
    runDistMat(names, n, MatArray, status, sOut, sErr);
  // A cancelled tree window leaves the display panel as it was.
  if (status == 0)
    Shell::Current().SetDisplayText(sOut);
  else if (status == 2)
    ShowFailure(sOut, sErr);
}

std::vector<std::string> WithoutGaps(const std::vector<std::string> &sSeq, std::int32_t n) {
  std::vector<std::string> out(sSeq.begin(), sSeq.begin() + n);
  for (auto &s : out)
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '-' || c == '?'; }), s.end());
  return out;
}

void PhyPheneticsRNACommand(const RunDistStructureFn &runDistStructure) {
  ShellPort &shell = Shell::Current();
  if (RefuseAminoAcids())
    return;
  if (tSeq.lNumSeq == 0) {
    Ui::MsgBox("Please read a sequence file first.", Ui::vbInformation);
    return;
  }
  if (tSeq.lNumSeq < 2) {
    Ui::MsgBox("At least two sequences are needed to compare their structures.", Ui::vbInformation);
    return;
  }
  std::vector<std::string> seqs(tSeq.sSeq.begin(), tSeq.sSeq.begin() + tSeq.lNumSeq);
  if (tSeq.bAligned) {
    if (Ui::MsgBox("Your sequences are aligned. Do you want ORVAK to delete the gap and proceed?",
                   Ui::vbYesNo | Ui::vbQuestion) != Ui::vbYes)
      return;
    seqs = WithoutGaps(seqs, tSeq.lNumSeq);
  }
  std::int16_t status = 1;
  std::string sOut, sErr;
  if (runDistStructure)
    runDistStructure(seqs, tSeq.sSeqName, tSeq.lNumSeq, status, sOut, sErr);
  if (status == 0)
    shell.SetDisplayText(sOut);
  else if (status == 2)
    ShowFailure(sOut, sErr);
}

void InstallStructureDistances() {
  DistTree::SetStructDistance([](const DistTree::StructOptions &o, const std::vector<std::string> &seqs,
                                 std::int32_t n, std::vector<double> &packed, std::string &sErr) {
    std::vector<std::vector<double>> d;
    if (!SecondaryStruct::StructDis(o.iNoGUPair, o.iNoGUClosing, o.iNoLonelyPair, o.dFoldT, seqs, n, d, false,
                                    &sErr) ||
        d.empty())
      return false;
    packed = d[0];
    return true;
  });
  DistTree::SetRun(DistTree::RunKind::StructTwoSeq, [](DistTree::RunContext &ctx) {
    const DistTree::Request &r = ctx.req;
    if (r.lReqNumStruct != 2 || r.sReqStructSeq.size() < 2 || r.sReqStructName.size() < 2)
      return false;
    const DistTree::StructOptions &o = ctx.structOpt;
    return SecondaryStruct::StructDist2Seq(o.iNoGUPair, o.iNoGUClosing, o.iNoLonelyPair, o.dFoldT,
                                           r.sReqStructSeq[0], r.sReqStructSeq[1], r.sReqStructName[0],
                                           r.sReqStructName[1], ctx.res.sResultOut, ctx.res.sResultError);
  });
}

} // namespace OtherTrees
