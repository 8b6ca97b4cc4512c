// SPDX-License-Identifier: GPL-3.0-or-later
// The Grafana dashboard and the alert rules the documentation ships: promtool accepts the rules,
// and every metric they name is one the daemon exposes.

#include <gtest/gtest.h>

#include <cctype>
#include <string_view>
#include <set>
#include <vector>

#include <prometheus/text_serializer.h>

#include "fleet/metrics/metric_families.h"
#include "fleet/metrics/operations_metrics.h"
#include "real_peers.h"
#include "sample_unit.h"

namespace {

// Holds the shipped monitoring files against the daemon's own metrics and the real tools. Exposed
// collects the family names the daemon builds and NamesIn picks the names out of a query text; the
// alert and dashboard tests require the second set to lie within the first. The template tests
// write alert data to a temporary folder, have amtool render it and compare the text. Z48_DOCS_DIR
// says where the files are, and promtool and amtool have to be installed.
std::set<std::string> Exposed() {
  std::set<std::string> names{"up"}; // Prometheus's own, per target
  auto unit = fleettest::SampleUnit();
  // SampleUnit sets no reply time, and a unit never read has no last-reply series, so one is given
  // here to have that name in the set.
  unit.Health.LastValidUnixMs = 1766290000000;
  fleet::TDaemonHealth daemon;
  daemon.Recordings = {{"ttyusb0", false}};
  daemon.ReleasedLines["line1"] = false; // every configured line has its z48_line_released
  for (const auto &f : fleet::BuildMetricFamilies({unit}, daemon))
    names.insert(f.name);
  // The operations log's, every one of them given.
  for (const auto &f : fleet::BuildOperationsFamilies({{"gmg-1", 3600.0, 1.8e9, 1.7e9, 1, 60, 1, 5}}))
    names.insert(f.name);
  return names;
}

// Metric names in queries: z48_... and up, each followed by a selector or a comparison.
std::set<std::string> NamesIn(const std::string &text) {
  std::set<std::string> out;
  // The cast matters for accented UTF-8 text: its bytes can be negative as char, and isalnum is
  // undefined for negative values other than EOF.
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && word(text[i - 1]))
      continue;
    // On a character outside a word, end stays at i and the name is empty, which fails the prefix
    // test below.
    std::size_t end = i;
    while (end < text.size() && word(text[end]))
      ++end;
    const std::string name = text.substr(i, end - i);
    // Spaces are passed over so that "up == 0" counts like "up{...}". There i = 0, end = 2 and
    // next = 3, which is the first "=".
    std::size_t next = end;
    while (next < text.size() && text[next] == ' ')
      ++next;
    // The following character tells a query from prose, where "up" is an ordinary word. A name
    // followed by something else, such as "[" or ")", is not collected, so it is compared only if
    // it also appears with a selector or a comparison.
    if ((name.rfind("z48_", 0) == 0 || name == "up") && next < text.size() &&
        std::string_view("{=<>!").find(text[next]) != std::string_view::npos)
      out.insert(name);
    // The loop's own increment then skips text[end], which is already known not to belong to a
    // word.
    i = end;
  }
  return out;
}

TEST(FleetDocs, AlertRulesPassPromtoolAndNameExposedMetrics) {
  const std::string rules = std::string(Z48_DOCS_DIR) + "/fleet/z48-alerts.yml";
  const auto run = fleettest::Run({"promtool", "check", "rules", rules}, std::chrono::seconds(20));
  EXPECT_EQ(run.Code, 0) << run.Out;
  const auto used = NamesIn(fleettest::ReadFile(rules));
  // ReadFile gives "" for a missing file, and an empty set would pass the loop below without a
  // single check. The lower bound rules that out.
  EXPECT_GE(used.size(), 4u);
  const auto exposed = Exposed();
  for (const auto &n : used)
    EXPECT_TRUE(exposed.count(n)) << n;
}

// The shipped Alertmanager configuration loads with its templates, and the templates render an
// alarm in Portuguese with the names, the LCD text and the values (decimal comma), and a
// resolution with how long it lasted.
TEST(FleetDocs, AlertmanagerConfigAndTemplatesPassAmtool) {
  const std::string fleet = std::string(Z48_DOCS_DIR) + "/fleet";
  const auto check =
      fleettest::Run({"amtool", "check-config", fleet + "/alertmanager.yml"}, std::chrono::seconds(20));
  EXPECT_EQ(check.Code, 0) << check.Out;
  // A configuration that lists no templates is valid too, so exit code 0 is not enough. The count
  // shows that one is listed.
  EXPECT_NE(check.Out.find("1 templates"), std::string::npos) << check.Out;

  fleettest::TTempDir dir;
  // One resolved alert in the form Alertmanager hands to templates. It lasts from 16:00:00 to
  // 16:05:03.4, which must render as 5m3s with the fraction dropped. Measured values are strings
  // with a decimal point, so 12.5 has to become 12,5 in the template.
  const auto data = dir.Write("data.json", R"({"receiver":"plantao","status":"resolved",
    "alerts":[{"status":"resolved","labels":{"alertname":"Z48AlarmActive","site":"fazenda_sul",
      "unit":"gmg-1","site_name":"Fazenda Sul","unit_name":"Gerador 1","alarm":"Alta Temperatura"},
      "annotations":{"generator_voltage":"220","active_power_kw":"12.5","oil_pressure_bar":"4.2",
      "water_temperature":"97","battery_voltage":"13.2"},
      "startsAt":"2027-01-02T16:00:00Z","endsAt":"2027-01-02T16:05:03.4Z"}],
    "groupLabels":{"site":"fazenda_sul"},"commonLabels":{"site_name":"Fazenda Sul"},
    "commonAnnotations":{},"externalURL":"http://127.0.0.1:9093"})");
  // TZ=UTC keeps the rendered times independent of the machine's zone. No shell is involved, so
  // the braces and quotes of the template call reach amtool unchanged.
  const auto render = [&](const std::string &name) {
    return fleettest::Run({"env", "TZ=UTC", "amtool", "template", "render",
                           "--template.glob=" + fleet + "/z48.tmpl",
                           "--template.text={{ template \"" + name + "\" . }}",
                           "--template.data=" + data},
                          std::chrono::seconds(20));
  };
  const auto subject = render("z48.assunto");
  EXPECT_EQ(subject.Code, 0) << subject.Out;
  // Compared whole, so a stray newline or space in the subject template fails here.
  EXPECT_EQ(subject.Out, "Resolvido em Fazenda Sul: Gerador 1, Alarme: Alta Temperatura");
  const auto text = render("z48.texto");
  // Each piece ends in a newline, which ties the value and its unit to the end of the line. Their
  // order is not checked.
  for (const char *line : {"[RESOLVIDO] Gerador 1: Alarme: Alta Temperatura\n",
                           "Tensão do gerador: 220 V\n", "Carga: 12,5 kW\n",
                           "Pressão do óleo: 4,2 bar\n", "Temperatura da água: 97 °C\n",
                           "Bateria: 13,2 V\n", "Desde: 02/01/2027 16:00:00 UTC\n",
                           "Resolvido: 02/01/2027 16:05:03 UTC (duração 5m3s)\n"})
    EXPECT_NE(text.Out.find(line), std::string::npos) << line << text.Out;
}

// The same alert in each language's templates: the subject and the message translated, the
// names and the controller's alarm text as they are, numbers with the language's decimal mark,
// and the Portuguese under its new names exactly the message of the old ones.
TEST(FleetDocs, TemplatesRenderTheAlertInEachLanguage) {
  const std::string tmpl = std::string(Z48_DOCS_DIR) + "/fleet/z48.tmpl";
  fleettest::TTempDir dir;
  // The status names the file as well as filling it, so the two calls below leave two files side
  // by side.
  const auto data = [&](const char *status) {
    // Only the group and the first alert take the given status; the second alert is firing in both
    // files, with the zero time as its end. The labels common to the group hold no site_name, so
    // the subject falls back to "fazenda_sul", unlike the previous test's "Fazenda Sul".
    return dir.Write(std::string(status) + ".json", std::string(R"({"receiver":"plantao","status":")") +
                                                        status + R"(",
    "alerts":[{"status":")" + status + R"(","labels":{"alertname":"Z48AlarmActive","site":"fazenda_sul",
      "unit":"gmg-1","site_name":"Fazenda Sul","unit_name":"Gerador 1","alarm":"Alta Temperatura"},
      "annotations":{"generator_voltage":"220","active_power_kw":"12.5","oil_pressure_bar":"4.2",
      "water_temperature":"97","battery_voltage":"13.2"},
      "startsAt":"2027-01-02T16:00:00Z","endsAt":"2027-01-02T16:05:03.4Z"},
      {"status":"firing","labels":{"alertname":"Z48UnitLost","site":"fazenda_sul","unit":"gmg-2",
      "unit_name":"Gerador 2"},"annotations":{"last_reply":"1798905600"},
      "startsAt":"2027-01-02T16:01:00Z","endsAt":"0001-01-01T00:00:00Z"}],
    "groupLabels":{"site":"fazenda_sul"},"commonLabels":{"site":"fazenda_sul"},
    "commonAnnotations":{},"externalURL":"http://127.0.0.1:9093"})");
  };
  // The firing file counts two active alerts, so its subject starts with "2 alertas". The resolved
  // file's subject names the resolved alert, although its text also lists the one still firing.
  const std::string resolved = data("resolved"), firing = data("firing");
  const auto render = [&](const std::string &name, const std::string &file) {
    const auto run = fleettest::Run({"env", "TZ=UTC", "amtool", "template", "render",
                                     "--template.glob=" + tmpl,
                                     "--template.text={{ template \"" + name + "\" . }}",
                                     "--template.data=" + file},
                                    std::chrono::seconds(20));
    // An EXPECT inside the lambda reports a failed run with its template name and lets the
    // remaining comparisons go on.
    EXPECT_EQ(run.Code, 0) << name << run.Out;
    return run.Out;
  };
  struct {
    const char *Language;
    const char *Firing, *Resolved; // subjects
    // Fragments of the resolved message. The last one spans two lines, so it also checks that the
    // reply time directly follows its alert's heading.
    std::vector<const char *> Lines;
  } cases[] = {
      {"pt_BR", "2 alertas em fazenda_sul: Gerador 1, Alarme: Alta Temperatura",
       "Resolvido em fazenda_sul: Gerador 1, Alarme: Alta Temperatura",
       {"[RESOLVIDO] Gerador 1: Alarme: Alta Temperatura\n", "Tensão do gerador: 220 V\n",
        "Carga: 12,5 kW\n", "Pressão do óleo: 4,2 bar\n", "Temperatura da água: 97 °C\n",
        "Bateria: 13,2 V\n", "Desde: 02/01/2027 16:00:00 UTC\n",
        "Resolvido: 02/01/2027 16:05:03 UTC (duração 5m3s)\n",
        "[ATIVO] Gerador 2: Gerador não responde\nÚltima resposta válida: 1798905600\n"}},
      {"en", "2 alerts at fazenda_sul: Gerador 1, Alarm: Alta Temperatura",
       "Resolved at fazenda_sul: Gerador 1, Alarm: Alta Temperatura",
       {"[RESOLVED] Gerador 1: Alarm: Alta Temperatura\n", "Generator voltage: 220 V\n",
        "Load: 12.5 kW\n", "Oil pressure: 4.2 bar\n", "Water temperature: 97 °C\n",
        "Battery: 13.2 V\n", "Since: 2027-01-02 16:00:00 UTC\n",
        "Resolved: 2027-01-02 16:05:03 UTC (lasted 5m3s)\n",
        "[FIRING] Gerador 2: Generator not responding\nLast valid reply: 1798905600\n"}},
      {"es", "2 alertas en fazenda_sul: Gerador 1, Alarma: Alta Temperatura",
       "Resuelta en fazenda_sul: Gerador 1, Alarma: Alta Temperatura",
       {"[RESUELTA] Gerador 1: Alarma: Alta Temperatura\n", "Tensión del generador: 220 V\n",
        "Carga: 12,5 kW\n", "Presión de aceite: 4,2 bar\n", "Temperatura del agua: 97 °C\n",
        "Batería: 13,2 V\n", "Desde: 02/01/2027 16:00:00 UTC\n",
        "Resuelta: 02/01/2027 16:05:03 UTC (duración 5m3s)\n",
        "[ACTIVA] Gerador 2: El generador no responde\nÚltima respuesta válida: 1798905600\n"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Language);
    // For "en" this gives "z48.en.", and the template name is added to it: "z48.en.assunto".
    const std::string prefix = std::string("z48.") + c.Language + ".";
    EXPECT_EQ(render(prefix + "assunto", firing), c.Firing);
    EXPECT_EQ(render(prefix + "assunto", resolved), c.Resolved);
    const std::string text = render(prefix + "texto", resolved);
    // rfind from position 0 is a starts-with test: the message opens with its own subject and a
    // blank line.
    EXPECT_EQ(text.rfind(std::string(c.Resolved) + "\n\n", 0), 0u) << text;
    for (const char *line : c.Lines)
      EXPECT_NE(text.find(line), std::string::npos) << line << text;
    // The telegram form must equal the plain text and the html form only wraps it in <pre>. The
    // sample holds no &, < or >, so the comparison can be exact.
    EXPECT_EQ(render(prefix + "telegram", resolved), text);
    EXPECT_EQ(render(prefix + "html", resolved), "<pre>" + text + "</pre>");
  }
  // The names without a language must stay equal to the pt_BR ones, so a configuration that uses
  // them keeps its messages. Four templates by two files make eight pairs.
  for (const char *name : {"assunto", "texto", "html", "telegram"})
    for (const auto &file : {firing, resolved})
      EXPECT_EQ(render(std::string("z48.") + name, file),
                render(std::string("z48.pt_BR.") + name, file))
          << name;
}

TEST(FleetDocs, DashboardQueriesNameExposedMetrics) {
  // The JSON is searched as plain text, without parsing. Quotes inside a query are escaped there,
  // but they come after the brace that ends a name, so they do not disturb NamesIn.
  const auto text = fleettest::ReadFile(std::string(Z48_DOCS_DIR) + "/fleet/grafana-dashboard.json");
  const auto used = NamesIn(text);
  // As with the rules, a minimum keeps a missing or emptied dashboard from passing. The set holds
  // a name once, so this counts different metrics, not queries.
  EXPECT_GE(used.size(), 8u);
  const auto exposed = Exposed();
  for (const auto &n : used)
    EXPECT_TRUE(exposed.count(n)) << n;
}

} // namespace
