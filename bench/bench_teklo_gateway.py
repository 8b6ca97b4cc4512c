#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Teklo through a gateway: the full 262144-byte image to bootsim (--pace, 56000 baud) on a
pseudo-terminal, three ways:

  direct   teklo on the pseudo-terminal itself
  ser2net  teklo -> rfc2217://127.0.0.1:P -> ser2net 4 (telnet(rfc2217), chardelay: false)
  delayed  as ser2net, through a relay that holds every segment 50 ms in each direction
           (bootsim's block time-out, --reask-ms, stays at its 1000 ms, well above the 100 ms
           round trip)

    bench/bench_teklo_gateway.py [build-dir] [--only direct,ser2net,delayed]

Reports bootsim's own transfer time (start command to end) and the blocks per second.
Target: ser2net within 3 % of direct.
"""
import argparse
import asyncio
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time

SIZE = 262144
BLOCKS = SIZE // 128


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_listener(port, timeout=5.0):
    end = time.time() + timeout
    while time.time() < end:
        try:
            socket.create_connection(("127.0.0.1", port), 0.2).close()
            return True
        except OSError:
            time.sleep(0.05)
    return False


def relay(listen_port, target_port, delay):
    """Forwards one client at a time, each chunk delayed by `delay` seconds, order kept."""

    async def pipe(reader, writer):
        loop = asyncio.get_running_loop()
        queue = asyncio.Queue()

        async def sender():
            while True:
                due, data = await queue.get()
                if data is None:
                    writer.close()
                    return
                wait = due - loop.time()
                if wait > 0:
                    await asyncio.sleep(wait)
                writer.write(data)
                await writer.drain()

        task = asyncio.create_task(sender())
        while True:
            data = await reader.read(65536)
            await queue.put((loop.time() + delay, data or None))
            if not data:
                break
        await task

    async def handle(reader, writer):
        sock = writer.get_extra_info("socket")
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        up_reader, up_writer = await asyncio.open_connection("127.0.0.1", target_port)
        up_writer.get_extra_info("socket").setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        await asyncio.gather(pipe(reader, up_writer), pipe(up_reader, writer),
                             return_exceptions=True)

    async def main():
        server = await asyncio.start_server(handle, "127.0.0.1", listen_port)
        async with server:
            await server.serve_forever()

    threading.Thread(target=lambda: asyncio.run(main()), daemon=True).start()


def run(build, mode, tmp):
    image = os.path.join(tmp, "image.bin")
    if not os.path.exists(image):
        data = bytearray((i * 131 + 7) & 0xFF for i in range(SIZE))
        data[-8:-1] = b"M128   "
        with open(image, "wb") as f:
            f.write(data)
    link = os.path.join(tmp, "boot-" + mode)
    boot = subprocess.Popen([os.path.join(build, "src/sim/bootsim"), "--link", link, "--pace",
                             "--expect", image, "--timeout", "900"],
                            stdout=subprocess.PIPE, text=True)
    boot.stdout.readline()  # the path: the line is there
    helpers = []
    port_name = link
    if mode in ("ser2net", "delayed"):
        port = free_port()
        yaml = os.path.join(tmp, mode + ".yaml")
        with open(yaml, "w") as f:
            f.write("connection: &boot\n"
                    f"  accepter: telnet(rfc2217),tcp,127.0.0.1,{port}\n"
                    f"  connector: serialdev,{link},9600n81,local\n"
                    "  options:\n    chardelay: false\n")
        helpers.append(subprocess.Popen(["ser2net", "-n", "-d", "-c", yaml],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        if not wait_listener(port):
            sys.exit("ser2net does not listen")
        if mode == "delayed":
            outer = free_port()
            relay(outer, port, 0.050)
            wait_listener(outer)
            port = outer
        port_name = f"rfc2217://127.0.0.1:{port}"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    teklo = subprocess.Popen([os.path.join(build, "src/apps/teklo/teklo"), image, "--port",
                              port_name], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    out, _ = boot.communicate()
    teklo.terminate()
    teklo.wait()
    for h in helpers:
        h.terminate()
        h.wait()
    m = re.search(r"transfer complete: (\d+) bytes.*?([\d.]+) s", out, re.S)
    if boot.returncode != 0 or not m or "image matches" not in out:
        sys.exit(f"{mode}: transfer failed:\n{out}")
    return float(m.group(2))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build", nargs="?", default="build")
    p.add_argument("--only", default="direct,ser2net,delayed")
    a = p.parse_args()
    results = {}
    with tempfile.TemporaryDirectory() as tmp:
        for mode in a.only.split(","):
            seconds = run(a.build, mode, tmp)
            results[mode] = seconds
            print(f"{mode:8s} {seconds:8.2f} s  {BLOCKS / seconds:6.1f} blocks/s", flush=True)
    if "direct" in results and "ser2net" in results:
        print(f"ser2net / direct = {results['ser2net'] / results['direct']:.4f} (target <= 1.03)")


if __name__ == "__main__":
    main()
