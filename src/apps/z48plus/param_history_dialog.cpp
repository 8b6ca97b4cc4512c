// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/param_history_dialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <limits>

#include "apps/z48plus/param_compare_dialog.h"
#include "modbus/modbus_types.h"
#include "panel/params/parameter_block.h"
#include "paramset/param_compare.h"
#include "recording/history_reader.h"

namespace z48plus {

namespace {

// Lists recorded parameter blocks and opens a comparison of two of them. ReadParamHistory turns
// the recording's snapshots into rows sorted newest first, and ShowRows takes such rows into the
// dialog. That order matters later: FillRows looks further down for a unit's previous block, and
// CompareChosen takes the lower of two chosen rows as the older. Table row i is always rows_[i],
// so Chosen can return pointers into rows_, which hold only until ShowRows replaces the list.
// Saving and restoring are only signalled to the owner.
QString Utf8(const std::string &text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Uses the dialog's own context name, so these free functions find their texts beside those of
// tr() in the class.
QString Tr(const char *source) {
  return QCoreApplication::translate("z48plus::TParamHistoryDialog", source);
}

// A name of spaces only counts as empty and gives just the address; the name "Bomba" at address 3
// gives "Bomba (endereço 3)" in the source language.
QString UnitText(const paramset::TParamSetUnit &unit) {
  const QString name = Utf8(unit.Name).trimmed();
  return name.isEmpty()
             ? QCoreApplication::translate("z48plus::TParamHistoryDialog", "Endereço %1")
                   .arg(unit.Address)
             // One arg() for both: a "%2" in the name stays as written.
             : QCoreApplication::translate("z48plus::TParamHistoryDialog", "%1 (endereço %2)")
                   .arg(name, QString::number(unit.Address));
}

} // namespace

std::vector<TParamHistoryRow> ReadParamHistory(const std::string &path) {
  recording::THistoryReader reader(path);
  std::vector<TParamHistoryRow> rows;
  for (const recording::TUnitRecord &unit : reader.Units()) {
    const std::int64_t end = std::numeric_limits<std::int64_t>::max();
    for (const recording::TParameterSnapshot &s : reader.ParameterSnapshots(unit.Unit, 0, end)) {
      // Only whole blocks are parameter sets; a read of a part of the block is not one.
      if (s.StartReg != panel::kParamFirstRegister || s.Values.size() != panel::kParamCount)
        continue;
      // A unit outside the Modbus server address range gives no rows at all, however many whole
      // blocks it has.
      if (unit.Unit < modbus::MinServerAddress || unit.Unit > modbus::MaxServerAddress)
        continue;
      panel::TParamBlock block{};
      // The size test above is what bounds this copy to kParamCount values.
      std::copy(s.Values.begin(), s.Values.end(), block.begin());
      TParamHistoryRow row;
      // Without exactly three controller values the identification stays empty and the row is
      // kept, marked as unknown.
      row.ControllerKnown = s.Controller.size() == 3;
      const paramset::TControllerIdent ident =
          row.ControllerKnown
              ? paramset::TControllerIdent{s.Controller[0], s.Controller[1], s.Controller[2]}
              : paramset::TControllerIdent{};
      // A name that is not UTF-8 would make the set unusable; the address still tells the unit.
      paramset::TParamSetUnit named{paramset::IsUtf8(unit.Name) ? unit.Name : std::string(),
                                    unit.Unit};
      // The set holds whole seconds, rounded down: 1999 ms becomes 1 s. The full time stays in
      // TimeMs for sorting and for telling close reads apart.
      const auto saved = std::chrono::floor<std::chrono::seconds>(
          std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(s.TimeMs)));
      row.Set = paramset::MakeParamSet(block, ident, named, saved, &row.Adjusted);
      // The block is kept beside the set because MakeParamSet may adjust values; change counts and
      // the newer side of a comparison use the values as read.
      row.Read = block;
      row.TimeMs = s.TimeMs;
      rows.push_back(std::move(row));
    }
  }
  // The rows arrive grouped by unit, so the merge into one time order happens here. Rows of equal
  // time keep the reader's order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto &a, const auto &b) { return a.TimeMs > b.TimeMs; });
  return rows;
}

QString HistoryTimeText(const paramset::TParamSet &set) {
  return QDateTime::fromSecsSinceEpoch(set.Saved.time_since_epoch().count())
      .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Compares the blocks as read, so a change that the set's adjustment would hide still counts. Each
// unequal register adds one: 5, 7, 9 against 5, 8, 1 gives 2. The caller must pass an older block
// of the same unit.
QString HistoryChangeText(const TParamHistoryRow &row, const TParamHistoryRow *older) {
  if (!older)
    return Tr(QT_TRANSLATE_NOOP("z48plus::TParamHistoryDialog", "primeira leitura"));
  int differing = 0;
  for (std::size_t i = 0; i < row.Read.size(); ++i)
    differing += row.Read[i] != older->Read[i];
  if (differing == 0)
    return Tr(QT_TRANSLATE_NOOP("z48plus::TParamHistoryDialog", "igual à leitura anterior"));
  return differing == 1
             ? Tr(QT_TRANSLATE_NOOP("z48plus::TParamHistoryDialog",
                                    "1 parâmetro diferente da leitura anterior"))
             : Tr(QT_TRANSLATE_NOOP("z48plus::TParamHistoryDialog",
                                    "%1 parâmetros diferentes da leitura anterior"))
                   .arg(differing);
}

TParamHistoryDialog::TParamHistoryDialog(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HistoricoParametros"));
  empty_ = new QLabel(this);
  empty_->setObjectName(QStringLiteral("Vazio"));
  table_ = new QTableWidget(0, 3, this);
  table_->setObjectName(QStringLiteral("Tabela"));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  auto *hint = hint_ = new QLabel(this);
  compare_ = new QPushButton(this);
  compare_->setObjectName(QStringLiteral("Comparar"));
  save_ = new QPushButton(this);
  save_->setObjectName(QStringLiteral("Salvar"));
  restore_ = new QPushButton(this);
  restore_->setObjectName(QStringLiteral("Restaurar"));
  auto *close = close_ = new QPushButton(this);
  close->setObjectName(QStringLiteral("Fechar"));
  // One child dialog serves every comparison; a new one replaces its contents.
  comparison_ = new TParamCompareDialog(this);

  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  connect(compare_, &QPushButton::clicked, this, [this] { CompareChosen(); });
  connect(save_, &QPushButton::clicked, this, [this] { emit saveRequested(); });
  connect(restore_, &QPushButton::clicked, this, [this] { emit restoreRequested(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(compare_);
  buttons->addWidget(save_);
  buttons->addWidget(restore_);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addWidget(empty_);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  resize(640, 380);
  RetranslateUi();
  // Nothing is chosen yet, so this disables compare, save and restore.
  UpdateButtons();
}

void TParamHistoryDialog::RetranslateUi() {
  setWindowTitle(tr("Histórico de parâmetros"));
  empty_->setText(tr("Nenhum bloco de parâmetros foi lido ainda."));
  table_->setHorizontalHeaderLabels({tr("Lido em"), tr("Gerador"), tr("Mudanças")});
  hint_->setText(tr("Escolha dois blocos para comparar, ou um para salvar ou restaurar."));
  compare_->setText(tr("Comparar"));
  save_->setText(tr("Salvar..."));
  restore_->setText(tr("Restaurar..."));
  close_->setText(tr("Fechar"));
}

void TParamHistoryDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::LanguageChange)
    return;
  RetranslateUi();
  FillRows(); // the rows chosen stay chosen
}

void TParamHistoryDialog::ShowRows(std::vector<TParamHistoryRow> rows, char decimalSeparator) {
  rows_ = std::move(rows);
  separator_ = decimalSeparator;
  // FillRows keeps the items and with them the selection, so without this the old choice would
  // fall on whatever new blocks took the same rows.
  table_->clearSelection();
  FillRows();
  empty_->setVisible(rows_.empty());
  UpdateButtons();
}

void TParamHistoryDialog::FillRows() {
  table_->setRowCount(int(rows_.size()));
  for (int i = 0; i < int(rows_.size()); ++i) {
    const TParamHistoryRow &row = rows_[std::size_t(i)];
    const paramset::TParamSet &set = row.Set;
    // Two reads of one second tell themselves apart by their milliseconds.
    const auto sameSecond = [&](std::size_t j) {
      // Whole division groups the times: 5007 and 5420 both give second 5 and are shown with
      // ",007" and ",420". Checking the two neighbours is enough because the rows are sorted by
      // time; the unit plays no part.
      return j < rows_.size() && rows_[j].TimeMs / 1000 == row.TimeMs / 1000;
    };
    QString time = HistoryTimeText(set);
    if (sameSecond(std::size_t(i) + 1) || (i > 0 && sameSecond(std::size_t(i) - 1)))
      time += QStringLiteral(",%1").arg(row.TimeMs % 1000, 3, 10, QLatin1Char('0'));
    // Newest first: the unit's block read before this one is further down.
    const TParamHistoryRow *older = nullptr;
    // Stops at the first match, the unit's nearest earlier read. With addresses 1, 2, 1 from the
    // top, row 0 is compared with row 2, while rows 1 and 2 have none and read "primeira leitura".
    for (std::size_t j = std::size_t(i) + 1; j < rows_.size() && !older; ++j)
      if (rows_[j].Set.Unit.Address == set.Unit.Address)
        older = &rows_[j];
    const QString cells[] = {time, UnitText(set.Unit), HistoryChangeText(row, older)};
    for (int c = 0; c < int(std::size(cells)); ++c) {
      // Items are kept: a new text leaves the row chosen as it was.
      if (QTableWidgetItem *item = table_->item(i, c))
        item->setText(cells[c]);
      else
        table_->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
  }
}

std::vector<const TParamHistoryRow *> TParamHistoryDialog::Chosen() const {
  std::vector<int> indexes;
  for (const QModelIndex &index : table_->selectionModel()->selectedRows())
    indexes.push_back(index.row());
  // The selection model need not list rows in table order; sorting puts the newer of two blocks
  // first, as CompareChosen expects.
  std::sort(indexes.begin(), indexes.end());
  std::vector<const TParamHistoryRow *> chosen;
  for (int i : indexes)
    if (i >= 0 && i < int(rows_.size()))
      chosen.push_back(&rows_[std::size_t(i)]);
  return chosen;
}

void TParamHistoryDialog::Choose(const std::vector<int> &indexes) {
  table_->clearSelection();
  // Each call adds to the selection, hence the clearing above; the selection signal then updates
  // the buttons as a click would.
  for (int i : indexes)
    table_->selectionModel()->select(table_->model()->index(i, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TParamHistoryDialog::UpdateButtons() {
  const std::size_t n = Chosen().size();
  compare_->setEnabled(n == 2);
  save_->setEnabled(n == 1);
  restore_->setEnabled(n == 1);
}

void TParamHistoryDialog::CompareChosen() {
  const auto chosen = Chosen();
  if (chosen.size() != 2)
    return;
  // The table lists the newest first: the older block is the reference, the newer one shows
  // what changed since.
  const paramset::TParamSet &older = chosen[1]->Set;
  const paramset::TParamSet &newer = chosen[0]->Set;
  // The newer block as it was read, so that a value the page cannot show is shown as such.
  const paramset::TParamComparison c =
      paramset::CompareParamSet(older, chosen[0]->Read, separator_);
  TParamCompareDialog::TTexts texts;
  // Times and units are captured by value because the comparison calls these functions again at a
  // language change, when ShowRows may have replaced the rows behind `older` and `newer`. UnitText
  // runs inside, so its text follows the new language.
  texts.Source = [olderTime = HistoryTimeText(older), olderUnit = older.Unit,
                  newerTime = HistoryTimeText(newer), newerUnit = newer.Unit] {
    return tr("%1, %2 — comparado com %3, %4")
        .arg(olderTime, UnitText(olderUnit), newerTime, UnitText(newerUnit));
  };
  texts.FileHeading = [time = HistoryTimeText(older)] { return time; };
  texts.ControllerHeading = [time = HistoryTimeText(newer)] { return time; };
  // Counts the equal parameters out of kParamCount, with the singular text for exactly one; zero
  // takes the plural.
  texts.Summary = [equal = c.EqualCount] {
    return (equal == 1 ? tr("%1 de %2 parâmetros igual.") : tr("%1 de %2 parâmetros iguais."))
        .arg(equal)
        .arg(panel::kParamCount);
  };
  // Not writable: both sides are recorded blocks, so the tick column and the write button are
  // hidden.
  comparison_->ShowComparison(c, std::move(texts), false);
  comparison_->show();
  comparison_->raise();
}

} // namespace z48plus
