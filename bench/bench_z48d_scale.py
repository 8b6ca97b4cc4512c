#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""z48d at site scale: one daemon with LINES lines of 5 simulated controllers each (z48sim behind
a Modbus TCP gateway by default, or RTU over TCP, or on pseudo-terminals; unpaced), every unit
polled every second, publishing to a local mosquitto and
scraped by a local Prometheus every second. Reports messages per second, the daemon's CPU (share
of one core) and memory, and the latency from a value change in a simulator to its MQTT state.

    bench/bench_z48d_scale.py [build-dir] [--lines 40] [--seconds 60] [--changes 40]
                             [--transport tcp|rtu-tcp|pty]

Targets: under 10% of one core and under 200 MB for the daemon; latency median under 1.5 s and
p99 under 2.5 s (a state is published at most once a second, after the next poll).
"""
import argparse
import json
import os
import random
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(pred, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if pred():
            return True
        time.sleep(0.05)
    return False


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    tick = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / tick


def memory_kib(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


class Simulator:
    def __init__(self, binary, work, index, transport):
        if transport == "pty":
            where = ["--link", os.path.join(work, f"tty{index}")]
        else:
            where = [f"--{transport}", f"127.0.0.1:{free_port()}"]
        self.proc = subprocess.Popen(
            [binary, "--address", "1,2,3,4,5", *where, "--exit-with-parent"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        # The path line says it is ready and where: the link, or the URL it serves.
        self.link = self.proc.stdout.readline().strip()
        self.lock = threading.Lock()

    def command(self, text):
        with self.lock:
            self.proc.stdin.write(text + "\n")
            self.proc.stdin.flush()
            return self.proc.stdout.readline().strip()


class Subscriber(threading.Thread):
    """mosquitto_sub on z48/#: counts messages and notes when each unit's state shows a value."""

    def __init__(self, port):
        super().__init__(daemon=True)
        self.proc = subprocess.Popen(
            ["mosquitto_sub", "-p", str(port), "-t", "z48/#", "-v"],
            stdout=subprocess.PIPE, text=True, bufsize=1)
        self.count = 0
        self.waiting = {}  # topic -> (value, event, [arrival])
        self.lock = threading.Lock()

    def run(self):
        for line in self.proc.stdout:
            now = time.monotonic()
            topic, _, payload = line.partition(" ")
            with self.lock:
                self.count += 1
                want = self.waiting.get(topic)
            if want and topic.endswith("/state"):
                try:
                    doc = json.loads(payload)
                except ValueError:
                    continue
                if doc.get("water_temperature_c") == want[0]:
                    want[2].append(now)
                    want[1].set()

    def expect(self, topic, value):
        entry = (value, threading.Event(), [])
        with self.lock:
            self.waiting[topic] = entry
        return entry


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    ap.add_argument("--lines", type=int, default=40)
    ap.add_argument("--seconds", type=int, default=60)
    ap.add_argument("--changes", type=int, default=40)
    ap.add_argument("--transport", choices=["tcp", "rtu-tcp", "pty"], default="tcp")
    args = ap.parse_args()
    z48d = os.path.join(args.build, "src/apps/z48d/z48d")
    z48sim = os.path.join(args.build, "src/sim/z48sim")
    for b in (z48d, z48sim):
        if not os.access(b, os.X_OK):
            sys.exit(f"missing {b}: cmake --build {args.build} --target z48d z48sim")

    work = tempfile.mkdtemp(prefix="z48d-scale-")
    procs = []
    try:
        mqtt_port, metrics_port, prom_port = free_port(), free_port(), free_port()
        with open(os.path.join(work, "mosquitto.conf"), "w") as f:
            f.write(f"listener {mqtt_port} 127.0.0.1\nallow_anonymous true\npersistence false\n"
                    "max_queued_messages 100000\n")
        procs.append(subprocess.Popen(["mosquitto", "-c", os.path.join(work, "mosquitto.conf")],
                                      stderr=subprocess.DEVNULL))
        sims = [Simulator(z48sim, work, i, args.transport) for i in range(args.lines)]
        units = args.lines * 5
        conf = [f'site = "bench"\nstate_directory = "{work}/state"\n']
        for i, sim in enumerate(sims):
            conf.append(f'[[line]]\nport = "{sim.link}"\npoll_interval_ms = 1000\n')
            for a in range(1, 6):
                conf.append(f'[[line.unit]]\nid = "l{i}-u{a}"\naddress = {a}\n')
        conf.append(f'[mqtt]\nenabled = true\nport = {mqtt_port}\n'
                    f'[metrics]\nlisten = "127.0.0.1:{metrics_port}"\n')
        with open(os.path.join(work, "z48d.toml"), "w") as f:
            f.write("".join(conf))
        with open(os.path.join(work, "prometheus.yml"), "w") as f:
            f.write("global:\n  scrape_interval: 1s\nscrape_configs:\n  - job_name: z48d\n"
                    f"    static_configs:\n      - targets: ['127.0.0.1:{metrics_port}']\n")
        procs.append(subprocess.Popen(
            ["prometheus", f"--config.file={work}/prometheus.yml", f"--storage.tsdb.path={work}/prom",
             f"--web.listen-address=127.0.0.1:{prom_port}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.5)
        sub = Subscriber(mqtt_port)
        sub.start()
        daemon_log = open(os.path.join(work, "z48d.log"), "w")
        daemon = subprocess.Popen([z48d, "--config", os.path.join(work, "z48d.toml")],
                                  stderr=daemon_log)
        procs.append(daemon)

        # Warm-up: every unit published once.
        time.sleep(5)
        start_count, start_cpu, start = sub.count, cpu_seconds(daemon.pid), time.monotonic()

        latencies = []
        gap = args.seconds / max(args.changes, 1)
        for n in range(args.changes):
            line, address = random.randrange(args.lines), random.randint(1, 5)
            value = 60 + n % 40 + (1 if n % 40 == 0 else 0)
            topic = f"z48/bench/l{line}-u{address}/state"
            entry = sub.expect(topic, value)
            t0 = time.monotonic()
            sims[line].command(f"@{address} temp {value}")
            if entry[1].wait(5):
                latencies.append(entry[2][0] - t0)
            time.sleep(max(0.0, gap - (time.monotonic() - t0)))
        elapsed = time.monotonic() - start
        cpu = (cpu_seconds(daemon.pid) - start_cpu) / elapsed
        messages = (sub.count - start_count) / elapsed
        rss = memory_kib(daemon.pid, "VmRSS") / 1024
        hwm = memory_kib(daemon.pid, "VmHWM") / 1024
        up = subprocess.run(["curl", "-sf", f"http://127.0.0.1:{prom_port}/api/v1/query",
                             "--data-urlencode", "query=sum(z48_up)"], capture_output=True, text=True)
        try:
            up_units = json.loads(up.stdout)["data"]["result"][0]["value"][1]
        except (ValueError, KeyError, IndexError):
            up_units = "?"
        latencies.sort()
        p = lambda q: latencies[min(len(latencies) - 1, int(q * len(latencies)))] if latencies else float("nan")
        print(f"z48d scale: {units} units on {args.lines} lines ({args.transport}), {elapsed:.0f} s")
        print(f"  MQTT messages/s:        {messages:8.1f}")
        print(f"  daemon CPU:             {100 * cpu:8.1f} % of one core   (target < 10 %)")
        print(f"  daemon memory:          {rss:8.1f} MiB resident, peak {hwm:.1f} MiB   (target < 200 MB)")
        print(f"  units up (Prometheus):  {up_units:>8}")
        print(f"  change -> MQTT latency: median {statistics.median(latencies) if latencies else float('nan'):.3f} s, "
              f"p99 {p(0.99):.3f} s, max {latencies[-1] if latencies else float('nan'):.3f} s "
              f"over {len(latencies)}/{args.changes} changes   (targets 1.5 s, 2.5 s)")
        daemon.terminate()
        daemon.wait(15)
        sub.proc.terminate()
        for sim in sims:
            sim.proc.terminate()
            sim.proc.wait(5)
    finally:
        for p_ in procs:
            if p_.poll() is None:
                p_.terminate()
                try:
                    p_.wait(5)
                except subprocess.TimeoutExpired:
                    p_.kill()
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    main()
