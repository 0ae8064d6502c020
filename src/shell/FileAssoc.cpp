#include "shell/FileAssoc.h"

#include "platform/ProcessRunner.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"
#include "util/FileUtil.h"
#include "util/StrUtil.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace mFileAssociation {

namespace {

std::string Lower(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Env(const char *name) {
  const char *v = std::getenv(name);
  return v ? v : "";
}

// Writes beside the target and renames, so a desktop that reads the file
// at the same moment never sees half of it.
void WriteWhole(const std::string &sPath, const std::string &sText) {
  std::string tmp = sPath + ".new";
  FileUtil::WriteTextFile(tmp, sText);
  std::error_code ec;
  fs::rename(tmp, sPath, ec);
  if (ec) {
    fs::remove(tmp, ec);
    ErrHandler::Raise(ErrHandler::errPathFileAccess, "CreateFileAssociation", "Could not write " + sPath);
  }
}

void RunUpdater(const char *sProgram, const std::string &sFolder) {
  std::string path = ProcessRunner::FindProgram(sProgram);
  if (path.empty())
    return;
  ProcessRunner::Request req;
  req.args = {path, sFolder};
  req.timeout = std::chrono::seconds(60);
  ProcessRunner::Run(req); // the files are in place either way
}

} // namespace

std::vector<std::string> AllExtensions() {
  std::vector<std::string> out;
  std::string s = kAllExtensions;
  std::size_t start = 0;
  for (;;) {
    std::size_t c = s.find(',', start);
    out.push_back(s.substr(start, c == std::string::npos ? std::string::npos : c - start));
    if (c == std::string::npos)
      break;
    start = c + 1;
  }
  return out;
}

bool IsValidExtension(const std::string &sExt) {
  if (sExt.empty() || sExt.size() > 32)
    return false;
  for (unsigned char c : sExt)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '+') || c >= 0x80)
      return false;
  return true;
}

std::string DataHome() {
  std::string x = Env("XDG_DATA_HOME");
  if (!x.empty() && x[0] == '/') {
    while (x.size() > 1 && x.back() == '/')
      x.pop_back();
    return x;
  }
  std::string home = Env("HOME");
  if (home.empty() || home[0] != '/')
    return "";
  while (home.size() > 1 && home.back() == '/')
    home.pop_back();
  return home + "/.local/share";
}

std::string CurrentExecutable() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("orvak") : p.string();
}

std::string QuoteExecArg(const std::string &sPath) {
  std::string q = "\"";
  for (char c : sPath) {
    if (c == '\n' || c == '\r' || c == '\0')
      ErrHandler::Raise(ErrHandler::errInvalidArgument, "QuoteExecArg",
                        "A program path with a line break can't be written into a desktop entry.");
    // Inside the quotes: ", `, $ and \ take a backslash. The entry's
    // string escapes are undone before the quoting is read, so every
    // backslash written so far is doubled once more. "%" introduces
    // field codes and is written "%%".
    switch (c) {
    case '"':
      q += "\\\\\"";
      break;
    case '`':
      q += "\\\\`";
      break;
    case '$':
      q += "\\\\$";
      break;
    case '\\':
      q += "\\\\\\\\";
      break;
    case '%':
      q += "%%";
      break;
    default:
      q += c;
    }
  }
  q += "\"";
  return q;
}

std::string DesktopEntryText(const std::string &sExecutable) {
  std::string s;
  s += "[Desktop Entry]\n";
  s += "Type=Application\n";
  s += "Name=ORVAK\n";
  s += std::string("Comment=Open an ") + kDocumentName + "\n";
  s += "Exec=" + QuoteExecArg(sExecutable) + " %f\n";
  s += std::string("MimeType=") + kMimeType + ";\n";
  s += "Terminal=false\n";
  s += "NoDisplay=true\n";
  return s;
}

std::string DocumentTypeText() {
  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  s += std::string("  <mime-type type=\"") + kMimeType + "\">\n";
  s += std::string("    <comment>") + kDocumentName + "</comment>\n";
  s += "  </mime-type>\n";
  s += "</mime-info>\n";
  return s;
}

std::string ExtensionGlobText(const std::string &sExt) {
  // Only checked extensions get here: nothing needs XML escaping.
  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  s += std::string("  <mime-type type=\"") + kMimeType + "\">\n";
  s += "    <glob pattern=\"*." + Lower(sExt) + "\" weight=\"80\"/>\n";
  s += "  </mime-type>\n";
  s += "</mime-info>\n";
  return s;
}

bool CreateFileAssociation(std::string &sExt, const std::string &sExecutable, bool bRefresh) {
  const std::string sBare = sExt;
  sExt = "." + sExt;
  if (!IsValidExtension(sBare))
    return false;
  try {
    const std::string home = DataHome();
    if (home.empty())
      return false;
    const std::string sDesktop = DesktopEntryText(sExecutable);
    fs::create_directories(home + "/mime/packages");
    fs::create_directories(home + "/applications");
    WriteWhole(home + "/mime/packages/orvak-document.xml", DocumentTypeText());
    WriteWhole(home + "/mime/packages/orvak-ext-" + Lower(sBare) + ".xml", ExtensionGlobText(sBare));
    WriteWhole(home + "/applications/orvak-document.desktop", sDesktop);
    if (bRefresh)
      RefreshDesktopDatabases();
    return true;
  } catch (...) {
    return false;
  }
}

void RefreshDesktopDatabases() {
  const std::string home = DataHome();
  if (home.empty())
    return;
  RunUpdater("update-mime-database", home + "/mime");
  RunUpdater("update-desktop-database", home + "/applications");
}

std::string InstructionText() {
  static const char *kLines[] = {
      "This function is for creating an association between ORVAK and a sequence file:",
      "1.  Plain text files: MEGA, IntelliGenetics, Pearson/FASTA, PAML,",
      "    Clustal, GenBank, GCG SSF, GCG MSF, PHYLIP, EMBL/SwissProt, DNA Strider,",
      "    Fitch,PIR/CODATA,PAUP/NEXUS,NBRF,etc.",
      "2.  Binary files (trace files) from automatic DNA sequencers",
      "",
      "Instructions:",
      "Enter a file extension (e.g., FAS, if you want to associate FileName.FAS with ORVAK),",
      "and click the 'OK' button. A ORVAK.Document type will be created (if it has not been",
      "created already) and associated with your file extension (e.g., FAS). Once this is",
      "done, click the file with the file extension in your Windows Explorer will launch ORVAK",
      "and read in the sequence file.",
  };
  std::string s;
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    if (i)
      s += "\r\n";
    s += kLines[i];
  }
  return s;
}

void RunAssociation(bool bInputExtension, const std::string &sTyped, const std::string &sExecutable) {
  if (bInputExtension) {
    std::string sExt = sTyped;
    if (CreateFileAssociation(sExt, sExecutable))
      Ui::MsgBox("The file association has been created successfully.", Ui::vbOKOnly);
    else
      Ui::MsgBox("Failed to create file association with file extension: " + sTyped, Ui::vbOKOnly);
    return;
  }
  std::vector<std::string> exts = AllExtensions();
  std::string sFailed;
  for (std::string &e : exts)
    if (!CreateFileAssociation(e, sExecutable, false))
      sFailed += e + "\r\n";
  RefreshDesktopDatabases();
  if (!sFailed.empty())
    Ui::MsgBox("The following file extensions cannot be associated with ORVAK.\r\n" + sFailed, Ui::vbOKOnly);
}

} // namespace mFileAssociation
