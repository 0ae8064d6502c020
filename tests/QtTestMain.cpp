// main() of a folder's window-test program (orvak_ui_test): runs the test
// whose source file is named by the first argument, without its folder and
// .cpp, with the remaining Qt Test options, e.g.
//   orvak_shell_uitests frmStart_test -v2
#include "QtTestMain.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, QtTestMain::RunFn> &Tests() {
  static std::map<std::string, QtTestMain::RunFn> tests;
  return tests;
}

std::string Stem(const std::string &path) {
  const auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

bool QtTestMain::Register(const char *sourceFile, RunFn run) {
  // Two sources of one name in a folder would leave one test never run.
  if (!Tests().emplace(Stem(sourceFile), run).second) {
    std::fprintf(stderr, "two window tests named %s in one test program\n", Stem(sourceFile).c_str());
    std::abort();
  }
  return true;
}

namespace {

// Each window-test program keeps its settings and caches in a folder of its
// own: tests run in parallel, and a person may be using the program on the
// same account, so the user's ORVAK.INI (the last sequence type chosen,
// recent files, folders) must neither reach a test nor be written by one.
class PrivateUserFolders {
public:
  PrivateUserFolders() {
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "orvak-uitest-XXXXXX";
    std::string tmpl = base.string();
    if (::mkdtemp(tmpl.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    dir_ = tmpl;
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
  }
  ~PrivateUserFolders() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

private:
  std::filesystem::path dir_;
};

} // namespace

int main(int argc, char *argv[]) {
  const PrivateUserFolders folders;
  const auto it = argc >= 2 ? Tests().find(argv[1]) : Tests().end();
  if (it == Tests().end()) {
    std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:\n", argv[0]);
    for (const auto &t : Tests()) std::fprintf(stderr, "  %s\n", t.first.c_str());
    return 2;
  }
  std::vector<char *> args{argv[0]};
  args.insert(args.end(), argv + 2, argv + argc);
  args.push_back(nullptr);
  return it->second(argc - 1, args.data());
}
