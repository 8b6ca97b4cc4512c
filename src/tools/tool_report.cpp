// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tool_report.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>

namespace z48mb {

using namespace modbus;

namespace {

// Turns options and transaction outcomes into the text the tool shows: banner, value lines,
// failures, statistics, and JSON or CSV lines. Register words pass through NumberTexts, which
// pairs them up for the 32-bit formats; ValueTexts adapts that result for the screen, while
// JsonLine and CsvLine use it as it is. No state is kept between calls. PrintValues writes to a
// stream, and the other functions hand back their results.
const char *TableName(TDataTable table) {
  switch (table) {
  case dtCoil:
    return "discrete output (coil)";
  case dtDiscreteInput:
    return "discrete input";
  case dtInputRegister:
    return "input register table";
  case dtHoldingRegister:
    break;
  }
  return "output (holding) register table";
}

// Undoes the split made by SetWriteValues: by default the second register is the high word, so
// 0x0000, 0x3F80 joins to 0x3F800000, which is 1.0 as a float.
std::uint32_t Joined(const TToolOptions &o, Word first, Word second) {
  return o.BigEndianWords ? (std::uint32_t{first} << 16 | second)
                          : (std::uint32_t{second} << 16 | first);
}

// Cuts the result at 63 characters, so strings of open length are joined with + instead. The
// banner's time-out line still fits with the parser's largest values, 10.00 s and 3600000 ms.
std::string Text(const char *format, auto... args) {
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// The values as JSON numbers (a float that is not finite as null).
std::vector<std::string> NumberTexts(const TToolOptions &o, const TRegValues &words) {
  std::vector<std::string> texts;
  if (o.Width() == 1 || o.Bits()) {
    for (Word w : words)
      texts.push_back(std::to_string(w));
    return texts;
  }
  // Steps by whole pairs; a last register without a partner is left out.
  for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
    const std::uint32_t bits = Joined(o, words[i], words[i + 1]);
    if (o.Format == vfInt32) {
      texts.push_back(std::to_string(static_cast<std::int32_t>(bits)));
    } else {
      float f = 0;
      std::memcpy(&f, &bits, sizeof f);
      // %g keeps six significant digits, so 16777216 becomes 1.67772e+07. JSON has no infinity or
      // NaN, hence null.
      texts.push_back(std::isfinite(f) ? Text("%g", static_cast<double>(f)) : "null");
    }
  }
  return texts;
}

std::string StatusWord(const TTransactionOutcome &o) {
  if (!o.Delivered)
    return "failed";
  switch (o.Info.ReplyStatus) {
  case rsValidReply:
    return "valid";
  case rsNoReply:
    return "no reply";
  case rsInvalidReply:
    return "invalid reply";
  case rsExceptionReply:
    return "exception " + std::to_string(o.Info.ExceptionCode);
  }
  return "failed";
}

std::string Now() {
  // One clock reading serves both parts; two could fall on either side of a second and give a
  // stamp nearly a second off.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  return text + Text(".%03dZ", static_cast<int>(ms.count()));
}

} // namespace

std::string Banner(const TToolOptions &o, const std::string &version) {
  std::string addresses;
  for (std::uint8_t a : o.Addresses)
    addresses += (addresses.empty() ? "" : ",") + std::to_string(a);
  const char parity = o.Parity == psNone ? 'N' : o.Parity == psEven ? 'E' : 'O';
  const std::uint32_t baud =
      o.BaudRate == brCustom ? o.CustomBaudRate : BaudRateValue(o.BaudRate, 0);
  std::string type;
  if (o.Bits())
    type = TableName(o.Table);
  else
    type = std::string(o.Format == vfInt32   ? "32-bit integer"
                       : o.Format == vfFloat ? "32-bit float"
                                             : "16-bit register") +
           (o.Width() == 2 ? (o.BigEndianWords ? " (big endian)" : " (little endian)") : "") +
           ", " + TableName(o.Table);
  std::string text = "z48mb " + version + " - Modbus master for the Z48Plus controllers\n\n";
  const bool tcp = o.Device.rfind("tcp://", 0) == 0;
  text += std::string("Protocol configuration: Modbus ") +
          (tcp                 ? "TCP"
           : o.Mode == tmASCII ? "ASCII"
                               : "RTU") +
          "\n";
  if (o.Command == tcReportId) {
    text += "Slave configuration...: address = " + addresses + ", report slave id\n";
  } else {
    text += "Slave configuration...: address = [" + addresses + "]\n";
    // Shows the reference as typed, not Start, and counts values, not registers: six registers of
    // floats are a count of 3.
    text += "                        start reference = " + std::to_string(o.Reference) +
            ", count = " +
            std::to_string(
                o.Command == tcWrite
                    ? (o.Table == dtCoil ? o.WriteBits.size() : o.WriteRegisters.size() / o.Width())
                    : o.Count) +
            "\n";
  }
  // A socket has no line settings; the gateway's serial side has its own.
  if (IsNetworkDevice(o.Device))
    text += "Communication.........: " + o.Device + "\n";
  else
    text += "Communication.........: " + o.Device + ", " + std::to_string(baud) + "-" +
            std::to_string(o.DataBits == db7 ? 7 : 8) + parity +
            std::to_string(o.StopBits == sb2 ? 2 : 1) + "\n";
  text +=
      Text("                        t/o %.2f s, poll rate %u ms\n", o.TimeoutMs / 1000.0, o.PollMs);
  if (o.Command != tcReportId)
    text += "Data type.............: " + type + "\n";
  return text + "\n";
}

std::vector<std::string> ValueTexts(const TToolOptions &o, const TRegValues &words) {
  if (o.Bits() || o.Format == vfInt32 || o.Format == vfFloat) {
    std::vector<std::string> texts = NumberTexts(o, words);
    // NumberTexts marks a float that is not finite as null for JSON; on screen it reads nan,
    // infinities included.
    for (std::string &t : texts)
      if (t == "null")
        t = "nan";
    return texts;
  }
  std::vector<std::string> texts;
  // A word above 32767 is shown both ways, 65535 as "65535 (-1)", since the register does not say
  // whether it is signed.
  for (Word w : words) {
    if (o.Format == vfHex)
      texts.push_back(Text("0x%04X", unsigned{w}));
    else if (w > 32767)
      texts.push_back(Text("%u (%d)", unsigned{w}, static_cast<int>(static_cast<std::int16_t>(w))));
    else
      texts.push_back(std::to_string(w));
  }
  return texts;
}

// The options pick the layout and the reply status is not looked at, so whether there is anything
// to print is for the caller to decide.
void PrintValues(const TToolOptions &o, const TTransactionOutcome &outcome, bool continuous,
                 std::ostream &out) {
  if (o.Command == tcWrite) {
    const std::size_t n =
        o.Table == dtCoil ? o.WriteBits.size() : o.WriteRegisters.size() / o.Width();
    out << "Written " << n << " references.\n";
    return;
  }
  if (o.Command == tcReportId) {
    // The first byte is shown as the id, the second as the run status and the rest as text. The
    // size is checked at each step, so a shorter reply prints just what it has.
    const auto &id = outcome.Identification;
    out << "Length: " << id.size() << '\n';
    if (!id.empty())
      out << Text("Id    : 0x%02X\n", unsigned{id[0]});
    if (id.size() > 1)
      out << "Status: " << (id[1] != 0 ? "On" : "Off") << '\n';
    if (id.size() > 2) {
      out << "Data  : ";
      for (std::size_t i = 2; i < id.size(); ++i)
        out << (std::isprint(id[i]) ? static_cast<char>(id[i]) : '.');
      out << '\n';
    }
    return;
  }
  out << "-- Polling slave " << unsigned{outcome.Address} << "..."
      << (continuous ? " Ctrl-C to stop)\n" : "\n");
  const std::vector<std::string> texts = ValueTexts(o, outcome.Values);
  // Labels step by registers, so 32-bit values from reference 10 read [10], [12], [14]; bits step
  // by one.
  for (std::size_t i = 0; i < texts.size(); ++i)
    out << '[' << o.Reference + i * static_cast<std::size_t>(o.Bits() ? 1 : o.Width()) << "]: \t"
        << texts[i] << '\n';
}

std::string PollStatistics(const TToolOptions &o, unsigned transactions, unsigned valid) {
  // valid must not exceed transactions, or the unsigned difference wraps. With 40 sent and 38
  // valid the loss is 5.0 %; no transactions count as no loss.
  const double loss =
      transactions == 0 ? 0.0 : 100.0 * (transactions - valid) / static_cast<double>(transactions);
  return "--- " + o.Device + " poll statistics ---\n" + std::to_string(transactions) +
         " frames transmitted, " + std::to_string(valid) + " received, " +
         std::to_string(transactions - valid) + " errors, " + Text("%.1f", loss) +
         "% frame loss\n\neverything was closed.\n";
}

// Gives an empty string for a valid reply.
std::string FailureText(const TTransactionOutcome &o, TModbusClient &client) {
  if (!o.Delivered)
    return o.Failure;
  const std::string from = std::to_string(o.Address);
  switch (o.Info.ReplyStatus) {
  case rsNoReply:
    return "no reply from " + from + " after " + std::to_string(o.Info.Attempts) +
           (o.Info.Attempts == 1 ? " attempt" : " attempts");
  case rsInvalidReply:
    return "invalid reply from " + from;
  case rsExceptionReply: {
    std::string name = client.TranslateExceptionCode(o.Info.ExceptionCode);
    // The name goes inside a sentence, so its first letter is lowered. tolower needs the unsigned
    // char cast, as other negative values than EOF are undefined there.
    if (!name.empty())
      name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return "exception " + std::to_string(o.Info.ExceptionCode) + " (" + name + ")";
  }
  case rsValidReply:
    break;
  }
  return "";
}

// Numbers and null go in without quotes, and no status word needs escaping, so plain joining is
// enough.
std::string JsonLine(const TToolOptions &o, const TTransactionOutcome &outcome) {
  std::string values;
  for (const std::string &t : NumberTexts(o, outcome.Values))
    values += (values.empty() ? "" : ",") + t;
  return "{\"time\":\"" + Now() + "\",\"address\":" + std::to_string(outcome.Address) +
         ",\"function\":" + std::to_string(outcome.Function) +
         ",\"reference\":" + std::to_string(o.Reference) + ",\"values\":[" + values +
         "],\"status\":\"" + StatusWord(outcome) +
         "\",\"attempts\":" + std::to_string(outcome.Info.Attempts) +
         ",\"latency_ms\":" + Text("%.3f", outcome.Ms) + "}";
}

// The values stand last because their number varies; CsvLine must keep this column order.
std::string CsvHeader() {
  return "time,address,function,reference,status,attempts,latency_ms,values";
}

std::string CsvLine(const TToolOptions &o, const TTransactionOutcome &outcome) {
  std::string line = Now() + "," + std::to_string(outcome.Address) + "," +
                     std::to_string(outcome.Function) + "," + std::to_string(o.Reference) + "," +
                     StatusWord(outcome) + "," + std::to_string(outcome.Info.Attempts) + "," +
                     Text("%.3f", outcome.Ms);
  // Each value takes a column of its own, so a row can be longer than the header.
  for (const std::string &t : NumberTexts(o, outcome.Values))
    line += "," + t;
  return line;
}

} // namespace z48mb
