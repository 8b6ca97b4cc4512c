// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parameter-set commands of the "Ferramentas" menu: "Salvar parâmetros...", "Comparar com
// arquivo..." (the comparison table with "Gravar selecionados") and "Histórico de
// parâmetros...". The decisions are the paramset library's; this class asks for files and
// answers, and shows the results. Its reads never open the parameter page.

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/text.h"

#include "panel/cycle/polling_cycle.h"
#include "panel/params/parameter_page_flow.h"
#include "paramset/param_set.h"
#include "paramset/param_set_exchange.h"

class QWidget;

namespace z48plus {

class TParamCompareDialog;
class TParamHistoryDialog;

class TParamSetTools : public QObject {
  Q_OBJECT

public:
  struct THooks {
    std::function<bool()> Online;
    // The line was lost and the panel is reopening it (off-line meanwhile); may be empty.
    std::function<bool()> Reconnecting;
    // The selected generator as the generator list names it.
    std::function<paramset::TParamSetUnit()> Unit;
    std::function<char()> DecimalSeparator;
    std::function<void(const QString &message)> TellOperator;
    // The default error box.
    std::function<void(const QString &message)> ShowError;
    // How long a read or write may wait before it counts as unanswered.
    std::function<int()> WaitLimitMs;
    // The history database; empty when there is none.
    std::function<std::string()> HistoryPath;
    // Writes what the recording still holds in memory, so the history shows the latest reads.
    std::function<void()> FlushHistory;
  };
  // The file choosers and the question; tests replace them. An empty name means cancelled.
  struct TDialogs {
    std::function<QString(const QString &suggested)> SaveFileName;
    std::function<QString()> OpenFileName;
    std::function<bool(const QString &question)> Ask;
  };

  // Its requests go to the selected generator through `cycle`, which outlives the tools.
  TParamSetTools(panel::TPollingCycle &cycle, THooks hooks, QWidget *parent);
  ~TParamSetTools() override;

  void SetDialogs(TDialogs dialogs);

  void SaveParametersClick();
  void CompareWithFileClick();
  void ParameterHistoryClick();

  // The connection closed: a waiting command ends (its replies come back through their own
  // handlers otherwise).
  void ConnectionClosed();

  TParamCompareDialog &CompareDialog() { return *compare_; }
  TParamHistoryDialog &HistoryDialog() { return *history_; }
  bool Busy() const { return exchange_.Busy(); }

  // Shows the comparison of `file` (a set from a file or from the history, described by
  // `source` in the installed language) with the selected controller: reads it, asks when it
  // is another controller, and opens the table from which "Gravar selecionados" restores
  // ticked values.
  // `controllerKnown` false: the set does not say which controller it came from, and the
  // operator is asked so.
  void CompareWith(const paramset::TParamSet &file, std::function<QString()> source,
                   bool controllerKnown = true);
  // Saves `set` to a file the operator names; returns false when cancelled or failed (told).
  bool SaveToFile(const paramset::TParamSet &set);

private:
  class TLink;
  // false (and the operator told) when off-line or another command waits.
  bool Ready();
  void StartWait();
  void WriteTicked();
  void ReadForWrite(const std::vector<std::uint16_t> &ticked);
  void ShowCompared(const panel::TParamBlock &controller);
  // The table again, the operator's unticked rows kept.
  void RefreshCompared(const panel::TParamBlock &controller);
  void Tell(const std::string &message);
  void TellOperator(const QString &message);
  void Tell(const z48::TText &message);
  void Guarded(const std::function<void()> &handler);
  void SaveHistoryRow();
  void RestoreHistoryRow();

  THooks hooks_;
  TDialogs dialogs_;
  QWidget *parent_;
  std::unique_ptr<TLink> link_;
  paramset::TParamSetExchange exchange_;
  QTimer wait_;
  TParamCompareDialog *compare_ = nullptr;
  TParamHistoryDialog *history_ = nullptr;
  // The set shown in the comparison table, what it came from and the controller it was
  // compared with.
  std::optional<paramset::TParamSet> compared_;
  std::function<QString()> comparedSource_;
  bool comparedKnown_ = true;
  paramset::TControllerIdent comparedIdent_;
};

// The tools' own messages, in Portuguese; the operator is told them in the installed language.
// Told when a command needs the controller while the panel is off-line.
inline constexpr const char *kToolsOfflineMessage =
    QT_TRANSLATE_NOOP("z48plus::TParamSetTools",
                      "O painel está fora de linha: ligue a chave de conexão para ler os "
                      "parâmetros do controlador.");
// Told instead while the line is lost and the panel is reopening it: the switch is on already.
inline constexpr const char *kToolsLineLostMessage =
    QT_TRANSLATE_NOOP("z48plus::TParamSetTools",
                      "A linha está perdida: o painel tenta reabrir a porta. Os parâmetros "
                      "poderão ser lidos quando ela voltar.");
inline constexpr const char *kNothingTickedMessage =
    QT_TRANSLATE_NOOP("z48plus::TParamSetTools", "Nenhum parâmetro marcado para gravar.");
// Asked before a recorded block restores values when the recording did not know the controller.
inline constexpr const char *kUnknownControllerQuestion =
    QT_TRANSLATE_NOOP("z48plus::TParamSetTools",
                      "O histórico não diz de que controlador este bloco foi lido. Continuar?");
inline constexpr const char *kUnknownControllerSaveMessage =
    QT_TRANSLATE_NOOP("z48plus::TParamSetTools",
                      "O histórico não diz de que controlador este bloco foi lido; por isso ele "
                      "não pode ser salvo em arquivo.");
inline constexpr const char *kNoHistoryMessage =
    QT_TRANSLATE_NOOP("z48plus::TParamSetTools", "Não há histórico: a gravação está desligada.");

} // namespace z48plus
