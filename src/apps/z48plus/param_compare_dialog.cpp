// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/param_compare_dialog.h"

#include <QEvent>
#include <QHBoxLayout>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "texts/translate.h"
#include "panel/params/parameter_write_messages.h"

namespace z48plus {

namespace {

// Shows the parameters that differ as a table with a tick per row and gives the ticked registers
// back to the caller. ShowComparison and RefreshComparison store the comparison, build the rows
// through Fill and then call SetWriting, which needs the finished rows. The ticks live only in the
// table: each tick item carries its register, and Ticked and Unticked read them from there. A
// click on the write button just emits writeRequested. A language change builds the rows again
// from the stored comparison and text functions.
enum TColumn { colTick, colCaption, colFile, colController, colUnit, kColumnCount };

QString Utf8(const std::string &text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

TParamCompareDialog::TParamCompareDialog(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ComparacaoParametros"));
  source_ = new QLabel(this);
  source_->setObjectName(QStringLiteral("Origem"));
  source_->setWordWrap(true);
  table_ = new QTableWidget(0, kColumnCount, this);
  table_->setObjectName(QStringLiteral("Tabela"));
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(colCaption, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(colTick, QHeaderView::ResizeToContents);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("Resumo"));
  write_ = new QPushButton(this);
  write_->setObjectName(QStringLiteral("GravarSelecionados"));
  close_ = new QPushButton(this);
  close_->setObjectName(QStringLiteral("Fechar"));
  connect(write_, &QPushButton::clicked, this, [this] { emit writeRequested(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(summary_, 1);
  buttons->addWidget(write_);
  buttons->addWidget(close_);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(source_);
  layout->addWidget(table_, 1);
  layout->addLayout(buttons);
  resize(720, 420);
  RetranslateUi();
}

void TParamCompareDialog::RetranslateUi() {
  setWindowTitle(tr("Comparação de parâmetros"));
  close_->setText(tr("Fechar"));
  // The write button's caption depends on whether a write waits, so it is set there; passing the
  // present state keeps a waiting write locked through a language change.
  SetWriting(writing_);
}

void TParamCompareDialog::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::LanguageChange)
    return;
  RetranslateUi();
  // The rows and the texts around them too, each row ticked as the operator left it.
  if (shown_)
    Fill(Unticked());
}

void TParamCompareDialog::ShowComparison(const paramset::TParamComparison &comparison,
                                         TTexts texts, bool writable) {
  writable_ = writable;
  comparison_ = comparison;
  texts_ = std::move(texts);
  shown_ = true;
  // Without this, Fill would carry the keyboard's place over from the previous comparison; row -1
  // fails its range test.
  table_->setCurrentCell(-1, -1);
  Fill({});
  SetWriting(false);
}

void TParamCompareDialog::Fill(const std::vector<int> &unticked) {
  const auto text = [](const std::function<QString()> &f) { return f ? f() : QString(); };
  const paramset::TParamComparison &comparison = comparison_;
  // Read before the rows are removed below, which loses the current cell.
  const int currentRow = table_->currentRow(), currentColumn = table_->currentColumn();
  source_->setText(text(texts_.Source));
  table_->setHorizontalHeaderLabels({QString(), tr("Parâmetro"), text(texts_.FileHeading),
                                     text(texts_.ControllerHeading), tr("Unidade")});
  table_->setColumnHidden(colTick, !writable_);
  table_->setRowCount(0);
  table_->setRowCount(int(comparison.Differences.size()));
  int row = 0;
  for (const paramset::TParamCompareRow &d : comparison.Differences) {
    auto *tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // Matched by register, not by row: with register 12 unticked in row 3, it is still found
    // unticked if a refresh moves it to row 2. A register not in the list starts ticked.
    const bool off =
        std::find(unticked.begin(), unticked.end(), int(d.Register)) != unticked.end();
    tick->setCheckState(off ? Qt::Unchecked : Qt::Checked);
    // Ticked() casts this value back to 16 bits, and Unticked() hands it to the next Fill.
    tick->setData(Qt::UserRole, int(d.Register));
    table_->setItem(row, colTick, tick);
    table_->setItem(row, colCaption, new QTableWidgetItem(texts::Translate(d.Caption)));
    table_->setItem(row, colFile, new QTableWidgetItem(texts::Translate(d.FileText)));
    table_->setItem(row, colController, new QTableWidgetItem(texts::Translate(d.ControllerText)));
    table_->setItem(row, colUnit, new QTableWidgetItem(Utf8(d.Unit)));
    ++row;
  }
  table_->resizeColumnToContents(colFile);
  table_->resizeColumnToContents(colController);
  table_->resizeColumnToContents(colUnit);
  summary_->setText(texts_.Summary ? texts_.Summary() : texts::Translate(comparison.Summary()));
  write_->setVisible(writable_);
  // The keyboard's place in the table stays where the operator left it.
  if (currentRow >= 0 && currentRow < table_->rowCount())
    table_->setCurrentCell(currentRow, currentColumn);
}

std::vector<int> TParamCompareDialog::Unticked() const {
  std::vector<int> unticked;
  for (int row = 0; row < table_->rowCount(); ++row)
    if (const QTableWidgetItem *tick = table_->item(row, colTick);
        tick && tick->checkState() != Qt::Checked)
      unticked.push_back(tick->data(Qt::UserRole).toInt());
  return unticked;
}

void TParamCompareDialog::RefreshComparison(const paramset::TParamComparison &comparison) {
  // Must come before Fill, which deletes the tick items this reads.
  const std::vector<int> unticked = Unticked();
  comparison_ = comparison;
  Fill(unticked);
  SetWriting(false);
}

std::vector<std::uint16_t> TParamCompareDialog::Ticked() const {
  std::vector<std::uint16_t> ticked;
  for (int row = 0; row < table_->rowCount(); ++row)
    if (const QTableWidgetItem *tick = table_->item(row, colTick);
        tick && tick->checkState() == Qt::Checked)
      ticked.push_back(static_cast<std::uint16_t>(tick->data(Qt::UserRole).toInt()));
  return ticked;
}

void TParamCompareDialog::SetWriting(bool writing) {
  writing_ = writing;
  // Depends on the rows, not on the ticks: with every row unticked the button stays enabled, so
  // Ticked() can be empty when writeRequested arrives.
  write_->setEnabled(writable_ && !writing && table_->rowCount() > 0);
  write_->setText(writing ? texts::Translate(panel::ParamPageText(panel::kWritingCaption))
                          : tr("Gravar selecionados"));
  // Keeps the operator from changing the ticks while the write waits.
  table_->setEnabled(!writing);
}

} // namespace z48plus
