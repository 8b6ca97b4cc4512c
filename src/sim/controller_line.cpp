// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/controller_line.h"

#include "sim/pty_peer.h"
#include "sim/uart_model.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace sim {

ControllerLine::ControllerLine(int lineFd, const ControllerLineSettings &settings, StopSignal &stop)
    : fd_(lineFd), settings_(settings), stop_(stop),
      faults_(lineFd, settings.faults, settings.format, settings.seed, stop),
      log_(settings.logPath, Clock::now()), lastAdvance_(Clock::now()) {
  for (uint8_t a : settings.addresses) {
    controllers_.push_back(std::make_unique<Controller>(a, settings.seed));
    controllers_.back()->SetWriteException(static_cast<uint8_t>(settings.writeException));
    if (settings.initialAlarm > 0)
      controllers_.back()->Model().RaiseAlarm(static_cast<uint8_t>(settings.initialAlarm));
  }
  if (settings.duplicate != 0) {
    // The second unit at that address: another generator set, so another serial number.
    controllers_.push_back(std::make_unique<Controller>(settings.duplicate, settings.seed + 7));
    Controller &twin = *controllers_.back();
    twin.SetSerialNumber(static_cast<uint16_t>(twin.Identity().serialNumber + 500));
  }
  if (!settings.statePath.empty()) {
    store_.emplace(settings.statePath);
    auto saved = store_->Load();
    for (auto &c : controllers_)
      if (auto it = saved.find(c->Address()); it != saved.end())
        c->Params() = it->second;
  }
}

void ControllerLine::AdvanceModels() {
  auto now = Clock::now();
  const auto from = lastAdvance_;
  double seconds = std::chrono::duration<double>(now - lastAdvance_).count() * settings_.timeScale;
  lastAdvance_ = now;
  for (auto &c : controllers_)
    c->Advance(seconds);
  LogEvents(from, seconds, now);
}

void ControllerLine::LogEvents(Clock::time_point from, double span, Clock::time_point now) {
  for (auto &c : controllers_)
    for (const ModelEvent &e : c->Model().TakeEvents()) {
      auto when = now;
      if (span > 0 && settings_.timeScale > 0)
        when = from + std::chrono::duration_cast<Clock::duration>(
                          std::chrono::duration<double>(e.at / settings_.timeScale));
      log_.RecordEvent(c->Address(), e.kind, std::min(when, now));
    }
}

void ControllerLine::SaveParameters() {
  if (!store_)
    return;
  std::map<uint8_t, ParameterBlock> blocks;
  for (auto &c : controllers_)
    blocks[c->Address()] = c->Params();
  try {
    store_->Save(blocks);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "z48sim: %s\n", e.what());
  }
}

std::vector<uint8_t> ControllerLine::ReplyTo(const std::vector<uint8_t> &request) {
  auto replies = RepliesTo(request);
  return replies.empty() ? std::vector<uint8_t>{} : std::move(replies.front());
}

std::vector<std::vector<uint8_t>> ControllerLine::RepliesTo(const std::vector<uint8_t> &request) {
  std::vector<std::vector<uint8_t>> replies;
  AdvanceModels();
  bool changed = false;
  for (auto &c : controllers_) {
    if (request[0] != c->Address() && request[0] != 0)
      continue;
    if (silentUnits_.count(c->Address()) != 0)
      continue;
    Controller::Outcome out = c->Handle(request, responder_);
    changed = changed || out.paramsChanged;
    if (!out.reply.empty())
      replies.push_back(std::move(out.reply));
  }
  if (changed)
    SaveParameters();
  LogEvents(Clock::now(), 0, Clock::now()); // a key press acts at once
  return replies;
}

void ControllerLine::ServeFrame(const RtuFramer::Frame &frame, Clock::time_point firstByte) {
  log_.Record(frame.bytes, frame.crcOk, firstByte);
  std::vector<std::vector<uint8_t>> replies;
  if (frame.crcOk && frame.bytes.size() >= 4)
    replies = RepliesTo(frame.bytes);
  std::vector<uint8_t> reply = replies.empty() ? std::vector<uint8_t>{} : std::move(replies[0]);
  std::vector<uint8_t> collider = replies.size() > 1 ? std::move(replies[1]) : std::vector<uint8_t>{};
  // Every frame goes through: an echoing adapter echoes what it hears, answered or not.
  AnswerOnLine(frame.bytes, firstByte, std::move(reply), collider);
}

std::vector<uint8_t> ControllerLine::HearLine(const uint8_t *raw, size_t size,
                                              Clock::time_point firstByte) {
  std::vector<uint8_t> bytes(raw, raw + size);
  if (!settings_.modelUart)
    return bytes;
  const std::optional<LineFormat> peer = PeerFormat(fd_, settings_.format);
  if (!peer)
    return bytes;
  faults_.SetPeer(*peer);
  if (SameFraming(*peer, settings_.format))
    return bytes;
  // The master's adapter hears its own characters whatever we make of them.
  faults_.EchoRaw(bytes, firstByte);
  std::vector<uint8_t> heard;
  // A character with a parity or framing error is dropped, as a controller's driver does.
  for (const ReceivedChar &c : Receive(Transmit(bytes, *peer), settings_.format))
    if (!c.Bad())
      heard.push_back(c.byte);
  return heard;
}

void ControllerLine::AnswerOnLine(const std::vector<uint8_t> &request, Clock::time_point firstByte,
                                  std::vector<uint8_t> reply, const std::vector<uint8_t> &collider) {
  try {
    faults_.Answer(request, firstByte, std::move(reply), collider);
  } catch (const std::runtime_error &) {
    if (!listener_)
      throw;
    DropClient(); // a network client that has gone; the next one is served
  }
}

void ControllerLine::ServeNetwork(NetworkListener *listener, bool mbap) {
  listener_ = listener;
  mbap_ = mbap;
}

void ControllerLine::AcceptClient() {
  int client = listener_->Accept();
  if (client < 0)
    return;
  DropClient();
  fd_ = client;
  faults_.SetFd(client);
}

void ControllerLine::DropClient() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  faults_.SetFd(-1);
  framer_ = RtuFramer();
  mbapStream_.Clear();
}

void ControllerLine::ServeMbap(Clock::time_point firstByte) {
  bool broken = false;
  for (auto frame = mbapStream_.Take(broken); !frame.empty(); frame = mbapStream_.Take(broken)) {
    std::vector<uint8_t> request = MbapStream::ToRtu(frame);
    log_.Record(request, true, firstByte);
    std::vector<uint8_t> reply;
    // Unit 0 is a broadcast, answered by nobody; an unknown unit stays silent, as a gateway's
    // silent device does.
    if (request.size() >= 4)
      reply = ReplyTo(request);
    if (!reply.empty())
      reply = MbapStream::FromRtu(frame, reply);
    AnswerOnLine(frame, firstByte, std::move(reply));
    if (fd_ < 0)
      return;
  }
  if (broken) {
    std::fprintf(stderr, "z48sim: not a Modbus TCP stream; client dropped\n");
    DropClient();
  }
}

std::string ControllerLine::Execute(const std::string &line) {
  std::string error;
  auto cmd = ParseSimCommand(line, error);
  if (!cmd)
    return "error: " + error;
  if (cmd->address != 0 &&
      std::none_of(controllers_.begin(), controllers_.end(),
                   [&](const auto &c) { return c->Address() == cmd->address; }))
    return "error: no controller at address " + std::to_string(cmd->address);
  AdvanceModels();
  for (auto &c : controllers_) {
    if (cmd->address != 0 && c->Address() != cmd->address)
      continue;
    GeneratorModel &m = c->Model();
    switch (cmd->verb) {
    case SimCommand::Verb::Alarm:
      m.RaiseAlarm(static_cast<uint8_t>(cmd->value));
      break;
    case SimCommand::Verb::Clear:
      m.ClearAlarm();
      break;
    case SimCommand::Verb::Mains:
      m.SetMains(cmd->value != 0);
      break;
    case SimCommand::Verb::Oil:
      m.OverrideOil(cmd->value);
      break;
    case SimCommand::Verb::Temp:
      m.OverrideTemperature(cmd->value);
      break;
    case SimCommand::Verb::Battery:
      m.OverrideBattery(cmd->value);
      break;
    case SimCommand::Verb::Mode:
      m.SetMode(static_cast<OperatingMode>(cmd->value));
      break;
    case SimCommand::Verb::Hours:
      m.SetHourMeter(static_cast<uint32_t>(cmd->value) * 3600u);
      break;
    case SimCommand::Verb::Maintenance:
      c->SetMaintenance(static_cast<uint16_t>(cmd->value), cmd->year, cmd->month, cmd->day);
      break;
    case SimCommand::Verb::Mute:
      // This controller falls silent (a cut cable to it); the line and the others go on.
      if (cmd->value != 0)
        silentUnits_.insert(c->Address());
      else
        silentUnits_.erase(c->Address());
      break;
    case SimCommand::Verb::Silent:
    case SimCommand::Verb::Quit:
      break; // they concern the whole line, not one controller: see below
    }
  }
  if (cmd->verb == SimCommand::Verb::Silent)
    faults_.SetSilent(cmd->value != 0); // the line is shared: silence is for all of them
  if (cmd->verb == SimCommand::Verb::Quit)
    quit_ = true;
  LogEvents(Clock::now(), 0, Clock::now());
  return "ok";
}

void ControllerLine::ReadCommands() {
  char buf[512];
  ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
  if (n <= 0) {
    if (n == 0 || (errno != EINTR && errno != EAGAIN))
      stdinOpen_ = false; // stdin closed: keep serving, stop watching it
    return;
  }
  commandBuffer_.append(buf, static_cast<size_t>(n));
  size_t nl;
  while ((nl = commandBuffer_.find('\n')) != std::string::npos) {
    std::string line = commandBuffer_.substr(0, nl);
    commandBuffer_.erase(0, nl + 1);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos)
      continue;
    // The acknowledgement tells a driving test that the command has taken effect.
    std::string ack = Execute(line) + "\n";
    if (::write(STDOUT_FILENO, ack.data(), ack.size()) < 0) {
      // Nobody reads our stdout any more; the command still took effect.
    }
  }
  if (commandBuffer_.size() > 4096)
    commandBuffer_.clear(); // not a command stream
}

int ControllerLine::Run() {
  using namespace std::chrono;
  // A partial frame ends at 3.5 character times of silence; never less than 20 ms, since
  // USB adapters and pseudo-terminals deliver in bursts.
  auto quiet = std::max<nanoseconds>(settings_.format.CharTime() * 7 / 2, milliseconds(20));
  Clock::time_point firstByte{};
  while (!quit_ && !stop_.Check()) {
    // A descriptor of -1 (no network client yet, or stdin closed) is passed over by poll.
    pollfd fds[4] = {{stop_.Fd(), POLLIN, 0},
                     {fd_, POLLIN, 0},
                     {stdinOpen_ ? STDIN_FILENO : -1, POLLIN, 0},
                     {listener_ ? listener_->Fd() : -1, POLLIN, 0}};
    int timeout = framer_.Pending() ? static_cast<int>(duration_cast<milliseconds>(quiet).count())
                                    : -1; // idle: block until something happens
    int r = poll(fds, 4, timeout);
    if (r < 0) {
      if (errno == EINTR)
        continue;
      std::perror("z48sim: poll");
      return 1;
    }
    if (r == 0) {
      if (auto f = framer_.TakeAtSilence())
        ServeFrame(*f, firstByte);
      continue;
    }
    // Commands first: one acknowledged before a request arrived applies to that request.
    if (stdinOpen_ && (fds[2].revents & (POLLIN | POLLHUP | POLLERR)))
      ReadCommands();
    if (fds[3].revents & POLLIN) {
      AcceptClient();
      continue;
    }
    if (fds[1].revents & POLLIN) {
      uint8_t buf[512];
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (listener_ && (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))) {
        DropClient(); // the client went away: wait for the next one
        continue;
      }
      if (n < 0 && errno != EINTR && errno != EAGAIN) {
        std::fprintf(stderr, "z48sim: line read failed: %s\n", std::strerror(errno));
        return 1;
      }
      if (n > 0 && mbap_) {
        mbapStream_.Append(buf, static_cast<size_t>(n));
        ServeMbap(Clock::now());
      } else if (n > 0) {
        if (!framer_.Pending())
          firstByte = Clock::now();
        const std::vector<uint8_t> heard = HearLine(buf, static_cast<size_t>(n), firstByte);
        framer_.Append(heard.data(), heard.size());
        while (auto f = framer_.Take()) {
          ServeFrame(*f, firstByte);
          firstByte = Clock::now();
        }
      }
    } else if (listener_ && (fds[1].revents & (POLLHUP | POLLERR))) {
      DropClient();
    } else if (fds[1].revents & (POLLHUP | POLLERR)) {
      std::fprintf(stderr, "z48sim: the line was hung up\n");
      return 1;
    }
  }
  return 0;
}

} // namespace sim
