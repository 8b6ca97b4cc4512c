// SPDX-License-Identifier: GPL-3.0-or-later
// --check-config: the exit code and the message an operator sees (the full table of mistakes is
// in the configuration's own tests).

#include <gtest/gtest.h>

#include "real_peers.h"

namespace {

using namespace std::chrono_literals;

// Runs the daemon binary to completion on a valid, a faulty and an absent configuration, then with
// an unknown option. Exit codes separate the outcomes: 0 for valid, 1 for a configuration error, 2
// for a bad command line.
TEST(DaemonCheckConfig, ExitCodeAndMessageNameTheMistake) {
  fleettest::TTempDir dir;
  const std::string good = "site = \"s1\"\n[[line]]\nport = \"/dev/ttyS0\"\n"
                           "[[line.unit]]\nid = \"a\"\naddress = 1\n";
  const auto ok = fleettest::Run({Z48D_PATH, "--check-config", "--config",
                                  dir.Write("good.toml", good)},
                                 10s);
  EXPECT_EQ(ok.Code, 0);
  EXPECT_EQ(ok.Out, dir.Path() + "/good.toml: valid (1 line(s), 1 unit(s))\n");

  const auto badPath = dir.Write("bad.toml", good + "[[line.unit]]\nid = \"b#\"\naddress = 2\n");
  const auto bad = fleettest::Run({Z48D_PATH, "--check-config", "--config", badPath}, 10s);
  EXPECT_EQ(bad.Code, 1);
  EXPECT_EQ(bad.Out, "z48d: " + badPath +
                         ":8: line[0].unit[1].id: \"b#\" is not a valid id (only a-z, 0-9, '_' "
                         "and '-')\n");

  // Without --check-config, a normal start must also exit.
  const auto missing = fleettest::Run({Z48D_PATH, "--config", dir.Path() + "/none.toml"}, 10s);
  EXPECT_EQ(missing.Code, 1);
  EXPECT_EQ(missing.Out,
            "z48d: " + dir.Path() + "/none.toml: cannot read the configuration file\n");

  EXPECT_EQ(fleettest::Run({Z48D_PATH, "--frobnicate"}, 10s).Code, 2);
}

} // namespace
