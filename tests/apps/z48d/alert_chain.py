# SPDX-License-Identifier: GPL-3.0-or-later
"""The whole alert chain on loopback, each piece with its own configuration in a temporary
folder: z48sim with several controllers on a pseudo-terminal, z48d, a real Prometheus with the
shipped rules, a real Alertmanager with the shipped routes, inhibitions and templates, and the
receivers: an SMTP sink (aiosmtpd), a webhook receiver and a stand-in for Telegram's bot API.

Used by alert_chain_test.py (timings scaled down) and bench/bench_alert_latency.py (the
shipped timings)."""
import email
import email.policy
import http.server
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.parse
import urllib.request

import yaml
from aiosmtpd.controller import Controller

TELEGRAM_REPLY = {"ok": True, "result": {"message_id": 1, "date": 0,
                                         "chat": {"id": 1, "type": "private"}}}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(pred, timeout, step=0.1):
    end = time.monotonic() + timeout
    while True:
        value = pred()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


def seconds(text):
    """A Prometheus duration ("10s", "1m", "4h", "1h30m") in seconds."""
    units = {"ms": 0.001, "s": 1, "m": 60, "h": 3600, "d": 86400}
    parts = re.findall(r"(\d+)(ms|s|m|h|d)", text)
    if not parts or "".join(n + u for n, u in parts) != text:
        raise ValueError(f"not a duration: {text}")
    return sum(int(n) * units[u] for n, u in parts)


def duration(value):
    return f"{max(1, round(value * 1000))}ms"


class Receivers:
    """What reached people: each mail, Telegram message and webhook call, with its arrival."""

    def __init__(self):
        self.lock = threading.Lock()
        self.mails, self.telegrams, self.webhooks = [], [], []
        receivers = self

        class Mail:
            async def handle_DATA(self, server, session, envelope):
                msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
                body = msg.get_body(preferencelist=("plain",))
                with receivers.lock:
                    receivers.mails.append({"time": time.monotonic(), "wall": time.time(),
                                            "to": envelope.rcpt_tos,
                                            "subject": str(msg["Subject"]),
                                            "body": body.get_content() if body else ""})
                return "250 OK"

        self.smtp_port = free_port()
        self.smtp = Controller(Mail(), hostname="127.0.0.1", port=self.smtp_port)
        self.smtp.start()

        class Http(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                length = int(self.headers.get("Content-Length", 0))
                raw = self.rfile.read(length)
                now = time.monotonic()
                if self.path.startswith("/bot") and self.path.endswith("/sendMessage"):
                    ctype = self.headers.get("Content-Type", "")
                    if "json" in ctype:
                        form = json.loads(raw)
                    else:
                        form = {k: v[0] for k, v in urllib.parse.parse_qs(raw.decode()).items()}
                    with receivers.lock:
                        receivers.telegrams.append({"time": now, "path": self.path, **form})
                    reply = TELEGRAM_REPLY
                else:
                    with receivers.lock:
                        receivers.webhooks.append({"time": now, "path": self.path,
                                                   "body": json.loads(raw)})
                    reply = {}
                data = json.dumps(reply).encode()
                self.send_response(200)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, *args):
                pass

        self.http = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Http)
        self.http_port = self.http.server_address[1]
        threading.Thread(target=self.http.serve_forever, daemon=True).start()

    def snapshot(self):
        with self.lock:
            return list(self.mails), list(self.telegrams), list(self.webhooks)

    def close(self):
        self.smtp.stop()
        self.http.shutdown()


class Simulator:
    def __init__(self, binary, folder, addresses):
        self.proc = subprocess.Popen(
            [binary, "--address", ",".join(map(str, addresses)), "--link",
             os.path.join(folder, "tty"), "--exit-with-parent"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.link = self.proc.stdout.readline().strip()
        if not self.link:
            raise RuntimeError("z48sim did not start")

    def command(self, text):
        self.proc.stdin.write(text + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        if answer != "ok":
            raise RuntimeError(f"z48sim: {text}: {answer}")


def scaled_rules(text, factor, keep):
    """The shipped rules with every hold-down and keep_firing_for divided by `factor` (at least
    2 s), except the hold-downs of the rules named in `keep`, which stay as shipped."""
    doc = yaml.safe_load(text)
    for group in doc["groups"]:
        for rule in group["rules"]:
            for key in ("for", "keep_firing_for"):
                if key in rule and not (key == "for" and rule["alert"] in keep):
                    rule[key] = duration(max(2, seconds(rule[key]) / factor))
    return yaml.safe_dump(doc, allow_unicode=True, sort_keys=False)


def test_alertmanager_config(text, factor, receivers):
    """The shipped routes, inhibitions and templates, with the timings divided by `factor` and
    every receiver pointed at the test's sinks (the mail without TLS or a password)."""
    doc = yaml.safe_load(text)

    def scale(route):
        for key in ("group_wait", "group_interval", "repeat_interval"):
            if key in route:
                route[key] = duration(max(2, seconds(route[key]) / factor))
        for child in route.get("routes", []):
            scale(child)

    scale(doc["route"])
    doc["global"]["smtp_require_tls"] = False
    for r in doc["receivers"]:
        for m in r.get("email_configs", []):
            m["smarthost"] = f"127.0.0.1:{receivers.smtp_port}"
            m["require_tls"] = False
            m.pop("auth_username", None)
            m.pop("auth_password_file", None)
        for t in r.get("telegram_configs", []):
            t["api_url"] = f"http://127.0.0.1:{receivers.http_port}"
        for w in r.get("webhook_configs", []):
            path = urllib.parse.urlparse(w["url"]).path
            w["url"] = f"http://127.0.0.1:{receivers.http_port}{path}"
    return yaml.safe_dump(doc, allow_unicode=True, sort_keys=False)


class Process:
    def __init__(self, argv, log):
        self.log = log
        with open(log, "w") as out:
            self.proc = subprocess.Popen(argv, stdout=out, stderr=subprocess.STDOUT)

    def kill(self, sig=signal.SIGTERM):
        if self.proc.poll() is None:
            self.proc.send_signal(sig)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def text(self):
        with open(self.log) as f:
            return f.read()


class Chain:
    """z48sim (units gmg-1.. at addresses 1..) -> z48d -> Prometheus -> Alertmanager -> sinks."""

    def __init__(self, z48d, z48sim, docs, units=4, factor=1.0, keep=(), scrape="1s",
                 evaluation="1s"):
        self.dir = tempfile.mkdtemp(prefix="z48-alerts-")
        self.processes = []
        self.receivers = Receivers()
        try:
            self._start(z48d, z48sim, docs, units, factor, keep, scrape, evaluation)
        except BaseException:
            self.close()
            raise

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)
        return self.path(name)

    def _start(self, z48d, z48sim, docs, units, factor, keep, scrape, evaluation):
        self.sim = Simulator(z48sim, self.dir, range(1, units + 1))
        self.metrics_port = free_port()
        toml = ['site = "teste"', 'site_name = "Fazenda Teste"',
                f'state_directory = "{self.path("state")}"', "[[line]]",
                f'port = "{self.sim.link}"']
        for n in range(1, units + 1):
            toml += ["[[line.unit]]", f'id = "gmg-{n}"', f'name = "Gerador {n}"', f"address = {n}"]
        toml += ["[metrics]", f'listen = "127.0.0.1:{self.metrics_port}"', "[mqtt]",
                 "enabled = false"]
        self.z48d_argv = [z48d, "--config", self.write("z48d.toml", "\n".join(toml) + "\n")]
        self.start_daemon()

        self.docs, self.factor, self.keep = docs, factor, keep
        self.scrape, self.evaluation, self.units = scrape, evaluation, units
        self.round = 0
        self.start_engines()

    def start_engines(self):
        """Prometheus and Alertmanager afresh, with empty storage: no alert of an earlier case
        (Prometheus sends resolved alerts again for 15 minutes) reaches the next one."""
        for name in ("prometheus", "alertmanager"):
            old = getattr(self, name, None)
            if old:
                old.kill()
                self.processes.remove(old)
        self.round += 1
        docs, factor, keep = self.docs, self.factor, self.keep
        with open(os.path.join(docs, "fleet", "alertmanager.yml")) as f:
            am = test_alertmanager_config(f.read(), factor, self.receivers)
        shutil.copy(os.path.join(docs, "fleet", "z48.tmpl"), self.path("z48.tmpl"))
        self.am_port = free_port()
        # Clustering off and loopback only, as the documentation says to run it.
        self.alertmanager = self.spawn(
            ["prometheus-alertmanager", "--config.file=" + self.write("alertmanager.yml", am),
             "--storage.path=" + self.path(f"am-data-{self.round}"),
             f"--web.listen-address=127.0.0.1:{self.am_port}", "--cluster.listen-address="],
            f"alertmanager-{self.round}.log")

        with open(os.path.join(docs, "fleet", "z48-alerts.yml")) as f:
            rules = self.write("z48-alerts.yml", scaled_rules(f.read(), factor, keep))
        self.prom_port = free_port()
        prom = {
            "global": {"scrape_interval": self.scrape, "evaluation_interval": self.evaluation},
            "rule_files": [rules],
            "alerting": {"alertmanagers": [
                {"static_configs": [{"targets": [f"127.0.0.1:{self.am_port}"]}]}]},
            "scrape_configs": [{"job_name": "z48d", "static_configs": [
                {"targets": [f"127.0.0.1:{self.metrics_port}"], "labels": {"site": "teste"}}]}],
        }
        self.prometheus = self.spawn(
            ["prometheus", "--config.file=" + self.write("prometheus.yml", yaml.safe_dump(prom)),
             "--storage.tsdb.path=" + self.path(f"prom-data-{self.round}"),
             f"--web.listen-address=127.0.0.1:{self.prom_port}"],
            f"prometheus-{self.round}.log")
        if not wait_for(lambda: self.query(f'z48_up{{unit="gmg-{self.units}"}} == 1'), 60):
            raise RuntimeError("Prometheus never saw every unit up:\n" + self.prometheus.text())

    def spawn(self, argv, log):
        p = Process(argv, self.path(log))
        self.processes.append(p)
        return p

    def start_daemon(self):
        self.z48d = self.spawn(self.z48d_argv, "z48d.log")

    def query(self, expr):
        """The result vector of an instant query ([] on any error)."""
        url = f"http://127.0.0.1:{self.prom_port}/api/v1/query?" + urllib.parse.urlencode(
            {"query": expr})
        try:
            with urllib.request.urlopen(url, timeout=5) as r:
                doc = json.load(r)
        except (OSError, ValueError):
            return []
        return doc.get("data", {}).get("result", []) if doc.get("status") == "success" else []

    def alerts(self):
        """Alertmanager's alerts (amtool's view), as label dictionaries."""
        run = subprocess.run(["amtool", "alert", "query", "--alertmanager.url",
                              f"http://127.0.0.1:{self.am_port}", "-o", "json"],
                             capture_output=True, text=True, timeout=20)
        try:
            return json.loads(run.stdout)
        except ValueError:
            return []

    def close(self):
        for p in reversed(self.processes):
            p.kill()
        if hasattr(self, "sim"):
            self.sim.proc.kill()
            self.sim.proc.wait()
        self.receivers.close()
        shutil.rmtree(self.dir, ignore_errors=True)
