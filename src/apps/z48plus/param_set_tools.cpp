// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/param_set_tools.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

#include <chrono>
#include <exception>
#include <vector>

#include "apps/z48plus/message_boxes.h"
#include "apps/z48plus/param_compare_dialog.h"
#include "apps/z48plus/param_history_dialog.h"
#include "texts/translate.h"
#include "modbus/modbus_connection.h"
#include "paramset/ident_check.h"
#include "paramset/param_compare.h"
#include "paramset/param_merge.h"
#include "paramset/param_set_file.h"

namespace z48plus {

namespace {

// Runs the parameter-set commands: saving the selected generator's block, comparing a stored set
// with the controller, and writing ticked values back. A command that needs the controller passes
// Ready(), hands a read to exchange_ and starts wait_; the rest of its work runs in the reply
// callback, which stops the timer first. TLink numbers the requests and returns their replies to
// the exchange. CompareWith() leaves the set, its source and the controller's identification in
// the compared members, and WriteTicked() does nothing until that has happened. The history window
// needs no connection, but restoring one of its rows goes through CompareWith().
QString Utf8(const std::string &text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString FileFilter() {
  return TParamSetTools::tr("Parâmetros do Z48Plus (*.json);;Todos os arquivos (*)");
}

} // namespace

// The exchange's requests through the panel's line service, to the selected generator; each
// reply comes back through its own handler under the number the exchange was given for it.
class TParamSetTools::TLink : public paramset::IParamSetLink {
public:
  explicit TLink(panel::TPollingCycle &cycle) : cycle_(cycle) {}
  // The exchange is constructed with a reference to this link, so it can only be given here
  // afterwards. Bind must come before the first request, because the reply handlers use exchange_
  // unchecked.
  void Bind(paramset::TParamSetExchange &exchange) { exchange_ = &exchange; }
  std::uint32_t ReadIdent() override {
    line::TRequest read;
    read.Start = 1;
    read.Count = 3;
    return Read(read);
  }
  std::uint32_t ReadBlock() override { return Read(panel::ParameterBlockRead()); }
  std::uint32_t WriteBlock(const panel::TParamBlock &block) override {
    // Captured by value below: a later request raises number_, yet this reply is still reported
    // under its own number. Reads and writes share the counter, so their numbers differ too.
    const std::uint32_t number = ++number_;
    cycle_.SubmitToSelected(
        panel::ParameterBlockWrite(block), [this, number](const line::TReply &reply) {
          exchange_->HandleWriteReply(number, panel::WriteOutcomeOf(reply.Info.ReplyStatus),
                                      reply.Info.ExceptionCode);
        });
    return number;
  }

private:
  std::uint32_t Read(const line::TRequest &read) {
    const std::uint32_t number = ++number_;
    cycle_.SubmitToSelected(read, [this, number](const line::TReply &reply) {
      // A status other than rsValidReply still reaches the exchange, marked as not valid, so that
      // a failed read ends there as well.
      exchange_->HandleRead(number, reply.Info.ReplyStatus == modbus::rsValidReply, reply.Values);
    });
    return number;
  }

  panel::TPollingCycle &cycle_;
  paramset::TParamSetExchange *exchange_ = nullptr;
  std::uint32_t number_ = 0;
};

// link_ is declared before exchange_, so it exists when *link_ is taken and is destroyed after the
// exchange that refers to it.
TParamSetTools::TParamSetTools(panel::TPollingCycle &cycle, THooks hooks, QWidget *parent)
    : QObject(parent), hooks_(std::move(hooks)), parent_(parent),
      link_(std::make_unique<TLink>(cycle)), exchange_(*link_) {
  link_->Bind(exchange_);
  dialogs_.SaveFileName = [this](const QString &suggested) {
    QString path =
        QFileDialog::getSaveFileName(parent_, tr("Salvar parâmetros"), suggested, FileFilter());
    // "set" becomes "set.json" and "set.txt" stays. An empty path is left empty, since callers
    // take that as cancelled.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
      path += QStringLiteral(".json");
    return path;
  };
  dialogs_.OpenFileName = [this] {
    return QFileDialog::getOpenFileName(parent_, tr("Comparar com arquivo"), QString(),
                                        FileFilter());
  };
  dialogs_.Ask = [this](const QString &question) {
    QMessageBox box(QMessageBox::Question, ApplicationTitle(), question,
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // Enter answers No, and so does closing the box with Escape; only a deliberate Yes returns
    // true.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  };
  // One start gives at most one WaitExpired(); each request starts the timer again through
  // StartWait().
  wait_.setSingleShot(true);
  connect(&wait_, &QTimer::timeout, this, [this] { exchange_.WaitExpired(); });
  compare_ = new TParamCompareDialog(parent);
  connect(compare_, &TParamCompareDialog::writeRequested, this,
          [this] { Guarded([&] { WriteTicked(); }); });
  history_ = new TParamHistoryDialog(parent);
  connect(history_, &TParamHistoryDialog::saveRequested, this,
          [this] { Guarded([&] { SaveHistoryRow(); }); });
  connect(history_, &TParamHistoryDialog::restoreRequested, this,
          [this] { Guarded([&] { RestoreHistoryRow(); }); });
}

// Defined here because unique_ptr needs the complete TLink to delete it, and the header only
// declares that class.
TParamSetTools::~TParamSetTools() = default;

// Replaces only the functions that are filled in; the others keep the Qt dialogs set by the
// constructor.
void TParamSetTools::SetDialogs(TDialogs dialogs) {
  if (dialogs.SaveFileName)
    dialogs_.SaveFileName = std::move(dialogs.SaveFileName);
  if (dialogs.OpenFileName)
    dialogs_.OpenFileName = std::move(dialogs.OpenFileName);
  if (dialogs.Ask)
    dialogs_.Ask = std::move(dialogs.Ask);
}

void TParamSetTools::Guarded(const std::function<void()> &handler) {
  // The dialogs' buttons are not the main window's handlers: their errors (no active
  // connection) are told the same way.
  try {
    // Covers only what is thrown before the handler returns. A reply callback that runs later is
    // outside this try and has to deal with its own errors.
    handler();
  } catch (...) {
    hooks_.ShowError(QString::fromStdString(modbus::ExceptionMessage(std::current_exception())));
  }
}

void TParamSetTools::Tell(const std::string &message) {
  TellOperator(Utf8(message));
}

void TParamSetTools::TellOperator(const QString &message) {
  hooks_.TellOperator(message);
}

void TParamSetTools::Tell(const z48::TText &message) {
  hooks_.TellOperator(texts::Translate(message));
}

bool TParamSetTools::Ready() {
  if (!hooks_.Online()) {
    // Reconnecting may be empty, so it is tested before it is called; without it the plain
    // off-line message is told.
    TellOperator(tr(hooks_.Reconnecting && hooks_.Reconnecting() ? kToolsLineLostMessage
                                                         : kToolsOfflineMessage));
    return false;
  }
  if (exchange_.Busy()) {
    Tell(paramset::ExchangeText(paramset::kExchangeBusyMessage));
    return false;
  }
  return true;
}

void TParamSetTools::StartWait() {
  // The limit is asked for at every start, and starting a running timer begins it anew, so a write
  // gets the full time whatever its read used.
  wait_.start(hooks_.WaitLimitMs());
}

void TParamSetTools::SaveParametersClick() {
  if (!Ready())
    return;
  exchange_.Read([this](const paramset::TParamSetRead &read) {
    wait_.stop();
    if (!read.Ok) {
      Tell(read.Failure);
      return;
    }
    try {
      std::vector<paramset::TParamAdjustment> adjusted;
      // Cut down to whole seconds: a clock at 42.9 s is stored as 42 s.
      const paramset::TParamSet set = paramset::MakeParamSet(
          read.Block, read.Ident, hooks_.Unit(),
          std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()), &adjusted);
      // The adjustments describe what went into the file, so they are told only once it is
      // written, not after a cancelled or failed save.
      if (SaveToFile(set) && !adjusted.empty())
        Tell(paramset::DescribeAdjustments(adjusted, hooks_.DecimalSeparator()));
    } catch (const paramset::TParamSetError &e) {
      Tell(e.Text());
    } catch (const std::exception &e) {
      Tell(e.what());
    }
  });
  StartWait();
}

bool TParamSetTools::SaveToFile(const paramset::TParamSet &set) {
  QString name = Utf8(set.Unit.Name).trimmed();
  // The generator's name only suggests the file's name: a slash in it must not lead the
  // dialog into another folder.
  static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|]|^\\.+"));
  // "Casa/Bomba" is suggested as "Casa-Bomba". A run of leading dots becomes one hyphen, so "..x"
  // gives "-x".
  name.replace(unsafe, QStringLiteral("-"));
  if (name.isEmpty())
    name = tr("Gerador %1").arg(set.Unit.Address);
  // The day comes from the time stored in the set, in local time, so a set from the history is not
  // named after today.
  const QString date = QDateTime::fromSecsSinceEpoch(set.Saved.time_since_epoch().count())
                           .toString(QStringLiteral("yyyy-MM-dd"));
  const QString path = dialogs_.SaveFileName(QStringLiteral("%1 %2.json").arg(name, date));
  if (path.isEmpty())
    return false;
  try {
    // Only TParamSetError is told here. Other exceptions pass to the caller: the save command's
    // own catch, or Guarded() for a history row.
    paramset::SaveParamSetFile(QFile::encodeName(path).toStdString(), set,
                               hooks_.DecimalSeparator());
  } catch (const paramset::TParamSetError &e) {
    Tell(e.Text());
    return false;
  }
  return true;
}

void TParamSetTools::CompareWithFileClick() {
  // Checked before the file is asked for, so that the operator does not choose one in vain.
  // CompareWith() checks again, since the line can drop while the chooser is open.
  if (!Ready())
    return;
  const QString path = dialogs_.OpenFileName();
  if (path.isEmpty())
    return;
  paramset::TParamSet file;
  try {
    file = paramset::OpenParamSetFile(QFile::encodeName(path).toStdString());
  } catch (const paramset::TParamSetError &e) {
    Tell(e.Text());
    return;
  }
  // The label is a function, not a text, so that it can be produced again in another language.
  CompareWith(file, [name = QFileInfo(path).fileName()] { return tr("Arquivo: %1").arg(name); });
}

void TParamSetTools::CompareWith(const paramset::TParamSet &file,
                                 std::function<QString()> source,
                                 bool controllerKnown) {
  if (!Ready())
    return;
  // Everything is captured by value: the caller's set may be a local that is gone when the reply
  // arrives.
  exchange_.Read([this, file, source, controllerKnown](const paramset::TParamSetRead &read) {
    wait_.stop();
    if (!read.Ok) {
      Tell(read.Failure);
      return;
    }
    // A set of unknown origin has nothing to compare identifications with, so the question is
    // always put; otherwise only when IdentificationQuestion returns one.
    if (!controllerKnown) {
      if (!dialogs_.Ask(tr(kUnknownControllerQuestion)))
        return;
    } else if (const std::optional<z48::TText> question =
                   paramset::IdentificationQuestion(file.Controller, read.Ident);
               question && !dialogs_.Ask(texts::Translate(*question))) {
      return;
    }
    // Stored only after the questions are passed: a No leaves the previous comparison, and what
    // WriteTicked() would write from it, untouched.
    compared_ = file;
    comparedKnown_ = controllerKnown;
    comparedSource_ = source;
    comparedIdent_ = read.Ident;
    ShowCompared(read.Block);
    compare_->show();
    compare_->raise();
  });
  StartWait();
}

void TParamSetTools::RefreshCompared(const panel::TParamBlock &controller) {
  // compared_ is dereferenced unchecked; the callers come from WriteTicked(), which returns when
  // it is empty.
  compare_->RefreshComparison(
      paramset::CompareParamSet(*compared_, controller, hooks_.DecimalSeparator()));
}

void TParamSetTools::ShowCompared(const panel::TParamBlock &controller) {
  const paramset::TParamComparison comparison =
      paramset::CompareParamSet(*compared_, controller, hooks_.DecimalSeparator());
  const paramset::TParamSetUnit unit = hooks_.Unit();
  TParamCompareDialog::TTexts texts;
  // Name and address are fixed now, so selecting another generator later does not relabel this
  // table, while tr() runs at each call. An unnamed generator at address 3 reads "Controlador
  // (endereço 3)".
  texts.Source = [source = comparedSource_, name = Utf8(unit.Name).trimmed(),
                  address = unit.Address] {
    const QString target =
        tr("%1 (endereço %2)")
            .arg(name.isEmpty() ? tr("Controlador") : name, QString::number(address));
    return tr("%1 — comparado com %2").arg(source(), target);
  };
  texts.FileHeading = [] { return tr("Arquivo"); };
  texts.ControllerHeading = [] { return tr("Controlador"); };
  compare_->ShowComparison(comparison, std::move(texts), true);
}

void TParamSetTools::WriteTicked() {
  if (!compared_)
    return;
  const std::vector<std::uint16_t> ticked = compare_->Ticked();
  if (ticked.empty()) {
    TellOperator(tr(kNothingTickedMessage));
    return;
  }
  if (!Ready())
    return;
  // Endings that leave the table's values as they were have to call SetWriting(false) themselves.
  compare_->SetWriting(true);
  // The block is read again right before the write: only the ticked values change, whatever
  // the controller got in the meantime (an edit on its own keypad, another panel).
  try {
    ReadForWrite(ticked);
  } catch (...) {
    compare_->SetWriting(false);
    throw;
  }
}

// Two requests in a chain: the write is sent from the read's callback, and each has its own wait.
void TParamSetTools::ReadForWrite(const std::vector<std::uint16_t> &ticked) {
  exchange_.Read([this, ticked](const paramset::TParamSetRead &read) {
    wait_.stop();
    if (!read.Ok) {
      compare_->SetWriting(false);
      Tell(read.Failure);
      return;
    }
    // Another controller answers now than the one compared (another generator selected): ask
    // again, about the file's controller, or about the one compared when the set names none.
    if (!(read.Ident == comparedIdent_))
      if (const auto question = paramset::IdentificationQuestion(
              comparedKnown_ ? compared_->Controller : comparedIdent_, read.Ident))
        if (!dialogs_.Ask(texts::Translate(*question))) {
          compare_->SetWriting(false);
          return;
        }
    // The operator has accepted this controller by now, so a further write to it does not ask
    // again.
    comparedIdent_ = read.Ident;
    const paramset::TParamMerge merge = paramset::MergeTicked(*compared_, read.Block, ticked);
    if (!merge.Block) {
      // Nothing was sent, but the block just read is newer than the table, so the table shows it
      // beside the refusal.
      RefreshCompared(read.Block);
      Tell(merge.Refusal);
      return;
    }
    try {
      exchange_.Write(*merge.Block, [this](const paramset::TParamSetWrite &write) {
        wait_.stop();
        if (!write.Ok) {
          compare_->SetWriting(false);
          Tell(write.Failure);
          return;
        }
        // The table is compared with the block the exchange reports as kept, not with the merged
        // block that was sent.
        RefreshCompared(write.Kept);
        if (!write.Changes.empty())
          Tell(panel::ChangedParametersMessage(write.Changes));
      });
    } catch (const std::exception &e) {
      compare_->SetWriting(false);
      Tell(e.what());
      return;
    }
    // Reached only when Write() did not throw, so no timer runs for a write that never started.
    StartWait();
  });
  StartWait();
}

void TParamSetTools::ParameterHistoryClick() {
  const std::string path = hooks_.HistoryPath();
  if (path.empty()) {
    TellOperator(tr(kNoHistoryMessage));
    return;
  }
  // Must come before the read below, or the newest records would be absent from the rows.
  if (hooks_.FlushHistory)
    hooks_.FlushHistory();
  std::vector<TParamHistoryRow> rows;
  try {
    rows = ReadParamHistory(path);
  } catch (const std::exception &e) {
    TellOperator(tr("O histórico não pôde ser lido: %1").arg(QString::fromUtf8(e.what())));
    return;
  }
  history_->ShowRows(std::move(rows), hooks_.DecimalSeparator());
  history_->show();
  history_->raise();
}

void TParamSetTools::SaveHistoryRow() {
  const auto chosen = history_->Chosen();
  // A file holds one set, so no selection or several rows do nothing.
  if (chosen.size() != 1)
    return;
  if (!chosen[0]->ControllerKnown) {
    TellOperator(tr(kUnknownControllerSaveMessage));
    return;
  }
  if (SaveToFile(chosen[0]->Set) && !chosen[0]->Adjusted.empty())
    Tell(paramset::DescribeAdjustments(chosen[0]->Adjusted, hooks_.DecimalSeparator()));
}

void TParamSetTools::RestoreHistoryRow() {
  const auto chosen = history_->Chosen();
  if (chosen.size() != 1)
    return;
  const paramset::TParamSet &set = chosen[0]->Set;
  // Restoring writes nothing by itself: it opens the comparison, and only the values ticked there
  // are written.
  CompareWith(set,
              [time = HistoryTimeText(set), name = Utf8(set.Unit.Name).trimmed(),
               address = set.Unit.Address] {
                return tr("Histórico: %1, %2")
                    .arg(time, name.isEmpty() ? tr("endereço %1").arg(address) : name);
              },
              chosen[0]->ControllerKnown);
}

void TParamSetTools::ConnectionClosed() {
  // The exchange ends its command first; stopping the timer then keeps a late expiry from reaching
  // it.
  exchange_.ConnectionClosed();
  wait_.stop();
}

} // namespace z48plus
