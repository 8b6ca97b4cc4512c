// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/settings/settings_registry.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

namespace panel {

namespace {

constexpr int kDefaultVoltmeter = 300;
constexpr int kDefaultAmmeter = 100;
constexpr int kDefaultPowerMeter = 200;
constexpr const char *kDefaultPort = "COM1";

// The first value that could not be read; every other value goes on loading, so that one
// damaged line of the file does not cost the operator the rest (stored again at exit).
class TReadErrors {
public:
  // Returns the text of `name`; empty, as a missing value, when it cannot be read.
  std::string Text(ISettingsStore &store, const std::string &name) {
    try {
      return store.ReadString(name);
    } catch (const std::exception &e) {
      Note(e);
      return {};
    }
  }
  // Returns the stored number of `name`, or `fallback` when it is missing or not a number.
  int Int(ISettingsStore &store, const std::string &name, int fallback) {
    const std::string text = Text(store, name);
    if (text.empty())
      return fallback;
    try {
      return StrToInt(text);
    } catch (const std::exception &e) {
      Note(e);
      return fallback;
    }
  }
  const std::string &First() const { return first_; }

private:
  void Note(const std::exception &e) {
    if (first_.empty())
      first_ = e.what();
  }
  std::string first_;
};

// A stored ordinal outside the enumeration would make the connection hold a value it has no
// meaning for; such a value gets the enumeration's default instead.
template <typename Enum> Enum OrdinalOrDefault(int ordinal, Enum last, Enum fallback) {
  return ordinal >= 0 && ordinal <= static_cast<int>(last) ? static_cast<Enum>(ordinal) : fallback;
}

std::string NumberText(double value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string Name(const char *prefix, int n, const char *suffix) {
  return prefix + std::to_string(n) + suffix;
}

void ApplyMeter(ISettingsTarget &target, TMeterGroup group, int fullScale) {
  if (const auto choice = FindFullScaleChoice(group, fullScale))
    target.ApplyFullScaleChoice(*choice);
}

} // namespace

int StrToInt(const std::string &text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    ++i;
  const char *first = text.data() + i;
  const char *last = text.data() + text.size();
  const bool plus = first != last && *first == '+';
  if (plus)
    ++first; // from_chars takes '-' but not '+'
  long long value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value);
  if (first == last || ec != std::errc() || ptr != last || value < INT_MIN || value > INT_MAX ||
      (plus && *first == '-'))
    throw EConvertError("'" + text + "' is not a valid integer value");
  return static_cast<int>(value);
}

void SetRegistry(ISettingsStore &store, std::string_view path, std::string_view subkey) {
  const std::size_t slash = path.find('\\');
  if (slash == std::string_view::npos)
    return;
  std::string root(path.substr(0, slash));
  std::transform(root.begin(), root.end(), root.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (root == "HKEY_LOCAL_MACHINE")
    store.SetRoot(srLocalMachine);
  else if (root == "HKEY_CURRENT_USER")
    store.SetRoot(srCurrentUser);
  std::string key(path.substr(slash + 1));
  if (key.empty() || key.back() != '\\')
    key += '\\';
  key += subkey;
  store.OpenKey(key, true);
}

std::string LoadRegistry(ISettingsStore &store, ISettingsTarget &target) {
  TReadErrors read;
  const int ammeter = read.Int(store, "Amperimetro", kDefaultAmmeter);
  const int voltmeter = read.Int(store, "Voltimetro", kDefaultVoltmeter);
  const int powerMeter = read.Int(store, "kilowatimetro", kDefaultPowerMeter);

  const std::string port = read.Text(store, "Porta");
  target.SetPort(port.empty() ? kDefaultPort : port);

  target.SetBaudRate(OrdinalOrDefault(read.Int(store, "Baudrate", modbus::br9600), modbus::brCustom,
                                      modbus::br9600));
  target.SetParity(OrdinalOrDefault(read.Int(store, "Paridade", modbus::psNone), modbus::psEven,
                                    modbus::psNone));
  target.SetFlowControl(
      OrdinalOrDefault(read.Int(store, "Flow", modbus::fcNone), modbus::fcDtrDsr, modbus::fcNone));

  TGeneratorList &list = target.Generators();
  // A missing "G1CB" enables row 1, a missing "G2CB".."G5CB" disables its row; any text
  // other than "1" disables.
  const std::string first = read.Text(store, "G1CB");
  list.Row(1).Enabled = first.empty() || first == "1";
  for (int n = 2; n <= kGeneratorCount; ++n)
    list.Row(n).Enabled = read.Text(store, Name("G", n, "CB")) == "1";

  for (int n = 1; n <= kGeneratorCount; ++n) {
    const std::string name = read.Text(store, Name("G", n, "TXT"));
    list.Row(n).Name = name.empty() ? DefaultGeneratorName(n) : name;
  }

  for (int n = 1; n <= kGeneratorCount; ++n) {
    const int address = read.Int(store, Name("G", n, "ADD"), 0);
    if (address != 0)
      list.SetAddress(n, address); // outside 1..247 the row keeps its address
  }

  ApplyMeter(target, TMeterGroup::mgVoltmeter, voltmeter);
  ApplyMeter(target, TMeterGroup::mgAmmeters, ammeter);
  ApplyMeter(target, TMeterGroup::mgPowerMeters, powerMeter);
  return read.First();
}

bool StoreRegistry(ISettingsStore &store, ISettingsTarget &target) {
  const TGeneratorList &list = target.Generators();
  const TMeterScales &scales = target.MeterScales();
  try {
    store.BeginUpdate();
    store.WriteString("Voltimetro", NumberText(scales.g1.FullScale));
    store.WriteString("Amperimetro", NumberText(scales.aa1.FullScale));
    store.WriteString("kilowatimetro", NumberText(scales.Pativa.FullScale));
    store.WriteString("Porta", target.Port());
    store.WriteString("Baudrate", std::to_string(static_cast<int>(target.BaudRate())));
    store.WriteString("Paridade", std::to_string(static_cast<int>(target.Parity())));
    store.WriteString("Flow", std::to_string(static_cast<int>(target.FlowControl())));
    for (int n = 1; n <= kGeneratorCount; ++n)
      store.WriteString(Name("G", n, "CB"), list.Row(n).Enabled ? "1" : "0");
    for (int n = 1; n <= kGeneratorCount; ++n)
      store.WriteString(Name("G", n, "TXT"), list.Row(n).Name);
    for (int n = 1; n <= kGeneratorCount; ++n)
      store.WriteString(Name("G", n, "ADD"), std::to_string(list.Row(n).Address));
    store.EndUpdate();
  } catch (...) {
    return false; // storing ends silently; a store that groups its writes keeps the old set
  }
  return true;
}

} // namespace panel
