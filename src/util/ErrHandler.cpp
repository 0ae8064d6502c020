#include "util/ErrHandler.h"

#include "platform/Ui.h"

#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

namespace ErrHandler {

namespace {

const char *const kCRLF = "\r\n";

// Where the error dialog tells the user to send a report.
const char *const kSupportAddress = "orvak-support@users.noreply.orvak.org";

thread_local OrvakError *g_current = nullptr;

struct Description {
  long number;
  const char *text;
};

// The standard descriptions of the run-time and platform error numbers.
const Description kDescriptions[] = {
    {1, "Application-defined or object-defined error"},
    {3, "Return without GoSub"},
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "Expression too complex"},
    {17, "Can't perform requested operation"},
    {18, "User interrupt occurred"},
    {20, "Resume without error"},
    {28, "Out of stack space"},
    {35, "Sub or Function not defined"},
    {47, "Too many DLL application clients"},
    {48, "Error in loading DLL"},
    {49, "Bad DLL calling convention"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {74, "Can't rename with different drive"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {92, "For loop not initialized"},
    {93, "Invalid pattern string"},
    {94, "Invalid use of Null"},
    {380, "Invalid property value"},
    {381, "Invalid property array index"},
    {482, "Printer error"},
    {483, "Printer driver does not support specified property"},
    {484, "Problem getting printer information from the system. Make sure the printer is set up correctly"},
    {486, "Can't print form image to this type of printer"},
    {32755, "Cancel was selected."},
    {35750, "Unable to open Internet session"},
    {35761, "Request timed out"},
    {35764, "Still executing last request"},
};

bool In(long n, long lo, long hi) { return n >= lo && n <= hi; }

std::string T1() {
  return std::string("Please write down the number and message ") + kCRLF + "and email me at " + kSupportAddress +
         kCRLF + " to report the error. Please include the" + kCRLF + "keystrokes and mouse clicks that have" +
         kCRLF + "led to the error. Thank you.";
}

std::string T2(const char *sThanks = "Thank you.") {
  return std::string("To report the error, please write down the number ") + kCRLF +
         "and message, and email me at " + kSupportAddress + kCRLF + sThanks;
}

// Title and body of the error dialog for one number.
void ComposeErrorMsg(long n, const std::string &S, std::string &title, std::string &body) {
  const std::string N = std::to_string(n);
  const std::string E = ErrDescription(n);
  const std::string NE = "Error number: " + N + ", " + E;
  const std::string CRLF = kCRLF;

  if (n == 1) {
    title = "Error!";
    body = "An unexpected error has occurred." + CRLF + CRLF + NE + CRLF + "Error source: " + S + CRLF + CRLF + T1();
  } else if (n == 6) {
    title = "System error!";
    body = "Overflow!" + CRLF + CRLF + "An unexpected error condition has occurred." + CRLF + CRLF + T1();
  } else if (In(n, 2, 5) || n == 9 || n == 11 || In(n, 14, 49) || n == 59 || n == 90 || n == 94) {
    title = "Error!";
    body = "An unexpected error condition has occurred." + CRLF + CRLF + NE + CRLF + CRLF + T1();
  } else if (n == 7) {
    title = "Out of memory!";
    body = "Not enough memory to complete the operation!" + CRLF + "Save your work! Then close any open " +
           "programs and try again.";
  } else if (n == 10) {
    title = "Error!";
    body = "ReDim an array that is fixed or temporarily locked." + CRLF;
  } else if (n == 13) {
    title = "Error!";
    body = "Type mismatch." + CRLF + CRLF + NE + CRLF + CRLF + T1();
  } else if (n == 51) {
    title = "Warning!";
    body = "Report error to system administrator (or to yourself)......";
  } else if (In(n, 52, 56) || n == 58 || n == 60 || In(n, 62, 66) || n == 69 || n == 70 || In(n, 73, 76)) {
    title = "System file error number " + N + "!";
    body = E;
  } else if (n == 61) {
    title = "System disk error!";
    body = "Disk is full!" + CRLF + CRLF + "Change disks or delete " + CRLF + "unwanted files!";
  } else if (n == 57 || n == 68 || n == 71 || n == 72) {
    title = "System disk error!";
    body = "Disk not ready or unavailable!" + CRLF + CRLF + "Check the disk before continuing.";
  } else if (n == 67) {
    title = "File handles error!";
    body = "Not enough file handles to complete the operation! " + CRLF +
           "Increase the FILES = number in your config.sys file.";
  } else if (In(n, 281, 297)) {
    title = "System DDE error!";
    body = E;
  } else if (In(n, 340, 344)) {
    title = "Control array error!";
    body = E;
  } else if (n == 380) {
    title = "Warning";
    body = E + CRLF + CRLF + "An object does not fully support my functions.";
  } else if (n == 482) {
    title = "Check printer.";
    body = NE + CRLF + CRLF + T2();
  } else if (n == 483) {
    title = "Warning";
    body = E + CRLF + CRLF + "Some printer properties were not set properly.";
  } else if (n == 484) {
    title = "Make sure that the printer is installed properly. Try printing from other programs.";
    body = NE + CRLF + CRLF + T2();
  } else if (n == 486) {
    title = "Printer Error.";
    body = NE + CRLF + CRLF + T2("Thank you. (Let me know what printer you have.)");
  } else if (n == 32755) {
    title = "Error";
    body = "You have cancelled the file operation." + CRLF;
  } else if (n == 35761) {
    title = "Error";
    body = "Request time out. Make sure that your computer is properly connected to internet." + CRLF;
  } else if (n == 35764) {
    title = "Error";
    body = "Please be patient. The network is a bit slow. I am busy requesting information from the host." + CRLF;
  } else if (In(n, 35750, 35760) || n == 35762 || n == 35763 || In(n, 35765, 35878)) {
    // The whole family of internet-transfer errors shares the generic text.
    title = "Network Error!";
    body = "An unexpected network error has occurred." + CRLF + CRLF + NE + CRLF + CRLF + T2();
  } else if (In(n, 35896, 35904)) {
    title = "Gopher Error!";
    body = "Error accessing the gopher site." + CRLF;
  } else if (In(n, 35916, 35922)) {
    title = "HTTP Error!";
    body = "The web (HTTP) site could not be accessed." + CRLF;
  } else {
    static const Description kNetwork[] = {
        {35923, "Security channel error."},
        {35924, "Unable to cache file."},
        {35927, "You must confirm a server-supplied cookie before the download can proceed."},
        {35928, "A cookie supplied by the server was not accepted."},
        {35930, "The requested server was unable to be connected to. This was determined by receipt of a "
                "WSAEHOSTUNREACH error from WinSock."},
        {35931, "The requested proxy server was unable to be reached."},
        {35932, "There is an error in the proxy auto-configuration script, so the script cannot be run."},
        {35933, "The required proxy auto-configuration file could not be retrieved."},
        {35934, "You must confirm a protocol-level redirection before the download can proceed."},
        {35935, "The certificate is invalid."},
        {35936, "The certificate has been revoked."},
        {35937, "The operation you attempted failed because it could not pass the security check."},
    };
    for (const auto &d : kNetwork) {
      if (d.number == n) {
        title = "Network Error!";
        body = d.text + CRLF;
        return;
      }
    }
    title = "Hmmm.. Something has gone wrong.";
    body = "An unexpected error condition has occurred." + CRLF + CRLF + NE + CRLF + CRLF + T2();
  }
}

long FileErrorNumber(const std::error_code &ec) {
  switch (static_cast<std::errc>(ec.value())) {
  case std::errc::no_such_file_or_directory: return errFileNotFound;
  case std::errc::permission_denied:
  case std::errc::operation_not_permitted: return errPermissionDenied;
  case std::errc::file_exists: return 58;
  case std::errc::no_space_on_device: return 61;
  case std::errc::too_many_files_open:
  case std::errc::too_many_files_open_in_system: return 67;
  case std::errc::not_a_directory: return errPathNotFound;
  case std::errc::io_error: return 57;
  default: return errPathFileAccess;
  }
}

} // namespace

std::string ErrDescription(long lErrNum) {
  for (const auto &d : kDescriptions)
    if (d.number == lErrNum) return d.text;
  return "Application-defined or object-defined error";
}

void Raise(long lNumber, const std::string &sSource, const std::string &sDescription) {
  throw OrvakError(lNumber, sSource, sDescription.empty() ? ErrDescription(lNumber) : sDescription);
}

OrvakError *CurrentError() { return g_current; }

Handling::Handling(OrvakError &err) : previous_(g_current) { g_current = &err; }
Handling::~Handling() { g_current = previous_; }

void AddErrInfo(const std::string &sProcName, const std::string &sMessage) {
  OrvakError *cur = g_current;
  if (cur == nullptr || cur->Number == 0) throw OrvakError(errOwnCheck, sProcName, sMessage);
  cur->Source += ", " + sProcName + kCRLF;
  cur->Description += ", " + sMessage + kCRLF;
}

short ShowErrorMsg(long lErrNum) {
  std::string title, body;
  const OrvakError *cur = g_current;
  ComposeErrorMsg(lErrNum, cur ? cur->Source : std::string(), title, body);
  int answer = Ui::MsgBox(body, Ui::vbAbortRetryIgnore + Ui::vbCritical + Ui::vbDefaultButton1, title);
  return static_cast<short>(answer);
}

OrvakError ToOrvakError(std::exception_ptr ex) {
  try {
    std::rethrow_exception(ex);
  } catch (const OrvakError &e) {
    return e;
  } catch (const std::bad_alloc &e) {
    return OrvakError(errOutOfMemory, "", ErrDescription(errOutOfMemory));
  } catch (const std::filesystem::filesystem_error &e) {
    long n = FileErrorNumber(e.code());
    return OrvakError(n, e.path1().string(), ErrDescription(n) + ": " + e.path1().string());
  } catch (const std::out_of_range &e) {
    return OrvakError(errSubscript, "", ErrDescription(errSubscript) + " (" + e.what() + ")");
  } catch (const std::length_error &e) {
    return OrvakError(errOutOfMemory, "", ErrDescription(errOutOfMemory) + " (" + e.what() + ")");
  } catch (const std::overflow_error &e) {
    return OrvakError(errOverflow, "", ErrDescription(errOverflow) + " (" + e.what() + ")");
  } catch (const std::invalid_argument &e) {
    return OrvakError(errInvalidArgument, "", ErrDescription(errInvalidArgument) + " (" + e.what() + ")");
  } catch (const std::system_error &e) {
    long n = FileErrorNumber(e.code());
    return OrvakError(n, "", std::string(e.what()));
  } catch (const std::exception &e) {
    return OrvakError(51, "", e.what());
  } catch (...) {
    return OrvakError(51, "", ErrDescription(51));
  }
}

std::string WriteFailureReason(const OrvakError &err, const std::string &sTarget) {
  std::string s = err.Description;
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' '))
    s.pop_back();
  const std::string sTail = ": " + sTarget;
  if (!sTarget.empty() && s.size() > sTail.size() && s.compare(s.size() - sTail.size(), sTail.size(), sTail) == 0)
    s.resize(s.size() - sTail.size());
  else if (!s.empty() && s.back() == '.')
    s.pop_back(); // the message adds its own full stop
  // ENOSPC and a used-up quota arrive as "Disk full"; a file-size limit
  // has its own words.
  if (err.Number == 61 && s.rfind(ErrDescription(61), 0) == 0) return "the disk is full (no space is left on it)";
  if (s.empty()) s = ErrDescription(err.Number);
  return s;
}

std::string WriteFailureText(const OrvakError &err, const std::string &sTarget, bool bTargetExisted,
                             const std::string &sWhat, const std::string &sAlso) {
  const std::string CRLF = kCRLF;
  std::string s = (sWhat.empty() ? "The file " + sTarget + " could not be saved" : sWhat) + ": " +
                  WriteFailureReason(err, sTarget) + "." + CRLF + CRLF;
  s += bTargetExisted ? sTarget + " was not replaced: the old file is kept as it was."
                      : "Nothing was written to " + sTarget + ".";
  if (!sAlso.empty()) s += " " + sAlso;
  s += CRLF + CRLF;
  s += err.Number == 61 ? "Make room on the disk and choose Retry, or choose Cancel."
                        : "Choose Retry to try again, or Cancel.";
  return s;
}

bool SaveStep(const std::string &sTarget, const std::function<void()> &fn, const std::string &sWhat,
              const std::string &sAlso) {
  for (;;) {
    std::error_code ec;
    const bool bExisted = std::filesystem::is_regular_file(sTarget, ec);
    try {
      fn();
      return true;
    } catch (...) {
      OrvakError err = ToOrvakError(std::current_exception());
      if (err.Number == errCancel) return false;
      const int answer = Ui::MsgBox(WriteFailureText(err, sTarget, bExisted, sWhat, sAlso),
                                    Ui::vbRetryCancel + Ui::vbCritical + Ui::vbDefaultButton2, "File not written");
      if (answer != Ui::vbRetry) return false;
    }
  }
}

bool Trap::Step(const std::function<void()> &fn) {
  if (bAborted_) return false;
  for (;;) {
    try {
      fn();
      return true;
    } catch (...) {
      last_ = ToOrvakError(std::current_exception());
      bFailed_ = true;
      // A cancel is the user's own choice, not a fault: the step ends
      // quietly, as an Abort would, with no box to answer.
      if (last_.Number == errCancel) {
        bAborted_ = true;
        return false;
      }
      short answer;
      {
        Handling handling(last_);
        answer = ShowErrorMsg(last_.Number);
      }
      if (answer == Ui::vbRetry) continue;
      if (answer == Ui::vbIgnore) return true;
      bAborted_ = true;
      return false;
    }
  }
}

bool Trap::Run(std::initializer_list<std::function<void()>> steps) {
  for (const auto &s : steps)
    if (!Step(s)) return false;
  return true;
}

} // namespace ErrHandler
