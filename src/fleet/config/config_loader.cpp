// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/config/config_loader.h"

#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include <toml++/toml.h>

#include "fleet/config/cidr_range.h"
#include "fleet/text/text_catalog.h"
#include "modbus/modbus_types.h"

namespace fleet {

// The daemon's TOML configuration is read into a TDaemonConfig, and the first mistake found raises
// TConfigError. LoadConfig reads the file, ParseConfig parses the text and gives each table to its
// Read function through a TTableReader, and CheckConfigFiles then looks at the named files on
// disk. A reader remembers the keys it was asked for, so RejectUnknown must follow the last Get of
// its table. An absent key leaves its field as it was, which is how defaults set beforehand
// survive. Some defaults and checks use values read earlier, so the order of the reads matters.
std::string DefaultLineId(const std::string &port) {
  std::string base = port;
  if (const auto scheme = base.find("://"); scheme != std::string::npos)
    base = base.substr(scheme + 3);
  if (const auto slash = base.rfind('/'); slash != std::string::npos)
    base = base.substr(slash + 1);
  std::string id;
  for (char c : base) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    id += (l >= 'a' && l <= 'z') || (l >= '0' && l <= '9') || l == '_' || l == '-' ? l : '-';
  }
  // A port that ends in a slash leaves nothing to build an id from.
  return id.empty() ? "line" : id;
}

std::string TDaemonConfig::RecordingPath(const TLineConfig &line) const {
  // "/dev/ttyUSB0" -> "history-dev-ttyUSB0.sqlite3": a file name that says which line it holds.
  std::string name;
  for (char c : line.Port) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == '.' || c == '_')
      name += c;
    else if (!name.empty() && name.back() != '-')
      name += '-';
  }
  while (!name.empty() && name.back() == '-')
    name.pop_back();
  return StateDirectory + "/history-" + name + ".sqlite3";
}

bool IsValidId(std::string_view id) {
  if (id.empty())
    return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// Decides from the text alone and resolves no names, so a host name other than localhost counts as
// off loopback even if it leads back to this machine.
bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1" || host == "[::1]")
    return true;
  in_addr v4{};
  // inet_pton needs a terminated string, which a string_view does not promise.
  const std::string h(host);
  // The whole 127 block is loopback, so only the top byte is compared, after the change to host
  // byte order.
  return inet_pton(AF_INET, h.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

namespace {

// One table of the file being read: hands out its keys by type and, when done, reports the keys
// nobody asked for, so a misspelt key is an error and not a silent default.
class TTableReader {
public:
  TTableReader(const toml::table &table, std::string path, const std::string &source)
      : Table(table), Path(std::move(path)), Source(source) {}

  // The getters rely on this never returning: they use the typed node right after their check, and
  // it would be null for a wrong type.
  [[noreturn]] void Fail(const toml::node *node, const std::string &key,
                         const std::string &what) const {
    // An absent key has no node of its own, so the error points at the line where its table
    // begins.
    const auto &where = node ? node->source() : Table.source();
    std::ostringstream out;
    out << Source << ':' << where.begin.line << ": " << Key(key) << ": " << what;
    throw TConfigError(out.str());
  }

  std::string Key(const std::string &key) const { return Path.empty() ? key : Path + "." + key; }

  // Marks the key as known even when it is absent. A direct Table.get, used to locate errors or
  // test for presence, does not, so each accepted key has to pass through here.
  const toml::node *Find(const std::string &key) {
    Seen.insert(key);
    return Table.get(key);
  }

  void Get(const std::string &key, std::string &out) {
    if (const auto *n = Find(key)) {
      if (!n->is_string())
        Fail(n, key, "must be a string");
      out = n->as_string()->get();
    }
  }
  void Get(const std::string &key, bool &out) {
    if (const auto *n = Find(key)) {
      if (!n->is_boolean())
        Fail(n, key, "must be true or false");
      out = n->as_boolean()->get();
    }
  }
  void Get(const std::string &key, int &out, std::int64_t min, std::int64_t max) {
    if (const auto *n = Find(key)) {
      if (!n->is_integer())
        Fail(n, key, "must be an integer");
      const std::int64_t v = n->as_integer()->get();
      // Compared in 64 bits before the narrowing: 4294967297 is refused here, where a cast first
      // could have turned it into 1.
      if (v < min || v > max)
        Fail(n, key,
             "must be " + std::to_string(min) + ".." + std::to_string(max) + ", not " +
                 std::to_string(v));
      out = static_cast<int>(v);
    }
  }
  // A number of the unit's own measure: an integer or a float, inside [min, max].
  void Get(const std::string &key, double &out, double min, double max) {
    if (const auto *n = Find(key)) {
      if (!n->is_integer() && !n->is_floating_point())
        Fail(n, key, "must be a number");
      const double v = n->is_integer() ? static_cast<double>(n->as_integer()->get())
                                       : n->as_floating_point()->get();
      // Written as a negated test so that NaN, which TOML can express, fails it too.
      if (!(v >= min && v <= max)) {
        std::ostringstream text;
        text << "must be " << min << ".." << max << ", not " << v;
        Fail(n, key, text.str());
      }
      out = v;
    }
  }
  void Get(const std::string &key, std::vector<std::string> &out) {
    if (const auto *n = Find(key)) {
      const auto *a = n->as_array();
      if (!a)
        Fail(n, key, "must be a list of strings");
      // A list in the file replaces the default rather than adding to it, and an empty list clears
      // it.
      out.clear();
      for (const auto &e : *a) {
        if (!e.is_string())
          Fail(&e, key, "must be a list of strings");
        out.push_back(e.as_string()->get());
      }
    }
  }
  // A sub-table (absent: nullptr).
  const toml::table *SubTable(const std::string &key) {
    const auto *n = Find(key);
    if (!n)
      return nullptr;
    if (!n->is_table())
      Fail(n, key, "must be a table ([" + Key(key) + "])");
    return n->as_table();
  }
  // An array of tables ([[key]]); absent: nullptr.
  const toml::array *TableArray(const std::string &key) {
    const auto *n = Find(key);
    if (!n)
      return nullptr;
    const auto *a = n->as_array();
    // With this settled, callers can take as_table() of each element without a null check.
    if (!a || !a->is_array_of_tables())
      Fail(n, key, "must be a list of tables ([[" + Key(key) + "]])");
    return a;
  }

  void RejectUnknown() const {
    // Stops at the first unknown key, so several misspellings show up one run at a time.
    for (const auto &[k, v] : Table) {
      const std::string name(k.str());
      if (!Seen.count(name))
        Fail(&v, name, "unknown key");
    }
  }

  // Held by reference, as is Source: the parsed document and the source string must outlive the
  // reader.
  const toml::table &Table;
  std::string Path;
  const std::string &Source;

private:
  std::set<std::string> Seen;
};

bool ValidHostPort(const std::string &text, std::string &host, int &port) {
  // The last colon separates the port, so "[::1]:9100" splits into "::1" and 9100 once the
  // brackets are off. The host may already be overwritten when the function returns false.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
    return false;
  host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  const std::string p = text.substr(colon + 1);
  // Digits only and at most five of them keeps stoi within int: "99999" still converts and then
  // fails the range test.
  if (p.find_first_not_of("0123456789") != std::string::npos || p.size() > 5)
    return false;
  port = std::stoi(p);
  return port >= 1 && port <= 65535;
}

void ReadUnit(TTableReader &r, TUnitConfig &unit) {
  r.Get("id", unit.Id);
  if (unit.Id.empty())
    r.Fail(nullptr, "id", "missing (every unit needs an id)");
  if (!IsValidId(unit.Id))
    r.Fail(r.Table.get("id"), "id",
           "\"" + unit.Id + "\" is not a valid id (only a-z, 0-9, '_' and '-')");
  // Checked after the syntax, as "line" is itself a well-formed id.
  if (unit.Id == kReservedUnitId)
    r.Fail(r.Table.get("id"), "id",
           "\"line\" is reserved for the line's own topics; choose another id");
  r.Get("name", unit.Name);
  if (unit.Name.empty())
    unit.Name = unit.Id;
  // Presence is tested separately because Get leaves an absent key's field alone and reports
  // nothing.
  if (!r.Table.get("address"))
    r.Fail(nullptr, "address", "missing (the unit's RS-485 address, 1..247)");
  r.Get("address", unit.Address, modbus::MinServerAddress, modbus::MaxServerAddress);
  r.Get("rated_kw", unit.RatedKw, 0, 100000);
  r.RejectUnknown();
}

void ReadLine(TTableReader &r, TLineConfig &line) {
  line.SourceLine = static_cast<int>(r.Table.source().begin.line);
  r.Get("port", line.Port);
  if (line.Port.empty())
    r.Fail(r.Table.get("port"), "port", "missing (a serial port or tcp://HOST[:PORT])");
  // The default goes in before the read, so an id in the file overrides it. DefaultLineId yields
  // only permitted characters, so a failure below means the file's own id is wrong.
  line.Id = DefaultLineId(line.Port);
  r.Get("id", line.Id);
  if (!IsValidId(line.Id))
    r.Fail(r.Table.get("id"), "id",
           "\"" + line.Id + "\" is not a valid id (only a-z, 0-9, '_' and '-')");
  r.Get("baud", line.Baud, 50, 4000000);
  // The word is mapped to the single letter the line settings use; an absent key passes through
  // the same branches as "none".
  std::string parity = "none";
  r.Get("parity", parity);
  if (parity == "none")
    line.Parity = 'N';
  else if (parity == "even")
    line.Parity = 'E';
  else if (parity == "odd")
    line.Parity = 'O';
  else
    r.Fail(r.Table.get("parity"), "parity", "must be \"none\", \"even\" or \"odd\"");
  r.Get("data_bits", line.DataBits, 7, 8);
  r.Get("stop_bits", line.StopBits, 1, 2);
  r.Get("poll_interval_ms", line.PollIntervalMs, 0, 3600000);
  const auto *units = r.TableArray("unit");
  if (!units || units->empty())
    r.Fail(nullptr, "unit", "a line needs at least one [[line.unit]]");
  // Addresses need to be unique within one line only; units on different lines may share one.
  std::set<int> addresses;
  for (std::size_t i = 0; i < units->size(); ++i) {
    TTableReader ur(*(*units)[i].as_table(), r.Key("unit[" + std::to_string(i) + "]"), r.Source);
    TUnitConfig unit;
    ReadUnit(ur, unit);
    if (!addresses.insert(unit.Address).second)
      ur.Fail(ur.Table.get("address"), "address",
              std::to_string(unit.Address) + " is used by another unit of this line");
    line.Units.push_back(std::move(unit));
  }
  r.RejectUnknown();
}

void ReadRecording(TTableReader &r, TRecordingConfig &rec) {
  r.Get("enabled", rec.Enabled);
  r.Get("retention_days", rec.RetentionDays, 1, 36500);
  // The default is turned into MiB first, so an absent key carries it through the conversion back;
  // a default that is not a whole number of MiB would be rounded down.
  int mib = static_cast<int>(rec.SizeLimitBytes / (1024 * 1024));
  r.Get("size_limit_mib", mib, 16, 1024 * 1024);
  // Widened before multiplying: the largest setting, 1048576 MiB, is 2^40 bytes and would overflow
  // 32 bits. The smallest, 16, gives 16777216.
  rec.SizeLimitBytes = static_cast<std::uint64_t>(mib) * 1024 * 1024;
  r.Get("batch_interval_s", rec.BatchIntervalS, 1, 3600);
  r.RejectUnknown();
}

// The checks here do not look at Enabled, so a table that is switched off must still be
// consistent.
void ReadMqtt(TTableReader &r, TMqttConfig &m) {
  r.Get("enabled", m.Enabled);
  r.Get("host", m.Host);
  if (m.Host.empty())
    r.Fail(r.Table.get("host"), "host", "must not be empty");
  r.Get("port", m.Port, 1, 65535);
  r.Get("client_id", m.ClientId);
  r.Get("user", m.User);
  r.Get("password_file", m.PasswordFile);
  if (!m.PasswordFile.empty() && m.User.empty())
    r.Fail(r.Table.get("password_file"), "password_file", "needs a user");
  r.Get("ca_file", m.CaFile);
  r.Get("cert_file", m.CertFile);
  r.Get("key_file", m.KeyFile);
  // The two are wrong when exactly one is set, and the error points at the one that was given.
  if (m.CertFile.empty() != m.KeyFile.empty())
    r.Fail(r.Table.get(m.CertFile.empty() ? "key_file" : "cert_file"),
           m.CertFile.empty() ? "key_file" : "cert_file", "cert_file and key_file go together");
  if (!m.CertFile.empty() && m.CaFile.empty())
    r.Fail(r.Table.get("cert_file"), "cert_file", "a client certificate needs ca_file (TLS)");
  r.Get("keepalive_s", m.KeepaliveS, 5, 3600);
  r.Get("discovery", m.Discovery);
  r.Get("discovery_prefix", m.DiscoveryPrefix);
  // + and # are MQTT's wildcards, valid in subscriptions but not in a topic that is published to.
  if (m.DiscoveryPrefix.empty() || m.DiscoveryPrefix.find_first_of("+#") != std::string::npos)
    r.Fail(r.Table.get("discovery_prefix"), "discovery_prefix", "must be a topic without + or #");
  r.Get("allow_commands", m.AllowCommands);
  r.Get("allow_start_stop", m.AllowStartStop);
  r.Get("allow_maintenance", m.AllowMaintenance);
  if (m.AllowMaintenance && !m.AllowCommands)
    r.Fail(r.Table.get("allow_maintenance"), "allow_maintenance", "needs allow_commands = true");
  // MQTT carries no sender identity: only the broker's user and ACL say who may command, and
  // only TLS keeps that user's password off the wire.
  if (m.AllowCommands && m.User.empty())
    r.Fail(r.Table.get("allow_commands"), "allow_commands",
           "commands need a broker user (user and password_file) and its ACL");
  if (m.AllowCommands && !m.Tls() && !IsLoopbackHost(m.Host))
    r.Fail(r.Table.get("allow_commands"), "allow_commands",
           "commands to a broker off loopback need TLS (ca_file)");
  if (m.AllowStartStop && !m.AllowCommands)
    r.Fail(r.Table.get("allow_start_stop"), "allow_start_stop", "needs allow_commands = true");
  r.RejectUnknown();
}

// Reads the table's "listen" into listen (which keeps its default when the key is absent) and
// returns its host; raises TConfigError when it is not HOST:PORT.
std::string ReadListen(TTableReader &r, std::string &listen) {
  r.Get("listen", listen);
  std::string host;
  int port = 0;
  if (!ValidHostPort(listen, host, port))
    r.Fail(r.Table.get("listen"), "listen", "must be HOST:PORT, not \"" + listen + "\"");
  return host;
}

void ReadMetrics(TTableReader &r, TMetricsConfig &m) {
  r.Get("enabled", m.Enabled);
  // The address is checked even with metrics disabled. The host is dropped, as this listener has
  // no loopback rule.
  ReadListen(r, m.Listen);
  r.RejectUnknown();
}

void ReadGateway(TTableReader &r, TGatewayConfig &g) {
  r.Get("enabled", g.Enabled);
  const std::string host = ReadListen(r, g.Listen);
  r.Get("gateway_writes", g.Writes);
  r.Get("allowed_clients", g.AllowedClients);
  // Parsed only to validate; the configuration keeps the text. A bare address passes as a range of
  // one.
  for (const auto &c : g.AllowedClients)
    if (!TCidrRange::Parse(c))
      r.Fail(r.Table.get("allowed_clients"), "allowed_clients",
             "\"" + c + "\" is not a CIDR range (ADDRESS/BITS)");
  // Applies only to an enabled gateway. A wildcard address is not loopback, so listening on all
  // interfaces needs the list as well.
  if (g.Enabled && !IsLoopbackHost(host) && g.AllowedClients.empty())
    r.Fail(r.Table.get("listen"), "listen",
           "listening off loopback needs allowed_clients (a list of CIDR ranges)");
  r.Get("max_clients", g.MaxClients, 1, 64);
  r.Get("idle_timeout_s", g.IdleTimeoutS, 1, 3600);
  r.RejectUnknown();
}

void ReadCentral(TTableReader &r, TCentralConfig &c) {
  r.Get("enabled", c.Enabled);
  r.Get("url", c.Url);
  if (!c.Url.empty() && c.Url.rfind("https://", 0) != 0 && c.Url.rfind("http://", 0) != 0)
    r.Fail(r.Table.get("url"), "url", "must start with https:// or http://");
  if (c.Enabled && c.Url.empty())
    r.Fail(r.Table.get("enabled"), "url", "missing (the centre's address, https://HOST:PORT)");
  r.Get("user", c.User);
  r.Get("password_file", c.PasswordFile);
  if (!c.PasswordFile.empty() && c.User.empty())
    r.Fail(r.Table.get("password_file"), "password_file", "needs a user");
  // The password travels in every request: only TLS keeps it off the wire, except to the
  // centre's own loopback.
  if (!c.User.empty() && c.Url.rfind("http://", 0) == 0) {
    const std::string rest = c.Url.substr(7);
    const std::string host = rest.substr(0, rest.find_first_of(":/"));
    if (!IsLoopbackHost(host))
      r.Fail(r.Table.get("url"), "url", "a user's password off loopback needs https://");
  }
  r.Get("ca_file", c.CaFile);
  r.Get("job", c.Job);
  if (c.Job.empty())
    r.Fail(r.Table.get("job"), "job", "must not be empty");
  r.Get("instance", c.Instance);
  r.Get("scrape_interval_s", c.ScrapeIntervalS, 1, 3600);
  r.Get("check_interval_s", c.CheckIntervalS, 5, 86400);
  r.Get("max_backfill_days", c.MaxBackfillDays, 1, 3650);
  r.Get("settle_s", c.SettleS, 1, 3600);
  r.RejectUnknown();
}

} // namespace

// Works on text alone and opens no file; the source only names the origin in messages.
TDaemonConfig ParseConfig(std::string_view text, const std::string &source) {
  toml::table root;
  try {
    root = toml::parse(text, source);
  } catch (const toml::parse_error &e) {
    // Syntax errors take the same source and line form as the errors from Fail, so callers handle
    // one exception type.
    std::ostringstream out;
    out << source << ':' << e.source().begin.line << ": " << e.description();
    throw TConfigError(out.str());
  }
  TDaemonConfig config;
  TTableReader r(root, "", source);
  r.Get("site", config.Site);
  if (config.Site.empty())
    r.Fail(r.Table.get("site"), "site", "missing (the site's id, a-z, 0-9, '_' and '-')");
  if (!IsValidId(config.Site))
    r.Fail(r.Table.get("site"), "site",
           "\"" + config.Site + "\" is not a valid id (only a-z, 0-9, '_' and '-')");
  r.Get("site_name", config.SiteName);
  // The site's name falls back to its id, which has been validated by now.
  if (config.SiteName.empty())
    config.SiteName = config.Site;
  r.Get("language", config.Language);
  if (!IsLanguage(config.Language))
    r.Fail(r.Table.get("language"), "language",
           "must be \"pt_BR\", \"en\" or \"es\", not \"" + config.Language + "\"");
  r.Get("state_directory", config.StateDirectory);
  if (config.StateDirectory.empty() || config.StateDirectory.front() != '/')
    r.Fail(r.Table.get("state_directory"), "state_directory", "must be an absolute path");

  const auto *lines = r.TableArray("line");
  if (!lines || lines->empty())
    r.Fail(nullptr, "line", "no [[line]]: the daemon needs at least one line");
  // These sets span the whole file: ports, line ids and unit ids must be unique across all lines,
  // unlike unit addresses.
  std::set<std::string> ports, unitIds, lineIds;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    TTableReader lr(*(*lines)[i].as_table(), "line[" + std::to_string(i) + "]", source);
    TLineConfig line;
    ReadLine(lr, line);
    if (!ports.insert(line.Port).second)
      lr.Fail(lr.Table.get("port"), "port",
              "\"" + line.Port + "\" is already used by another line");
    // Derived ids can clash without any id in the file: "/dev/a/port" and "/dev/b/port" both give
    // "port". The message then asks for an explicit one.
    if (!lineIds.insert(line.Id).second)
      lr.Fail(lr.Table.get("id"), "id",
              "\"" + line.Id + "\" is already the id of another line" +
                  (lr.Table.get("id") ? "" : " (give this one an id)"));
    // Cannot be null here, as ReadLine has already insisted on a list of tables. It adds one unit
    // for each element in order, so index u means the same unit in both.
    const auto *unitArray = lr.Table.get("unit")->as_array();
    for (std::size_t u = 0; u < line.Units.size(); ++u)
      if (!unitIds.insert(line.Units[u].Id).second)
        TTableReader(*(*unitArray)[u].as_table(), lr.Key("unit[" + std::to_string(u) + "]"), source)
            .Fail((*unitArray)[u].as_table()->get("id"), "id",
                  "\"" + line.Units[u].Id + "\" is already used by another unit");
    config.Lines.push_back(std::move(line));
  }
  if (const auto *t = r.SubTable("recording")) {
    TTableReader sr(*t, "recording", source);
    ReadRecording(sr, config.Recording);
  }
  if (const auto *t = r.SubTable("mqtt")) {
    TTableReader sr(*t, "mqtt", source);
    ReadMqtt(sr, config.Mqtt);
  }
  // Outside the block above, so the default also applies when the file has no mqtt table.
  if (config.Mqtt.ClientId.empty())
    config.Mqtt.ClientId = "z48d-" + config.Site;
  if (const auto *t = r.SubTable("metrics")) {
    TTableReader sr(*t, "metrics", source);
    ReadMetrics(sr, config.Metrics);
  }
  if (const auto *t = r.SubTable("gateway")) {
    TTableReader sr(*t, "gateway", source);
    ReadGateway(sr, config.Gateway);
  }
  if (const auto *t = r.SubTable("central")) {
    TTableReader sr(*t, "central", source);
    ReadCentral(sr, config.Central);
  }
  // Waits until both tables are read, because it copies the final metrics address. This does not
  // depend on their order in the file.
  if (config.Central.Instance.empty())
    config.Central.Instance = config.Metrics.Listen;
  // Comes last: the TableArray and SubTable calls above are what mark the table names as known.
  r.RejectUnknown();
  return config;
}

// Kept apart from the parsing because it needs the files in place. Only paths are left at this
// stage, so its errors name the key but no line.
void CheckConfigFiles(const TDaemonConfig &config, const std::string &source) {
  const auto fail = [&](const std::string &key, const std::string &what) {
    throw TConfigError(source + ": " + key + ": " + what);
  };
  const auto &m = config.Mqtt;
  // The password and the client's private key are secrets: kept from other users, as ssh keeps
  // its keys.
  const auto secret = [&](const std::string &key, const std::string &path) {
    if (path.empty())
      return;
    // stat follows symbolic links, so the mode judged is that of the target file.
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
      fail(key, "cannot read " + path);
    // A single group or other bit is enough to refuse: 0640 fails, while 0600 and 0400 pass.
    if (st.st_mode & (S_IRWXG | S_IRWXO))
      fail(key, path + " is readable by others: make it readable by the service user only "
                       "(chmod 600)");
    // stat succeeds without read permission on the file itself, so reading is tested separately.
    if (access(path.c_str(), R_OK) != 0)
      fail(key, "cannot read " + path);
  };
  secret("mqtt.password_file", m.PasswordFile);
  secret("central.password_file", config.Central.PasswordFile);
  secret("mqtt.key_file", m.KeyFile);
  // For these only readability counts, not the mode: certificates are public, and the key's mode
  // was checked above.
  for (const auto &[key, path] :
       {std::pair<const char *, const std::string &>{"mqtt.ca_file", m.CaFile},
        {"mqtt.cert_file", m.CertFile},
        {"mqtt.key_file", m.KeyFile}})
    if (!path.empty() && access(path.c_str(), R_OK) != 0)
      fail(key, "cannot read " + path);
}

TDaemonConfig LoadConfig(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw TConfigError(path + ": cannot read the configuration file");
  std::ostringstream text;
  text << in.rdbuf();
  // The path doubles as the source name, so errors from the parse and from the file checks begin
  // with it.
  auto config = ParseConfig(text.str(), path);
  CheckConfigFiles(config, path);
  return config;
}

} // namespace fleet
