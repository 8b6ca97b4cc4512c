#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shipped Alertmanager configuration's receivers, one per language, through a real
Alertmanager on loopback: alerts posted to its API for three sites, routed (by a route of the
test's own, before the shipped ones) to the Portuguese, English and Spanish receivers, reach the
SMTP sink and the Telegram stand-in in their language, and so do their resolutions. A site no
language route names keeps the shipped Portuguese routes.

    alert_languages_test.py DOCS_DIR
"""
import datetime
import json
import os
import shutil
import sys
import tempfile
import unittest
import urllib.request

import yaml

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import alert_chain  # noqa: E402

DOCS = sys.argv.pop(1)

SITES = {  # site -> (language, its name)
    "fazenda_sul": ("pt_BR", "Fazenda Sul"),
    "south_farm": ("en", "South Farm"),
    "finca_sur": ("es", "Finca Sur"),
}

EXPECTED = {
    "pt_BR": {
        "alarm": "Alerta em Fazenda Sul: Gerador 1, Alarme: Alta Temperatura",
        "battery": "Alerta em Fazenda Sul: Gerador 1, Bateria baixa",
        "resolved": "Resolvido em Fazenda Sul: Gerador 1, Alarme: Alta Temperatura",
        "body": ["[ATIVO] Gerador 1: Alarme: Alta Temperatura\n", "Carga: 12,5 kW\n",
                 "Bateria: 11,2 V\n", "Desde: "],
        "resolved_body": ["[RESOLVIDO] Gerador 1: Alarme: Alta Temperatura\n", "(duração "],
    },
    "en": {
        "alarm": "Alert at South Farm: Gerador 1, Alarm: Alta Temperatura",
        "battery": "Alert at South Farm: Gerador 1, Low battery",
        "resolved": "Resolved at South Farm: Gerador 1, Alarm: Alta Temperatura",
        "body": ["[FIRING] Gerador 1: Alarm: Alta Temperatura\n", "Load: 12.5 kW\n",
                 "Battery: 11.2 V\n", "Since: "],
        "resolved_body": ["[RESOLVED] Gerador 1: Alarm: Alta Temperatura\n", "(lasted "],
    },
    "es": {
        "alarm": "Alerta en Finca Sur: Gerador 1, Alarma: Alta Temperatura",
        "battery": "Alerta en Finca Sur: Gerador 1, Batería baja",
        "resolved": "Resuelta en Finca Sur: Gerador 1, Alarma: Alta Temperatura",
        "body": ["[ACTIVA] Gerador 1: Alarma: Alta Temperatura\n", "Carga: 12,5 kW\n",
                 "Batería: 11,2 V\n", "Desde: "],
        "resolved_body": ["[RESUELTA] Gerador 1: Alarma: Alta Temperatura\n", "(duración "],
    },
}


def routed_config(text, receivers):
    """The shipped configuration pointed at the sinks (its timings a hundredth), with a route
    per non-Portuguese site to its language's receivers ahead of the shipped routes."""
    doc = yaml.safe_load(alert_chain.test_alertmanager_config(text, 100, receivers))
    names = {r["name"] for r in doc["receivers"]}
    routes = []
    for site, (language, _) in SITES.items():
        if language == "pt_BR":
            continue
        for severity, receiver in (("critical", "plantao"), ("warning", "resumo")):
            name = f"{receiver}_{language}"
            assert name in names, f"the shipped file has no receiver {name}"
            routes.append({"matchers": [f'site="{site}"', f'severity="{severity}"'],
                           "receiver": name, "group_wait": "1s", "group_interval": "2s",
                           "repeat_interval": "1h"})
    doc["route"]["routes"] = routes + doc["route"]["routes"]
    return yaml.safe_dump(doc, allow_unicode=True, sort_keys=False)


def alert(site, name, severity, annotations, ends=None):
    now = datetime.datetime.now(datetime.timezone.utc)
    doc = {"labels": {"alertname": name, "severity": severity, "site": site,
                      "site_name": SITES[site][1], "instance": "127.0.0.1:9848", "unit": "gmg-1",
                      "unit_name": "Gerador 1"},
           "annotations": annotations,
           "startsAt": (now - datetime.timedelta(seconds=30)).isoformat()}
    if name == "Z48AlarmActive":
        doc["labels"]["alarm"] = "Alta Temperatura"
    if ends:
        doc["endsAt"] = now.isoformat()
    return doc


class AlertLanguages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="z48-alert-languages-")
        cls.receivers = alert_chain.Receivers()
        with open(os.path.join(DOCS, "fleet", "alertmanager.yml")) as f:
            config = routed_config(f.read(), cls.receivers)
        with open(os.path.join(cls.dir, "alertmanager.yml"), "w") as f:
            f.write(config)
        shutil.copy(os.path.join(DOCS, "fleet", "z48.tmpl"), cls.dir)
        cls.port = alert_chain.free_port()
        cls.am = alert_chain.Process(
            ["prometheus-alertmanager", "--config.file=" + os.path.join(cls.dir, "alertmanager.yml"),
             "--storage.path=" + os.path.join(cls.dir, "data"),
             f"--web.listen-address=127.0.0.1:{cls.port}", "--cluster.listen-address="],
            os.path.join(cls.dir, "alertmanager.log"))
        if not alert_chain.wait_for(cls.ready, 30):
            raise RuntimeError("Alertmanager did not start:\n" + cls.am.text())

    @classmethod
    def tearDownClass(cls):
        cls.am.kill()
        cls.receivers.close()
        shutil.rmtree(cls.dir, ignore_errors=True)

    @classmethod
    def ready(cls):
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{cls.port}/-/ready", timeout=2) as r:
                return r.status == 200
        except OSError:
            return False

    def post(self, alerts):
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/api/v2/alerts",
                                         data=json.dumps(alerts).encode(), method="POST",
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=5) as r:
            self.assertEqual(r.status, 200)

    def mails(self, subject):
        """The mails with `subject`, their bodies with the lines as the templates end them."""
        return [{**m, "body": m["body"].replace("\r\n", "\n")}
                for m in self.receivers.snapshot()[0] if m["subject"] == subject]

    def telegrams(self, first_line):
        return [t for t in self.receivers.snapshot()[1]
                if t.get("text", "").split("\n", 1)[0] == first_line]

    def test_each_receiver_writes_its_language(self):
        values = {"active_power_kw": "12.5", "battery_voltage": "11.2"}
        alarms = [alert(site, "Z48AlarmActive", "critical", values) for site in SITES]
        batteries = [alert(site, "Z48BatteryLow", "warning", {"battery_voltage": "11.2"})
                     for site in SITES]
        self.post(alarms + batteries)
        for language, expected in EXPECTED.items():
            with self.subTest(language=language):
                mails = alert_chain.wait_for(lambda: self.mails(expected["alarm"]), 40)
                self.assertTrue(mails, [m["subject"] for m in self.receivers.snapshot()[0]]
                                + [self.am.text()[-3000:]])
                self.assertEqual(mails[0]["to"], ["plantao@example.com"])
                telegrams = alert_chain.wait_for(lambda: self.telegrams(expected["alarm"]), 10)
                self.assertEqual(len(telegrams), 1)
                for text in (mails[0]["body"], telegrams[0]["text"]):
                    for part in expected["body"]:
                        self.assertIn(part, text)
                digest = alert_chain.wait_for(lambda: self.mails(expected["battery"]), 40)
                self.assertTrue(digest, [m["subject"] for m in self.receivers.snapshot()[0]])
                self.assertEqual(digest[0]["to"], ["manutencao@example.com"])

        self.post([alert(site, "Z48AlarmActive", "critical", values, ends=True)
                   for site in SITES])
        for language, expected in EXPECTED.items():
            with self.subTest(language=language, resolved=True):
                mails = alert_chain.wait_for(lambda: self.mails(expected["resolved"]), 40)
                self.assertTrue(mails, [m["subject"] for m in self.receivers.snapshot()[0]])
                for part in expected["resolved_body"]:
                    self.assertIn(part, mails[0]["body"])
                self.assertTrue(alert_chain.wait_for(
                    lambda: self.telegrams(expected["resolved"]), 10))
        # Nothing went to a receiver of another language, nor to the webhook.
        subjects = {m["subject"] for m in self.receivers.snapshot()[0]}
        self.assertEqual(subjects, {e[k] for e in EXPECTED.values()
                                    for k in ("alarm", "battery", "resolved")})
        self.assertEqual(self.receivers.snapshot()[2], [])


if __name__ == "__main__":
    unittest.main()
