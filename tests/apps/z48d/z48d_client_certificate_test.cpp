// SPDX-License-Identifier: GPL-3.0-or-later
// A broker that requires client certificates (a real mosquitto with `require_certificate
// true`): the daemon's good certificate gets it in (z48d_commands_test), while one signed by
// another authority or one that has expired keeps it out, and the daemon says why in its log
// instead of waiting in silence.

#include <gtest/gtest.h>

#include <unistd.h>

#include "daemon_site.h"
#include "test_pki.h"

namespace {

using namespace std::chrono_literals;
using z48dtest::TTestPki;

// Beside the test PKI: a certificate for z48d from an authority the broker does not know, and
// one from the broker's own authority whose validity ended last year.
void MakeBadCertificates(const fleettest::TTempDir &dir, const std::string &pki) {
  const std::string script = dir.Write("bad.sh", R"(set -e
cd "$1"
ec="-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
openssl req -x509 $ec -keyout stranger-ca.key -out stranger-ca.crt -days 2 \
  -subj /CN=some-other-ca 2>/dev/null
openssl req $ec -keyout foreign.key -out foreign.csr -subj /CN=z48d 2>/dev/null
openssl x509 -req -in foreign.csr -CA stranger-ca.crt -CAkey stranger-ca.key -CAcreateserial \
  -days 2 -out foreign.crt 2>/dev/null
# `openssl ca` is the tool that takes a start and an end date.
mkdir -p ca-db && : > ca-db/index.txt && echo 01 > ca-db/serial
cat > ca.cnf <<EOF
[ca]
default_ca = test
[test]
dir = ca-db
database = ca-db/index.txt
serial = ca-db/serial
new_certs_dir = ca-db
certificate = ca.crt
private_key = ca.key
default_md = sha256
policy = any
[any]
commonName = supplied
EOF
openssl req $ec -keyout expired.key -out expired.csr -subj /CN=z48d 2>/dev/null
openssl ca -batch -config ca.cnf -in expired.csr -out expired.crt \
  -startdate 20250101000000Z -enddate 20250201000000Z 2>/dev/null
chmod 600 foreign.key expired.key
)");
  const auto run = fleettest::Run({"sh", script, pki}, 30s);
  if (run.Code != 0)
    throw std::runtime_error("bad certificates: " + run.Out);
}

TEST(DaemonClientCertificate, AForeignOrExpiredCertificateIsRefusedAndTheLogSaysSo) {
  fleettest::TTempDir pkiDir;
  const TTestPki pki(pkiDir);
  MakeBadCertificates(pkiDir, pki.Dir);
  const std::string acl = std::string(Z48_DOCS_DIR) + "/fleet/mosquitto-acl";
  fleettest::TBroker broker(std::string(geteuid() == 0 ? "user root\n" : "") + "cafile " +
                            pki.Dir + "/ca.crt\ncertfile " + pki.Dir + "/server.crt\nkeyfile " +
                            pki.Dir + "/server.key\nrequire_certificate true\n"
                            "use_identity_as_username true\nallow_anonymous false\nacl_file " +
                            acl + "\n");
  // The TLS library names the alert when it reads it before the connection ends; otherwise the
  // daemon says what a refused certificate looks like.
  const struct {
    const char *name;
    const char *reason;
  } cases[] = {
      {"foreign", "unknown ca"},
      {"expired", "certificate expired"},
  };
  for (const auto &[name, reason] : cases) {
    SCOPED_TRACE(name);
    z48dtest::TDaemonSite site("enabled = true\nhost = \"localhost\"\nport = " +
                               std::to_string(broker.Port()) + "\nca_file = \"" + pki.Dir +
                               "/ca.crt\"\ncert_file = \"" + pki.Dir + "/" + name +
                               ".crt\"\nkey_file = \"" + pki.Dir + "/" + name + ".key\"\n");
    site.StartDaemon();
    EXPECT_TRUE(site.WaitLog("mqtt: cannot connect to localhost:", 10s)) << site.DaemonLog();
    EXPECT_FALSE(site.WaitLog("mqtt: connected", 1s)) << site.DaemonLog();
    // Said once, not at every retry.
    const std::string log = site.DaemonLog();
    std::size_t said = 0;
    for (std::size_t at = log.find("mqtt: cannot connect"); at != std::string::npos;
         at = log.find("mqtt: cannot connect", at + 1))
      ++said;
    EXPECT_EQ(said, 1u) << log;
    EXPECT_TRUE(log.find(reason) != std::string::npos ||
                log.find("refuses the client certificate") != std::string::npos)
        << log;
    // Nothing the daemon publishes reaches the broker.
    const std::vector<std::string> reader{"-h",       "localhost",
                                          "--cafile", pki.Dir + "/ca.crt",
                                          "--cert",   pki.Dir + "/other.crt",
                                          "--key",    pki.Dir + "/other.key"};
    EXPECT_TRUE(fleettest::Retained(broker.Port(), "z48/teste/+/state", reader).empty());
  }
}

} // namespace
