// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace serialports {

namespace fs = std::filesystem;

namespace {

// serial_core ports publish their UART type; 0 (PORT_UNKNOWN) is a slot with no chip behind it,
// like most of the ttyS0..ttyS31 that every PC kernel creates.
bool IsPlaceholderUart(const fs::path &entry) {
  std::ifstream type(entry / "type");
  if (!type)
    return false; // not a serial_core port (USB adapters, CDC-ACM): the device link decides
  long value = -1;
  type >> value;
  return type && value == 0;
}

size_t DigitTailStart(const std::string &s) {
  size_t i = s.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1])))
    --i;
  return i;
}

} // namespace

bool PortNameLess(const std::string &a, const std::string &b) {
  const size_t ta = DigitTailStart(a), tb = DigitTailStart(b);
  const std::string pa = a.substr(0, ta), pb = b.substr(0, tb);
  if (pa != pb || ta == a.size() || tb == b.size())
    return a < b;
  const std::string na = a.substr(ta), nb = b.substr(tb);
  // Compare the numbers without converting them (no overflow on absurd names).
  const size_t za = na.find_first_not_of('0'), zb = nb.find_first_not_of('0');
  const std::string va = za == std::string::npos ? "" : na.substr(za);
  const std::string vb = zb == std::string::npos ? "" : nb.substr(zb);
  if (va.size() != vb.size())
    return va.size() < vb.size();
  if (va != vb)
    return va < vb;
  return a < b;
}

std::vector<std::string> ListSerialPorts(const std::string &sysClassTty,
                                         const std::string &devDir) {
  std::vector<std::string> ports;
  std::error_code ec;
  fs::directory_iterator it(sysClassTty, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path entry = it->path();
    const std::string name = entry.filename().string();
    std::error_code e2;
    // Only ttys with a bus device behind them are ports; consoles and ptys have none.
    if (!fs::exists(entry / "device", e2) || IsPlaceholderUart(entry))
      continue;
    const fs::path node = fs::path(devDir) / name;
    if (!fs::exists(node, e2))
      continue;
    ports.push_back(node.string());
  }
  std::sort(ports.begin(), ports.end(), PortNameLess);
  return ports;
}

std::vector<std::string> ListSerialPorts() {
  return ListSerialPorts("/sys/class/tty", "/dev");
}

} // namespace serialports
