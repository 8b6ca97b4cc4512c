// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder per test, removed at the end.

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace recordingtest {

class TempDir {
public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "z48rec-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name only
    // after this call.
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy's destructor would delete the folder still in use.
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  // Only builds the path; no file is created.
  std::string File(const std::string &name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

} // namespace recordingtest
