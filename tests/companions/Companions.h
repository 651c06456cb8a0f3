#pragma once
// Running the built companions from a test: a child process in a chosen current directory,
// file:// or loopback sources, and a stand-in for the program that elsetget starts again.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/TempFiles.h"

extern char** environ;

namespace n4::testing {

// True for a variable that would send the companion's requests through a proxy instead of
// to the test's own server (http_proxy, HTTPS_PROXY, ALL_PROXY ...).
inline bool IsProxyVariable(std::string_view entry) {
  std::string name(entry.substr(0, entry.find('=')));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.size() >= 6 && name.compare(name.size() - 6, 6, "_proxy") == 0 && name != "no_proxy";
}

// True for a variable that would give the companion a display (it then opens its window).
inline bool IsDisplayVariable(std::string_view entry) {
  const std::string_view name = entry.substr(0, entry.find('='));
  return name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM";
}

// Runs program with args in directory (its current directory), TZ set to tz when given, its
// stderr into the file `errors` when given, and returns its exit code (-1 when it did not
// exit normally). Proxy settings are not passed on, nor a display: the companion runs as on a
// machine without one. fileSizeLimit, when not 0, is the largest file (bytes) the companion
// and what it starts may write: a longer write raises SIGXFSZ, at its default action. extraEnv entries
// ("NAME=value") are added to its environment.
inline int RunCompanion(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& directory, const std::string& tz = {},
               const std::filesystem::path& errors = {}, rlim_t fileSizeLimit = 0,
               const std::vector<std::string>& extraEnv = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if ((tz.empty() || std::string_view(*e).substr(0, 3) != "TZ=") && !IsProxyVariable(*e) && !IsDisplayVariable(*e))
      env.emplace_back(*e);
  if (!tz.empty()) env.push_back("TZ=" + tz);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv, envp;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!errors.empty()) {
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(127);
    }
    // The signal a write past the limit raises at its default action, as in a user's shell,
    // whatever the test runner set: the companion has to deal with it itself.
    ::signal(SIGXFSZ, SIG_DFL);
    if (fileSizeLimit != 0) {
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    if (::chdir(directory.c_str()) == 0) ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string FileUrl(const std::filesystem::path& file) { return "file://" + file.string(); }

// Sets the modification time of file to `age` before now.
inline void SetAge(const std::filesystem::path& file, std::chrono::seconds age) {
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
}

// A shell script standing in for the program: when started it writes, into `marker`, its
// path, its number of arguments and "leader" when it leads a session of its own ("member"
// otherwise). The marker appears whole (written aside, then renamed).
inline std::filesystem::path WriteProgramStub(const TempDir& dir, const std::filesystem::path& marker) {
  const std::string partial = marker.string() + ".part";
  const std::filesystem::path stub = dir.Write("program.sh",
      "#!/bin/sh\n"
      "self=\"$0\"; count=\"$#\"\n"
      "set -- $(cat /proc/$$/stat)\n"
      "if [ \"$6\" = \"$$\" ]; then session=leader; else session=member; fi\n"
      "printf '%s\\n' \"$self\" \"$count\" \"$session\" > '" + partial + "' && mv '" + partial + "' '" +
      marker.string() + "'\n");
  std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
  return stub;
}

// The contents of file once it exists, waiting at most 10 s for a detached process to write it.
inline std::optional<std::string> AwaitFile(const std::filesystem::path& file) {
  for (int k = 0; k < 1000; ++k) {
    if (std::filesystem::exists(file)) return ReadFile(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

// Names of the entries of directory, sorted.
inline std::vector<std::string> Entries(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Three element sets as the source serves them (CR LF). The newest epoch, 2025 day
// 275.81216642 (2025-10-02 19:29 UT, 2025-10-03 04:29 at UTC+9), is the middle record.
inline std::string ActiveCatalogue() { return *ReadFile(TestData("companions/active.txt")); }

}  // namespace n4::testing
