// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_holder.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace serialports {

namespace fs = std::filesystem;

namespace {

std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos)
    return {};
  s.erase(0, first);
  s.erase(s.find_last_not_of(" \t\r\n") + 1);
  return s;
}

// A decimal pid of a plausible size, or 0.
long ParsePid(const std::string &text) {
  const std::string t = Trimmed(text);
  if (t.empty() || t.size() > 9)
    return 0;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return 0;
  return std::stol(t);
}

std::string ProgramName(const fs::path &procRoot, long pid) {
  std::ifstream comm(procRoot / std::to_string(pid) / "comm");
  std::string name;
  std::getline(comm, name);
  return Trimmed(name);
}

std::optional<TPortHolder> FromProcessTable(const fs::path &device, const fs::path &procRoot) {
  std::error_code ec;
  fs::directory_iterator procs(procRoot, ec), end;
  for (; !ec && procs != end; procs.increment(ec)) {
    const long pid = ParsePid(procs->path().filename().string());
    if (pid == 0 || pid == static_cast<long>(::getpid()))
      continue;
    std::error_code e2; // other users' descriptors are not readable: skipped
    fs::directory_iterator fds(procs->path() / "fd", e2);
    for (; !e2 && fds != end; fds.increment(e2)) {
      std::error_code e3;
      if (fs::canonical(fds->path(), e3) == device && !e3)
        return TPortHolder{ProgramName(procRoot, pid), pid};
    }
  }
  return std::nullopt;
}

// Lock files hold the owner's pid as ten ASCII digits (UUCP, minicom) or as the first line of a
// QLockFile, whose second line is the program's name.
std::optional<TPortHolder> FromLockFile(const fs::path &lock, const fs::path &procRoot) {
  std::ifstream in(lock);
  std::string pidLine, program;
  if (!std::getline(in, pidLine))
    return std::nullopt;
  std::getline(in, program);
  const long pid = ParsePid(pidLine);
  std::error_code ec;
  // A lock whose owner is gone is stale and holds nothing.
  if (pid == 0 || pid == static_cast<long>(::getpid()) ||
      !fs::exists(procRoot / std::to_string(pid), ec))
    return std::nullopt;
  program = Trimmed(program);
  if (program.empty())
    program = ProgramName(procRoot, pid);
  return TPortHolder{program, pid};
}

} // namespace

std::optional<TPortHolder> FindPortHolder(const std::string &device, const THolderSearch &where) {
  try {
    std::error_code ec;
    const fs::path real = fs::canonical(device, ec);
    if (ec)
      return std::nullopt;
    if (where.scanProcesses)
      if (auto holder = FromProcessTable(real, where.procRoot))
        return holder;
    // Named after the kernel node or after the name the program was given (a by-id link).
    const std::string names[] = {real.filename().string(), fs::path(device).filename().string()};
    for (const std::string &dir : where.lockDirs)
      for (const std::string &name : names)
        if (auto holder = FromLockFile(fs::path(dir) / ("LCK.." + name), where.procRoot))
          return holder;
  } catch (...) {
    // out of memory: the holder is simply not named
  }
  return std::nullopt;
}

} // namespace serialports
