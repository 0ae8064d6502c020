// Error reporting for the whole system: the one exception type, the error
// chain that shows which routines a failure passed through, and the one
// Abort/Retry/Ignore dialog that every user-level command uses.
#pragma once

#include <exception>
#include <functional>
#include <string>

// The system's exception: a number from the one scheme of error numbers
// (1 for the program's own input checks; the run-time and platform faults
// keep their classic numbers), the source (the chain of routine names) and
// the description.
class OrvakError : public std::exception {
public:
  OrvakError() = default;
  OrvakError(long lNumber, std::string sSource, std::string sDescription)
      : Number(lNumber), Source(std::move(sSource)), Description(std::move(sDescription)) {}
  const char *what() const noexcept override { return Description.c_str(); }

  long Number = 0;
  std::string Source;
  std::string Description;
};

namespace ErrHandler {

// Error numbers used by name in the code.
inline constexpr long errOwnCheck = 1;
inline constexpr long errInvalidArgument = 5;
inline constexpr long errOverflow = 6;
inline constexpr long errOutOfMemory = 7;
inline constexpr long errSubscript = 9;
inline constexpr long errDivisionByZero = 11;
inline constexpr long errTypeMismatch = 13;
inline constexpr long errBadFileName = 52;
inline constexpr long errFileNotFound = 53;
inline constexpr long errInputPastEnd = 62;
inline constexpr long errPermissionDenied = 70;
inline constexpr long errPathFileAccess = 75;
inline constexpr long errPathNotFound = 76;
inline constexpr long errCancel = 32755;

// The standard one-line description of an error number.
std::string ErrDescription(long lErrNum);

// Throws an OrvakError; the description defaults to the standard one.
[[noreturn]] void Raise(long lNumber, const std::string &sSource, const std::string &sDescription = "");

// The error that the running code is handling, or nullptr when there is
// none. A handler makes an error current for as long as a Handling object
// lives (normally inside its catch block).
OrvakError *CurrentError();

class Handling {
public:
  explicit Handling(OrvakError &err);
  ~Handling();
  Handling(const Handling &) = delete;
  Handling &operator=(const Handling &) = delete;

private:
  OrvakError *previous_;
};

// With no current error: throws a new error 1 with sProcName as source and
// sMessage as description. With a current error: appends ", " + sProcName +
// CR LF to its source and ", " + sMessage + CR LF to its description and
// returns (the caller then returns its neutral result).
void AddErrInfo(const std::string &sProcName, const std::string &sMessage);

// The error dialog: title and body chosen by the number, Abort/Retry/Ignore
// with Abort as default. Returns 3 (Abort), 4 (Retry) or 5 (Ignore).
short ShowErrorMsg(long lErrNum);

// Why a file could not be written, in words for a message: "the disk is
// full (no space is left on it)" for a full disk, otherwise the error's
// description without the ": " + sTarget that file errors end with.
std::string WriteFailureReason(const OrvakError &err, const std::string &sTarget);

// The message of a write of sTarget that failed: sWhat (by default "The
// file " + sTarget + " could not be saved") with the reason, then what
// became of the target: "<target> was not replaced: the old file is kept
// as it was." when it existed, else "Nothing was written to <target>.",
// then sAlso when given, then what the user can do.
std::string WriteFailureText(const OrvakError &err, const std::string &sTarget, bool bTargetExisted,
                             const std::string &sWhat = "", const std::string &sAlso = "");

// Runs a step that writes sTarget through the atomic writer (FileUtil),
// which replaces the target only once the whole new file is on the disk.
// When the step fails, WriteFailureText is shown with Retry and Cancel
// (Cancel the default): Retry runs the step again, Cancel gives false.
// There is no Ignore: a save that failed must not go on as if it had
// worked. A cancelled dialog inside the step (error 32755) gives false
// without a message. True when the step ran through.
bool SaveStep(const std::string &sTarget, const std::function<void()> &fn, const std::string &sWhat = "",
              const std::string &sAlso = "");

// Turns whatever was thrown into the system's error scheme: an OrvakError
// as it is; memory, range, overflow and argument faults of the standard
// library under their classic numbers; file-system faults as file errors.
OrvakError ToOrvakError(std::exception_ptr ex);

// The error trap of a user-level procedure (menu and button handlers,
// dialog entry operations, window events). Its body is a list of steps;
// when a step fails the error dialog decides: Abort leaves (Step returns
// false), Retry runs the failed step again, Ignore goes on with the next.
class Trap {
public:
  // Runs one step. Returns false when the user chose Abort (or closed the
  // dialog another way); the caller then leaves.
  bool Step(const std::function<void()> &fn);
  // Runs the steps in order; false when one was aborted.
  bool Run(std::initializer_list<std::function<void()>> steps);

  bool Aborted() const { return bAborted_; }
  bool Failed() const { return bFailed_; }
  // The last error the trap received (for handlers that show more after
  // the dialog).
  const OrvakError &LastError() const { return last_; }

private:
  bool bAborted_ = false;
  bool bFailed_ = false;
  OrvakError last_;
};

} // namespace ErrHandler
