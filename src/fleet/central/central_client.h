// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HTTP to the fleet centre (VictoriaMetrics, usually behind vmauth): range queries and imports,
// with the site's user and the centre's CA. One client per thread (libcurl's easy handle).

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace fleet {

class ECentralError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct TCentralEndpoint {
  std::string Url;      // base: https://centre:8427
  std::string User;     // empty: no authentication
  std::string Password;
  std::string CaFile;   // empty: the system's store
  long TimeoutS = 30;
  const std::atomic<bool> *Abort = nullptr; // set: the request under way ends at once
};

class TCentralClient {
public:
  explicit TCentralClient(TCentralEndpoint endpoint);
  ~TCentralClient();
  TCentralClient(const TCentralClient &) = delete;
  TCentralClient &operator=(const TCentralClient &) = delete;

  // /api/v1/query_range; returns the JSON answer. Raises ECentralError on a transport error, an
  // HTTP status other than 200 or an answer whose status is not "success".
  std::string QueryRange(const std::string &query, std::int64_t startS, std::int64_t endS,
                         int stepS);
  // /api/v1/import with JSON lines. Raises ECentralError.
  void Import(const std::string &lines);
  // Bytes sent in request bodies so far (imports compressed).
  std::uint64_t BytesSent() const { return Sent; }

private:
  std::string Perform(const std::string &path, const std::string &body, const char *contentType,
                      bool gzipped);

  TCentralEndpoint Endpoint;
  void *Curl = nullptr;
  std::uint64_t Sent = 0;
};

} // namespace fleet
