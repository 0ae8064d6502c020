#include "seqdata/ShellPort.h"

#include "seqdata/RecordingShell.h"

namespace Shell {

namespace {

ShellPort *&Slot() {
  static RecordingShell headless;
  static ShellPort *port = &headless;
  return port;
}

} // namespace

ShellPort &Current() { return *Slot(); }

ShellPort *Install(ShellPort *port) {
  ShellPort *previous = Slot();
  if (port == nullptr) {
    static RecordingShell fallback;
    port = &fallback;
  }
  Slot() = port;
  return previous;
}

} // namespace Shell
