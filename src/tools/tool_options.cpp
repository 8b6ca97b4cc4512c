// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tool_options.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "modbus/modbus_types.h"
#include "modbus/network_port.h"

namespace z48mb {

namespace {

using namespace modbus;

// Parses the tool's command line into one TToolOptions, or raises TUsageError with the text to
// show. ParseToolOptions walks the arguments once, storing each option and collecting the other
// words; the first word is the device and the rest are values to write. Checks that depend on
// several options wait until the walk has ended, so that -0 may follow -r, for example.
// SetWriteValues also runs after the walk, because it needs the table, format, start and word
// order settled.
constexpr std::uint32_t LastAddress = 65535;

// Returns the whole number `text` (decimal, or hex with 0x, a leading minus allowed when min < 0)
// when it lies in min..max.
std::int64_t Number(const std::string &what, const std::string &text, std::int64_t min,
                    std::int64_t max) {
  // The sign is taken off first and the rest read as unsigned, so a second sign, as in --5 or
  // 0x-5, is refused by from_chars. -0x10 gives -16 when min is negative.
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative)
    digits.remove_prefix(1);
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.remove_prefix(2);
  }
  std::uint64_t magnitude = 0;
  const auto [end, ec] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
  // Malformed text is refused before the range is looked at: in 12a the letter leaves end short.
  // An overflowing number is well formed, since from_chars still moves end past its digits, and
  // goes on to the range message.
  if (digits.empty() || ec == std::errc::invalid_argument || end != digits.data() + digits.size() ||
      (negative && min >= 0))
    throw TUsageError(what + ": '" + text + "' is not a number");
  // A magnitude above the int64 maximum does not fit the signed result, so value gets 0 as a
  // filler and tooBig alone decides the refusal.
  const bool tooBig =
      ec == std::errc::result_out_of_range ||
      magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  const std::int64_t value = tooBig ? 0
                                    : (negative ? -static_cast<std::int64_t>(magnitude)
                                                : static_cast<std::int64_t>(magnitude));
  if (tooBig || value < min || value > max)
    throw TUsageError(what + ": " + text + " is outside " + std::to_string(min) + " to " +
                      std::to_string(max));
  return value;
}

// Returns the finite number `text` when it lies in min..max; `range` says so in the refusal.
double Decimal(const std::string &what, const std::string &text, double min, double max,
               const std::string &range) {
  char *end = nullptr;
  // strtod stops at the first character it cannot use, so 1.5s leaves end short and is refused. It
  // also accepts inf and nan and turns 1e999 into infinity, which isfinite rejects.
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
    throw TUsageError(what + ": '" + text + "' is not a finite number");
  if (value < min || value > max)
    throw TUsageError(what + ": " + text + " is " + range);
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

// The standard rates map to their own TBaudRate; any other rate is a custom one.
void SetBaud(TToolOptions &o, const std::string &text) {
  const auto rate = static_cast<std::uint32_t>(Number("-b", text, 50, 4000000));
  // Relies on the standard rates filling the enumeration from br110 up to just below brCustom. The
  // custom rate is set only when none of them equals the number.
  for (int r = br110; r < brCustom; ++r) {
    if (BaudRateValue(static_cast<TBaudRate>(r), 0) == rate) {
      o.BaudRate = static_cast<TBaudRate>(r);
      return;
    }
  }
  o.BaudRate = brCustom;
  o.CustomBaudRate = rate;
}

// "32,33,36:40" as mbpoll writes address lists.
std::vector<std::uint8_t> AddressList(const std::string &text) {
  std::vector<std::uint8_t> list;
  std::size_t at = 0;
  // With <= an empty text, or the place after a trailing comma, still yields an empty item, which
  // Number refuses. For 1,2,5:7 the items are 1, 2 and 5:7; at then becomes 8, past the size 7,
  // and the list is 1, 2, 5, 6, 7.
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    const std::string item = text.substr(at, comma - at);
    const std::size_t colon = item.find(':');
    const auto first =
        Number("-a", item.substr(0, colon), modbus::MinServerAddress, modbus::MaxServerAddress);
    const auto last = colon == std::string::npos
                          ? first
                          : Number("-a", item.substr(colon + 1), modbus::MinServerAddress,
                                   modbus::MaxServerAddress);
    if (last < first)
      throw TUsageError("-a: the range " + item + " runs backwards");
    // Order and repeats are kept: 3,2:4 gives 3, 2, 3, 4.
    for (auto a = first; a <= last; ++a)
      list.push_back(static_cast<std::uint8_t>(a));
    at = comma + 1;
  }
  return list;
}

void SetType(TToolOptions &o, const std::string &text) {
  static const std::pair<const char *, std::pair<TDataTable, TValueFormat>> types[] = {
      {"0", {dtCoil, vfDecimal}},
      {"1", {dtDiscreteInput, vfDecimal}},
      {"3", {dtInputRegister, vfDecimal}},
      {"3:hex", {dtInputRegister, vfHex}},
      {"3:int", {dtInputRegister, vfInt32}},
      {"3:float", {dtInputRegister, vfFloat}},
      {"4", {dtHoldingRegister, vfDecimal}},
      {"4:hex", {dtHoldingRegister, vfHex}},
      {"4:int", {dtHoldingRegister, vfInt32}},
      {"4:float", {dtHoldingRegister, vfFloat}},
  };
  for (const auto &[name, type] : types) {
    if (text == name) {
      // Table and format are set together, so a later plain 4 also takes back an earlier 4:hex.
      o.Table = type.first;
      o.Format = type.second;
      return;
    }
  }
  throw TUsageError("-t: '" + text +
                    "' is not a data type (0, 1, 3, 3:hex, 3:int, 3:float, 4, "
                    "4:hex, 4:int or 4:float)");
}

// Turns the values after the device into what goes in the request.
void SetWriteValues(TToolOptions &o, const std::vector<std::string> &values) {
  if (o.Table == dtDiscreteInput || o.Table == dtInputRegister)
    throw TUsageError("discrete inputs and input registers cannot be written");
  if (o.Addresses.size() != 1)
    throw TUsageError("values are written to one address only");
  for (const std::string &text : values) {
    if (o.Table == dtCoil) {
      o.WriteBits.push_back(Number("value", text, 0, 1) != 0);
    } else if (o.Format == vfFloat) {
      const auto f =
          static_cast<float>(Decimal("value", text, -std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::max(), "beyond a 32-bit float"));
      std::uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      // The value takes two registers, low half first unless -B is given: 1.0 is 0x3F800000, sent
      // as 0x0000, 0x3F80, or with -B as 0x3F80, 0x0000. The cast to Word keeps the low 16 bits.
      o.WriteRegisters.push_back(static_cast<Word>(o.BigEndianWords ? bits >> 16 : bits));
      o.WriteRegisters.push_back(static_cast<Word>(o.BigEndianWords ? bits : bits >> 16));
    } else if (o.Format == vfInt32) {
      const auto bits =
          static_cast<std::uint32_t>(Number("value", text, -2147483648LL, 2147483647LL));
      o.WriteRegisters.push_back(static_cast<Word>(o.BigEndianWords ? bits >> 16 : bits));
      o.WriteRegisters.push_back(static_cast<Word>(o.BigEndianWords ? bits : bits >> 16));
    } else {
      // Signed and unsigned spellings of a register are both accepted, so -1 and 65535 store the
      // same 0xFFFF.
      o.WriteRegisters.push_back(static_cast<Word>(Number("value", text, -32768, 65535)));
    }
  }
  const std::size_t count = o.Table == dtCoil ? o.WriteBits.size() : o.WriteRegisters.size();
  // The limits of Modbus functions 15 and 16, in coils and registers. Dividing by the width turns
  // them into values: 123 / 2 makes 61 of the 32-bit ones.
  const std::size_t limit = o.Table == dtCoil ? 1968 : 123;
  if (count > limit)
    throw TUsageError("at most " + std::to_string(limit / o.Width()) + " values in one write");
  // The caller passes at least one value, so count - 1 does not wrap. From 65535 one register
  // passes, and two would end at 65536 and are refused.
  if (o.Start + count - 1 > LastAddress)
    throw TUsageError("the values run beyond address 65535");
  o.Command = tcWrite;
}

} // namespace

// Decides between serial and TCP when no -m is given, so the name alone can be enough: a /dev/
// path counts even while the adapter is unplugged, and so does COM followed by digits only.
bool LooksLikeSerialPort(const std::string &device) {
  // The link takes a bare name ("ttyUSB0") as one below /dev.
  for (const std::string &path : {device, "/dev/" + device}) {
    // stat follows links, so a symbolic link to a terminal counts as one too; S_ISCHR leaves out
    // ordinary files and directories.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode))
      return true;
  }
  if (device.rfind("/dev/", 0) == 0)
    return true;
  return device.size() > 3 && device.rfind("COM", 0) == 0 &&
         device.find_first_not_of("0123456789", 3) == std::string::npos;
}

// True also for a network URL with a fault in it; NetworkDevice then raises the Problem that the
// parse reports.
bool IsNetworkDevice(const std::string &device) {
  return modbus::ParseNetworkPort(device).has_value();
}

namespace {

// The DEVICE of a TCP run: a URL as given, or a host (an IPv6 address in brackets or not) with
// -p's port.
std::string NetworkDevice(const std::string &device, std::uint16_t port, bool tcpMode) {
  std::string url = device;
  if (!IsNetworkDevice(device)) {
    // Brackets are taken off first and put back for a host with a colon, so an IPv6 address
    // written either way ends as the same URL, where the brackets keep its colons apart from the
    // port's.
    std::string host = device;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
      host = host.substr(1, host.size() - 2);
    const bool v6 = host.find(':') != std::string::npos;
    url = "tcp://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
  }
  const auto parsed = modbus::ParseNetworkPort(url);
  if (!parsed->Problem.empty())
    throw TUsageError(parsed->Problem);
  // tcpMode is true only for an explicit -m tcp; without it an RTU-over-TCP URL is accepted as it
  // is.
  if (tcpMode && parsed->Framing != modbus::TNetworkFraming::nfModbusTcp)
    throw TUsageError("-m tcp is Modbus TCP; " + device + " is RTU over TCP (leave out -m)");
  return url;
}

} // namespace

// Returns early for help, version, scan, server id and write, the last three after the checks that
// concern them; only a read reaches the end.
TToolOptions ParseToolOptions(const std::vector<std::string> &args) {
  TToolOptions o;
  std::vector<std::string> words;
  bool modeGiven = false;
  bool tcp = false;
  bool countGiven = false;
  std::string scanOnly; // an option that means something only with --scan
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    // Everything after -- is taken as words, so a write value such as -1 is not read as the
    // poll-once option.
    if (arg == "--") {
      words.insert(words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
      break;
    }
    // A long option's value follows it; a letter's may also be glued to it ("-t4:int").
    auto value = [&]() -> std::string {
      if (arg.size() > 2 && arg[1] != '-')
        return arg.substr(2);
      if (i + 1 >= args.size())
        throw TUsageError(arg + " needs a value");
      // Moves the loop's own index on, so the value is not looked at again as an option, even when
      // it starts with a minus.
      return args[++i];
    };
    // -t4:int gives -t, while a long option stays whole. The short options compared through arg
    // instead take no glued text: -12 is not -1 and falls through to the words as a value.
    const std::string name = arg.size() > 2 && arg[1] != '-' ? arg.substr(0, 2) : arg;
    if (name == "-h" || name == "--help") {
      o.Command = tcHelp;
      return o;
    } else if (name == "-V" || name == "--version") {
      o.Command = tcVersion;
      return o;
    } else if (name == "-m") {
      const std::string mode = value();
      modeGiven = true;
      tcp = mode == "tcp";
      if (!tcp)
        o.Mode = Choice<TTransmissionMode>("-m", mode, {{"rtu", tmRTU}, {"ascii", tmASCII}});
    } else if (name == "-a") {
      o.Addresses = AddressList(value());
    } else if (name == "-r") {
      o.Reference = static_cast<std::uint32_t>(Number("-r", value(), 0, LastAddress));
    } else if (name == "-c") {
      o.Count = static_cast<Word>(Number("-c", value(), 1, LastAddress));
      countGiven = true;
    } else if (name == "-t") {
      SetType(o, value());
    } else if (arg == "-0") {
      o.FirstIsZero = true;
    } else if (arg == "-1") {
      o.Once = true;
    } else if (arg == "-B") {
      o.BigEndianWords = true;
    } else if (name == "-l") {
      o.PollMs = static_cast<std::uint32_t>(Number("-l", value(), 10, 3600000));
    } else if (name == "-o") {
      // Seconds become whole milliseconds by rounding, so 0.25 gives 250 and a product a hair
      // below a whole number is not cut down by one.
      o.TimeoutMs = static_cast<std::uint32_t>(
          std::lround(Decimal("-o", value(), 0.01, 10.0, "outside 0.01 to 10.00") * 1000));
    } else if (name == "-p") {
      o.TcpPort = static_cast<std::uint16_t>(Number("-p", value(), 1, 65535));
    } else if (name == "-b") {
      SetBaud(o, value());
    } else if (name == "-d") {
      o.DataBits = Choice<TDataBits>("-d", value(), {{"7", db7}, {"8", db8}});
    } else if (name == "-s") {
      o.StopBits = Choice<TStopBits>("-s", value(), {{"1", sb1}, {"2", sb2}});
    } else if (name == "-P") {
      o.Parity = Choice<TParityScheme>("-P", value(),
                                       {{"none", psNone}, {"even", psEven}, {"odd", psOdd}});
    } else if (arg == "-F") {
      o.FlowControl = fcRtsToggle; // RTS raised while sending
    } else if (arg == "-R") {
      throw TUsageError("-R (RTS low after sending) is not available: the link raises RTS while "
                        "it sends (-F)");
    } else if (arg == "-q") {
      o.Quiet = true;
    } else if (arg == "-v" || arg == "--frames") {
      o.Frames = true;
    } else if (arg == "-u") {
      o.Command = tcReportId;
    } else if (arg == "--repeat") {
      o.Repeat = static_cast<std::uint32_t>(Number(arg, value(), 1, 1000000));
    } else if (arg == "--retries") {
      o.Retries = static_cast<std::uint32_t>(Number(arg, value(), 1, 100));
    } else if (arg == "--flow") {
      o.FlowControl = Choice<TFlowControl>(arg, value(),
                                           {{"none", fcNone},
                                            {"rts-toggle", fcRtsToggle},
                                            {"rts-cts", fcRtsCts},
                                            {"dtr-dsr", fcDtrDsr}});
    } else if (arg == "--keep-silence") {
      o.KeepSilence = true;
    } else if (arg == "--scan") {
      o.Command = tcScan;
    } else if (arg == "--scan-settings") {
      o.ScanSettingsAuto = Choice<bool>(arg, value(), {{"auto", true}, {"known", false}});
      // Remembered and checked after the loop, so --scan may come after it. --json and --csv leave
      // scanOnly alone because they also serve polls.
      scanOnly = arg;
    } else if (arg == "--from") {
      o.ScanFrom = static_cast<std::uint8_t>(Number(arg, value(), 1, 247));
      scanOnly = arg;
    } else if (arg == "--to") {
      o.ScanTo = static_cast<std::uint8_t>(Number(arg, value(), 1, 247));
      scanOnly = arg;
    } else if (arg == "--toml") {
      o.Output = osToml;
      scanOnly = arg;
    } else if (arg == "--json") {
      o.Output = osJson;
    } else if (arg == "--csv") {
      o.Output = osCsv;
    } else if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') &&
               arg[1] != '.') {
      throw TUsageError("unknown option " + arg);
    } else {
      // Apart from the options -0 and -1, a minus followed by a digit or a point lands here too,
      // so -5 and -.5 need no -- before them.
      words.push_back(arg);
    }
  }
  if (words.empty())
    throw TUsageError("no device given");
  o.Device = words.front();
  if (!modeGiven)
    tcp = !LooksLikeSerialPort(o.Device);
  if (tcp && modeGiven && LooksLikeSerialPort(o.Device))
    throw TUsageError("-m tcp takes a host, and " + o.Device + " is a serial port");
  if (tcp || IsNetworkDevice(o.Device))
    o.Device = NetworkDevice(o.Device, o.TcpPort, tcp && modeGiven);
  // Without -0, a reference of 0 would wrap to address 65535 in the subtraction below.
  if (!o.FirstIsZero && o.Reference == 0)
    throw TUsageError("-r: references count from 1 (give -0 to count from 0)");
  // -r 1 means address 0 by default and address 1 with -0. Everything after this works with the
  // address in the request.
  o.Start = static_cast<Word>(o.FirstIsZero ? o.Reference : o.Reference - 1);
  if (o.Command != tcScan && !scanOnly.empty())
    throw TUsageError(scanOnly + " goes with --scan");
  if (o.Command == tcScan) {
    if (o.ScanFrom > o.ScanTo)
      throw TUsageError("--from " + std::to_string(o.ScanFrom) + " is above --to " +
                        std::to_string(o.ScanTo));
    if (words.size() > 1)
      throw TUsageError("--scan writes nothing; no values after the device");
    return o;
  }
  // This request carries no start or count, so the limits on a read do not apply.
  if (o.Command == tcReportId)
    return o;
  if (words.size() > 1) {
    if (countGiven)
      throw TUsageError("-c is for reading; a write takes as many values as follow the device");
    SetWriteValues(o, std::vector<std::string>(words.begin() + 1, words.end()));
    return o;
  }
  // The most one reply can carry: 2000 bits or 125 registers, which is 62 values of two registers
  // each.
  const std::uint32_t limit = o.Bits() ? 2000 : 125 / o.Width();
  if (o.Count > limit)
    throw TUsageError("-c: at most " + std::to_string(limit) + " values of this type in one read");
  // Counted in registers, or in bits: three 32-bit values from 65530 end at 65535 and pass, while
  // from 65531 they end at 65536 and are refused.
  if (o.Start + std::uint32_t{o.Count} * o.Width() - 1 > LastAddress)
    throw TUsageError("-r/-c: the read runs beyond address 65535");
  return o;
}

std::string ToolUsage() {
  // The delimiter is needed because the text itself holds a closing parenthesis followed by a
  // quote, which would end a plain raw string. Defaults and limits are written out here, so a
  // change in the parser needs one in this text.
  return R"usage(Usage: z48mb [options] DEVICE [values...]

Reads (or, given values, writes) a Modbus server on a serial line or through the network, with
mbpoll's options. Polls every second until Ctrl-C unless -1 or --repeat is given.
  DEVICE        serial port: /dev/ttyUSB0, /dev/ttyS0, COM1 (= /dev/ttyS0) ...
                or a host for Modbus TCP (with -m tcp and -p), or tcp://HOST[:PORT],
                or rtu+tcp://HOST:PORT for RTU frames through a gateway's socket
  values        written from the start reference: one coil (5) or register (6), several with
                15 or 16; negative values after "--"

Options (as mbpoll's):
  -m rtu|ascii|tcp  framing (rtu is default for a serial port, tcp for a host)
  -a #          server address 1-247, or a list for reading: -a 1,2,5:7
  -r #          start reference (1 is default)
  -c #          number of values to read (1 is default; 1-125 registers, 1-2000 bits)
  -t 0          coils                        -t 1       discrete inputs
  -t 3          16-bit input registers       -t 3:hex   the same in hex
  -t 3:int      32-bit integers, input       -t 3:float 32-bit floats, input
  -t 4          16-bit holding registers (default), 4:hex, 4:int, 4:float as for 3
  -0            the reference is the address in the request (counts from 0)
  -B            big-endian word order for 32-bit values (first register high)
  -1            poll once only
  -l #          poll rate in ms (1000 is default)
  -o #          time-out in seconds, 0.01-10.00 (1.00 is default)
  -p #          TCP port (502 is default; for the tcp mode)
  -b #          bit/s (19200 is default)
  -d 7|8        data bits (8 is default)
  -s 1|2        stop bits (1 is default)
  -P none|even|odd   parity (even is default)
  -F            RS-485: RTS on while sending
  -u            report server id (function 17)
  -q            no banner
  -v            print every frame (as --frames)
  -V            print the version
  -h            this text
Beyond mbpoll:
  --frames      every frame with a time stamp in ms, > sent and < received
  --repeat N    N polls back to back, then a timing summary (median, p95, min, max)
  --retries N   sends per transaction, 1-100 (1 is default)
  --flow none|rts-toggle|rts-cts|dtr-dsr   flow control
  --keep-silence  end each reply at the line's silence (as the panel does) instead of as
                soon as its length is in; to measure that behaviour
  --json        one JSON object per poll    --csv   one CSV line per poll
  --scan        find the units on the line: which addresses answer, at which settings,
                what each is (Z48Plus or another device), duplicated addresses
    --scan-settings auto|known   look for the rate and parity first (auto, default) or
                scan at -b/-P/-s (known)
    --from A --to B   the addresses to scan (1 and 247 by default)
    --toml      the controllers found as z48d's [[line.unit]] blocks (also --json, --csv)

The controller's own register numbers go with -0:
  z48mb -0 -r 1 -c 61 -b 9600 -P none /dev/ttyUSB0      the live block
  z48mb -0 -r 30008 -b 9600 -P none -1 /dev/ttyUSB0 5   press key 5
The same in mbpoll's and modpoll's spelling:
  mbpoll  -m rtu -0 -r 1 -c 61 -b 9600 -P none /dev/ttyUSB0
  modpoll -m rtu -0 -r 1 -c 61 -b 9600 -p none /dev/ttyUSB0
Through the network:
  z48mb -m tcp -p 502 -0 -r 1 -c 61 -1 192.168.1.20        a Modbus TCP gateway, unit 1
  z48mb -0 -r 1 -c 61 -1 rtu+tcp://192.168.1.20:4001        a transparent gateway

Values come only from valid replies. A failed transaction prints nothing on stdout and one
line on stderr: "no reply from 1 after 3 attempts", "exception 2 (illegal data address)",
"invalid reply from 1".
Exit status: 0 every reply valid; 1 some transaction failed; 2 bad command line; 3 the port
could not be opened. With --scan: 0 something answered, 1 nothing did, 2 and 3 as above.
)usage";
}

} // namespace z48mb
