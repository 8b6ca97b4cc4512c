// SPDX-License-Identifier: GPL-3.0-or-later
// z48sim: a generator-set controller answering Modbus RTU on a serial line, for tests and demos.

#include "sim/address_list.h"
#include "sim/controller_line.h"
#include "sim/network_listener.h"
#include "sim/option_parser.h"
#include "sim/serial_line.h"
#include "sim/stop_signal.h"
#include "version/z48_version.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>

using namespace sim;

namespace {

// Turns the command line into ControllerLineSettings, then answers on a network socket or a serial
// line until ControllerLine::Run returns. The parser built here is filled by Parse, and
// ReadSettings reads it afterwards, checking ranges and putting in defaults. main then opens the
// listener or the line, hands it to a ControllerLine together with the settings and a StopSignal,
// prints where to connect and makes Run's result the exit status. A bad command line ends with
// status 2, an exception while opening or serving with status 1.
OptionParser MakeParser() {
  // The names are the keys ReadSettings and main look up, and the defaults and ranges in the help
  // are plain text repeating the numbers in ReadSettings, so a change to one needs the other.
  return OptionParser(
      "z48sim",
      "Simulated Z48Plus generator controller: a Modbus RTU server (libmodbus) with the live "
      "block\n"
      "1-61, the key register 30008 and the parameters 401-447, on a pseudo-terminal or a device.\n"
      "Prints the path to open on stdout once ready. Commands on stdin (each answered \"ok\" or\n"
      "\"error: ...\"; prefix \"@N \" for one address): alarm CODE, clear, mains on|off,\n"
      "oil RAW|auto, temp RAW|auto, battery RAW|auto, mode off|manual|auto|test, hours H,\n"
      "maintenance HOURS YYYY-MM-DD, silent on|off, mute on|off, quit. With --log, the\n"
      "set's events (start, stop, load_on, load_off, mains_load_on, mains_load_off,\n"
      "mains_off, mains_on) are logged beside the requests.",
      {
          {"device", "PATH", "serve on this serial device instead of a pseudo-terminal"},
          {"link", "PATH", "symbolic link to the pseudo-terminal (removed on exit)"},
          {"tcp", "[HOST:]PORT",
           "serve Modbus TCP instead (host 127.0.0.1 unless given; port 0: a free one)"},
          {"rtu-tcp", "[HOST:]PORT", "serve RTU frames over TCP instead, as a gateway does"},
          {"baud", "N", "line speed (default 9600)"},
          {"parity", "N|E|O", "parity (default N)"},
          {"data-bits", "N", "data bits, 5 to 8 (default 8)"},
          {"stop-bits", "N", "stop bits, 1 or 2 (default 1)"},
          {"address", "LIST", "unit addresses, e.g. 1,2,5: up to five controllers (default 1)"},
          {"duplicate", "A",
           "a second controller at address A too: both answer and their replies collide"},
          {"ignore-line-settings", "",
           "on a pseudo-terminal, take the master's bytes whatever its settings (by default they\n"
           "go through a receiver at ours: other settings give garbage, as on a real line)"},
          {"state", "FILE", "keep the parameter blocks in FILE across restarts"},
          {"alarm", "CODE", "start with this alarm code raised (1-255)"},
          {"time-scale", "F", "simulated seconds per real second (default 1)"},
          {"silent", "", "never answer"},
          {"drop", "P", "skip a reply with probability P"},
          {"corrupt", "P", "flip one bit of a reply with probability P"},
          {"delay", "MS", "wait MS milliseconds before answering"},
          {"echo", "", "send each request back before the reply (2-wire adapter)"},
          {"write-exception", "CODE",
           "answer every write of the parameters with this exception code (1-255)"},
          {"gap", "MS", "pause MS milliseconds in the middle of each reply"},
          {"seed", "N", "seed for faults and noise, for repeatable runs (default 1)"},
          {"pace", "",
           "real line time: reply after the request's line time, bytes a character apart"},
          {"log", "FILE", "one JSON line per request received and per event of the set"},
          {"exit-with-parent", "", "terminate when the parent process dies"},
          {"help", "", "show this help"},
          {"version", "", "print the version"},
      });
}

// Needs a parser that has parsed already and raises UsageError for what it refuses. It leaves
// modelUart alone, because main sets that from the kind of line it opens.
ControllerLineSettings ReadSettings(const OptionParser &p) {
  ControllerLineSettings s;
  s.format.baud = static_cast<int>(p.Integer("baud", 9600, 50, 4000000));
  std::string parity = p.Text("parity", "N");
  if (parity.size() != 1)
    throw UsageError("--parity must be N, E or O");
  // The cast matters because toupper is undefined for a negative char. Lower case is accepted, so
  // e becomes E.
  s.format.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parity[0])));
  s.format.dataBits = static_cast<int>(p.Integer("data-bits", 8, 5, 8));
  s.format.stopBits = static_cast<int>(p.Integer("stop-bits", 1, 1, 2));
  if (auto problem = s.format.Problem(); !problem.empty())
    throw UsageError(problem);
  // main's first try block catches UsageError only, so an invalid_argument left as it is would
  // escape main instead of giving status 2.
  try {
    s.addresses = ParseAddressList(p.Text("address", "1"));
  } catch (const std::invalid_argument &e) {
    throw UsageError(std::string("--address: ") + e.what());
  }
  s.duplicate = static_cast<uint8_t>(p.Integer("duplicate", 0, 1, 247));
  // The doubled address must also be one that is served: --address 1,2 --duplicate 5 gives 1, 2
  // and 5, while --duplicate 2 leaves the list as it is. 0 lies outside the range 1 to 247 and
  // stands for no duplicate.
  if (s.duplicate != 0 &&
      std::find(s.addresses.begin(), s.addresses.end(), s.duplicate) == s.addresses.end())
    s.addresses.push_back(s.duplicate);
  s.statePath = p.Text("state", "");
  s.logPath = p.Text("log", "");
  s.initialAlarm = static_cast<int>(p.Integer("alarm", 0, 0, 255));
  s.timeScale = p.Number("time-scale", 1, 0, 10000);
  s.seed = static_cast<uint64_t>(p.Integer("seed", 1, 0, 1L << 53));
  s.faults.silent = p.Has("silent");
  s.faults.drop = p.Number("drop", 0, 0, 1);
  s.faults.corrupt = p.Number("corrupt", 0, 0, 1);
  s.faults.delayMs = static_cast<int>(p.Integer("delay", 0, 0, 600000));
  s.faults.gapMs = static_cast<int>(p.Integer("gap", 0, 0, 600000));
  s.faults.echo = p.Has("echo");
  s.writeException = static_cast<int>(p.Integer("write-exception", 0, 1, 255));
  s.faults.pace = p.Has("pace");
  return s;
}

} // namespace

int main(int argc, char **argv) {
  OptionParser parser = MakeParser();
  ControllerLineSettings settings;
  try {
    parser.Parse(argc, argv);
    // Answered before ReadSettings, so version and help still print when an option beside them has
    // a value out of range.
    if (parser.Has("version")) {
      std::cout << "z48sim " << z48::Version << '\n';
      return 0;
    }
    if (parser.Has("help")) {
      std::cout << parser.Help();
      return 0;
    }
    settings = ReadSettings(parser);
    if (parser.Has("device") && parser.Has("link"))
      throw UsageError("--device and --link exclude each other");
    // Counts the places chosen, so --tcp with --link gives 2 and is refused; no choice gives 0 and
    // means a pseudo-terminal without a link.
    int places =
        parser.Has("device") + parser.Has("link") + parser.Has("tcp") + parser.Has("rtu-tcp");
    if (places > 1)
      throw UsageError("--device, --link, --tcp and --rtu-tcp exclude each other");
    // A Modbus TCP reply is one whole segment: a corrupt bit, a gap, an echo or line pacing
    // have no meaning there.
    for (const char *fault : {"corrupt", "gap", "echo", "pace"})
      if (parser.Has("tcp") && parser.Has(fault))
        throw UsageError(std::string("--") + fault + " does not apply to --tcp");
  } catch (const UsageError &e) {
    std::cerr << "z48sim: " << e.what() << "\nTry 'z48sim --help'.\n";
    return 2;
  }
  try {
    if (parser.Has("exit-with-parent"))
      ExitWithParent();
    StopSignal stop;
    // Started in the background of an interactive shell, a read of the terminal would stop us
    // (SIGTTIN); ignored, the read fails instead and we simply stop watching stdin.
    std::signal(SIGTTIN, SIG_IGN);
    std::signal(SIGTTOU, SIG_IGN);
    if (parser.Has("tcp") || parser.Has("rtu-tcp")) {
      bool mbap = parser.Has("tcp");
      std::unique_ptr<NetworkListener> listener;
      // A malformed address is a usage error and gives status 2 here; other exceptions go on to
      // the outer handler and give 1.
      try {
        listener = std::make_unique<NetworkListener>(parser.Text(mbap ? "tcp" : "rtu-tcp", ""));
      } catch (const std::invalid_argument &e) {
        std::cerr << "z48sim: --" << (mbap ? "tcp" : "rtu-tcp") << ": " << e.what()
                  << "\nTry 'z48sim --help'.\n";
        return 2;
      }
      std::signal(SIGPIPE, SIG_IGN); // a client gone shows as a failed write
      // No descriptor exists on this path, hence -1; ServeNetwork must supply the listener before
      // Run. The listener stays owned by main and, declared earlier, outlives the controllers.
      ControllerLine controllers(-1, settings, stop);
      controllers.ServeNetwork(listener.get(), mbap);
      // endl flushes: stdout to a pipe is buffered, and a caller waiting for this line could
      // otherwise wait until exit.
      std::cout << (mbap ? "tcp://" : "rtu+tcp://") << listener->Address() << std::endl;
      return controllers.Run();
    }
    SerialLine line;
    if (parser.Has("device"))
      line.OpenDevice(parser.Text("device", ""), settings.format);
    else
      line.CreatePty(parser.Text("link", ""), settings.format);
    // Must be set before the ControllerLine is given the settings. Only a pseudo-terminal without
    // --ignore-line-settings gets the modelled receiver; a real device does its own framing.
    settings.modelUart = !parser.Has("device") && !parser.Has("ignore-line-settings");
    ControllerLine controllers(line.Fd(), settings, stop);
    std::cout << line.PeerPath() << std::endl;
    // Run's status is kept aside because the wait has to come after the last reply and while the
    // line still exists.
    int status = controllers.Run();
    line.WaitUntilDelivered(200);
    return status;
  } catch (const std::exception &e) {
    std::cerr << "z48sim: " << e.what() << "\n";
    return 1;
  }
}
