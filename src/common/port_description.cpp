// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_description.h"

#include "common/port_listing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace serialports {

namespace fs = std::filesystem;

namespace {

std::string FirstLine(const fs::path &file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
    line.pop_back();
  return line;
}

fs::path Canonical(const fs::path &p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  return ec ? fs::path() : c;
}

// The USB device a tty hangs from is the nearest ancestor of its sysfs device folder that has
// idVendor: usb-serial ttys sit two levels below it (interface, then port), CDC-ACM ones one.
fs::path UsbDeviceOf(const fs::path &ttyDevice, const fs::path &sysRoot) {
  fs::path at = Canonical(ttyDevice);
  const fs::path top = Canonical(sysRoot);
  std::error_code ec;
  for (int up = 0; up < 4 && !at.empty() && at != top && at.has_relative_path(); ++up) {
    if (fs::exists(at / "idVendor", ec))
      return at;
    at = at.parent_path();
  }
  return {};
}

} // namespace

std::string TPortDescription::Adapter() const {
  std::string text = manufacturer;
  if (!product.empty())
    text += (text.empty() ? "" : " ") + product;
  if (!text.empty() && !serial.empty())
    text += " (" + serial + ")";
  if (text.empty() && !stableName.empty())
    text = fs::path(stableName).filename().string();
  return text;
}

std::string TPortDescription::ListText() const {
  const std::string adapter = Adapter();
  return adapter.empty() ? device : adapter + " - " + fs::path(device).filename().string();
}

std::vector<TPortDescription> DescribeSerialPorts(const std::string &devRoot,
                                                  const std::string &sysRoot) {
  std::vector<TPortDescription> result;
  try {
    const fs::path dev(devRoot), sys(sysRoot);
    // by-id links, keyed by the node they point to ("../../ttyUSB0").
    std::vector<std::pair<fs::path, std::string>> links;
    std::error_code ec;
    fs::directory_iterator it(dev / "serial" / "by-id", ec), end;
    for (; !ec && it != end; it.increment(ec))
      if (const fs::path target = Canonical(it->path()); !target.empty())
        links.emplace_back(target, it->path().filename().string());

    for (const std::string &node : ListSerialPorts((sys / "class" / "tty").string(), devRoot)) {
      const std::string name = fs::path(node).filename().string();
      TPortDescription d;
      d.device = "/dev/" + name;
      const fs::path real = Canonical(node);
      for (const auto &[target, link] : links)
        if (!real.empty() && target == real && (d.stableName.empty() || link < d.stableName))
          d.stableName = link; // several links (if00, if01): a stable choice
      if (!d.stableName.empty())
        d.stableName = "/dev/serial/by-id/" + d.stableName;
      if (const fs::path usb = UsbDeviceOf(sys / "class" / "tty" / name / "device", sys);
          !usb.empty()) {
        d.manufacturer = FirstLine(usb / "manufacturer");
        d.product = FirstLine(usb / "product");
        d.serial = FirstLine(usb / "serial");
      }
      result.push_back(std::move(d));
    }
  } catch (...) {
    result.clear(); // out of memory or a name the file system library refused: no list
  }
  return result;
}

std::vector<TPortDescription> DescribeSerialPorts() {
  const char *root = std::getenv("Z48_PORT_ROOT");
  if (root && *root)
    return DescribeSerialPorts(std::string(root) + "/dev", std::string(root) + "/sys");
  return DescribeSerialPorts("/dev", "/sys");
}

} // namespace serialports
