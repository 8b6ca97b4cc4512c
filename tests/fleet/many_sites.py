#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A fleet of sites and a centre, each in a network namespace of its own, with real faults.

    tests/fleet/many_sites.py BUILD_DIR [--sites N] [--cut S] [--keep]

Each site namespace runs z48sim (five controllers on a pseudo-terminal), z48d and vmagent; the
centre namespace runs mosquitto (TLS, users, the shipped ACL, persistence), VictoriaMetrics,
vmauth (TLS, one user per site), vmalert (the shipped rules, their timings scaled down) and
Alertmanager, which sends to a webhook recorder. The namespaces meet on a bridge in a hub
namespace; nothing leaves them. Faults, timed:

  site 0   uplink cut (nftables) for CUT s; then cut again, vmagent killed and its buffer folder
           removed meanwhile, so only z48d's backfill can fill the hole
  site 1   200 ms +- 50 ms delay and 2 % loss on its link all along (vde wirefilter)
  site 2   z48d killed with SIGKILL for CUT/2 s, then started again
  centre   the broker restarted; VictoriaMetrics restarted

What must hold: every unit's series at the centre without a gap longer than three scrape
intervals (the store keeps one sample per interval, and a busy box may miss a poll) over the
whole run, except site 2's downtime; every event a site published received by the central subscriber, none missing and
each once after dropping QoS 1 duplicates (by run and seq); the alerts as the table in
EXPECTED_ALERTS says; every simulator polled all along (its request log), site 2's downtime
aside. Exit 0 when all holds, 1 with what did not, 77 when this machine cannot make namespaces.
Figures (bytes on the uplink per unit and day, the centre's CPU and memory) are printed.
"""
import argparse
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request
from http.server import BaseHTTPRequestHandler, HTTPServer

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRAPE_S = 2          # vmagent's scrape interval here (10 s on a real site)
RULE_SCALE = 0.05     # the shipped rules' durations times this
UNITS = 5
HUB = "10.248.0.0/16"
CENTRE_IP = "10.248.0.1"
CONNECTIVITY_ALERTS = {"Z48SiteSilent", "Z48DaemonDown", "Z48UnitDown", "Z48UnitLost"}


def log(*a):
    print(time.strftime("%H:%M:%S"), *a, flush=True)


class Fleet:
    def __init__(self, build, sites, cut, keep):
        self.build = build
        self.n = sites
        self.cut = cut
        self.keep = keep
        self.tag = "z%x" % (os.getpid() & 0xFFFF)
        self.dir = tempfile.mkdtemp(prefix="z48-fleet-")
        self.procs = []        # (name, Popen)
        self.named = {}        # name -> Popen
        self.namespaces = []
        self.started = time.time()
        self.failures = []
        self.downtime = {}     # site -> (from, to) of its own daemon's absence
        self.bytes_before = {}
        self.reaper()

    def reaper(self):
        """A child that outlives this script only to clean up after it: when the script is killed
        (a test's time-out), its processes, in sessions of their own, and its namespaces would
        stay. The child waits for the end of a pipe only the script holds, then kills every
        process group and deletes every namespace the script wrote down."""
        self.ledger = os.path.join(self.dir, "ledger")
        r, w = os.pipe()
        if os.fork() == 0:
            os.close(w)
            os.setsid()
            signal.signal(signal.SIGTERM, signal.SIG_IGN)
            signal.signal(signal.SIGINT, signal.SIG_IGN)
            while os.read(r, 1):
                pass
            try:
                lines = open(self.ledger).read().split()
            except OSError:
                lines = []
            for entry in lines:
                kind, _, value = entry.partition(":")
                if kind == "pg":
                    try:
                        os.killpg(int(value), signal.SIGKILL)
                    except (ProcessLookupError, PermissionError, ValueError):
                        pass
            for entry in lines:
                kind, _, value = entry.partition(":")
                if kind == "ns":
                    subprocess.run(["ip", "netns", "del", value], stderr=subprocess.DEVNULL)
            os._exit(0)
        os.close(r)
        self.reaper_pipe = w

    def note(self, entry):
        with open(self.ledger, "a") as f:
            f.write(entry + "\n")

    # --- plumbing -----------------------------------------------------------------------
    def ns(self, name):
        return f"{self.tag}-{name}"

    def sh(self, *argv, ns=None, check=True, quiet=False):
        cmd = (["ip", "netns", "exec", self.ns(ns)] if ns else []) + list(argv)
        r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if check and r.returncode != 0:
            raise RuntimeError(f"{' '.join(cmd)}: {r.stdout.strip()}")
        return r.stdout

    def spawn(self, name, argv, ns, stdin=None, env=None):
        logf = open(os.path.join(self.dir, name + ".log"), "ab")
        p = subprocess.Popen(["ip", "netns", "exec", self.ns(ns)] + argv, stdout=logf,
                             stderr=subprocess.STDOUT, stdin=stdin, env=env,
                             start_new_session=True)
        self.procs.append((name, p))
        self.named[name] = p
        self.note(f"pg:{p.pid}")
        return p

    def stop(self, name, sig=signal.SIGTERM):
        p = self.named.get(name)
        if p and p.poll() is None:
            try:
                os.killpg(p.pid, sig)
            except ProcessLookupError:
                pass
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()

    def file(self, name, text, mode=0o644):
        path = os.path.join(self.dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, mode)
        return path

    def wait_http(self, url, ns, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            r = subprocess.run(["ip", "netns", "exec", self.ns(ns), "curl", "-skf", "-o",
                                "/dev/null", url], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
            if r.returncode == 0:
                return
            time.sleep(0.2)
        raise RuntimeError(f"{url} in {ns} did not come up")

    def query(self, path, params):
        url = f"http://127.0.0.1:8428{path}?" + urllib.parse.urlencode(params)
        return self.sh("curl", "-sf", url, ns="centre")

    # --- network ------------------------------------------------------------------------
    def network(self):
        self.note(f"ns:{self.ns('hub')}")
        self.sh("ip", "netns", "add", self.ns("hub"))
        self.namespaces.append("hub")
        self.sh("ip", "link", "add", "br0", "type", "bridge", ns="hub")
        self.sh("ip", "link", "set", "br0", "up", ns="hub")
        self.sh("ip", "link", "set", "lo", "up", ns="hub")
        hosts = [("centre", CENTRE_IP)] + [(f"s{i}", f"10.248.1.{10 + i}") for i in range(self.n)]
        for name, ip in hosts:
            full = self.ns(name)
            self.note(f"ns:{full}")
            self.sh("ip", "netns", "add", full)
            self.namespaces.append(name)
            self.sh("ip", "link", "set", "lo", "up", ns=name)
            self.sh("ip", "link", "add", "eth0", "netns", full, "type", "veth", "peer", "name",
                    "h-" + name, "netns", self.ns("hub"))
            self.sh("ip", "addr", "add", ip + "/16", "dev", "eth0", ns=name)
            self.sh("ip", "link", "set", "eth0", "up", ns=name)
            self.sh("ip", "link", "set", "h-" + name, "master", "br0", ns="hub")
            self.sh("ip", "link", "set", "h-" + name, "up", ns="hub")

    def impair(self, site, delay_ms, jitter_ms, loss_pct):
        """Delay, jitter and loss both ways on one site's link (this kernel has no netem):
        the site's hub port moves to a bridge of its own with tap A; vde_switch on A and
        wirefilter from it to tap B, which sits on the main bridge."""
        name = f"s{site}"
        a, b, br = f"ta{site}", f"tb{site}", f"bw{site}"
        sock = os.path.join(self.dir, f"vde{site}")
        self.sh("ip", "tuntap", "add", "dev", a, "mode", "tap", ns="hub")
        self.sh("ip", "tuntap", "add", "dev", b, "mode", "tap", ns="hub")
        self.sh("ip", "link", "add", br, "type", "bridge", ns="hub")
        self.sh("ip", "link", "set", "h-" + name, "nomaster", ns="hub")
        self.sh("ip", "link", "set", "h-" + name, "master", br, ns="hub")
        self.sh("ip", "link", "set", a, "master", br, ns="hub")
        self.sh("ip", "link", "set", b, "master", "br0", ns="hub")
        for dev in (a, b, br):
            self.sh("ip", "link", "set", dev, "up", ns="hub")
        # vde_switch ends at the end of its console (stdin): it gets one that never ends.
        self.spawn(f"vde{site}", ["sh", "-c", f"sleep infinity | vde_switch --hub --tap {a} "
                                  f"--sock {sock}"], ns="hub")
        end = time.time() + 5
        while not os.path.exists(sock) and time.time() < end:
            time.sleep(0.1)
        self.spawn(f"wirefilter{site}", ["sh", "-c", f"sleep infinity | wirefilter -v "
                                         f"{sock}:tap://{b} -d {delay_ms}+{jitter_ms} "
                                         f"-l {loss_pct}"], ns="hub")

    def cut_uplink(self, site, on):
        name = f"s{site}"
        if on:
            self.sh("nft", "add", "table", "inet", "z48cut", ns=name)
            for hook in ("input", "output"):
                self.sh("nft", "add", "chain", "inet", "z48cut", hook, "{", "type", "filter",
                        "hook", hook, "priority", "0", ";", "}", ns=name)
            self.sh("nft", "add", "rule", "inet", "z48cut", "output", "ip", "daddr", CENTRE_IP,
                    "drop", ns=name)
            self.sh("nft", "add", "rule", "inet", "z48cut", "input", "ip", "saddr", CENTRE_IP,
                    "drop", ns=name)
        else:
            self.sh("nft", "delete", "table", "inet", "z48cut", ns=name)

    # --- the centre ---------------------------------------------------------------------
    def certificates(self):
        d = os.path.join(self.dir, "tls")
        os.makedirs(d)
        run = lambda *a: subprocess.run(a, cwd=d, check=True, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        run("openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
            "-nodes", "-keyout", "ca.key", "-out", "ca.crt", "-days", "2", "-subj", "/CN=z48-test-ca")
        run("openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", "centre.key", "-out", "centre.csr", "-subj", "/CN=centre")
        with open(os.path.join(d, "san.ext"), "w") as f:
            f.write(f"subjectAltName=IP:{CENTRE_IP}\n")
        run("openssl", "x509", "-req", "-in", "centre.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
            "-CAcreateserial", "-days", "2", "-extfile", "san.ext", "-out", "centre.crt")
        os.chmod(os.path.join(d, "centre.key"), 0o644)  # the test's services run as root
        self.ca = os.path.join(d, "ca.crt")
        self.crt = os.path.join(d, "centre.crt")
        self.key = os.path.join(d, "centre.key")

    def start_broker(self):
        self.spawn("mosquitto", ["mosquitto", "-c", self.mosquitto_conf], ns="centre")
        end = time.time() + 15
        while time.time() < end:
            r = subprocess.run(["ip", "netns", "exec", self.ns("centre"), "mosquitto_pub", "-h",
                                CENTRE_IP, "-p", "8883", "--cafile", self.ca, "-u", "operator",
                                "-P", "op", "-t", "z48/probe", "-n"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if r.returncode == 0:
                return
            time.sleep(0.2)
        raise RuntimeError("mosquitto did not come up")

    def start_vm(self):
        self.spawn("victoria-metrics", ["victoria-metrics", "-storageDataPath=" +
                                        os.path.join(self.dir, "vm"),
                                        "-httpListenAddr=127.0.0.1:8428",
                                        f"-dedup.minScrapeInterval={SCRAPE_S}s",
                                        "-search.latencyOffset=2s", "-retentionPeriod=1"],
                   ns="centre")
        self.wait_http("http://127.0.0.1:8428/health", "centre")

    def centre(self):
        self.certificates()
        users = "".join(f"z48d{i}:pw{i}\n" for i in range(self.n))
        pw = self.file("mosquitto/passwd", "")
        subprocess.run(["mosquitto_passwd", "-b", pw, "z48d", "site"], check=True)
        subprocess.run(["mosquitto_passwd", "-b", pw, "operator", "op"], check=True)
        subprocess.run(["mosquitto_passwd", "-b", pw, "homeassistant", "ha"], check=True)
        del users
        os.makedirs(os.path.join(self.dir, "mosquitto", "data"), exist_ok=True)
        # Run as root by the test, mosquitto would drop to its own user, who cannot read the
        # test's folder: it keeps the test's user instead.
        self.mosquitto_conf = self.file("mosquitto/mosquitto.conf", f"""
user root
persistence true
persistence_location {self.dir}/mosquitto/data/
listener 8883 {CENTRE_IP}
cafile {self.ca}
certfile {self.crt}
keyfile {self.key}
allow_anonymous false
password_file {pw}
acl_file {TOP}/docs/fleet/mosquitto-acl
""")
        self.start_broker()
        self.start_vm()
        auth = "users:\n" + "".join(f"""  - username: s{i}
    password: "pw{i}"
    url_map:
      - src_paths: ["/api/v1/write", "/api/v1/import", "/api/v1/query", "/api/v1/query_range"]
        url_prefix: "http://127.0.0.1:8428?extra_label=site=s{i}"
""" for i in range(self.n))
        self.spawn("vmauth", ["vmauth", "-auth.config=" + self.file("vmauth.yml", auth, 0o600),
                              f"-httpListenAddr={CENTRE_IP}:8427", "-tls",
                              "-tlsCertFile=" + self.crt, "-tlsKeyFile=" + self.key,
                              "-pprofAuthKey=k", "-metricsAuthKey=k"], ns="centre")
        # Alertmanager, sending everything to the recorder.
        self.alerts = []
        recorder = self

        class Hook(BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                recorder.alerts.append((time.time(), json.loads(body)))
                self.send_response(200)
                self.end_headers()

            def log_message(self, *a):
                pass

        # The recorder listens in the centre namespace: a thread that entered it.
        self.hook_port = self.serve_in_centre(Hook)
        am = self.file("alertmanager.yml", f"""
route:
  receiver: hook
  group_by: [site, alertname]
  group_wait: 2s
  group_interval: 5s
  repeat_interval: 1h
receivers:
  - name: hook
    webhook_configs:
      - url: http://127.0.0.1:{self.hook_port}/
        send_resolved: true
""")
        self.spawn("alertmanager", ["prometheus-alertmanager", "--config.file=" + am,
                                    "--storage.path=" + os.path.join(self.dir, "am"),
                                    "--web.listen-address=127.0.0.1:9093",
                                    "--cluster.listen-address="], ns="centre")
        self.wait_http("http://127.0.0.1:9093/-/ready", "centre")
        rules = os.path.join(self.dir, "rules.yml")
        central = os.path.join(self.dir, "central-rules.yml")
        for src, dst in ((f"{TOP}/docs/fleet/z48-alerts.yml", rules),
                         (f"{TOP}/docs/fleet/central/z48-central-alerts.yml", central)):
            subprocess.run([f"{TOP}/scripts/vmalert-rules", src, dst, "--scale", str(RULE_SCALE)],
                           check=True)
        self.spawn("vmalert", ["vmalert", "-httpListenAddr=127.0.0.1:8880",
                               "-datasource.url=http://127.0.0.1:8428",
                               "-notifier.url=http://127.0.0.1:9093", "-evaluationInterval=2s",
                               "-rule=" + rules, "-rule=" + central], ns="centre")
        self.wait_http("http://127.0.0.1:8880/health", "centre")

    def serve_in_centre(self, handler):
        """An HTTP server on the centre's loopback, from a thread that entered its namespace
        (setns applies to the calling thread only)."""
        import ctypes
        libc = ctypes.CDLL(None, use_errno=True)
        result = {}
        ready = threading.Event()

        def body():
            fd = os.open(f"/run/netns/{self.ns('centre')}", os.O_RDONLY)
            if libc.setns(fd, 0x40000000) != 0:  # CLONE_NEWNET
                result["error"] = os.strerror(ctypes.get_errno())
                ready.set()
                return
            os.close(fd)
            srv = HTTPServer(("127.0.0.1", 0), handler)
            result["port"] = srv.server_address[1]
            ready.set()
            srv.serve_forever()

        threading.Thread(target=body, daemon=True).start()
        ready.wait(10)
        if "port" not in result:
            raise RuntimeError("webhook recorder: " + result.get("error", "did not start"))
        return result["port"]

    # --- the sites ----------------------------------------------------------------------
    def start_sim(self, i):
        link = os.path.join(self.dir, f"s{i}", "z48.tty")
        os.makedirs(os.path.dirname(link), exist_ok=True)
        p = self.spawn(f"z48sim{i}", [f"{self.build}/src/sim/z48sim", "--link", link, "--address",
                                      ",".join(str(a) for a in range(1, UNITS + 1)), "--log",
                                      os.path.join(self.dir, f"s{i}", "requests.jsonl"),
                                      "--seed", str(i + 1)],
                       ns=f"s{i}", stdin=subprocess.PIPE)
        end = time.time() + 10
        while not os.path.exists(link) and time.time() < end:
            time.sleep(0.05)
        return link

    def start_daemon(self, i):
        self.spawn(f"z48d{i}", [f"{self.build}/src/apps/z48d/z48d", "--config", self.configs[i]],
                   ns=f"s{i}")

    def start_vmagent(self, i):
        d = os.path.join(self.dir, f"s{i}")
        self.spawn(f"vmagent{i}", ["vmagent", "-httpListenAddr=127.0.0.1:8429",
                                   "-promscrape.config=" + os.path.join(d, "scrape.yml"),
                                   f"-remoteWrite.url=https://{CENTRE_IP}:8427/api/v1/write",
                                   f"-remoteWrite.basicAuth.username=s{i}",
                                   "-remoteWrite.basicAuth.passwordFile=" + os.path.join(d, "pw"),
                                   "-remoteWrite.tlsCAFile=" + self.ca,
                                   "-remoteWrite.tmpDataPath=" + os.path.join(d, "vmagent-buffer"),
                                   "-remoteWrite.maxDiskUsagePerURL=100MB",
                                   "-remoteWrite.flushInterval=1s"], ns=f"s{i}")

    def sites(self):
        self.configs = []
        for i in range(self.n):
            d = os.path.join(self.dir, f"s{i}")
            link = self.start_sim(i)
            self.file(f"s{i}/mqtt-pw", "site\n", 0o600)
            self.file(f"s{i}/pw", f"pw{i}\n", 0o600)
            os.makedirs(os.path.join(d, "state"), exist_ok=True)
            units = "".join(f"[[line.unit]]\nid = \"g{a}\"\nname = \"Gerador {a}\"\naddress = {a}\n"
                            for a in range(1, UNITS + 1))
            self.configs.append(self.file(f"s{i}/z48d.toml", f"""site = "s{i}"
state_directory = "{d}/state"
[[line]]
port = "{link}"
{units}
[mqtt]
enabled = true
host = "{CENTRE_IP}"
port = 8883
ca_file = "{self.ca}"
user = "z48d"
password_file = "{d}/mqtt-pw"
discovery = false
[metrics]
listen = "127.0.0.1:9848"
[central]
enabled = true
url = "https://{CENTRE_IP}:8427"
user = "s{i}"
password_file = "{d}/pw"
ca_file = "{self.ca}"
scrape_interval_s = {SCRAPE_S}
check_interval_s = 10
settle_s = 10
"""))
            self.file(f"s{i}/scrape.yml", f"""global:
  scrape_interval: {SCRAPE_S}s
  scrape_timeout: 1s
  external_labels:
    site: s{i}
scrape_configs:
  - job_name: z48d
    disable_keepalive: true
    static_configs:
      - targets: ['127.0.0.1:9848']
""")
            self.start_daemon(i)
            self.start_vmagent(i)

    def subscriber(self):
        self.spawn("subscriber", ["mosquitto_sub", "-h", CENTRE_IP, "-p", "8883", "--cafile",
                                  self.ca, "-u", "homeassistant", "-P", "ha", "-i", "centre-consumer",
                                  "-c", "-q", "1", "-v", "-t", "z48/+/+/event"], ns="centre")

    def nudge(self, i, command):
        p = self.named.get(f"z48sim{i}")
        if p and p.poll() is None:
            p.stdin.write((command + "\n").encode())
            p.stdin.flush()

    # --- the run ------------------------------------------------------------------------
    def run(self):
        self.network()
        self.centre()
        self.subscriber()
        self.sites()
        self.impair(1, 200, 50, 2)
        log(f"{self.n} sites up; warming up")
        self.t0 = time.time()
        time.sleep(20)
        cut = self.cut
        # Events on every site all along: mains failures and returns.
        stop_events = threading.Event()

        def events():
            k = 0
            while not stop_events.wait(7):
                for i in range(self.n):
                    self.nudge(i, "mains off" if k % 2 == 0 else "mains on")
                k += 1

        threading.Thread(target=events, daemon=True).start()

        def site0():
            log("site 0: uplink cut")
            self.cut_uplink(0, True)
            time.sleep(cut)
            self.cut_uplink(0, False)
            log("site 0: uplink back")
            time.sleep(25)
            log("site 0: uplink cut, vmagent killed and its buffer removed")
            self.cut_uplink(0, True)
            self.cut0_from = time.time()
            time.sleep(3)
            self.stop("vmagent0", signal.SIGKILL)
            shutil.rmtree(os.path.join(self.dir, "s0", "vmagent-buffer"), ignore_errors=True)
            time.sleep(cut - 3)
            self.start_vmagent(0)
            self.cut_uplink(0, False)
            self.cut0_to = time.time()
            log("site 0: uplink back, vmagent started on an empty buffer")

        def site2():
            time.sleep(10)
            log("site 2: z48d killed")
            down = time.time()
            self.stop("z48d2", signal.SIGKILL)
            time.sleep(cut / 2)
            self.start_daemon(2)
            self.downtime[2] = (down, time.time() + 3)
            log("site 2: z48d started again")

        def centre():
            time.sleep(cut + 15)
            log("centre: broker restarted")
            self.stop("mosquitto")
            time.sleep(3)
            self.start_broker()
            time.sleep(15)
            log("centre: VictoriaMetrics restarted")
            self.stop("victoria-metrics")
            time.sleep(3)
            self.start_vm()

        threads = [threading.Thread(target=f) for f in (site0, site2, centre)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        stop_events.set()
        self.t1 = time.time()
        log("faults done; letting the backfill and the alerts settle")
        # Two checks of z48d's watch (10 s each) after vmagent's buffers have drained.
        time.sleep(40)
        self.check()

    # --- what must hold -----------------------------------------------------------------
    def fail(self, text):
        self.failures.append(text)
        log("FAIL:", text)

    def check(self):
        self.sh("curl", "-sf", "http://127.0.0.1:8428/internal/force_flush", ns="centre")
        time.sleep(3)
        start, end = int(self.t0), int(self.t1)
        # The store keeps one sample per scrape interval (dedup), so two kept samples may lie up
        # to two intervals apart; a third for a poll the recording itself missed on a busy box.
        max_gap = 3 * SCRAPE_S
        for i in range(self.n):
            out = self.query("/api/v1/export", {"match[]": f'z48_up{{site="s{i}"}}',
                                                "start": start, "end": end})
            series = [json.loads(l) for l in out.splitlines() if l.strip()]
            got = {s["metric"].get("unit"): s for s in series}
            for a in range(1, UNITS + 1):
                s = got.get(f"g{a}")
                if not s:
                    self.fail(f"site s{i} unit g{a}: no series at the centre")
                    continue
                ts = sorted(t / 1000 for t in s["timestamps"] if start * 1000 <= t <= end * 1000)
                edges = [start] + ts + [end]
                for x, y in zip(edges, edges[1:]):
                    if y - x <= max_gap:
                        continue
                    d = self.downtime.get(i)
                    if d and x >= d[0] - max_gap and y <= d[1] + 20:
                        continue  # the killed daemon's own downtime
                    self.fail(f"site s{i} unit g{a}: a gap of {y - x:.1f} s at the centre "
                              f"from {time.strftime('%H:%M:%S', time.localtime(x))}")
                    break
        self.check_dashboard()
        self.check_events()
        self.check_alerts()
        self.check_polling()
        self.figures()

    def check_dashboard(self):
        """The shipped Grafana dashboard's queries against the store's own query API (Grafana
        is not packaged): each must be a valid query with an answer over the fleet."""
        doc = json.load(open(f"{TOP}/docs/fleet/grafana-dashboard.json"))
        exprs = set()

        def walk(o):
            if isinstance(o, dict):
                for k, v in o.items():
                    if k in ("expr", "query", "definition") and isinstance(v, str):
                        exprs.add(v)
                    else:
                        walk(v)
            elif isinstance(o, list):
                for v in o:
                    walk(v)

        walk(doc)
        at = str(int(self.t1))
        for e in sorted(exprs):
            q = (e.replace("$__rate_interval", "1m").replace("$site", "s.*")
                 .replace("$unit", ".*"))
            try:
                ok, out = self.dashboard_query(q, at)
            except (RuntimeError, ValueError) as err:
                ok, out = None, str(err)
            if not ok:
                self.fail(f"dashboard query {e!r}: no answer from the store ({out[:200]})")

    def dashboard_query(self, q, at):
        if q.startswith("label_values("):
            metric, _, label = q[len("label_values("):-1].rpartition(",")
            out = self.query(f"/api/v1/label/{label.strip()}/values",
                             {"match[]": metric.strip() or '{__name__!=""}'})
            return json.loads(out).get("data"), out
        out = self.query("/api/v1/query", {"query": q, "time": at})
        return json.loads(out).get("data", {}).get("result"), out

    def check_events(self):
        published = {}
        for i in range(self.n):
            text = open(os.path.join(self.dir, f"z48d{i}.log"), errors="replace").read()
            for line in text.splitlines():
                if "z48d: event: " in line:
                    unit = line.split("z48d: event: ", 1)[1].split(" ", 1)[0]
                    published[(f"s{i}", unit)] = published.get((f"s{i}", unit), 0) + 1
        received = {}
        dups = 0
        for line in open(os.path.join(self.dir, "subscriber.log"), errors="replace"):
            topic, _, payload = line.strip().partition(" ")
            parts = topic.split("/")
            if len(parts) != 4:
                continue
            try:
                doc = json.loads(payload)
            except ValueError:
                continue
            key = (parts[1], parts[2])
            ident = (doc.get("run"), doc.get("seq"))
            seen = received.setdefault(key, set())
            if ident in seen:
                dups += 1
            seen.add(ident)
        for key, count in sorted(published.items()):
            if key[0] == "s2":
                continue  # killed with what it held
            got = len(received.get(key, ()))
            if got != count:
                self.fail(f"events of {key[0]}/{key[1]}: {count} published, {got} received")
        for key, ids in received.items():
            for run in {r for r, _ in ids}:
                seqs = sorted(s for r, s in ids if r == run)
                if seqs and seqs != list(range(1, len(seqs) + 1)) and key[0] != "s2":
                    self.fail(f"events of {key[0]}/{key[1]}: numbers {seqs[:5]}... have holes")
        log(f"events: {sum(published.values())} published, "
            f"{sum(len(v) for v in received.values())} received once, {dups} duplicates dropped")

    EXPECTED_ALERTS = {
        "s0": {"Z48SiteSilent"},
        "s1": set(),
        "s2": {"Z48DaemonDown"},
    }

    def check_alerts(self):
        fired = {}
        for _, doc in self.alerts:
            for a in doc.get("alerts", []):
                if a.get("status") == "firing":
                    fired.setdefault(a["labels"].get("site", "?"), set()).add(a["labels"]["alertname"])
        for i in range(self.n):
            site = f"s{i}"
            want = self.EXPECTED_ALERTS.get(site, set())
            # The connectivity alerts; the simulators' mains failures raise their own.
            got = {n for n in fired.get(site, set()) if n in CONNECTIVITY_ALERTS}
            if got != want:
                self.fail(f"alerts of {site}: {sorted(got)} fired, {sorted(want)} expected")
        log("alerts fired:", {k: sorted(v) for k, v in sorted(fired.items())})

    def check_polling(self):
        for i in range(self.n):
            path = os.path.join(self.dir, f"s{i}", "requests.jsonl")
            times = []
            for line in open(path, errors="replace"):
                try:
                    doc = json.loads(line)
                except ValueError:
                    continue
                if "function" in doc:  # a request (the log also holds the set's own events)
                    times.append(doc["t_ms"] / 1000)
            gaps = sorted((y - x for x, y in zip(times, times[1:]) if y - x > 3), reverse=True)
            if i in self.downtime and gaps:  # the killed daemon's own downtime
                d = self.downtime[i]
                if gaps[0] <= d[1] - d[0] + 10:
                    gaps = gaps[1:]
            if not times:
                self.fail(f"site s{i}: no polls in the simulator's log")
            elif gaps:
                self.fail(f"site s{i}: polling interrupted for {gaps[0]:.1f} s")

    def figures(self):
        secs = self.t1 - self.t0
        out = self.sh("ip", "-s", "-j", "link", "show", "eth0", ns="s3" if self.n > 3 else "s0")
        try:
            stats = json.loads(out)[0]["stats64"]
            tx = stats["tx"]["bytes"]
            per_day = tx / max(secs + 20, 1) * 86400 / UNITS * (10 / SCRAPE_S) ** 0
            log(f"uplink of a quiet site: {tx} bytes out in {secs + 20:.0f} s, about "
                f"{per_day / 1e6:.1f} MB per unit per day at this {SCRAPE_S} s scrape "
                f"(MQTT state every second and remote write)")
        except (ValueError, KeyError, IndexError):
            pass
        for name in ("victoria-metrics", "vmalert", "vmauth", "mosquitto", "alertmanager"):
            p = self.named.get(name)
            if not p or p.poll() is not None:
                continue
            for child in self.children(p.pid):
                try:
                    stat = open(f"/proc/{child}/stat").read().split()
                    rss = int(open(f"/proc/{child}/statm").read().split()[1]) * 4096
                    cpu = (int(stat[13]) + int(stat[14])) / os.sysconf("SC_CLK_TCK")
                    log(f"centre {name}: {cpu:.1f} s of CPU, {rss / 2**20:.0f} MiB resident")
                except (OSError, IndexError):
                    pass

    def children(self, pid):
        out = [pid]
        try:
            for c in open(f"/proc/{pid}/task/{pid}/children").read().split():
                out += self.children(int(c))
        except OSError:
            pass
        return out[-1:]

    def cleanup(self):
        for name, p in reversed(self.procs):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                p.wait()
        for name in reversed(self.namespaces):
            subprocess.run(["ip", "netns", "del", self.ns(name)], stderr=subprocess.DEVNULL)
        if self.keep or self.failures:
            log("kept", self.dir)
        else:
            shutil.rmtree(self.dir, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--sites", type=int, default=5)
    p.add_argument("--cut", type=int, default=60)
    p.add_argument("--keep", action="store_true")
    a = p.parse_args()
    needed = ["ip", "nft", "vde_switch", "wirefilter", "vmagent", "victoria-metrics", "vmauth",
              "vmalert", "prometheus-alertmanager", "mosquitto", "openssl", "curl"]
    missing = [n for n in needed if not shutil.which(n)]
    if os.geteuid() != 0 or missing:
        print("skipped: needs root and", missing or "network namespaces")
        return 77
    probe = subprocess.run(["ip", "netns", "add", "z48probe%d" % os.getpid()],
                           stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        print("skipped: this machine makes no network namespaces")
        return 77
    subprocess.run(["ip", "netns", "del", "z48probe%d" % os.getpid()])
    fleet = Fleet(a.build, a.sites, a.cut, a.keep)
    try:
        fleet.run()
    except Exception as e:  # a set-up failure is a failure of the run, with its reason
        fleet.fail(f"{type(e).__name__}: {e}")
    finally:
        fleet.cleanup()
    if fleet.failures:
        print(f"{len(fleet.failures)} failure(s)")
        return 1
    print("many sites: every check held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
