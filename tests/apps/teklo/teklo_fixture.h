// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by Teklo's window tests: the window with scripted operator dialogs, and a boot loader
// played by the test on the master side of a pseudo-terminal.

#include "apps/teklo/bootloader_window.h"
#include "apps/teklo/teklo_resources.h"
#include "support/pty_pair.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tekloTest {

using Bytes = std::vector<uint8_t>;

// An image of `size` bytes whose tail names `name` when it has room for it.
inline Bytes MakeImage(std::size_t size, const std::string &name = "M128   ") {
  Bytes image(size);
  for (std::size_t i = 0; i < size; ++i)
    image[i] = static_cast<uint8_t>((i * 13 + 5) & 0xFF);
  if (!name.empty() && size >= 8)
    std::copy(name.begin(), name.end(), image.end() - 8);
  return image;
}

// One block as the loader must frame it: count, data, checksum (count + data, low byte).
inline Bytes Block(const Bytes &image, std::size_t offset, std::size_t count) {
  Bytes out{static_cast<uint8_t>(count)};
  unsigned sum = static_cast<unsigned>(count);
  for (std::size_t i = offset; i < offset + count; ++i) {
    out.push_back(image[i]);
    sum += image[i];
  }
  out.push_back(static_cast<uint8_t>(sum & 0xFF));
  return out;
}

// Runs the event loop until `done` holds or `timeoutMs` ran out; returns `done()`. Unlike
// QTest::qWait it never sleeps between events, so a long exchange runs at full speed.
inline bool WaitUntil(const std::function<bool()> &done, int timeoutMs) {
  if (done())
    return true;
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() > timeoutMs)
      loop.quit();
  });
  poll.start();
  loop.exec();
  return done();
}

struct TMessage {
  QString text, detail;
};

class TWindowHarness {
public:
  // `keepSlaveOpen` false: nothing but the window holds the line, so a hang-up reaches it.
  explicit TWindowHarness(bool keepSlaveOpen = true) : peer(keepSlaveOpen) {
    teklo::InitResources();
    window = std::make_unique<teklo::TForm1>();
    window->ComPort1().SetPort(QString::fromStdString(peer.SlavePath()));
    teklo::TForm1::TDialogs d;
    d.chooseImage = [this]() -> std::optional<QString> {
      ++chooseCalls;
      if (choices.empty())
        return std::nullopt;
      auto c = choices.front();
      choices.pop_front();
      return c;
    };
    d.showMessage = [this](const QString &text, const QString &detail) {
      messages.push_back({text, detail});
      if (onMessage)
        onMessage();
    };
    d.portSetup = [this](const QString &current) -> std::optional<QString> {
      setupCalls.push_back(current);
      return setupAnswer;
    };
    window->SetDialogs(d);
  }

  QString WriteFile(const QString &name, const Bytes &bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
  }

  // Opens `path` as if chosen in the open dialog.
  void Open(const QString &path) {
    choices.push_back(path);
    window->Abrir1Click();
  }

  // Sends what the boot loader says and collects what the loader answers, `expect` bytes.
  Bytes Exchange(const std::string &say, std::size_t expect) {
    if (!say.empty())
      peer.Write(say);
    return Collect(expect);
  }

  Bytes Collect(std::size_t expect, int timeoutMs = 5000) {
    Bytes got;
    QElapsedTimer clock;
    clock.start();
    while (got.size() < expect && clock.elapsed() < timeoutMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      auto part = peer.Read(expect - got.size(), std::chrono::milliseconds(2));
      got.insert(got.end(), part.begin(), part.end());
    }
    return got;
  }

  // Lets the window handle whatever is pending, then returns what it sent meanwhile.
  Bytes Quiet(int ms = 200) {
    QTest::qWait(ms);
    return peer.Read(1 << 20, std::chrono::milliseconds(20));
  }

  QTemporaryDir dir;
  testsupport::PtyPair peer;
  std::unique_ptr<teklo::TForm1> window;
  std::deque<QString> choices;
  int chooseCalls = 0;
  std::vector<TMessage> messages;
  std::function<void()> onMessage;
  std::vector<QString> setupCalls;
  std::optional<QString> setupAnswer;
};

} // namespace tekloTest
