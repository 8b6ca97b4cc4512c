// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// z48d's local control socket: `z48d --release LINE --minutes N` (and `--take-back LINE`) on the
// site box, without the broker. A Unix socket in systemd's RuntimeDirectory (/run/z48d), owner
// only (0600 in a 0700 folder), and each peer's user checked again with SO_PEERCRED: only the
// daemon's own user and root are served. One request line in, one answer line out.

#include <functional>
#include <string>
#include <thread>

namespace z48d {

// $RUNTIME_DIRECTORY/control (systemd sets it for RuntimeDirectory=), else /run/z48d/control.
std::string ControlSocketPath();

class TControlServer {
public:
  using TPost = std::function<void(std::function<void()>)>;
  // Runs on the owner's thread: takes a request line, returns the answer line.
  using THandle = std::function<std::string(const std::string &request)>;
  using TLog = std::function<void(const std::string &)>;

  // Binds `path` (a stale socket there is replaced). Raises std::runtime_error.
  TControlServer(std::string path, TPost post, THandle handle, TLog log);
  ~TControlServer();
  TControlServer(const TControlServer &) = delete;
  TControlServer &operator=(const TControlServer &) = delete;

private:
  void Serve();
  void Answer(int client);

  std::string Path;
  TPost Post;
  THandle Handle;
  TLog Log;
  int Listener = -1;
  int StopFd = -1;
  std::thread Thread;
};

// The client's side: sends `request`, puts the answer into `answer`. Returns false (with the
// reason in `answer`) when the daemon cannot be reached.
bool SendControlRequest(const std::string &path, const std::string &request, std::string &answer);

} // namespace z48d
