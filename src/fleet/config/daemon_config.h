// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configuration of z48d as read from its TOML file; every field has the default that the
// example file documents.

#include <cstdint>
#include <string>
#include <vector>

namespace fleet {

struct TUnitConfig {
  std::string Id;   // [a-z0-9_-]+: a topic level and a label value
  std::string Name; // display text only
  int Address = 1;  // RS-485 address, 1..247
  double RatedKw = 0; // the set's rated power, for judging test runs (0: not judged on load)
};

struct TLineConfig {
  // [a-z0-9_-]+, unique in the file: the line's topic level (z48/<site>/line/<id>/...) and
  // what `z48d --scan` names; by default DefaultLineId(Port).
  std::string Id;
  std::string Port; // a serial port or a network port name (tcp://, rtu+tcp://)
  int Baud = 9600;
  char Parity = 'N'; // 'N', 'E' or 'O'
  int DataBits = 8;
  int StopBits = 1;
  int PollIntervalMs = 1000; // every unit of the line is polled this often
  std::vector<TUnitConfig> Units;
  int SourceLine = 0; // where the [[line]] table starts in the file, for later messages
};

// The default id of a line on `port`: its base name ("/dev/ttyUSB0" -> "ttyusb0",
// "tcp://10.0.0.5:502" -> "10-0-0-5-502"), lower case, any other character '-'.
std::string DefaultLineId(const std::string &port);

// A unit id the topics of a line take for themselves (z48/<site>/line/...).
inline constexpr const char *kReservedUnitId = "line";

struct TRecordingConfig {
  bool Enabled = true;
  int RetentionDays = 30;  // full-resolution samples
  std::uint64_t SizeLimitBytes = 1024ull * 1024 * 1024;
  int BatchIntervalS = 1;  // longer batches write the card less often
};

struct TMqttConfig {
  bool Enabled = false;
  std::string Host = "127.0.0.1";
  int Port = 1883;
  std::string ClientId; // empty: "z48d-<site>"
  std::string User;
  std::string PasswordFile; // readable only by the service user
  std::string CaFile;       // set: TLS
  std::string CertFile;     // client certificate (with KeyFile)
  std::string KeyFile;
  int KeepaliveS = 30;
  bool Discovery = true;
  std::string DiscoveryPrefix = "homeassistant";
  bool AllowCommands = false;
  bool AllowStartStop = false;
  // Lending a line for maintenance (z48/<site>/line/<line>/command {"release":...}); needs
  // allow_commands.
  bool AllowMaintenance = false;

  bool Tls() const { return !CaFile.empty(); }
};

struct TMetricsConfig {
  bool Enabled = true;
  std::string Listen = "127.0.0.1:9848";
};

struct TGatewayConfig {
  bool Enabled = false;
  std::string Listen = "127.0.0.1:1502";
  bool Writes = false; // key gateway_writes
  std::vector<std::string> AllowedClients; // CIDR ranges; needed off loopback
  int MaxClients = 8;
  int IdleTimeoutS = 60;
};

// The fleet centre's store (VictoriaMetrics behind vmauth): z48d does not send the live samples
// (vmagent scrapes and forwards them); it only fills from its recording the scrape steps the
// centre lacks after an outage.
struct TCentralConfig {
  bool Enabled = false;
  std::string Url;          // https://centre:8427 (vmauth) or http://127.0.0.1:8428
  std::string User;         // the site's user at vmauth
  std::string PasswordFile; // readable only by the service user
  std::string CaFile;       // the centre's CA; empty: the system's
  std::string Job = "z48d"; // the labels vmagent gives the live samples
  std::string Instance;     // empty: [metrics] listen
  int ScrapeIntervalS = 10; // vmagent's scrape_interval: the step of the holes asked for
  int CheckIntervalS = 60;  // how often the centre is asked
  int MaxBackfillDays = 30; // the oldest hole looked for after a long outage
  // The newest seconds a check leaves to the next: the centre answers only for samples older
  // than its latency offset (30 s by default), and vmagent sends a few seconds late.
  int SettleS = 60;
};

struct TDaemonConfig {
  std::string Site;                              // [a-z0-9_-]+
  std::string SiteName;                          // display text; the id when not set
  // "pt_BR", "en" or "es": the language of what people read from the daemon (Home Assistant's
  // entity names, the events' texts). Logs, topics, keys and metrics never change with it.
  std::string Language = "pt_BR";
  std::string StateDirectory = "/var/lib/z48d";
  std::vector<TLineConfig> Lines;
  TRecordingConfig Recording;
  TMqttConfig Mqtt;
  TMetricsConfig Metrics;
  TGatewayConfig Gateway;
  TCentralConfig Central;

  // The recording's database of one line, in the state folder. One file per line: the
  // recording knows a unit by its address, which is unique on a line only.
  std::string RecordingPath(const TLineConfig &line) const;
};

} // namespace fleet
