// SPDX-License-Identifier: GPL-3.0-or-later
// Commands through a real mosquitto with TLS (a test CA made here with openssl), users and an
// ACL: the command user's key reaches register 30008; the same command from another user is
// stopped by the broker; retained, stale and start/stop commands do nothing.

#include <gtest/gtest.h>

#include <unistd.h>

#include "daemon_site.h"

namespace {

using namespace std::chrono_literals;

// A CA, a server certificate for localhost/127.0.0.1, a password file with three users, and
// client certificates named z48d and other.
struct TTestPki {
  explicit TTestPki(const fleettest::TTempDir &dir) : Dir(dir.Path()) {
    const std::string script = dir.Write("pki.sh", R"(set -e
cd "$1"
ec="-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
openssl req -x509 $ec -keyout ca.key -out ca.crt -days 2 -subj /CN=z48-test-ca 2>/dev/null
openssl req $ec -keyout server.key -out server.csr -subj /CN=localhost 2>/dev/null
printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' > san.ext
openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 \
  -extfile san.ext -out server.crt 2>/dev/null
touch passwd && chmod 600 passwd
mosquitto_passwd -b passwd z48d daemon-secret
mosquitto_passwd -b passwd operator operator-secret
mosquitto_passwd -b passwd other other-secret
for n in z48d other; do
  openssl req $ec -keyout $n.key -out $n.csr -subj /CN=$n 2>/dev/null
  openssl x509 -req -in $n.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 \
    -out $n.crt 2>/dev/null
  chmod 600 $n.key
done
)");
    const auto run = fleettest::Run({"sh", script, Dir}, 30s);
    if (run.Code != 0)
      throw std::runtime_error("test PKI: " + run.Out);
  }
  std::string Dir;
};

std::string BrokerConfig(const TTestPki &pki) {
  // The ACL the documentation ships.
  const std::string acl = std::string(Z48_DOCS_DIR) + "/fleet/mosquitto-acl";
  return std::string(geteuid() == 0 ? "user root\n" : "") + "cafile " + pki.Dir + "/ca.crt\n" +
         "certfile " + pki.Dir + "/server.crt\nkeyfile " + pki.Dir + "/server.key\n" +
         "allow_anonymous false\npassword_file " + pki.Dir + "/passwd\nacl_file " + acl + "\n";
}

TEST(DaemonCommands, OnlyTheCommandUsersFreshKeysReachTheController) {
  fleettest::TTempDir pkiDir;
  const TTestPki pki(pkiDir);
  fleettest::TBroker broker(BrokerConfig(pki));
  const std::string password = pkiDir.Write("z48d.password", "daemon-secret\n", 0600);
  z48dtest::TDaemonSite site(
      "enabled = true\nhost = \"localhost\"\nport = " + std::to_string(broker.Port()) +
      "\nca_file = \"" + pki.Dir + "/ca.crt\"\nuser = \"z48d\"\npassword_file = \"" + password +
      "\"\nallow_commands = true\n");
  const auto as = [&](const std::string &user) {
    return std::vector<std::string>{"-h", "localhost", "--cafile", pki.Dir + "/ca.crt",
                                    "-u", user,        "-P",       user + "-secret"};
  };
  const auto publish = [&](const std::string &user, const std::string &payload,
                           std::vector<std::string> more = {}) {
    std::vector<std::string> argv{"mosquitto_pub",
                                  "-p",
                                  std::to_string(broker.Port()),
                                  "-q",
                                  "1",
                                  "-t",
                                  "z48/teste/gmg-1/command",
                                  "-m",
                                  payload};
    const auto creds = as(user);
    argv.insert(argv.end(), creds.begin(), creds.end());
    argv.insert(argv.end(), more.begin(), more.end());
    return fleettest::Run(argv, 10s).Code;
  };
  const auto key = [](const std::string &name, double age) {
    return R"({"key":")" + name + R"(","time":)" + std::to_string(z48dtest::UnixSeconds() - age) +
           "}";
  };
  fleettest::TSubscriber events(broker.Port(), {"z48/teste/+/event"}, as("operator"));
  site.StartDaemon();
  ASSERT_TRUE(site.WaitLog("mqtt: connected", 10s)) << site.DaemonLog();
  ASSERT_TRUE(fleettest::WaitFor(
      [&] {
        return fleettest::Retained(broker.Port(), "z48/teste/+/state", as("other")).size() == 2;
      },
      10s))
      << site.DaemonLog();

  // The command user's reset key arrives at 30008 as code 5, and is published as an event.
  ASSERT_EQ(publish("operator", key("rst", 0)), 0);
  ASSERT_TRUE(fleettest::WaitFor([&] { return site.KeyWrites().size() == 1; }, 5s))
      << site.DaemonLog();
  EXPECT_NE(site.KeyWrites()[0].find("\"address\":1"), std::string::npos) << site.KeyWrites()[0];
  EXPECT_NE(site.KeyWrites()[0].find("\"value\":5"), std::string::npos) << site.KeyWrites()[0];
  EXPECT_NE(events.WaitLine(
                [](const std::string &l) {
                  return l.rfind("z48/teste/gmg-1/event ", 0) == 0 &&
                         l.find("\"kind\":\"command\"") != std::string::npos;
                },
                5s),
            "");
  EXPECT_TRUE(site.WaitLog("command for gmg-1 (key rst): accepted", 1s));

  // Another user: the broker's ACL drops it before the daemon sees it.
  ASSERT_EQ(publish("other", key("rst", 0)), 0);
  // Retained (a past command), stale and start/stop: the daemon refuses each.
  ASSERT_EQ(publish("operator", key("rst", 0), {"-r"}), 0);
  ASSERT_TRUE(site.WaitLog("refused, retained command ignored", 5s)) << site.DaemonLog();
  ASSERT_EQ(publish("operator", "", {"-r"}), 0); // clear the retained command again
  ASSERT_EQ(publish("operator", key("rst", 10)), 0);
  ASSERT_TRUE(site.WaitLog("refused, stale command ignored", 5s)) << site.DaemonLog();
  ASSERT_EQ(publish("operator", key("pr", 0)), 0);
  ASSERT_TRUE(site.WaitLog("refused, start and stop keys are not allowed (allow_start_stop)", 5s))
      << site.DaemonLog();
  // The daemon handles messages in order: everything above has been seen by now.
  EXPECT_EQ(site.KeyWrites().size(), 1u);
  const std::string log = site.DaemonLog();
  std::size_t accepted = 0;
  for (std::size_t at = 0; (at = log.find(": accepted", at)) != std::string::npos; ++at)
    ++accepted;
  EXPECT_EQ(accepted, 1u) << log;

  // A bus scan asked for on the line's command topic: accepted, and its result published on
  // the line's scan topic while the units go on being polled.
  fleettest::TSubscriber scans(broker.Port(), {"z48/teste/line/+/scan"}, as("operator"));
  const std::string scan =
      R"({"scan":true,"time":)" + std::to_string(z48dtest::UnixSeconds()) + "}";
  ASSERT_EQ(fleettest::Run({"mosquitto_pub", "-p", std::to_string(broker.Port()), "-q", "1", "-t",
                            "z48/teste/line/tty/command", "-m", scan, "-h", "localhost",
                            "--cafile", pki.Dir + "/ca.crt", "-u", "operator", "-P",
                            "operator-secret"},
                           10s)
                .Code,
            0);
  const std::string result = scans.WaitLine(
      [](const std::string &l) { return l.find("\"result\":") != std::string::npos; }, 60s);
  ASSERT_NE(result, "") << site.DaemonLog();
  EXPECT_EQ(result.rfind("z48/teste/line/tty/scan ", 0), 0u) << result;
  EXPECT_NE(result.find("{\"address\":1,\"kind\":\"z48plus\""), std::string::npos) << result;
  EXPECT_NE(result.find("{\"address\":2,\"kind\":\"z48plus\""), std::string::npos) << result;
}

// Without allow_commands a scan is refused like a key, and the refusal is published.
TEST(DaemonCommands, AScanIsRefusedWithoutAllowCommands) {
  fleettest::TTempDir pkiDir;
  const TTestPki pki(pkiDir);
  fleettest::TBroker broker(BrokerConfig(pki));
  const std::string password = pkiDir.Write("z48d.password", "daemon-secret\n", 0600);
  z48dtest::TDaemonSite site("enabled = true\nhost = \"localhost\"\nport = " +
                             std::to_string(broker.Port()) + "\nca_file = \"" + pki.Dir +
                             "/ca.crt\"\nuser = \"z48d\"\npassword_file = \"" + password + "\"\n");
  const std::vector<std::string> creds{"-h", "localhost", "--cafile", pki.Dir + "/ca.crt",
                                       "-u", "operator",  "-P",       "operator-secret"};
  fleettest::TSubscriber scans(broker.Port(), {"z48/teste/line/+/scan"}, creds);
  site.StartDaemon();
  ASSERT_TRUE(site.WaitLog("mqtt: connected", 10s)) << site.DaemonLog();
  std::vector<std::string> argv{"mosquitto_pub", "-p", std::to_string(broker.Port()), "-q", "1",
                                "-t", "z48/teste/line/tty/command", "-m",
                                R"({"scan":true,"time":)" +
                                    std::to_string(z48dtest::UnixSeconds()) + "}"};
  argv.insert(argv.end(), creds.begin(), creds.end());
  ASSERT_EQ(fleettest::Run(argv, 10s).Code, 0);
  const std::string refusal = scans.WaitLine(
      [](const std::string &l) { return l.find("\"accepted\":false") != std::string::npos; }, 10s);
  EXPECT_NE(refusal.find("commands are not allowed (allow_commands)"), std::string::npos)
      << refusal << site.DaemonLog();
  EXPECT_TRUE(site.WaitLog("scan of line tty: refused", 1s));
  EXPECT_FALSE(site.WaitLog("scan of line tty: started", 1s));
}

// A broker that knows its clients by their certificates: the daemon's certificate and key are
// its identity (no password), and what it publishes is there for a reader with its own.
TEST(DaemonCommands, AClientCertificateNamesTheDaemonToTheBroker) {
  fleettest::TTempDir pkiDir;
  const TTestPki pki(pkiDir);
  const std::string acl = std::string(Z48_DOCS_DIR) + "/fleet/mosquitto-acl";
  fleettest::TBroker broker(std::string(geteuid() == 0 ? "user root\n" : "") + "cafile " + pki.Dir +
                            "/ca.crt\ncertfile " + pki.Dir + "/server.crt\nkeyfile " + pki.Dir +
                            "/server.key\nrequire_certificate true\n"
                            "use_identity_as_username true\nallow_anonymous false\nacl_file " +
                            acl + "\n");
  z48dtest::TDaemonSite site(
      "enabled = true\nhost = \"localhost\"\nport = " + std::to_string(broker.Port()) +
      "\nca_file = \"" + pki.Dir + "/ca.crt\"\ncert_file = \"" + pki.Dir +
      "/z48d.crt\"\nkey_file = \"" + pki.Dir + "/z48d.key\"\n");
  site.StartDaemon();
  ASSERT_TRUE(site.WaitLog("mqtt: connected", 10s)) << site.DaemonLog();
  const std::vector<std::string> reader{"-h",       "localhost",
                                        "--cafile", pki.Dir + "/ca.crt",
                                        "--cert",   pki.Dir + "/other.crt",
                                        "--key",    pki.Dir + "/other.key"};
  EXPECT_TRUE(fleettest::WaitFor(
      [&] { return fleettest::Retained(broker.Port(), "z48/teste/+/state", reader).size() == 2; },
      10s))
      << site.DaemonLog();
}

} // namespace
