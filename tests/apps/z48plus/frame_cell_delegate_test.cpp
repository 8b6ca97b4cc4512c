// SPDX-License-Identifier: GPL-3.0-or-later
// The frame monitor's cells kept as pictures: the list looks exactly as the standard delegate
// draws it (every verdict, a long hex cut by its column, a selected row, a narrower column, a
// filter, a clear), and a redraw with nothing new copies instead of drawing again.
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

#include "apps/z48plus/frame_cell_delegate.h"
#include "apps/z48plus/frame_table_model.h"
#include "texts/language.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void AddFrames(linewatch::TFrameLog &log, int from, int count) {
  for (int i = from; i < from + count; ++i) {
    const auto unit = static_cast<std::uint8_t>(1 + i % 3);
    const Bytes request = {unit, 0x03, 0x00, 0x01, 0x00, 0x3d, 0xd5, 0xdb};
    Bytes reply = {unit, 0x03, 0x7a};
    for (int b = 0; b < 0x7a; ++b)
      reply.push_back(static_cast<std::uint8_t>(b * 7 + i));
    reply.insert(reply.end(), {0x12, 0x34}); // a checksum that does not match: "CRC inválido"
    const std::int64_t ms = 1'700'000'000'000 + i * 137;
    log.Add(linewatch::MakeEntry(ms, true, unit, 3, request));
    switch (i % 4) {
    case 0:
      log.Add(linewatch::MakeEntry(ms + 20, false, unit, 3, Bytes{}));
      break;
    case 1:
      log.Add(linewatch::MakeEntry(ms + 20, false, unit, 3, Bytes{unit, 0x83, 0x02, 0, 0}));
      break;
    default:
      log.Add(linewatch::MakeEntry(ms + 20, false, unit, 3, reply));
    }
  }
}

// A list as the line window sets it up.
std::unique_ptr<QTableView> MakeView(z48plus::TFrameTableModel &model, bool cached) {
  auto view = std::make_unique<QTableView>();
  view->setModel(&model);
  if (cached)
    view->setItemDelegate(
        new z48plus::TFrameCellDelegate(z48plus::TFrameTableModel::kFrameKeyRole, view.get()));
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->setWordWrap(false);
  view->horizontalHeader()->setStretchLastSection(true);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  const int digit = view->fontMetrics().horizontalAdvance(QLatin1Char('0'));
  const int widths[] = {13, 10, 8, 7, 44, 16};
  for (int c = 0; c < int(std::size(widths)); ++c)
    view->setColumnWidth(c, widths[c] * digit);
  view->resize(900, 320);
  view->show();
  return view;
}

} // namespace

class FrameCellDelegateTest : public QObject {
  Q_OBJECT

  linewatch::TFrameLog log_;
  z48plus::TFrameTableModel model_{log_};
  std::unique_ptr<QTableView> plain_;
  std::unique_ptr<QTableView> cached_;

  z48plus::TFrameCellDelegate &Delegate() {
    return *static_cast<z48plus::TFrameCellDelegate *>(cached_->itemDelegate());
  }

  // Both lists drawn now, pixel for pixel.
  void ExpectSamePicture(const char *when) {
    const QImage plain = plain_->viewport()->grab().toImage();
    const QImage cached = cached_->viewport()->grab().toImage();
    QVERIFY2(!plain.isNull() && plain.size() == cached.size(), when);
    QVERIFY2(plain == cached, when);
  }

  void Follow() {
    model_.Reload();
    plain_->scrollToBottom();
    cached_->scrollToBottom();
  }

private slots:
  void initTestCase() {
    AddFrames(log_, 0, 12);
    model_.Reload();
    plain_ = MakeView(model_, false);
    cached_ = MakeView(model_, true);
    QVERIFY(QTest::qWaitForWindowExposed(plain_.get()));
    QVERIFY(QTest::qWaitForWindowExposed(cached_.get()));
  }

  void looksAsTheStandardDelegateDraws() {
    ExpectSamePicture("first drawing");
    QVERIFY(Delegate().Rendered() > 0);
    ExpectSamePicture("drawn again from the pictures");

    AddFrames(log_, 12, 30); // more than a screenful: the list moves under new rows
    Follow();
    ExpectSamePicture("after new rows at the end");

    for (QTableView *view : {plain_.get(), cached_.get()})
      view->selectRow(model_.rowCount() - 2);
    ExpectSamePicture("a row selected");
    for (QTableView *view : {plain_.get(), cached_.get()})
      view->clearSelection();
    ExpectSamePicture("the selection gone");

    for (QTableView *view : {plain_.get(), cached_.get()})
      view->setColumnWidth(4, view->columnWidth(4) / 2);
    ExpectSamePicture("the bytes' column narrower");

    log_.SetFilter({.Unit = 2, .Kind = std::nullopt});
    Follow();
    ExpectSamePicture("filtered by unit");
    log_.SetFilter({});
    log_.Clear();
    model_.Reload();
    AddFrames(log_, 100, 20); // new frames where the old rows were
    Follow();
    ExpectSamePicture("cleared and filled again");
  }

  void aRedrawWithNothingNewCopiesThePictures() {
    ExpectSamePicture("settled");
    const int rendered = Delegate().Rendered();
    cached_->viewport()->repaint();
    ExpectSamePicture("repainted");
    QCOMPARE(Delegate().Rendered(), rendered);
    // One new frame at the end: only its cells are drawn, not the whole screen again.
    AddFrames(log_, 200, 1);
    Follow();
    ExpectSamePicture("one more frame");
    QVERIFY(Delegate().Rendered() - rendered <= 2 * model_.columnCount());
  }

  // A frame's cells say it in words of the installed language (a verdict, a direction): after
  // a language change no picture of the old words is copied, and the headers are asked again.
  void aLanguageChangeDrawsTheCellsAgain() {
    QStandardItemModel words(3, 2);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) {
        words.setData(words.index(r, c), QStringLiteral("resposta %1").arg(r));
        words.setData(words.index(r, c), qulonglong(r), z48plus::TFrameTableModel::kFrameKeyRole);
      }
    QTableView plain, cached;
    for (QTableView *view : {&plain, &cached}) {
      view->setModel(&words);
      view->resize(400, 200);
      view->show();
      QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    cached.setItemDelegate(
        new z48plus::TFrameCellDelegate(z48plus::TFrameTableModel::kFrameKeyRole, &cached));
    const auto same = [&] {
      return plain.viewport()->grab().toImage() == cached.viewport()->grab().toImage();
    };
    QVERIFY(same());
    // What the model gives when the language changed (the view is told at the change).
    QSignalBlocker quiet(words);
    for (int r = 0; r < 3; ++r)
      words.setData(words.index(r, 0), QStringLiteral("reply %1").arg(r));
    QVERIFY(!same()); // the frame's own number is the same: the picture is copied
    quiet.unblock();
    QVERIFY(texts::SwitchLanguage(QStringLiteral("en"), {QStringLiteral("z48plus")}));
    QCoreApplication::sendPostedEvents();
    QVERIFY(same());
    // The frame list's model hears of it from its window, and has every view ask again.
    QSignalSpy headers(&model_, &QAbstractItemModel::headerDataChanged);
    QSignalSpy rows(&model_, &QAbstractItemModel::dataChanged);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&model_, &change);
    QCOMPARE(headers.size(), 1);
    QCOMPARE(rows.size(), model_.rowCount() > 0 ? 1 : 0);
    QCOMPARE(model_.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Verdict"));
    QVERIFY(texts::SwitchLanguage(QStringLiteral("pt_BR"), {}));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(model_.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Veredito"));
  }
};

QTEST_MAIN(FrameCellDelegateTest)
#include "frame_cell_delegate_test.moc"
