// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/param_compare_dialog.h"

#include <QHBoxLayout>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/text_translation.h"
#include "panel/params/parameter_write_messages.h"

namespace z48plus {

namespace {

enum TColumn { colTick, colCaption, colFile, colController, colUnit, kColumnCount };

QString Utf8(const std::string &text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

TParamCompareDialog::TParamCompareDialog(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ComparacaoParametros"));
  setWindowTitle(QString::fromUtf8("Comparação de parâmetros"));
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
  write_ = new QPushButton(QStringLiteral("Gravar selecionados"), this);
  write_->setObjectName(QStringLiteral("GravarSelecionados"));
  close_ = new QPushButton(QStringLiteral("Fechar"), this);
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
}

void TParamCompareDialog::ShowComparison(const paramset::TParamComparison &comparison,
                                         const QString &source, const QString &fileHeading,
                                         const QString &controllerHeading, bool writable,
                                         const QString &summary) {
  writable_ = writable;
  source_->setText(source);
  table_->setHorizontalHeaderLabels({QString(), QString::fromUtf8("Parâmetro"), fileHeading,
                                     controllerHeading, QStringLiteral("Unidade")});
  table_->setColumnHidden(colTick, !writable);
  table_->setRowCount(0);
  table_->setRowCount(int(comparison.Differences.size()));
  int row = 0;
  for (const paramset::TParamCompareRow &d : comparison.Differences) {
    auto *tick = new QTableWidgetItem;
    tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    tick->setCheckState(Qt::Checked);
    tick->setData(Qt::UserRole, int(d.Register));
    table_->setItem(row, colTick, tick);
    table_->setItem(row, colCaption, new QTableWidgetItem(desktop::Translate(d.Caption)));
    table_->setItem(row, colFile, new QTableWidgetItem(desktop::Translate(d.FileText)));
    table_->setItem(row, colController, new QTableWidgetItem(desktop::Translate(d.ControllerText)));
    table_->setItem(row, colUnit, new QTableWidgetItem(Utf8(d.Unit)));
    ++row;
  }
  table_->resizeColumnToContents(colFile);
  table_->resizeColumnToContents(colController);
  table_->resizeColumnToContents(colUnit);
  summaryOverride_ = summary;
  summary_->setText(summary.isEmpty() ? desktop::Translate(comparison.Summary()) : summary);
  write_->setVisible(writable);
  SetWriting(false);
}

void TParamCompareDialog::RefreshComparison(const paramset::TParamComparison &comparison) {
  std::vector<int> unticked;
  for (int row = 0; row < table_->rowCount(); ++row)
    if (const QTableWidgetItem *tick = table_->item(row, colTick);
        tick && tick->checkState() != Qt::Checked)
      unticked.push_back(tick->data(Qt::UserRole).toInt());
  ShowComparison(comparison, source_->text(), table_->horizontalHeaderItem(colFile)->text(),
                 table_->horizontalHeaderItem(colController)->text(), writable_, summaryOverride_);
  for (int row = 0; row < table_->rowCount(); ++row) {
    QTableWidgetItem *tick = table_->item(row, colTick);
    if (std::find(unticked.begin(), unticked.end(), tick->data(Qt::UserRole).toInt()) !=
        unticked.end())
      tick->setCheckState(Qt::Unchecked);
  }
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
  write_->setEnabled(writable_ && !writing && table_->rowCount() > 0);
  write_->setText(writing ? desktop::Translate(panel::ParamPageText(panel::kWritingCaption))
                          : QStringLiteral("Gravar selecionados"));
  table_->setEnabled(!writing);
}

} // namespace z48plus
