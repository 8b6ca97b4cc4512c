// SPDX-License-Identifier: GPL-3.0-or-later
#include "fleet/site/site_line.h"

#include "controller/key_codes.h"
#include "modbus/modbus_error.h"
#include "operations/operations_store.h"

namespace fleet {

namespace {
// As the panel: a port that is away is tried again every 2 s, for as long as it takes.
constexpr std::chrono::seconds kRetryOpen{2};

// Tries the enumeration's values below brCustom until one stands for the given rate. A rate with
// no match returns brCustom, and the caller must then set the number itself, as the constructor
// does.
modbus::TBaudRate BaudOf(int rate) {
  for (int r = modbus::br110; r < modbus::brCustom; ++r)
    if (modbus::BaudRateValue(static_cast<modbus::TBaudRate>(r), 0) == static_cast<unsigned>(rate))
      return static_cast<modbus::TBaudRate>(r);
  return modbus::brCustom;
}

std::vector<line::TUnit> UnitsOf(const TLineConfig &line) {
  std::vector<line::TUnit> units;
  for (const auto &u : line.Units)
    units.push_back({u.Name, static_cast<std::uint8_t>(u.Address), true});
  return units;
}
} // namespace

// Sets everything up but opens nothing; Start does that. The handlers installed here capture this,
// so the object must stay at its address while they can be called.
TSiteLine::TSiteLine(const TDaemonConfig &daemon, const TLineConfig &line,
                     modbus::TPostFunction post, TUnitFeed::TOnUnit onUnit,
                     TUnitFeed::TOnEvent onEvent, TOnRecorder onRecorder, TLog log)
    : Line(line), Log(std::move(log)), Service(Connection),
      Feed(Service, Line, std::move(onUnit), std::move(onEvent)),
      BatchInterval(daemon.Recording.BatchIntervalS) {
  Connection.SetPostFunction(std::move(post));
  Connection.SetPort(Line.Port);
  Connection.SetBaudRate(BaudOf(Line.Baud));
  if (BaudOf(Line.Baud) == modbus::brCustom)
    Connection.SetCustomBaudRate(static_cast<std::uint32_t>(Line.Baud));
  // Each setting has a fallback: data bits other than 7 mean 8, a parity other than E or O means
  // none, and stop bits other than 2 mean 1.
  Connection.SetDataBits(Line.DataBits == 7 ? modbus::db7 : modbus::db8);
  Connection.SetParity(Line.Parity == 'E'   ? modbus::psEven
                       : Line.Parity == 'O' ? modbus::psOdd
                                            : modbus::psNone);
  Connection.SetStopBits(Line.StopBits == 2 ? modbus::sb2 : modbus::sb1);
  Connection.ExceptionHandler = [this](modbus::TModbusConnection &, const std::exception_ptr &e) {
    Log(Line.Port + ": " + modbus::ExceptionMessage(e));
  };
  // A network port is open only once connected, which OnAfterOpen says for both kinds.
  Connection.OnAfterOpen = [this](modbus::TModbusConnection &) {
    // LastOpenError is empty when the first attempt succeeds, so the line is logged only when it
    // comes back after a failure. Clearing it lets the next failure be logged again, even with the
    // same words.
    if (!LastOpenError.empty())
      Log(Line.Port + ": open, polling " + std::to_string(Line.Units.size()) + " unit(s)");
    LastOpenError.clear();
  };
  // The service has marked every unit lost; the port is closed here and Tick reopens it.
  Service.OnLineLost = [this](int, const std::string &reason) { LineLost(reason); };
  Service.SetUnits(UnitsOf(Line));
  line::TPollSchedule schedule;
  schedule.ChosenAddress = 0;
  schedule.OthersInterval = std::chrono::milliseconds(Line.PollIntervalMs);
  Service.SetSchedule(schedule);
  if (daemon.Recording.Enabled) {
    recording::TRecorderOptions options;
    options.Path = daemon.RecordingPath(Line);
    options.SizeLimitBytes = daemon.Recording.SizeLimitBytes;
    // Days are turned into hours: 30 days give 720.
    options.FullResolution = std::chrono::hours(24 * daemon.Recording.RetentionDays);
    Recorder = std::make_unique<recording::TRecorder>(options);
    // The recorder says when it pauses and resumes; the owner logs it once and shows it.
    Recorder->OnStatus = [onRecorder = std::move(onRecorder)](const recording::TRecorderStatus &s) {
      if (onRecorder)
        onRecorder(s);
    };
    // The recorder may have paused in its own constructor, before OnStatus was set, so that first
    // status is passed on by hand.
    if (Recorder->Status().State == recording::TRecorderState::rsPaused && Recorder->OnStatus)
      Recorder->OnStatus(Recorder->Status());
    Recording = std::make_unique<recording::TLineRecording>(Service, *Recorder);
    // Comes last because it needs the recorder's path. With recording off it does not run, and
    // Operations and OperationsFeed stay null.
    StartOperations(line);
  }
}

// Opens the operations log on the recorder's file and feeds it from the line's service. On failure
// both pointers stay null, which Tick and OperationsFigures test before use.
void TSiteLine::StartOperations(const TLineConfig &line) {
  operations::TOperationsOptions options;
  options.Path = Recorder->Path();
  // A unit with no rated power configured gets no entry, rather than an entry of zero.
  for (const auto &u : line.Units)
    if (u.RatedKw > 0)
      options.RatedKw[static_cast<std::uint8_t>(u.Address)] = u.RatedKw;
  try {
    Operations = std::make_unique<operations::TOperationsLog>(options);
  } catch (const std::exception &e) {
    // The recording goes on without it; the next start tries again.
    Log(Line.Port + ": operations log off: " + e.what());
    return;
  }
  OperationsFeed = std::make_unique<operations::TLineOperations>(Service, *Operations);
  OperationsFeed->OnError = [this](const std::string &e) {
    Log(Line.Port + ": operations log: " + e);
  };
  // OnOperations is tested when an event arrives, not here, so the owner can set it after
  // construction. The log knows units by address; the owner gets the configured id.
  OperationsFeed->OnEvent = [this](const operations::TOperationsEvent &e) {
    if (OnOperations)
      OnOperations(UnitId(e.Unit), e);
  };
  OperationsFeed->OnMaintenance = [this](std::uint8_t unit,
                                         const operations::TMaintenanceStatus &m) {
    if (!OnMaintenance)
      return;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The test status is worked out afresh from the store, so the owner gets maintenance and test
    // figures together and can publish them as one document.
    OnMaintenance(UnitId(unit), m,
                  operations::TestStatus(Operations->Store(), unit, now,
                                         Operations->Options().Criteria));
  };
}

// Returns an empty list when the operations log is off. If the store throws, the error is logged
// and the units finished before it are still returned.
std::vector<TOperationsFigures> TSiteLine::OperationsFigures() {
  std::vector<TOperationsFigures> out;
  if (!Operations)
    return out;
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  try {
    auto &store = Operations->Store();
    for (const auto &u : Line.Units) {
      const auto unit = static_cast<std::uint8_t>(u.Address);
      TOperationsFigures f;
      f.UnitId = u.Id;
      if (const auto regs = store.Maintenance(unit)) {
        const auto m = operations::MaintenanceStatus(*regs, now, Operations->Options().DueSoon);
        // Hours become seconds: 20.5 h left gives 73800.
        f.DueRunSeconds = m.HoursLeft * 3600;
        if (m.DueDateMs)
          f.DueTimestamp = static_cast<double>(*m.DueDateMs) / 1000;
      }
      if (const auto t = store.LastPassedTest(unit, now + 1))
        f.LastTestPassed = static_cast<double>(t->EndMs) / 1000;
      const auto all = store.AllTime(unit);
      f.Runs = static_cast<double>(all.Runs);
      f.RunSeconds = static_cast<double>(all.RunMs) / 1000;
      f.Outages = static_cast<double>(all.Outages);
      f.OutageSeconds = static_cast<double>(all.OutageMs) / 1000;
      // Added only after every read for the unit has succeeded, so a failure part way never leaves
      // a half-filled entry.
      out.push_back(f);
    }
  } catch (const std::exception &e) {
    Log(Line.Port + ": operations log: " + e.what());
  }
  return out;
}

// An address that is not configured comes back as its decimal number, so 7 gives "7" and the
// caller still has something to show.
std::string TSiteLine::UnitId(std::uint8_t address) const {
  for (const auto &u : Line.Units)
    if (u.Address == address)
      return u.Id;
  return std::to_string(address);
}

// Queues one read per unit of the 47 holding registers 401 to 447. The replies are not used here,
// hence the empty handler.
void TSiteLine::ReadParameterBlocks() {
  for (const auto &u : Line.Units) {
    line::TRequest r;
    r.Address = static_cast<std::uint8_t>(u.Address);
    r.Kind = line::TRequestKind::rkReadHoldingRegisters;
    r.Start = 401;
    r.Count = 47;
    // The recording keeps the block as every parameter read (TLineRecording).
    Service.Submit(r, [](const line::TReply &) {});
  }
}

TSiteLine::~TSiteLine() { Stop(); }

// Also the retry path: Tick calls it again while the service is not running.
void TSiteLine::Start() {
  // Set before the attempt, so a failure leaves the next try 2 s away instead of on the next Tick.
  RetryOpenAt = std::chrono::steady_clock::now() + kRetryOpen;
  try {
    Connection.Open();
    Service.Start();
  } catch (const std::exception &e) {
    std::string why = e.what();
    // The connection's own account of the failure is added when it has one, and becomes part of
    // the text compared below.
    if (!Connection.LastOpenError().empty())
      why += ": " + Connection.LastOpenError();
    // Said once, not every retry: the journal keeps what matters.
    if (why != LastOpenError)
      Log(Line.Port + ": " + why + " (trying again every 2 s)");
    // Besides silencing repeats, a non-empty value makes OnAfterOpen log the recovery.
    LastOpenError = why;
  }
}

// Called by the service when the line drops. It shares LastOpenError and RetryOpenAt with Start,
// so a lost line and a failed open follow the same retry path through Tick.
void TSiteLine::LineLost(const std::string &reason) {
  // Said once, not every retry: a gateway that stays away fails each connect the same way.
  if (reason != LastOpenError)
    Log(reason + " (line lost; trying again every 2 s)");
  LastOpenError = reason;
  RetryOpenAt = std::chrono::steady_clock::now() + kRetryOpen;
  // An error while closing is only logged: the retry time is already set, so Tick still tries
  // again.
  try {
    Connection.Close();
  } catch (const std::exception &e) {
    Log(Line.Port + ": " + e.what());
  }
}

void TSiteLine::Pump() {
  if (Service.Running())
    Service.Pump();
}

// With the service stopped, the one thing to wait for is the next open attempt, so the owner can
// sleep until then.
std::chrono::steady_clock::time_point TSiteLine::NextWakeup() const {
  return Service.Running() ? Service.NextWakeup() : RetryOpenAt;
}

// Reopening comes first, so a line that comes back in this call can have its parameters read in
// the same call. Recording and the operations feed are ticked even while the line is down.
void TSiteLine::Tick(std::chrono::steady_clock::time_point now) {
  if (!Service.Running() && now >= RetryOpenAt)
    Start();
  if (Recording && now - LastBatch >= BatchInterval) {
    LastBatch = now;
    Recording->Tick();
  }
  if (OperationsFeed) {
    OperationsFeed->Tick();
    // The next read is moved 6 hours on when the requests are queued, not when replies arrive.
    // While the service is stopped the time is left alone, so an overdue read goes out on the
    // first Tick after it runs again.
    if (Service.Running() && now >= NextParameterRead) {
      NextParameterRead = now + std::chrono::hours(6);
      ReadParameterBlocks();
    }
  }
}

// Polling stops before the flush, so nothing more arrives from it afterwards, and the port closes
// last. Each step tests its state first, so the destructor can call this again after an explicit
// Stop.
void TSiteLine::Stop() {
  if (Service.Running())
    Service.Stop();
  if (Recorder)
    Recorder->Flush();
  if (Connection.Active()) {
    // The destructor runs this too, and an exception leaving a destructor would end the process.
    try {
      Connection.Close();
    } catch (const std::exception &e) {
      Log(Line.Port + ": " + e.what());
    }
  }
}

bool TSiteLine::Has(const std::string &unitId) const {
  for (const auto &u : Line.Units)
    if (u.Id == unitId)
      return true;
  return false;
}

// Writes the key's code to the key register as a single-register request, queued with the line's
// other traffic. An id that is not on this line sends nothing; Has tells the owner beforehand.
void TSiteLine::SendKey(const std::string &unitId, panel::TKeyCode code) {
  for (const auto &u : Line.Units)
    if (u.Id == unitId) {
      line::TRequest r;
      r.Address = static_cast<std::uint8_t>(u.Address);
      r.Kind = line::TRequestKind::rkWriteSingleRegister;
      r.Start = panel::kKeyRegister;
      r.Count = 1;
      r.Values = {static_cast<modbus::Word>(code)};
      Service.Submit(r, [](const line::TReply &) {});
    }
}

void TSiteLine::Submit(const line::TRequest &request, line::TReplyHandler done) {
  Service.Submit(request, std::move(done));
}

} // namespace fleet
