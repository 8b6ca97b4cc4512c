// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A broker set-up for the daemon's command tests: a test CA, a server certificate, three users
// and the ACL the documentation ships.

#include <unistd.h>

#include <stdexcept>
#include <string>

#include "real_peers.h"

namespace z48dtest {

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

inline std::string BrokerConfig(const TTestPki &pki) {
  // The ACL the documentation ships.
  const std::string acl = std::string(Z48_DOCS_DIR) + "/fleet/mosquitto-acl";
  return std::string(geteuid() == 0 ? "user root\n" : "") + "cafile " + pki.Dir + "/ca.crt\n" +
         "certfile " + pki.Dir + "/server.crt\nkeyfile " + pki.Dir + "/server.key\n" +
         "allow_anonymous false\npassword_file " + pki.Dir + "/passwd\nacl_file " + acl + "\n";
}

} // namespace z48dtest
