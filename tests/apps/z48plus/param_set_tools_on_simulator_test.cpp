// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter-set commands of the "Ferramentas" menu against the simulated controller: a
// saved set, compared after three parameters changed in the controller, shows exactly those
// three; "Gravar selecionados" sends one write of the whole block and leaves the controller
// holding the file's values; a damaged file or another controller's file writes nothing. None
// of their reads opens the parameter page.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>

#include "apps/z48plus/param_compare_dialog.h"
#include "apps/z48plus/param_history_dialog.h"
#include "apps/z48plus/param_set_tools.h"
#include "apps/z48plus/parameter_page.h"
#include "paramset/param_set_file.h"
#include "paramset/param_set_json.h"
#include "support/sim_process.h"
#include "widgets/rocker_switch.h"
#include "window_fixture.h"

#ifdef Z48SIM_PATH

namespace {

using TBlock = std::array<std::uint16_t, 47>;

// Every value one the page shows as it is; inputs 1 and 2 with functions, the PT100 and 0-10
// bar sensors, the pickup, the choke on output 1, a decimal in each hundredths register.
// clang-format off
constexpr TBlock kBlock = {
    187, 253, 15, 190, 6, 240, 4, 45, 55, 7, 65, 8, 120, 95, 33, 12, 3, 9, 213, 600, 11, 2, 90,
    2, 15, 3, 30, 0, 45, 6, 300,
    1, 5, 8,
    3, 98, 40, 12,
    3, 150, 6,
    2, 118,
    13800, 220, 1, 250,
};
// clang-format on

std::size_t Index(int reg) {
  return std::size_t(reg - 401);
}

bool Has(const std::string &line, const char *text) {
  return line.find(text) != std::string::npos;
}

void WriteState(const std::string &path, const TBlock &block) {
  std::ofstream file(path);
  file << "1:";
  for (std::uint16_t v : block)
    file << ' ' << v;
  file << '\n';
}

// The simulator's state file as it holds unit 1's block.
std::vector<std::uint16_t> StateOf(const std::string &path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line))
    if (line.rfind("1:", 0) == 0) {
      std::istringstream values(line.substr(2));
      std::vector<std::uint16_t> block;
      unsigned v = 0;
      while (values >> v)
        block.push_back(static_cast<std::uint16_t>(v));
      return block;
    }
  return {};
}

class TToolsOnSimulator {
public:
  TToolsOnSimulator() : statePath(dir.filePath(QStringLiteral("params.txt")).toStdString()) {
    WriteState(statePath, kBlock);
    StartSimulator();
    h = std::make_unique<z48test::TWindowHarness>(QByteArray{}, sim->LinkPath());
    h->Start();
    Tools().SetDialogs({
        [this](const QString &suggested) {
          suggestedNames << suggested;
          return saveAs;
        },
        [this] { return openPath; },
        [this](const QString &question) {
          questions << question;
          return answer;
        },
    });
    h->View().botao->setOn(true);
    QObject::connect(&boxGuard, &QTimer::timeout, [this] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        strayBoxes << box->text();
        box->reject();
      }
    });
    boxGuard.start(200);
  }

  void StartSimulator() {
    sim = std::make_unique<testsupport::SimProcess>(
        Z48SIM_PATH, std::vector<std::string>{"--state", statePath}, /*withLog=*/true);
  }
  // The controller's parameters changed while the panel was away: the panel goes off-line,
  // the simulator restarts from the edited state, the panel comes back on its new line.
  void RestartWith(const TBlock &block) {
    h->View().botao->setOn(false);
    QVERIFY(WaitOnline(false));
    sim.reset();
    WriteState(statePath, block);
    StartSimulator();
    h->Panel().Cycle.ModbusConnection1().SetPort(sim->LinkPath());
    h->View().botao->setOn(true);
    QVERIFY(WaitOnline(true));
  }

  z48plus::TParamSetTools &Tools() { return h->window->ParamSetTools(); }
  z48plus::TParamCompareDialog &Table() { return Tools().CompareDialog(); }
  bool WaitOnline(bool online) {
    return QTest::qWaitFor([&] { return h->Panel().Cycle.Run().Online == online; }, 30000);
  }
  void Menu(const char *item) { h->window->MenuItem(QString::fromLatin1(item))->trigger(); }
  bool WaitIdle() {
    return QTest::qWaitFor([&] { return !Tools().Busy(); }, 30000);
  }
  std::size_t Count(const char *what) {
    std::size_t n = 0;
    for (const std::string &line : sim->ReadLog())
      n += Has(line, what);
    return n;
  }
  std::size_t ParameterReads() { return Count("\"function\":3,\"start\":401,\"count\":47"); }
  std::size_t Writes() { return Count("\"function\":16") + Count("\"function\":6,"); }
  bool PageShown() { return h->window->ParameterPage().isVisible(); }

  QTemporaryDir dir;
  std::string statePath;
  std::unique_ptr<testsupport::SimProcess> sim;
  std::unique_ptr<z48test::TWindowHarness> h;
  QString saveAs, openPath;
  bool answer = true;
  QStringList suggestedNames, questions, strayBoxes;
  QTimer boxGuard;
};

QString Cell(QTableWidget *t, int row, int column) {
  return t->item(row, column) ? t->item(row, column)->text() : QString();
}

} // namespace

class ParamSetToolsOnSimulatorTest : public QObject {
  Q_OBJECT

private slots:
  void savedSetComparedAndRestoredAfterThreeChanges() {
    TToolsOnSimulator t;
    QVERIFY(t.WaitOnline(true));
    t.saveAs = t.dir.filePath(QStringLiteral("gerador.json"));
    t.Menu("SalvarParametros1");
    QVERIFY(t.WaitIdle());
    QVERIFY(QTest::qWaitFor([&] { return QFile::exists(t.saveAs); }, 30000));
    QCOMPARE(t.suggestedNames.size(), 1);
    QVERIFY2(t.suggestedNames[0].startsWith(QStringLiteral("Gerador 1 ")),
             qPrintable(t.suggestedNames[0]));
    const paramset::TParamSet saved = paramset::OpenParamSetFile(t.saveAs.toStdString());
    QVERIFY(saved.Values == kBlock);
    QCOMPARE(saved.Unit.Address, 1);
    QCOMPARE(saved.Unit.Name, std::string("Gerador 1"));
    QCOMPARE(saved.Controller.Firmware, std::uint16_t(215));
    QCOMPARE(t.ParameterReads(), std::size_t(1));
    QVERIFY(!t.PageShown());
    QVERIFY(t.h->messages.empty());

    // Three parameters changed on the controller: an integer, a decimal and a list.
    TBlock changed = kBlock;
    changed[Index(401)] = 201;
    changed[Index(419)] = 250;
    changed[Index(432)] = 9;
    t.RestartWith(changed);

    t.openPath = t.saveAs;
    t.Menu("CompararArquivo1");
    QVERIFY(QTest::qWaitFor([&] { return t.Table().isVisible(); }, 30000));
    QVERIFY(t.questions.isEmpty()); // the same controller
    QTableWidget *table = t.Table().Table();
    QCOMPARE(table->rowCount(), 3);
    const QStringList expected[] = {
        {QString::fromUtf8("Tensão min. Rede"), "187", "201", "Volts"},
        {QString::fromUtf8("Pressão corte partida"), "2,13", "2,50", "Bar"},
        {QString::fromUtf8("Saída auxiliar 1"), "Estrangulador", "Alta temperatura", ""},
    };
    for (int row = 0; row < 3; ++row)
      for (int column = 1; column <= 4; ++column)
        QCOMPARE(Cell(table, row, column), expected[row][column - 1]);
    QCOMPARE(t.Table().Summary()->text(),
             QString::fromUtf8("44 de 47 parâmetros iguais ao arquivo."));
    QVERIFY(t.Table().Ticked() == (std::vector<std::uint16_t>{401, 419, 432}));
    QVERIFY(!t.PageShown());
    QCOMPARE(t.Writes(), std::size_t(0));
    // A picture for the help and the docs when Z48_SCREENSHOTS names a folder.
    if (const QString folder = qEnvironmentVariable("Z48_SCREENSHOTS"); !folder.isEmpty())
      QVERIFY(t.Table().grab().save(folder + "/param-compare.png"));

    QTest::mouseClick(t.Table().WriteButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return table->rowCount() == 0 && !t.Tools().Busy(); }, 30000));
    QCOMPARE(t.Table().Summary()->text(),
             QString::fromUtf8("47 de 47 parâmetros iguais ao arquivo."));
    // Read for the comparison, read again before the write, the write, its read-back.
    QCOMPARE(t.Writes(), std::size_t(1));
    QCOMPARE(t.ParameterReads(), std::size_t(3));
    // The simulator keeps what it was written in its state file.
    QVERIFY(QTest::qWaitFor(
        [&] {
          return StateOf(t.statePath) == std::vector<std::uint16_t>(kBlock.begin(), kBlock.end());
        },
        10000));
    QVERIFY(!t.PageShown());
    QVERIFY(t.h->messages.empty());
    QVERIFY(t.h->errors.isEmpty());
    QCOMPARE(t.strayBoxes, QStringList());
  }

  // Every block read is in the history: two of them compared, the older saved to a file and
  // restored to the controller through the comparison table.
  void historyComparesSavesAndRestores() {
    TToolsOnSimulator t;
    QVERIFY(t.WaitOnline(true));
    // A live block first, so the recording knows the controller when the block comes.
    QVERIFY(QTest::qWaitFor([&] { return t.Count("\"start\":1,\"count\":61") >= 1; }, 30000));
    t.saveAs.clear(); // each "Salvar parâmetros..." reads the block; the file dialog is cancelled
    t.Menu("SalvarParametros1");
    QVERIFY(t.WaitIdle());
    TBlock changed = kBlock;
    changed[Index(401)] = 201;
    changed[Index(419)] = 250;
    changed[Index(432)] = 9;
    t.RestartWith(changed);
    QVERIFY(QTest::qWaitFor([&] { return t.Count("\"start\":1,\"count\":61") >= 1; }, 30000));
    t.Menu("SalvarParametros1");
    QVERIFY(t.WaitIdle());

    t.Menu("HistoricoParametros1");
    z48plus::TParamHistoryDialog &history = t.Tools().HistoryDialog();
    QVERIFY(history.isVisible());
    QCOMPARE(history.Table()->rowCount(), 2);
    QCOMPARE(Cell(history.Table(), 0, 1), QString::fromUtf8("Gerador 1 (endereço 1)"));

    history.Choose({0, 1});
    QVERIFY(history.CompareButton()->isEnabled());
    QVERIFY(!history.SaveButton()->isEnabled());
    QTest::mouseClick(history.CompareButton(), Qt::LeftButton);
    QTableWidget *diff = history.Comparison().Table();
    QVERIFY(history.Comparison().isVisible());
    QCOMPARE(diff->rowCount(), 3);
    QCOMPARE(Cell(diff, 1, 2), QStringLiteral("2,13")); // older
    QCOMPARE(Cell(diff, 1, 3), QStringLiteral("2,50")); // newer
    QCOMPARE(history.Comparison().Summary()->text(),
             QString::fromUtf8("44 de 47 parâmetros iguais."));
    QVERIFY(!history.Comparison().WriteButton()->isVisible());
    if (const QString folder = qEnvironmentVariable("Z48_SCREENSHOTS"); !folder.isEmpty())
      QVERIFY(history.grab().save(folder + "/param-history.png"));

    history.Choose({1});
    t.saveAs = t.dir.filePath(QStringLiteral("antes.json"));
    QTest::mouseClick(history.SaveButton(), Qt::LeftButton);
    const paramset::TParamSet saved = paramset::OpenParamSetFile(t.saveAs.toStdString());
    QVERIFY(saved.Values == kBlock);
    QCOMPARE(saved.Controller.Firmware, std::uint16_t(215));
    QCOMPARE(saved.Controller.Serial, std::uint16_t(12341));

    QTest::mouseClick(history.RestoreButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return t.Table().isVisible(); }, 30000));
    QVERIFY(t.questions.isEmpty());
    QTableWidget *table = t.Table().Table();
    QCOMPARE(table->rowCount(), 3);
    // 432 is left out first: the table comes back with it alone, still unticked, and a second
    // click writes nothing.
    table->item(2, 0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(t.Table().WriteButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return table->rowCount() == 1 && !t.Tools().Busy(); }, 30000));
    QCOMPARE(Cell(table, 0, 1), QString::fromUtf8("Saída auxiliar 1"));
    QVERIFY(t.Table().Ticked().empty());
    QTest::mouseClick(t.Table().WriteButton(), Qt::LeftButton);
    QCOMPARE(t.h->messages.size(), std::size_t(1));
    QCOMPARE(t.h->messages[0].text, QString::fromUtf8("Nenhum parâmetro marcado para gravar."));
    t.h->messages.clear();
    QCOMPARE(t.Writes(), std::size_t(1));
    table->item(0, 0)->setCheckState(Qt::Checked);
    QTest::mouseClick(t.Table().WriteButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return table->rowCount() == 0 && !t.Tools().Busy(); }, 30000));
    QCOMPARE(t.Writes(), std::size_t(2));
    QVERIFY(QTest::qWaitFor(
        [&] {
          return StateOf(t.statePath) == std::vector<std::uint16_t>(kBlock.begin(), kBlock.end());
        },
        10000));
    QVERIFY(!t.PageShown());
    QVERIFY(t.h->messages.empty());
    QVERIFY(t.h->errors.isEmpty());
    QCOMPARE(t.strayBoxes, QStringList());
  }

  // Damaged files, another controller's file and a merge the page's rules refuse: the operator
  // is told why, and nothing is written to the controller. One simulator for all the cases.
  void refusedFilesAndMergesWriteNothing() {
    TToolsOnSimulator t;
    QVERIFY(t.WaitOnline(true));
    paramset::TParamSet good;
    good.Saved = std::chrono::sys_seconds{std::chrono::seconds{1'797'820'200}};
    good.Unit = {"Gerador 1", 1};
    good.Controller = {0, 215, 12341};
    std::copy(kBlock.begin(), kBlock.end(), good.Values.begin());
    const std::string goodJson = paramset::ParamSetToJson(good, ',');
    auto replaced = [&](const std::string &from, const std::string &to) {
      std::string text = goodJson;
      const std::size_t at = text.find(from);
      return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };

    struct TDamage {
      const char *name;
      std::string bytes;
      const char *message;
    };
    const TDamage damaged[] = {
        {"truncated JSON", goodJson.substr(0, goodJson.size() / 2),
         "O arquivo está incompleto: termina no meio do conteúdo (campo “parameters[22]”)."},
        {"wrong type", replaced("\"raw\": 187", "\"raw\": \"187\""),
         "O campo “parameters[0].raw” deve ser um número inteiro, mas é um texto."},
        {"value 70000", replaced("\"raw\": 187", "\"raw\": 70000"),
         "O campo “parameters[0].raw” vale 70000; deve ser de 0 a 65535."},
        {"unknown format version", replaced("\"version\": 1", "\"version\": 2"),
         "O arquivo é da versão 2 do formato, mais nova que a deste programa (1). Atualize o "
         "programa para abri-lo."},
        {"name not UTF-8", replaced("Gerador 1", "Gerador \xe9"),
         "O arquivo tem texto que não é UTF-8 no byte 121 (campo “unit.name”)."},
    };
    for (const TDamage &d : damaged) {
      QVERIFY2(!d.bytes.empty(), d.name);
      t.h->messages.clear();
      t.openPath = t.dir.filePath(QStringLiteral("damaged.json"));
      std::ofstream(t.openPath.toStdString(), std::ios::binary) << d.bytes;
      t.Menu("CompararArquivo1");
      QCOMPARE(t.h->messages.size(), std::size_t(1));
      QCOMPARE(t.h->messages[0].text, QString::fromUtf8(d.message));
      QVERIFY(!t.Table().isVisible());
      QVERIFY(!t.Tools().Busy()); // nothing was asked of the controller
    }
    QCOMPARE(t.ParameterReads(), std::size_t(0));

    // Saved from a controller with another firmware: asked first; "no" shows nothing.
    paramset::TParamSet older = good;
    older.Controller.Firmware = 210;
    t.openPath = t.dir.filePath(QStringLiteral("older.json"));
    paramset::SaveParamSetFile(t.openPath.toStdString(), older, ',');
    t.h->messages.clear();
    t.answer = false;
    t.Menu("CompararArquivo1");
    QVERIFY(QTest::qWaitFor([&] { return !t.questions.isEmpty(); }, 30000));
    QCOMPARE(t.questions, QStringList{QString::fromUtf8(
                              "O arquivo foi salvo de um controlador com firmware 2.10; este tem "
                              "2.15. Continuar?")});
    QVERIFY(t.WaitIdle());
    QVERIFY(!t.Table().isVisible());

    // Input 3 given the function the controller's input 1 holds: the merge is refused.
    paramset::TParamSet clash = good;
    clash.Values[Index(428)] = 2;
    t.openPath = t.dir.filePath(QStringLiteral("clash.json"));
    paramset::SaveParamSetFile(t.openPath.toStdString(), clash, ',');
    t.Menu("CompararArquivo1");
    QVERIFY(QTest::qWaitFor([&] { return t.Table().isVisible(); }, 30000));
    QCOMPARE(t.Table().Table()->rowCount(), 1);
    QTest::mouseClick(t.Table().WriteButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !t.h->messages.empty(); }, 30000));
    QCOMPARE(t.h->messages[0].text,
             QString::fromUtf8("A função “Defeito no carregador” não pode ir para a Entrada "
                               "auxiliar 3: a Entrada auxiliar 1 já a tem. Cada função vale para "
                               "uma entrada só."));
    QVERIFY(t.Table().WriteButton()->isEnabled());

    // A generator's name only suggests the file name; it never points the dialog elsewhere.
    t.h->Panel().GeneratorList.Row(1).Name = "../Obra 3/4";
    t.saveAs.clear();
    t.Menu("SalvarParametros1");
    QVERIFY(t.WaitIdle());
    QVERIFY2(t.suggestedNames.last().startsWith(QStringLiteral("--Obra 3-4 ")),
             qPrintable(t.suggestedNames.last()));

    QVERIFY(!t.PageShown());
    QCOMPARE(t.Writes(), std::size_t(0));
    QVERIFY(t.h->errors.isEmpty());
    QCOMPARE(t.strayBoxes, QStringList());
  }
};

QTEST_MAIN(ParamSetToolsOnSimulatorTest)
#include "param_set_tools_on_simulator_test.moc"

#else
QTEST_MAIN(QObject)
#endif
