// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/pdf_report.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <stdexcept>

#include "reports/trend_picture.h"
#include "texts/translate.h"

namespace reports {

using namespace operations;

namespace {

// The report's texts: catalog "reports", in the language installed when the report is made.
struct TTexts {
  Q_DECLARE_TR_FUNCTIONS(reports)
};

// A caption of the operations log's own tables, translated by their context.
QString Operations(const char *caption) { return QCoreApplication::translate("operations", caption); }

// Escapes text for use inside HTML: "A & B" becomes "A &amp; B". Names and journal entries go
// through here.
QString H(const std::string &text) { return QString::fromStdString(text).toHtmlEscaped(); }
// Converts without escaping, so it suits only text that cannot contain markup, such as formatted
// numbers and times.
QString S(const std::string &text) { return QString::fromStdString(text); }

// The text is taken as HTML, which lets TestText pass bold tags; plain text has to be escaped by
// the caller.
QString Cell(const QString &text) { return "<td>" + text + "</td>"; }
// A date and time kept on one line.
QString When(std::int64_t ms) { return S(LocalText(ms)).replace(' ', "&nbsp;"); }
QString Head(const QStringList &captions) {
  QString row = "<tr>";
  for (const QString &c : captions)
    row += "<th>" + c + "</th>";
  return row + "</tr>";
}

// The rows are finished <tr> elements. Without rows the sentence in `empty` stands in for the
// whole table, headings included.
QString Table(const QStringList &captions, const QStringList &rows, const QString &empty) {
  if (rows.isEmpty())
    return "<p><i>" + empty + "</i></p>";
  return "<table border='1' cellspacing='0' cellpadding='3' width='100%'>" + Head(captions) +
         rows.join("") + "</table>";
}

// Min and Max have to be set together, since only Min is tested before both are read. A range of
// 218 to 223 with no decimals gives "218 a 223 V".
QString Range(const TRange &r, int decimals, const char *unit) {
  if (!r.Min)
    return "—";
  return TTexts::tr("%1 a %2 %3")
      .arg(S(DecimalText(*r.Min, decimals)), S(DecimalText(*r.Max, decimals)), unit);
}

// A dash marks a value that was not measured, so it cannot be confused with a real zero.
QString Optional(const std::optional<double> &v, int decimals, const char *unit) {
  return v ? S(DecimalText(*v, decimals)) + " " + unit : QString("—");
}

// Returns HTML. A passed test may carry reasons too, shown in brackets, and a run with any other
// result leaves the cell empty.
QString TestText(const TRun &r) {
  // The log keeps the reasons in Portuguese; they are read back as texts to translate.
  const QString reasons = texts::Translate(TestReasonsText(r.TestReasons)).toHtmlEscaped();
  if (r.Test == TTestResult::trPassed)
    return r.TestReasons.empty() ? TTexts::tr("Aprovado") : TTexts::tr("Aprovado (%1)").arg(reasons);
  if (r.Test == TTestResult::trFailed)
    return TTexts::tr("<b>Reprovado</b>: %1").arg(reasons);
  return "";
}

QString UnitSection(const TUnitReport &u) {
  // Passing both values in one arg call replaces the markers in a single pass, so a unit name that
  // contains "%1" is left as it is.
  QString html = "<h2>" + TTexts::tr("Unidade %1: %2").arg(QString::number(u.Unit), H(u.Name)) +
                 "</h2>";
  const TTotals &t = u.Total;
  QStringList summary;
  // Both parts go in as HTML, so values may bring their own font tags and must already be escaped.
  const auto line = [&](const QString &k, const QString &v) {
    summary << "<tr><td>" + k + "</td><td><b>" + v + "</b></td></tr>";
  };
  // There are 3.6e6 milliseconds in an hour: a RunMs of 5400000 is shown as 1.5 h.
  line(TTexts::tr("Horas de funcionamento"),
       S(DecimalText(static_cast<double>(t.RunMs) / 3.6e6, 1)) + " h");
  line(TTexts::tr("Energia gerada"), S(DecimalText(t.EnergyKWh, 1)) + " kWh");
  line(TTexts::tr("Funcionamentos"), QString::number(t.Runs));
  line(TTexts::tr("Faltas de rede"), QString::number(t.Outages));
  line(TTexts::tr("Maior falta de rede"),
       t.Outages ? S(DurationText(t.LongestOutageMs)) : QString("—"));
  line(TTexts::tr("Último teste aprovado"),
       u.Test.LastPassed ? S(LocalText(u.Test.LastPassed->EndMs)) : TTexts::tr("nenhum"));
  // This row appears only when the test is overdue.
  if (u.Test.Overdue)
    line(TTexts::tr("Teste periódico"), "<font color='#b00000'>" + TTexts::tr("atrasado") + "</font>");
  if (u.Maintenance) {
    const TMaintenanceStatus &m = *u.Maintenance;
    const QString hours = S(DecimalText(m.HoursLeft, 0));
    // DaysLeft also stands for DueDateMs here: when the first is set, the second is read without a
    // test. Only the first ten characters of the local time are kept, and without a date the hours
    // stand alone.
    QString due = m.DaysLeft ? TTexts::tr("%1 h ou %2 dias (%3)")
                                   .arg(hours, QString::number(*m.DaysLeft),
                                        S(LocalText(*m.DueDateMs)).left(10))
                             : hours + " h";
    // Overdue is tested first, so a service that is both overdue and due soon gets the stronger
    // remark only.
    if (m.Overdue)
      due += " <font color='#b00000'>" + TTexts::tr("vencida") + "</font>";
    else if (m.DueSoon)
      due += " <font color='#b06000'>" + TTexts::tr("vence em breve") + "</font>";
    line(TTexts::tr("Próxima manutenção"), due);
  }
  html += "<table cellpadding='2'>" + summary.join("") + "</table>";
  // The count and the names must match the pictures that WritePdfReport registers; the first
  // picture of unit 2 is "trend:2/0".
  for (int i = 0; i < 3; ++i)
    html += "<p><img src='trend:" + QString::number(u.Unit) + "/" + QString::number(i) +
            "' width='900'></p>";

  QStringList runs;
  for (const TRun &r : u.Runs) {
    QString alarms;
    for (int a : r.Alarms)
      alarms += (alarms.isEmpty() ? "" : ", ") + QString::number(a);
    // The twelve cells follow the order of the captions below. A run without an end is shown as in
    // progress instead of with a duration, and a recording gap is added to the end caption only
    // when it is not zero.
    runs << "<tr>" + Cell(When(r.StartMs)) +
                Cell(r.EndMs ? S(DurationText(r.DurationMs())) : TTexts::tr("em andamento")) +
                Cell(Operations(CauseCaption(r.Cause))) +
                Cell(r.GapMs ? TTexts::tr("%1 (lacuna %2)")
                                   .arg(Operations(EndCaption(r.End)), S(DurationText(r.GapMs)))
                             : Operations(EndCaption(r.End))) +
                Cell(S(DecimalText(r.EnergyKWh, 1))) + Cell(S(DurationText(r.OnLoadMs))) +
                Cell(Optional(r.MaxWaterC, 0, "°C")) + Cell(Optional(r.MinOilBar, 2, "bar")) +
                Cell(Range(r.GenVoltage, 0, "V")) + Cell(Range(r.GenFrequency, 1, "Hz")) +
                Cell(alarms) + Cell(TestText(r)) + "</tr>";
  }
  html += "<h3>" + TTexts::tr("Funcionamentos") + "</h3>" +
          Table({TTexts::tr("Início"), TTexts::tr("Duração"), TTexts::tr("Causa"),
                 TTexts::tr("Término"), "kWh", TTexts::tr("Em carga"), TTexts::tr("Temp. máx."),
                 TTexts::tr("Pressão mín."), TTexts::tr("Tensão"), TTexts::tr("Frequência"),
                 TTexts::tr("Alarmes"), TTexts::tr("Teste")},
                runs, TTexts::tr("Nenhum funcionamento no período."));
  QStringList outages;
  // An outage that never reached the transfer or the return to mains gets a dash there. The last
  // column has no caption and is filled only for brief outages.
  for (const TOutage &o : u.Outages)
    outages << "<tr>" + Cell(When(o.StartMs)) +
                   Cell(o.EndMs ? S(DurationText(o.DurationMs())) : TTexts::tr("em andamento")) +
                   Cell(o.TransferMs ? S(DurationText(*o.TransferMs)) : QString("—")) +
                   Cell(o.BackToMainsMs ? S(DurationText(*o.BackToMainsMs)) : QString("—")) +
                   Cell(o.Brief ? TTexts::tr("breve") : QString()) + "</tr>";
  html += "<h3>" + TTexts::tr("Faltas de rede") + "</h3>" +
          Table({TTexts::tr("Início"), TTexts::tr("Duração"), TTexts::tr("Transferência"),
                 TTexts::tr("Retorno à rede"), ""},
                outages, TTexts::tr("Nenhuma falta de rede no período."));
  QStringList journal;
  // The hour meter is kept in seconds: 4500000 becomes 1250.0 h. Who and What are free text and
  // are escaped.
  for (const TJournalEntry &j : u.Journal)
    journal << "<tr>" + Cell(When(j.TimeMs)) +
                   Cell(j.HourMeterS ? S(DecimalText(static_cast<double>(*j.HourMeterS) / 3600.0, 1)) + " h"
                                     : QString("—")) +
                   Cell(H(j.Who)) + Cell(H(j.What)) + "</tr>";
  html += "<h3>" + TTexts::tr("Serviços") + "</h3>" +
          Table({TTexts::tr("Data"), TTexts::tr("Horímetro"), TTexts::tr("Responsável"),
                 TTexts::tr("Serviço")},
                journal, TTexts::tr("Nenhum serviço registrado no período."));
  return html;
}

} // namespace

// The result only refers to the trend pictures by name; whoever renders it has to supply them as
// resources, as WritePdfReport does.
QString ReportHtml(const TReport &report) {
  QString html = "<html><body style='font-family: DejaVu Sans; font-size: 8pt'>";
  html += "<h1>" + TTexts::tr("Relatório de operação") + "</h1>";
  html += "<p>" +
          TTexts::tr("Local: <b>%1</b><br>Período: <b>%2</b><br>Unidades: <b>%3</b>")
              .arg(report.Site.empty() ? QString("—") : H(report.Site), texts::Translate(report.Period.CaptionText).toHtmlEscaped(),
                   QString::number(report.Units.size())) +
          "</p>";
  for (const TUnitReport &u : report.Units)
    html += UnitSection(u);
  return html + "</body></html>";
}

// The pictures and the HTML are made before the path is touched, so an exception while reading the
// history leaves an existing file as it was.
void WritePdfReport(const TReport &report, recording::THistoryReader &reader, const QString &path) {
  QTextDocument doc;
  doc.setDefaultFont(QFont("DejaVu Sans", 8));
  for (const TUnitReport &u : report.Units) {
    const std::int64_t from = report.Period.FromMs, to = report.Period.ToMs;
    // The order fixes the picture numbers: 0 voltage, 1 load, 2 water temperature.
    const QImage pictures[3] = {
        TrendPicture(reader, u.Unit, from, to, TTexts::tr("Tensão"), "V",
                     {{recording::chGenVoltageUN, TTexts::tr("Gerador U-N"), QColor(0, 90, 200)},
                      {recording::chMainsVoltageRN, TTexts::tr("Rede R-N"), QColor(0, 150, 60)}}),
        TrendPicture(reader, u.Unit, from, to, TTexts::tr("Carga"), "kW",
                     {{recording::chActivePower, TTexts::tr("Potência ativa"), QColor(200, 90, 0)}}),
        TrendPicture(reader, u.Unit, from, to, TTexts::tr("Temperatura da água"), "°C",
                     {{recording::chWaterTemperature, TTexts::tr("Temperatura"),
                       QColor(190, 0, 40)}}),
    };
    // The document finds a picture by its URL, which must be spelled exactly as in the img tags of
    // UnitSection.
    for (int i = 0; i < 3; ++i)
      doc.addResource(QTextDocument::ImageResource,
                      QUrl("trend:" + QString::number(u.Unit) + "/" + QString::number(i)),
                      pictures[i]);
  }
  doc.setHtml(ReportHtml(report));
  // QPdfWriter's constructor does not throw on a bad path, so a trial opening turns that into an
  // exception with the system's reason. It also creates the file or empties an existing one.
  QFile probe(path);
  if (!probe.open(QIODevice::WriteOnly))
    throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                             probe.errorString().toStdString());
  // Closed again because the writer opens the path itself.
  probe.close();
  QPdfWriter writer(path);
  // The page setup has to be complete before printing starts. A4 landscape less two 12 mm margins
  // leaves 273 mm, about 1612 dots at 150 dpi.
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageOrientation(QPageLayout::Landscape);
  writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
  writer.setResolution(150);
  // The title is plain text, not HTML, so the caption is translated but not escaped.
  writer.setTitle(TTexts::tr("Relatório de operação — %1")
                      .arg(texts::Translate(report.Period.CaptionText)));
  writer.setCreator("z48report");
  // The document has no page size of its own, so Qt lays out a copy on the writer's pages and
  // numbers them.
  doc.print(&writer);
}

} // namespace reports
