// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's tool windows follow a language change while they are open: their titles,
// headers, buttons and the texts that say what they show (a totals line, a comparison's
// summary, a reading's changes) turn English, then Spanish, at once; Portuguese again brings
// back every text, tick and font exactly as it was.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <functional>

#include "apps/z48plus/history_window.h"
#include "apps/z48plus/line_window.h"
#include "apps/z48plus/operations_window.h"
#include "apps/z48plus/param_compare_dialog.h"
#include "apps/z48plus/param_history_dialog.h"
#include "apps/z48plus/param_set_tools.h"
#include "apps/z48plus/parameter_page.h"
#include "texts/language.h"
#include "window_fixture.h"

using z48test::TWindowHarness;

namespace {

// Installs the language and delivers the posted change events, so an open window has already taken
// the new texts when this returns. A catalog that is missing marks the test failed, but QVERIFY
// returns from this helper only: the caller goes on to its next line.
void Switch(const char *code) {
  QVERIFY(z48test::SwitchPanelLanguage(QString::fromLatin1(code)));
}

// A role the model has no data for gives an invalid QVariant, hence an empty string. For the check
// state this keeps a cell without a tick box distinct from an unticked one.
QString Cell(const QAbstractItemModel &m, int row, int column, int role = Qt::DisplayRole) {
  return m.data(m.index(row, column), role).toString();
}

// Every text the operator can read under `root` with the control it is on, its font, and the
// state of every tick: two calls on the same window compare equal only if nothing was lost.
QStringList Everything(QWidget *root) {
  QStringList out;
  // The search is recursive but leaves out `root` itself, which is why it is prepended: its window
  // title has to be in the list as well.
  QList<QWidget *> all = root->findChildren<QWidget *>();
  all.prepend(root);
  for (QWidget *w : all) {
    // A combo box's own list is made when first needed; its items are the combo box's.
    if (w->inherits("QComboBoxListView"))
      continue;
    // Class and object name open each line, so a mismatch between two calls names the control that
    // changed, not just the text.
    const QString at = w->metaObject()->className() + QLatin1Char(' ') + w->objectName() + ": ";
    QStringList texts;
    if (w->isWindow())
      texts << w->windowTitle();
    texts << w->toolTip();
    if (auto *label = qobject_cast<QLabel *>(w))
      texts << label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
      texts << button->text() + (button->isChecked() ? QStringLiteral(" [x]") : QString());
    else if (auto *group = qobject_cast<QGroupBox *>(w))
      texts << group->title();
    else if (auto *combo = qobject_cast<QComboBox *>(w)) {
      for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
      // The current index is kept beside the items because a combo box refilled in another
      // language may have the right texts and still have lost the operator's selection.
      texts << QString::number(combo->currentIndex());
    } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
      // Both are needed: `text()` shows the special value only while the spin box stands at its
      // minimum, so a wrong translation would go unseen at other values.
      texts << spin->specialValueText() << spin->text();
    } else if (auto *view = qobject_cast<QAbstractItemView *>(w);
               view && !qobject_cast<QHeaderView *>(w) && view->model()) {
      // A header view is an item view on the same model as its table, so it was excluded above;
      // otherwise the cells of each table would be listed again for its headers.
      const QAbstractItemModel &m = *view->model();
      for (int c = 0; c < m.columnCount(); ++c)
        texts << m.headerData(c, Qt::Horizontal).toString();
      // At most the first hundred rows are read, so a difference further down goes unseen. The bar
      // between text and tick keeps even an empty cell a non-empty entry, which `removeAll` below
      // leaves in its place.
      for (int r = 0; r < std::min(m.rowCount(), 100); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
          texts << Cell(m, r, c) + QLatin1Char('|') + Cell(m, r, c, Qt::CheckStateRole);
      // The current row, or -1 when there is none, shows whether refilling the table moved the
      // operator's selection.
      if (auto *table = qobject_cast<QTableView *>(w))
        texts << QString::number(table->currentIndex().row());
    }
    // Empty texts go, and a control left with none gives no line at all, so its font is not
    // compared either. A text that vanishes between two calls still shows, as a shorter or missing
    // line.
    texts.removeAll(QString());
    if (!texts.isEmpty())
      out << at + texts.join(QStringLiteral(" / ")) + QStringLiteral(" @") + w->font().toString();
  }
  return out;
}

// Two full parameter blocks of unit 1 as the recording keeps them, the newer with one value
// changed: the history lists both, newest first.
std::vector<z48plus::TParamHistoryRow> TwoReadings() {
  // 47 registers, the number the comparison's summary is expected to name. The first value is
  // overwritten for each reading in the loop below.
  panel::TParamBlock block{190, 250, 10,  180, 5,  250, 5,  10,  55, 5, 65,  5,     300, 400, 10, 3,
                           3,   5,   213, 600, 3,  2,   30, 1,   10, 3, 5,   0,     0,   0,   0,  1,
                           15,  5,   3,   105, 40, 5,   3,  150, 5,  2, 120, 13800, 220, 1,   250};
  std::vector<z48plus::TParamHistoryRow> rows;
  // Counting down puts the newer reading first. For i = 1 the time is 1'800'000'060'000 ms and the
  // first value 190; for i = 0 they are 1'800'000'000'000 ms and 180. The readings are thus a
  // minute apart and differ in that one value, on which the expected "1 parameter differs" and "46
  // of 47" depend.
  for (int i : {1, 0}) {
    z48plus::TParamHistoryRow row;
    row.TimeMs = 1'800'000'000'000 + i * 60'000;
    block[0] = static_cast<std::uint16_t>(180 + 10 * i);
    row.Read = block;
    // The set is built from the block after its first value was changed, so `Read` and `Set`
    // agree. Its time is the row's milliseconds rounded down to whole seconds.
    row.Set = paramset::MakeParamSet(
        block, {1, 210, 4711}, {"Gerador 1", 1},
        std::chrono::floor<std::chrono::seconds>(std::chrono::sys_time<std::chrono::milliseconds>(
            std::chrono::milliseconds(row.TimeMs))));
    rows.push_back(std::move(row));
  }
  return rows;
}

// One text of a window and what it must be in each language. `read` fetches it from the window
// anew at every call, since a language change may replace the item that held it; `what` names the
// probe in the failure messages.
struct TProbe {
  const char *what;
  std::function<QString(QWidget &)> read;
  const char *pt, *en, *es;
};

// The cast is unchecked: a probe may name only the class of the window that its own branch of
// `Open` returns.
template <typename T> T &As(QWidget &w) {
  return *static_cast<T *>(&w);
}

// Opens `window` on the harness' panel and says what to read in it.
QWidget *Open(TWindowHarness &h, const QString &window, std::vector<TProbe> &probes) {
  using namespace z48plus;
  // Each branch opens its window the way the menu does where there is a click handler, fills
  // `probes` with texts of different origin (title, header, button, computed line) and returns the
  // window, which the harness keeps owning.
  if (window == "line") {
    h.window->LinhaModbusClick();
    probes = {
        {"title", [](QWidget &w) { return w.windowTitle(); }, "Linha Modbus", "Modbus line",
         "Línea Modbus"},
        {"health header",
         [](QWidget &w) {
           return As<TLineWindow>(w).HealthTable()->horizontalHeaderItem(0)->text();
         },
         "Gerador", "Generator", "Generador"},
        {"frames header",
         [](QWidget &w) {
           return As<TLineWindow>(w).FrameView()->model()->headerData(5, Qt::Horizontal).toString();
         },
         "Veredito", "Verdict", "Veredicto"},
        {"button", [](QWidget &w) { return As<TLineWindow>(w).ResetButton()->text(); },
         "Zerar contadores", "Reset counters", "Reiniciar contadores"},
        {"unit filter", [](QWidget &w) { return As<TLineWindow>(w).UnitFilter()->itemText(0); },
         "Todas", "All", "Todas"}};
    return h.window->LineWindow();
  }
  if (window == "history") {
    h.window->Historico1Click();
    probes = {
        {"title", [](QWidget &w) { return w.windowTitle(); }, "Histórico", "History", "Historial"},
        {"empty state", [](QWidget &w) { return As<THistoryWindow>(w).EmptyLabel().text(); },
         "Nenhum dado gravado para este gerador. Ative Ferramentas > Gravar histórico.",
         "No data recorded for this generator. Turn on Tools > Record history.",
         "No hay datos grabados para este generador. Active Herramientas > Grabar historial."},
        {"button", [](QWidget &w) { return As<THistoryWindow>(w).ExportButton().text(); },
         "Exportar CSV...", "Export CSV...", "Exportar CSV..."},
        {"events header",
         [](QWidget &w) {
           return As<THistoryWindow>(w).EventTable().horizontalHeaderItem(3)->text();
         },
         "Texto do alarme", "Alarm text", "Texto de la alarma"}};
    return h.window->HistoryWindow();
  }
  if (window == "operations") {
    h.window->Operacao1Click();
    probes = {{"title", [](QWidget &w) { return w.windowTitle(); }, "Operação", "Operations",
               "Operación"},
              {"tab", [](QWidget &w) { return As<TOperationsWindow>(w).Tabs()->tabText(1); },
               "Faltas de rede", "Mains failures", "Fallas de red"},
              {"runs header",
               [](QWidget &w) {
                 return As<TOperationsWindow>(w).RunsTable()->horizontalHeaderItem(6)->text();
               },
               "Em carga", "On load", "En carga"},
              {"totals",
               [](QWidget &w) {
                 // Only the part before the first colon is compared, so the probe holds whatever
                 // figures the totals line goes on to show.
                 return As<TOperationsWindow>(w).TotalsLabel()->text().section(':', 0, 0);
               },
               "No mês", "This month", "En el mes"}};
    return h.window->OperationsWindow();
  }
  // This page is part of the main window, already there after the harness has started, so nothing
  // is opened for it.
  if (window == "parameter page") {
    probes = {{"ok", [](QWidget &w) { return w.findChild<QPushButton *>("Button4")->text(); }, "Ok",
               "OK", "Aceptar"},
              {"cancel", [](QWidget &w) { return w.findChild<QPushButton *>("Button5")->text(); },
               "Cancela", "Cancel", "Cancelar"}};
    return &h.window->ParameterPage();
  }
  // Both remaining cases begin with the history dialog, filled directly with the two readings, so
  // neither a simulator nor a recorded file is needed.
  TParamHistoryDialog &history = h.window->ParamSetTools().HistoryDialog();
  history.ShowRows(TwoReadings(), ',');
  history.show();
  if (window == "parameter history") {
    history.Choose({1});
    // Table row 0 is the newer reading, compared with the one before it; row 1 is the oldest and
    // has nothing to be compared with, hence "first reading".
    probes = {{"title", [](QWidget &w) { return w.windowTitle(); }, "Histórico de parâmetros",
               "Parameter history", "Historial de parámetros"},
              {"header",
               [](QWidget &w) {
                 return As<TParamHistoryDialog>(w).Table()->horizontalHeaderItem(2)->text();
               },
               "Mudanças", "Changes", "Cambios"},
              {"changes",
               [](QWidget &w) { return As<TParamHistoryDialog>(w).Table()->item(0, 2)->text(); },
               "1 parâmetro diferente da leitura anterior",
               "1 parameter differs from the previous reading",
               "1 parámetro distinto de la lectura anterior"},
              {"first",
               [](QWidget &w) { return As<TParamHistoryDialog>(w).Table()->item(1, 2)->text(); },
               "primeira leitura", "first reading", "primera lectura"},
              {"button", [](QWidget &w) { return As<TParamHistoryDialog>(w).SaveButton()->text(); },
               "Salvar...", "Save...", "Guardar..."}};
    return &history;
  }
  // Both readings must be chosen before the click, as the comparison is made from the chosen rows.
  // Any window name not matched above ends here too.
  history.Choose({0, 1});
  history.CompareButton()->click();
  TParamCompareDialog &comparison = history.Comparison();
  probes = {{"title", [](QWidget &w) { return w.windowTitle(); }, "Comparação de parâmetros",
             "Parameter comparison", "Comparación de parámetros"},
            {"header",
             [](QWidget &w) {
               return As<TParamCompareDialog>(w).Table()->horizontalHeaderItem(1)->text();
             },
             "Parâmetro", "Parameter", "Parámetro"},
            {"summary", [](QWidget &w) { return As<TParamCompareDialog>(w).Summary()->text(); },
             "46 de 47 parâmetros iguais.", "46 of 47 parameters are equal.",
             "46 de 47 parámetros son iguales."},
            {"source",
             [](QWidget &w) {
               // Takes what follows the first dash and of that the first two words: "... —
               // comparado com ..." gives "comparado com". The names of the compared sets stay out
               // of the probe.
               return w.findChild<QLabel *>("Origem")
                   ->text()
                   .section(QStringLiteral(" — "), 1)
                   .section(' ', 0, 1);
             },
             "comparado com", "compared with", "comparado con"},
            {"close", [](QWidget &w) { return w.findChild<QPushButton *>("Fechar")->text(); },
             "Fechar", "Close", "Cerrar"}};
  return &comparison;
}

} // namespace

// Each window is checked in two ways: the probes prove that chosen texts really change in each
// language, and the full listing taken before and after proves that the round trip lost nothing,
// including controls no probe looks at.
class ToolWindowsLanguageTest : public QObject {
  Q_OBJECT

private slots:
  // Runs after every data row, also after a failed one that stopped in English or Spanish, so the
  // next window opens in Portuguese.
  void cleanup() { Switch("pt_BR"); }

  // The names are those `Open` tests for; a new one needs its own branch there, or it would open
  // the comparison.
  void anOpenWindowFollowsTheLanguage_data() {
    QTest::addColumn<QString>("window");
    for (const char *w :
         {"line", "history", "operations", "parameter page", "parameter history", "comparison"})
      QTest::newRow(w) << QString::fromLatin1(w);
  }
  void anOpenWindowFollowsTheLanguage() {
    QFETCH(QString, window);
    TWindowHarness h;
    h.Start();
    std::vector<TProbe> probes;
    QWidget *w = Open(h, window, probes);
    QVERIFY(w);
    // Unticked before the first listing, so a language change that rebuilds the rows with their
    // default ticks shows up as a difference.
    if (window == "comparison") // a row the operator left out stays left out
      As<z48plus::TParamCompareDialog>(*w).Table()->item(0, 0)->setCheckState(Qt::Unchecked);
    QCoreApplication::processEvents(); // shown, the focus given
    const QStringList portuguese = Everything(w);
    for (const TProbe &p : probes)
      QCOMPARE(p.read(*w), QString::fromUtf8(p.pt));

    Switch("en");
    for (const TProbe &p : probes)
      QVERIFY2(p.read(*w) == QString::fromUtf8(p.en), qPrintable(p.read(*w) + " (" + p.what + ")"));
    Switch("es");
    for (const TProbe &p : probes)
      QVERIFY2(p.read(*w) == QString::fromUtf8(p.es), qPrintable(p.read(*w) + " (" + p.what + ")"));
    Switch("pt_BR");
    const QStringList again = Everything(w);
    // The common lines are compared before the counts, so a failure shows the first control that
    // differs with its old and new text. The count afterwards catches lines added or lost at the
    // end.
    for (qsizetype i = 0; i < std::min(portuguese.size(), again.size()); ++i)
      QVERIFY2(again[i] == portuguese[i], qPrintable(again[i] + "\n  was: " + portuguese[i]));
    QCOMPARE(again.size(), portuguese.size());
  }
};

QTEST_MAIN(ToolWindowsLanguageTest)
#include "tool_windows_language_test.moc"
