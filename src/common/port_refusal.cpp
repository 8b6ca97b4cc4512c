// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_refusal.h"

#include <cerrno>
#include <system_error>

namespace serialports {

namespace {

std::string Reason(int error) {
  switch (error) {
  case EACCES:
  case EPERM:
    return "permission denied; add your user to the dialout group "
           "(sudo usermod -aG dialout $USER) and log in again";
  case ENOENT:
    return "no such port; check the name and that the adapter is plugged in";
  case EBUSY:
  case EWOULDBLOCK:
    return "port in use by another program; close that program and try again";
  case ENOTTY:
    return "not a serial port";
  case ENXIO:
  case ENODEV:
    return "no hardware behind this port name";
  case EIO:
    return "device error; unplug the adapter and plug it in again";
  case EISDIR:
    return "a folder, not a serial port";
  default:
    return std::generic_category().message(error); // thread-safe, unlike strerror
  }
}

} // namespace

std::string ExplainOpenFailure(const std::string &path, int error) {
  return (path.empty() ? std::string("(no port name)") : path) + ": " + Reason(error);
}

} // namespace serialports
