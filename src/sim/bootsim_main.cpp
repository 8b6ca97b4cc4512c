// SPDX-License-Identifier: GPL-3.0-or-later
// bootsim: the controller's boot loader on a serial line, for testing the firmware loader.

#include "sim/boot_session.h"
#include "sim/option_parser.h"
#include "sim/serial_line.h"
#include "sim/stop_signal.h"
#include "version/z48_version.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

using namespace sim;

namespace {

// Runs one simulated firmware transfer from the command line. The options are read and checked
// first, then main opens a serial device or a pseudo-terminal, prints its path and lets a
// BootSession drive the exchange over a BootLine. The result is then reported, compared with
// --expect and written to --save. The exit status gathers these outcomes: any of them failing
// turns ok false, while a bad option ends the program before a line is opened.
OptionParser MakeParser() {
  return OptionParser(
      "bootsim",
      "Simulated boot loader of the Z48Plus controller: announces \"*<code>#\", waits for \"A\"\n"
      "(and byte 200 with the size note when the code is not empty), then asks for the image\n"
      "block by block (\"?\", \"o?\" after each accepted block), rejects a bad block with \"w\"\n"
      "and ends with \"$#$\" after an empty block. Prints the path to open on stdout, then the\n"
      "transfer figures. Command on stdin (answered \"ok\" or \"error: ...\"): \"restart\"\n"
      "announces again at once, forgetting the transfer, as a reset controller does.\n"
      "Exit status: 0 transfer complete (and image equal to --expect), 1 failed or different,\n"
      "2 bad options.",
      {
          {"device", "PATH", "use this serial device instead of a pseudo-terminal"},
          {"link", "PATH", "symbolic link to the pseudo-terminal (removed on exit)"},
          {"baud", "N", "line speed (default 56000; 8N1)"},
          {"code", "TEXT", "processor code in the announcement (default B; \"\" for none)"},
          {"announce-ms", "MS", "repeat the announcement every MS until A (default 1000)"},
          {"w-gap-ms", "MS", "quiet time after a \"w\" before asking again (default 50)"},
          {"reask-ms", "MS", "ask again after MS without an answer (default 1000)"},
          {"error-rate", "P", "reject good blocks with probability P (default 0)"},
          {"seed", "N", "seed for --error-rate (default 1)"},
          {"expect", "FILE", "compare the flash image with FILE at the end"},
          {"save", "FILE", "write the flash image to FILE at the end"},
          {"pace", "", "line time of every byte in both directions at the baud"},
          {"timeout", "S", "bound on the whole session in seconds (default 30)"},
          {"exit-with-parent", "", "terminate when the parent process dies"},
          {"help", "", "show this help"},
          {"version", "", "print the version"},
      });
}

// Looks for the first difference within the length both images share. If one is the beginning of
// the other, the offset reported is the shorter length: 100 bytes against 120 with the same start
// differ at offset 100.
std::string Compare(const std::vector<uint8_t> &flash, const std::vector<uint8_t> &expected,
                    bool &same) {
  size_t n = std::min(flash.size(), expected.size());
  size_t at = 0;
  while (at < n && flash[at] == expected[at])
    ++at;
  same = at == n && flash.size() == expected.size();
  if (same)
    return "matches";
  return "differs: flash holds " + std::to_string(flash.size()) + " bytes, file " +
         std::to_string(expected.size()) + ", first difference at offset " + std::to_string(at);
}

} // namespace

int main(int argc, char **argv) {
  OptionParser parser = MakeParser();
  BootSettings settings;
  LineFormat format;
  std::vector<uint8_t> expected;
  try {
    parser.Parse(argc, argv);
    // Answered before the option values are fetched, so a --baud out of range does not get in the
    // way of --version or --help.
    if (parser.Has("version")) {
      std::cout << "bootsim " << z48::Version << '\n';
      return 0;
    }
    if (parser.Has("help")) {
      std::cout << parser.Help();
      return 0;
    }
    format.baud = static_cast<int>(parser.Integer("baud", 56000, 50, 4000000));
    settings.code = parser.Text("code", "B");
    // The announcement is "*", the code and "#", so either character inside the code would blur
    // where it starts or ends.
    if (settings.code.find_first_of("*#") != std::string::npos)
      throw UsageError("--code must not contain * or #");
    settings.announceMs = static_cast<int>(parser.Integer("announce-ms", 1000, 1, 600000));
    settings.wGapMs = static_cast<int>(parser.Integer("w-gap-ms", 50, 0, 600000));
    settings.reaskMs = static_cast<int>(parser.Integer("reask-ms", 1000, 1, 600000));
    settings.errorRate = parser.Number("error-rate", 0, 0, 1);
    settings.seed = static_cast<uint64_t>(parser.Integer("seed", 1, 0, 1L << 53));
    settings.timeoutS = parser.Number("timeout", 30, 0.001, 86400);
    if (parser.Has("device") && parser.Has("link"))
      throw UsageError("--device and --link exclude each other");
    // Read in full before the session, so that an unreadable file is reported as a bad option at
    // once and not after a whole transfer.
    if (parser.Has("expect")) {
      std::ifstream in(parser.Text("expect", ""), std::ios::binary);
      if (!in)
        throw UsageError("cannot read --expect " + parser.Text("expect", ""));
      expected.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  } catch (const UsageError &e) {
    std::cerr << "bootsim: " << e.what() << "\nTry 'bootsim --help'.\n";
    return 2;
  }
  try {
    if (parser.Has("exit-with-parent"))
      ExitWithParent();
    // Declared ahead of line, which keeps a reference to it and so must be destroyed first.
    StopSignal stop;
    // Started in the background of an interactive shell, a read of the terminal would stop us
    // (SIGTTIN); ignored, the read fails instead and we simply stop watching stdin.
    std::signal(SIGTTIN, SIG_IGN);
    // Ignored for the same reason: a background write to the terminal then goes through where it
    // could have stopped the process.
    std::signal(SIGTTOU, SIG_IGN);
    SerialLine port;
    if (parser.Has("device"))
      port.OpenDevice(parser.Text("device", ""), format);
    else
      port.CreatePty(parser.Text("link", ""), format);
    // std::endl flushes, so a program reading our stdout through a pipe gets the path before the
    // session begins and can open the other end.
    std::cout << port.PeerPath() << std::endl;
    BootLine line(port.Fd(), format, parser.Has("pace"), stop, STDIN_FILENO);
    BootResult r = BootSession(line, settings).Run();
    // A complete session ends by writing "$#$", so this comes before anything that lets port go
    // out of scope.
    port.WaitUntilDelivered(1000);

    bool ok = r.complete;
    if (r.complete) {
      // Guards the division when no time was measured; 12800 bytes in 2 s give 6400 bytes/s.
      double rate = r.seconds > 0 ? static_cast<double>(r.flash.size()) / r.seconds : 0;
      std::printf("transfer complete: %zu bytes, %d blocks, %d retries, %.3f s, %.0f bytes/s\n",
                  r.flash.size(), r.blocks, r.retries, r.seconds, rate);
    } else {
      std::printf("transfer failed: %s (%zu bytes, %d blocks, %d retries)\n", r.failure.c_str(),
                  r.flash.size(), r.blocks, r.retries);
    }
    // Run starts a new result after a restart and carries over just the retries and the restart
    // count, so the bytes and blocks printed above belong to the last attempt.
    if (r.restarts > 0)
      std::printf("restarts %d\n", r.restarts);
    if (r.sizeNote >= 0) {
      // Whole blocks of 128 bytes, then whole groups of 20 blocks, both rounded down: 10000 bytes
      // make 78 blocks and a note of 3. The largest image, 262144 bytes, gives 102, which still
      // fits the single byte the note is sent in.
      int due = static_cast<int>(r.flash.size() / 128 / 20);
      // The expected note is shown only for a complete transfer, as a partial image would give a
      // smaller one. The temporary string behind c_str() lives until printf returns.
      std::printf("size note %d%s\n", r.sizeNote,
                  !r.complete || due == r.sizeNote
                      ? ""
                      : (" (the image received gives " + std::to_string(due) + ")").c_str());
    }
    // Done after a failed transfer too, where it shows how far the image agrees; a match cannot
    // turn ok back to true.
    if (parser.Has("expect")) {
      bool same = false;
      std::printf("image %s\n", Compare(r.flash, expected, same).c_str());
      ok = ok && same;
    }
    // A partial image is saved as well, replacing what the file held.
    if (parser.Has("save")) {
      std::ofstream out(parser.Text("save", ""), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char *>(r.flash.data()),
                static_cast<std::streamsize>(r.flash.size()));
      // A failed open also leaves the stream in a failed state, so this one test covers both
      // opening and writing.
      if (!out) {
        std::fprintf(stderr, "bootsim: cannot write %s\n", parser.Text("save", "").c_str());
        ok = false;
      }
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
  } catch (const std::exception &e) {
    // A line failure thrown by BootLine passes through Run to here, so neither the figures nor the
    // --save file are written.
    std::cerr << "bootsim: " << e.what() << "\n";
    return 1;
  }
}
