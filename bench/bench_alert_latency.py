#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""From an alarm bit set in the simulator to the message in the mail sink, through the real
chain (z48sim -> z48d -> Prometheus -> Alertmanager -> SMTP) at the shipped timings: a 10 s
scrape and evaluation, the rule's `for`, the critical route's group wait. Each alarm starts on
fresh engines (a fresh group, as a site's first alarm is), at a random moment of the scrape.
Reports the median and p95 of the whole delay and of its parts:

  scrape   alarm set -> first scraped sample with it (the poll, up to 1 s, and the scrape wait)
  pending  -> the rule first sees it (the evaluation wait)
  for      -> the alert fires (the hold-down, rounded up to an evaluation)
  notify   -> the mail arrives (Prometheus to Alertmanager, the group wait, SMTP)

    bench/bench_alert_latency.py [build-dir] [--alarms 20]
"""
import argparse
import os
import random
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "apps", "z48d"))
import alert_chain  # noqa: E402


def first_sample(chain, expr):
    """The time of the first sample of a range selector's result (None if none)."""
    stamps = [float(v[0]) for series in chain.query(expr) for v in series.get("values", [])]
    return min(stamps) if stamps else None


def p95(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(0.95 * (len(ordered) - 1))))]


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("build", nargs="?", default=os.path.join(here, "..", "build"))
    ap.add_argument("--alarms", type=int, default=20)
    args = ap.parse_args()
    z48d = os.path.join(args.build, "src", "apps", "z48d", "z48d")
    z48sim = os.path.join(args.build, "src", "sim", "z48sim")
    docs = os.path.join(here, "..", "docs")
    chain = alert_chain.Chain(z48d, z48sim, docs, units=2, scrape="10s", evaluation="10s")
    parts = {k: [] for k in ("total", "scrape", "pending", "for", "notify")}
    try:
        for n in range(args.alarms):
            if n:
                chain.start_engines()
            time.sleep(random.uniform(0, 10))
            start = len(chain.receivers.snapshot()[0])
            t0 = time.time()
            chain.sim.command("@1 alarm 3")
            mails = alert_chain.wait_for(lambda: chain.receivers.snapshot()[0][start:], 120, 0.02)
            if not mails:
                raise RuntimeError("no mail")
            t_mail = mails[0]["wall"]
            t_scrape = first_sample(chain, 'z48_alarm_info{unit="gmg-1"}[5m]')
            t_pending = first_sample(chain, 'ALERTS{alertname="Z48AlarmActive"}[5m]')
            t_fire = first_sample(chain, 'ALERTS{alertname="Z48AlarmActive",alertstate="firing"}[5m]')
            chain.sim.command("@1 alarm 0")
            row = {"total": t_mail - t0, "scrape": t_scrape - t0, "pending": t_pending - t_scrape,
                   "for": t_fire - t_pending, "notify": t_mail - t_fire}
            for k, v in row.items():
                parts[k].append(v)
            print(f"alarm {n + 1:2}: " + "  ".join(f"{k} {v:5.1f} s" for k, v in row.items()),
                  flush=True)
    finally:
        chain.close()
    print()
    for k, values in parts.items():
        print(f"{k:8} median {statistics.median(values):5.1f} s   p95 {p95(values):5.1f} s   "
              f"min {min(values):5.1f} s   max {max(values):5.1f} s")


if __name__ == "__main__":
    main()
