// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/termination_signals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {

// Turns a signal into a call on the GUI thread by way of a pipe: the handler writes a byte, the
// notifier wakes the event loop, and its slot drains the pipe and calls `requested_`. The pipe is
// global because a handler receives nothing but the signal number.
int wakePipe[2] = {-1, -1};

// Only what is safe in a signal handler: one byte into the pipe the GUI thread watches.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakePipe[1], &byte, 1);
}

} // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> requested, QObject *parent)
    : QObject(parent), requested_(std::move(requested)) {
  // If the pipe cannot be made, no handler is installed and the signals keep their previous
  // action.
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
    return;
  notifier_ = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    // Reads until the non-blocking pipe is empty, so signals that pile up give one call.
    while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
    if (requested_)
      requested_();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    ::sigaction(signal, &action, nullptr);
}

// The pipe stays open, for a later object to reuse.
TTerminationSignals::~TTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    ::sigaction(signal, &action, nullptr);
}

} // namespace desktop
