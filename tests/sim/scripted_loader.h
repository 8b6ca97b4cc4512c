// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// A minimal firmware loader written for the tests: it opens the boot loader's line, answers
// the announcement and serves blocks of at most 128 bytes, and records what it was sent.
class ScriptedLoader {
public:
  explicit ScriptedLoader(const std::string &path);
  ~ScriptedLoader();

  // Ways a block goes wrong on the line.
  enum class Damage { Checksum, Count, Short };
  // Block numbers (from 0, counting every block sent) sent damaged, each once.
  std::map<int, Damage> damage;
  // Requests to leave unanswered (counted from 0), so that the boot loader must ask again.
  std::set<int> ignoreRequests;

  // Runs until "$#$" or `timeout`. Returns true when the end message came.
  bool Serve(const std::vector<uint8_t> &image, std::chrono::milliseconds timeout);

  std::string announcement;        // text between "*" and "#" of the first announcement
  std::string received;            // everything the boot loader sent
  std::vector<std::string> chunks; // the same as the reads delivered it
  int blocksSent = 0;

private:
  void Send(const std::vector<uint8_t> &bytes);
  int fd_ = -1;
};
