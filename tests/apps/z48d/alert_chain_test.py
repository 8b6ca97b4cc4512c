#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Alerts from a controller to people, through the real engines: z48sim -> z48d -> Prometheus
(the shipped rules) -> Alertmanager (the shipped routes, inhibitions and Portuguese templates)
-> an SMTP sink, a Telegram stand-in and a webhook receiver. The hold-downs and group timings
are the shipped ones divided by 20 (a site's minutes become seconds), except the mains
failure's 10 s hold, which the test keeps to show that a short failure sends nothing.

    alert_chain_test.py Z48D Z48SIM DOCS_DIR
"""
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import alert_chain  # noqa: E402

Z48D, Z48SIM, DOCS = sys.argv[1:4]
FACTOR = 20


def firing(messages):
    return [m for m in messages if "Resolvido" not in m.get("subject", m.get("text", ""))[:12]]


class AlertChain(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.chain = alert_chain.Chain(Z48D, Z48SIM, DOCS, units=4, factor=FACTOR,
                                      keep={"Z48MainsFailed"})

    @classmethod
    def tearDownClass(cls):
        cls.chain.close()

    cases = 0

    def setUp(self):
        # Each case on fresh engines: Prometheus sends an alert resolved in an earlier case
        # again for 15 minutes, and Alertmanager would mention it once more in this case's group.
        if AlertChain.cases:
            self.chain.start_engines()
        AlertChain.cases += 1

    def since(self, marks):
        mails, telegrams, webhooks = self.chain.receivers.snapshot()
        return mails[marks[0]:], telegrams[marks[1]:], webhooks[marks[2]:]

    def marks(self):
        return tuple(len(x) for x in self.chain.receivers.snapshot())

    def wait_mail(self, marks, pred, timeout):
        def found():
            return [m for m in self.since(marks)[0] if pred(m)]
        return alert_chain.wait_for(found, timeout)

    def logs(self):
        return "\n".join(f"--- {p.log}\n{p.text()[-3000:]}" for p in self.chain.processes)

    def test_1_an_alarm_reaches_mail_and_telegram_once_and_its_resolution_follows(self):
        start = self.marks()
        self.chain.sim.command("@1 alarm 3")
        mails = self.wait_mail(start, lambda m: "Gerador 1" in m["subject"], 40)
        self.assertTrue(mails, self.logs())
        time.sleep(4)  # a second message would have come by now (group wait, Telegram)
        mails, telegrams, webhooks = self.since(start)
        self.assertEqual(len(mails), 1, [m["subject"] for m in mails])
        self.assertEqual(len(telegrams), 1, telegrams)
        mail = mails[0]
        self.assertEqual(mail["subject"],
                         "Alerta em Fazenda Teste: Gerador 1, Alarme: Alta Temperatura")
        self.assertEqual(mail["to"], ["plantao@example.com"])
        for text in (mail["body"], telegrams[0]["text"]):
            for part in ("[ATIVO] Gerador 1: Alarme: Alta Temperatura", "Tensão do gerador: ",
                         "Carga: ", "Pressão do óleo: ", "Temperatura da água: ", "Bateria: ",
                         "Desde: "):
                self.assertIn(part, text)
        self.assertRegex(mail["body"], r"Bateria: \d+,\d V")
        self.assertEqual(webhooks, [], "critical alerts go to mail and Telegram only")

        self.chain.sim.command("@1 alarm 0")
        resolved = self.wait_mail(start, lambda m: m["subject"].startswith("Resolvido"), 90)
        self.assertTrue(resolved, self.logs())
        self.assertIn("[RESOLVIDO] Gerador 1: Alarme: Alta Temperatura", resolved[0]["body"])
        self.assertIn("(duração ", resolved[0]["body"])
        telegrams = alert_chain.wait_for(lambda: self.since(start)[1][1:], 10)
        self.assertEqual(len(telegrams), 1)
        self.assertIn("[RESOLVIDO]", telegrams[0]["text"])

    def test_2_a_mains_failure_of_5_s_sends_nothing_one_of_20_s_sends_one(self):
        start = self.marks()
        self.chain.sim.command("@4 mains off")
        time.sleep(5)
        self.chain.sim.command("@4 mains on")
        # The polls saw it (the daemon's event) and so did at least one scrape.
        self.assertIn("gmg-4 mains_failed", self.chain.z48d.text())
        self.assertTrue(alert_chain.wait_for(
            lambda: self.chain.query('min_over_time(z48_mains_ok{unit="gmg-4"}[1m]) == 0'), 10))
        time.sleep(15)  # past the hold-down and the group wait
        mails, telegrams, _ = self.since(start)
        self.assertEqual((mails, telegrams), ([], []))

        self.chain.sim.command("@4 mains off")
        time.sleep(20)
        self.chain.sim.command("@4 mains on")
        mails, telegrams, _ = self.since(start)
        self.assertEqual([m["subject"] for m in mails],
                         ["Alerta em Fazenda Teste: Gerador 4, Falha da rede"], self.logs())
        self.assertEqual(len(telegrams), 1)
        # The group ends with its resolution, before the next case.
        self.assertTrue(self.wait_mail(start, lambda m: m["subject"].startswith("Resolvido"), 90))
        mails = self.since(start)[0]
        self.assertEqual(len(firing(mails)), 1, [(m["subject"], m["body"]) for m in mails])
        self.assertTrue(alert_chain.wait_for(
            lambda: not [a for a in self.chain.alerts()
                         if a["labels"].get("severity") == "critical"], 30))

    def test_3_two_units_alarmed_are_one_message_and_a_dead_daemon_one_more(self):
        start = self.marks()
        self.chain.sim.command("@2 alarm 2")
        self.chain.sim.command("@3 alarm 2")
        self.assertTrue(self.wait_mail(start, lambda m: True, 40), self.logs())
        time.sleep(5)
        mails, telegrams, _ = self.since(start)
        self.assertEqual(len(mails), 1, [m["subject"] for m in mails])
        self.assertEqual(mails[0]["subject"], "2 alertas em Fazenda Teste: Gerador 2, "
                         "Alarme: Baixa Pressao Oleo")
        self.assertIn("[ATIVO] Gerador 2: Alarme: Baixa Pressao Oleo", mails[0]["body"])
        self.assertIn("[ATIVO] Gerador 3: Alarme: Baixa Pressao Oleo", mails[0]["body"])
        self.assertEqual(len(telegrams), 1)

        killed = self.marks()
        self.chain.z48d.kill(signal.SIGKILL)
        down = self.wait_mail(killed, lambda m: "z48d não responde" in m["subject"], 40)
        self.assertTrue(down, self.logs())
        self.assertNotIn("Gerador 2", down[0]["body"], "the units' alerts are silenced")
        # Past the units' keep_firing_for and another group interval: still only that one.
        time.sleep(300 / FACTOR + 60 / FACTOR + 5)
        mails, telegrams, _ = self.since(killed)
        self.assertEqual([m["subject"] for m in mails],
                         ["Alerta em Fazenda Teste: 127.0.0.1:%d, z48d não responde"
                          % self.chain.metrics_port])
        self.assertEqual(len(telegrams), 1)
        self.assertNotIn("RESOLVIDO", telegrams[0]["text"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
