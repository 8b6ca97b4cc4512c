// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bus scan: which addresses of a line answer, at which settings, and what each one is.
//
// It runs on a TLineService, on the owner's thread, one probe at a time between the service's
// polls. On a line it has to itself it may first look for the line's rate and framing (trying
// each candidate at the likely addresses and changing the connection's settings, with the
// polls held); on a shared line, and on a network port, only addresses are probed, at the
// line's own settings. Every probe is a read of holding register 1.
//
//   line::TBusScan scan(service, connection, line::TScanLine::slOwn);
//   scan.OnProgress = [](const line::TScanProgress &p) { ... };
//   scan.Start({}, [&](const line::TScanResult &r) { result = r; });
//   service.RunUntil([&] { return !scan.Running(); });

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "line/line_service.h"
#include "line/scan_result.h"
#include "line/scan_settings.h"
#include "modbus/modbus_connection.h"

namespace line {

enum class TScanLine : std::uint8_t {
  slOwn,    // nobody else uses the line during the scan (it may change the settings)
  slShared, // the polls go on (the panel on-line, the daemon): addresses only
};

struct TScanOptions {
  // Look for the line's settings first. Only on a line of its own and a serial port;
  // otherwise the line's own settings are used.
  bool ProbeSettings = true;
  std::uint8_t From = 1;
  std::uint8_t To = 247;
  // The configured time-out: no address probe waits longer.
  std::chrono::milliseconds TimeoutCeiling{1000};
  // Addresses neither probed nor listed (one another client of the connection answers for).
  std::vector<std::uint8_t> Skip;
};

class TBusScan {
public:
  // `service` runs on `connection` (neither owned; both outlive the scan).
  TBusScan(TLineService &service, modbus::TModbusConnection &connection, TScanLine line);
  // A running scan stops without calling its handler; the line is left as it was.
  ~TBusScan();
  TBusScan(const TBusScan &) = delete;
  TBusScan &operator=(const TBusScan &) = delete;

  // Called on the owner's thread before each step and after each probe.
  std::function<void(const TScanProgress &)> OnProgress;

  // Starts a scan; `done` gets the result once it ends (or is cancelled). Raises
  // std::invalid_argument for a range outside 1..247 or From > To, std::logic_error while a
  // scan runs, and the link's error when the connection is not active.
  void Start(const TScanOptions &options, std::function<void(const TScanResult &)> done);
  // Ends the scan at once: the original settings are restored, the polls resume, and `done`
  // gets what was found so far with Cancelled set. A probe still on the line is ignored.
  void Cancel();
  bool Running() const { return running_; }

  // The time-out of an address probe: 3.5 character times and one and a half times the longest
  // response time measured so far (request, turnaround and reply), at least 20 ms and at most
  // `ceiling`; with nothing measured yet, the line times and 100 ms.
  static std::chrono::milliseconds AddressTimeout(const TScanSetting &setting,
                                                  std::optional<std::chrono::microseconds> measured,
                                                  std::chrono::milliseconds ceiling);
  // The time-out of a settings probe: the request's and the reply's line time and 100 ms.
  static std::chrono::milliseconds SettingsTimeout(const TScanSetting &setting);

private:
  struct TStep {
    TScanPhase Phase = TScanPhase::spAddresses;
    int Group = 0;      // steps removed together (one candidate's, the settings phase's)
    bool Probe = false; // sends one request (counted in ProbesLeft)
    std::function<bool()> Run; // true when it sent a request (the reply continues the scan)
  };
  struct TProbeDone {
    TProbeOutcome Outcome = TProbeOutcome::poSilence;
    TReply Reply;
    std::optional<std::chrono::microseconds> ResponseTime;
  };
  struct TAddressLog {
    int Answered = 0;
    int Garbled = 0;
    int Silent = 0;
    std::optional<TFoundUnit> Unit;
    std::vector<modbus::Word> Serials;
  };

  void Advance();
  void Finish(bool cancelled);
  void RestoreLine();
  void Progress(TScanPhase phase, std::uint8_t address);
  std::size_t ProbesLeft() const;
  void RemoveGroup(int group);
  bool ApplySetting(const TScanSetting &setting);
  // Sends one read; `then` gets its outcome, unless the scan was cancelled meanwhile.
  void Probe(std::uint8_t address, modbus::Word start, modbus::Word count,
             std::chrono::milliseconds timeout, std::function<void(const TProbeDone &)> then);
  TProbeDone Judge(const TReply &reply) const;
  void PlanSettingsPhase();
  void PlanSweep(const TScanSetting &setting, int group);
  TStep AddressProbe(std::uint8_t address, int group);
  void AddressAnswered(std::uint8_t address, const TProbeDone &done);
  void PlanIdentify(std::uint8_t address, std::uint8_t exceptionCode);
  void PlanRetries();
  TScanResult BuildResult() const;

  TLineService &service_;
  modbus::TModbusConnection &connection_;
  const TScanLine line_;
  TScanOptions options_;
  std::function<void(const TScanResult &)> done_;
  bool running_ = false;
  // Replies are taken only while this generation's token lives (see Probe).
  std::shared_ptr<std::uint64_t> token_;
  std::uint64_t generation_ = 0;

  std::deque<TStep> steps_;
  int nextGroup_ = 1;
  TClock::time_point startedAt_;
  TConnectionLine originalLine_{};
  modbus::TDataBits originalDataBits_ = modbus::db8;
  bool settingsChanged_ = false;
  bool pollsWereHeld_ = false;
  TScanSetting current_;
  std::optional<TScanSetting> found_;
  bool settingsProbed_ = false;
  std::vector<TScanSetting> tried_;
  std::optional<std::chrono::microseconds> longestResponse_;
  std::chrono::milliseconds addressTimeout_{0};
  std::size_t probesDone_ = 0;
  std::map<std::uint8_t, TAddressLog> log_;

  // The frames of the exchange in progress, from the service's observer.
  TObserverId observer_ = 0;
  std::vector<std::uint8_t> lastSent_;
  std::int64_t lastSentUs_ = 0;
  std::vector<std::vector<std::uint8_t>> received_;
  std::int64_t lastReceivedUs_ = 0;
};

} // namespace line
