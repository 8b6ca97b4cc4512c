// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tool_options.h"

#include <charconv>
#include <limits>

namespace z48mb {

namespace {

using namespace modbus;

// Returns the unsigned number `text` (decimal, or hex with 0x) when it lies in min..max.
std::uint64_t Number(const std::string &what, const std::string &text, std::uint64_t min,
                     std::uint64_t max) {
  int base = 10;
  std::string_view digits = text;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    throw TUsageError(what + ": '" + text + "' is not a number");
  if (value < min || value > max)
    throw TUsageError(what + ": " + text + " is outside " + std::to_string(min) + " to " +
                      std::to_string(max));
  return value;
}

template <typename T>
T Choice(const std::string &what, const std::string &text,
         std::initializer_list<std::pair<const char *, T>> choices) {
  std::string names;
  for (const auto &[name, value] : choices) {
    if (text == name)
      return value;
    names += names.empty() ? name : std::string(", ") + name;
  }
  throw TUsageError(what + ": '" + text + "' is not one of " + names);
}

// The standard rates map to their own TBaudRate; any other positive rate is a custom one.
void SetBaud(TToolOptions &o, const std::string &text) {
  const auto rate = static_cast<std::uint32_t>(
      Number("--baud", text, 1, std::numeric_limits<std::uint32_t>::max()));
  for (int r = br110; r < brCustom; ++r) {
    if (BaudRateValue(static_cast<TBaudRate>(r), 0) == rate) {
      o.BaudRate = static_cast<TBaudRate>(r);
      return;
    }
  }
  o.BaudRate = brCustom;
  o.CustomBaudRate = rate;
}

} // namespace

TToolOptions ParseToolOptions(const std::vector<std::string> &args) {
  TToolOptions o;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    auto value = [&]() -> const std::string & {
      if (i + 1 >= args.size())
        throw TUsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "-h" || arg == "--help") {
      o.Command = tcHelp;
      return o;
    } else if (arg == "-p" || arg == "--port") {
      o.Port = value();
    } else if (arg == "-b" || arg == "--baud") {
      SetBaud(o, value());
    } else if (arg == "-d" || arg == "--data-bits") {
      o.DataBits = Choice<TDataBits>(arg, value(), {{"7", db7}, {"8", db8}});
    } else if (arg == "-P" || arg == "--parity") {
      o.Parity =
          Choice<TParityScheme>(arg, value(), {{"none", psNone}, {"odd", psOdd}, {"even", psEven}});
    } else if (arg == "-s" || arg == "--stop-bits") {
      o.StopBits = Choice<TStopBits>(arg, value(), {{"1", sb1}, {"2", sb2}});
    } else if (arg == "-f" || arg == "--flow") {
      o.FlowControl = Choice<TFlowControl>(arg, value(),
                                           {{"none", fcNone},
                                            {"rts-toggle", fcRtsToggle},
                                            {"rts-cts", fcRtsCts},
                                            {"dtr-dsr", fcDtrDsr}});
    } else if (arg == "-m" || arg == "--mode") {
      o.Mode = Choice<TTransmissionMode>(arg, value(), {{"rtu", tmRTU}, {"ascii", tmASCII}});
    } else if (arg == "-a" || arg == "--address") {
      o.Address = static_cast<std::uint8_t>(Number(arg, value(), 1, 247));
    } else if (arg == "-t" || arg == "--timeout") {
      o.TimeoutMs = static_cast<std::uint32_t>(Number(arg, value(), 1, 600000));
    } else if (arg == "-r" || arg == "--retries") {
      o.Retries = static_cast<std::uint32_t>(Number(arg, value(), 1, 100));
    } else if (arg == "--repeat") {
      o.Repeat = static_cast<std::uint32_t>(Number(arg, value(), 1, 1000000));
      o.Summary = true;
    } else if (arg == "--frames") {
      o.Frames = true;
    } else if (arg == "--hex") {
      o.Hex = true;
    } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9')) {
      throw TUsageError("unknown option " + arg);
    } else {
      words.push_back(arg);
    }
  }
  if (words.empty())
    throw TUsageError("no command given (read or write)");
  const std::string &command = words[0];
  if (command == "read") {
    if (words.size() != 3)
      throw TUsageError("read takes START and COUNT");
    o.Command = tcRead;
    o.StartReg = static_cast<Word>(Number("START", words[1], 0, 65535));
    o.RegCount = static_cast<Word>(Number("COUNT", words[2], 1, 125));
    if (o.StartReg + o.RegCount - 1 > 65535)
      throw TUsageError("START + COUNT - 1 is beyond register 65535");
  } else if (command == "write") {
    if (words.size() < 3)
      throw TUsageError("write takes REGISTER and at least one VALUE");
    if (words.size() - 2 > 123)
      throw TUsageError("write takes at most 123 values");
    o.StartReg = static_cast<Word>(Number("REGISTER", words[1], 0, 65535));
    for (std::size_t k = 2; k < words.size(); ++k)
      o.Values.push_back(static_cast<Word>(Number("VALUE", words[k], 0, 65535)));
    if (o.StartReg + o.Values.size() - 1 > 65535)
      throw TUsageError("the values run beyond register 65535");
    o.Command = o.Values.size() == 1 ? tcWriteSingle : tcWriteMultiple;
  } else {
    throw TUsageError("unknown command '" + command + "' (read or write)");
  }
  return o;
}

std::string ToolUsage() {
  return R"(Usage: z48mb [OPTIONS] read START COUNT
       z48mb [OPTIONS] write REGISTER VALUE...

Reads or writes holding registers of a Modbus server on a serial line.
  read START COUNT        read COUNT (1-125) holding registers from register START (function 3)
  write REGISTER VALUE    write one register (function 6)
  write REGISTER V1 V2... write 2 to 123 consecutive registers (function 16)
Numbers are decimal, or hexadecimal with 0x. Register numbers go in the request as given.

Line:
  -p, --port NAME         serial port: a path, a name below /dev, or COMn = /dev/ttyS(n-1)
                          (default COM1)
  -b, --baud RATE         bit/s (default 9600); a rate not in 110 300 600 1200 2400 4800 9600
                          14400 19200 38400 56000 57600 115200 128000 256000 is used as custom
  -d, --data-bits 7|8     (default 8)
  -P, --parity none|odd|even   (default none)
  -s, --stop-bits 1|2     (default 1)
  -f, --flow none|rts-toggle|rts-cts|dtr-dsr   (default none)
  -m, --mode rtu|ascii    framing (default rtu)
Request:
  -a, --address N         server address 1-247 (default 1)
  -t, --timeout MS        reply time-out per attempt (default 1000)
  -r, --retries N         sends per transaction, 1-100 (default 1)
Output:
  --frames                print every frame sent (>) and received (<) in hex
  --hex                   print register values in hex
  --repeat N              run the transaction N times and print a timing summary
  -h, --help              this text

Prints "REGISTER VALUE" lines for a read, then "status rsValidReply attempts N" (or rsNoReply,
rsInvalidReply, rsExceptionReply with the exception code). --repeat prints the values and
status of the last transaction, the count per status, and mean, p95, min and max milliseconds
from queuing a request to its reply event.

Exit status: 0 every reply valid; 1 some reply not valid; 2 bad command line; 3 the port could
not be opened or the link failed.
)";
}

} // namespace z48mb
