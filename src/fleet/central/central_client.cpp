// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/central/central_client.h"

#include <curl/curl.h>
#include <zlib.h>

#include <mutex>

#include <nlohmann/json.hpp>

namespace fleet {

namespace {

// Talks to the centre over HTTP with one curl handle kept for the client's life. QueryRange and
// Import prepare a body and pass it to Perform, which sets the handle up afresh, posts the body,
// gathers the answer through Collect and turns transport errors and non-2xx statuses into
// ECentralError. As the handle and the byte count are shared without a lock, calls on one client
// must not overlap.
std::size_t Collect(char *data, std::size_t size, std::size_t count, void *out) {
  static_cast<std::string *>(out)->append(data, size * count);
  // Any other count would make curl fail the transfer.
  return size * count;
}

// Percent-encodes a form value; a bare "&" or "+" in a query would otherwise end the field or be
// read as a space. Gives an empty string when curl cannot encode.
std::string Escape(CURL *curl, const std::string &text) {
  char *e = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

// curl calls this during a transfer; a 1 makes curl_easy_perform return an error, which Perform
// raises as ECentralError.
int AbortWhenAsked(void *abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto *flag = static_cast<const std::atomic<bool> *>(abort);
  return flag && flag->load() ? 1 : 0;
}

// The body in gzip's format: import lines shrink about tenfold, which a site's mobile uplink
// pays for.
std::string Gzip(const std::string &text) {
  z_stream z{};
  // 15 is the largest window, and the added 16 asks zlib for a gzip header and trailer instead of
  // its own.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw ECentralError("cannot compress the import");
  // Room for the worst case, so that a single deflate call with Z_FINISH can complete.
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef *>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // Checked after deflateEnd, so the stream's memory is released on failure too.
  if (rc != Z_STREAM_END)
    throw ECentralError("cannot compress the import");
  return out;
}

} // namespace

TCentralClient::TCentralClient(TCentralEndpoint endpoint) : Endpoint(std::move(endpoint)) {
  static std::once_flag once;
  // curl's global set-up must come before the first handle and runs once per process.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // The paths begin with "/", so a base that kept its own would give a double slash.
  while (!Endpoint.Url.empty() && Endpoint.Url.back() == '/')
    Endpoint.Url.pop_back();
  Curl = curl_easy_init();
  if (!Curl)
    throw ECentralError("cannot start an HTTP client");
}

TCentralClient::~TCentralClient() {
  curl_easy_cleanup(static_cast<CURL *>(Curl));
}

std::string TCentralClient::Perform(const std::string &path, const std::string &body,
                                    const char *contentType, bool gzipped) {
  CURL *c = static_cast<CURL *>(Curl);
  // Clears the options of the previous request but keeps open connections for reuse.
  curl_easy_reset(c);
  std::string answer;
  const std::string url = Endpoint.Url + path;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  // Keeps curl from using signals for its timeouts, which matters in a program with threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, Endpoint.TimeoutS);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  // Only the centre's own address: a redirect elsewhere would carry the password with it.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  if (Endpoint.Abort) {
    // curl leaves the progress callback uncalled unless NOPROGRESS is switched off.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, AbortWhenAsked);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool> *>(Endpoint.Abort));
  }
  if (!Endpoint.CaFile.empty())
    curl_easy_setopt(c, CURLOPT_CAINFO, Endpoint.CaFile.c_str());
  if (!Endpoint.User.empty()) {
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(c, CURLOPT_USERNAME, Endpoint.User.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, Endpoint.Password.c_str());
  }
  curl_slist *headers = nullptr;
  {
    headers = curl_slist_append(headers, (std::string("Content-Type: ") + contentType).c_str());
    if (gzipped)
      headers = curl_slist_append(headers, "Content-Encoding: gzip");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // curl does not copy the body, so it must live until the transfer ends; the explicit size is
    // needed because gzip data may contain zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  }
  const CURLcode rc = curl_easy_perform(c);
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // The list must last through the transfer, and is freed here, ahead of the throws below, so no
  // path leaks it.
  curl_slist_free_all(headers);
  if (rc != CURLE_OK)
    throw ECentralError(Endpoint.Url + ": " + curl_easy_strerror(rc));
  // Counts bodies the centre answered, even with a refusal; a failed transfer adds nothing.
  Sent += body.size();
  if (status < 200 || status > 299) {
    std::string first = answer.substr(0, 200);
    while (!first.empty() && (first.back() == '\n' || first.back() == '\r'))
      first.pop_back();
    // Names the path without any query string; with no "?" find gives npos and substr keeps it
    // whole.
    throw ECentralError(Endpoint.Url + path.substr(0, path.find('?')) + ": HTTP " +
                        std::to_string(status) + (first.empty() ? "" : ": " + first));
  }
  return answer;
}

std::string TCentralClient::QueryRange(const std::string &query, std::int64_t startS,
                                       std::int64_t endS, int stepS) {
  CURL *c = static_cast<CURL *>(Curl);
  // nocache: the centre's answer cache would hide what an import just filled.
  const std::string body = "query=" + Escape(c, query) + "&start=" + std::to_string(startS) +
                           "&end=" + std::to_string(endS) + "&step=" + std::to_string(stepS) +
                           "s&nocache=1";
  std::string answer =
      Perform("/api/v1/query_range", body, "application/x-www-form-urlencoded", false);
  // With exceptions off, malformed JSON yields a discarded value, reported below as ECentralError.
  // The parsed document serves only for this check; the caller gets the raw text.
  const auto doc = nlohmann::json::parse(answer, nullptr, false);
  if (doc.is_discarded() || doc.value("status", "") != "success")
    throw ECentralError(Endpoint.Url + "/api/v1/query_range: not a query answer");
  return answer;
}

// The answer's text is dropped: a 2xx status is the only sign of success.
void TCentralClient::Import(const std::string &lines) {
  // The import endpoint takes the JSON lines as the body itself.
  Perform("/api/v1/import", Gzip(lines), "application/x-ndjson", true);
}

} // namespace fleet
