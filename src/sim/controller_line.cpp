// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/controller_line.h"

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
    if (settings.initialAlarm > 0)
      controllers_.back()->Model().RaiseAlarm(static_cast<uint8_t>(settings.initialAlarm));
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
  double seconds = std::chrono::duration<double>(now - lastAdvance_).count() * settings_.timeScale;
  lastAdvance_ = now;
  for (auto &c : controllers_)
    c->Advance(seconds);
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

void ControllerLine::ServeFrame(const RtuFramer::Frame &frame, Clock::time_point firstByte) {
  log_.Record(frame.bytes, frame.crcOk, firstByte);
  std::vector<uint8_t> reply;
  if (frame.crcOk && frame.bytes.size() >= 4) {
    AdvanceModels();
    bool changed = false;
    for (auto &c : controllers_) {
      if (frame.bytes[0] != c->Address() && frame.bytes[0] != 0)
        continue;
      if (silentUnits_.count(c->Address()) != 0)
        continue;
      Controller::Outcome out = c->Handle(frame.bytes, responder_);
      changed = changed || out.paramsChanged;
      if (!out.reply.empty())
        reply = std::move(out.reply);
    }
    if (changed)
      SaveParameters();
  }
  // Every frame goes through: an echoing adapter echoes what it hears, answered or not.
  faults_.Answer(frame.bytes, firstByte, std::move(reply));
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
    pollfd fds[3] = {{stop_.Fd(), POLLIN, 0}, {fd_, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    int timeout = framer_.Pending() ? static_cast<int>(duration_cast<milliseconds>(quiet).count())
                                    : -1; // idle: block until something happens
    int r = poll(fds, stdinOpen_ ? 3 : 2, timeout);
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
    if (fds[1].revents & POLLIN) {
      uint8_t buf[512];
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0 && errno != EINTR && errno != EAGAIN) {
        std::fprintf(stderr, "z48sim: line read failed: %s\n", std::strerror(errno));
        return 1;
      }
      if (n > 0) {
        if (!framer_.Pending())
          firstByte = Clock::now();
        framer_.Append(buf, static_cast<size_t>(n));
        while (auto f = framer_.Take()) {
          ServeFrame(*f, firstByte);
          firstByte = Clock::now();
        }
      }
    } else if (fds[1].revents & (POLLHUP | POLLERR)) {
      std::fprintf(stderr, "z48sim: the line was hung up\n");
      return 1;
    }
  }
  return 0;
}

} // namespace sim
