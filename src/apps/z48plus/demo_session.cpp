// SPDX-License-Identifier: GPL-3.0-or-later
#include "apps/z48plus/demo_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace z48plus {

namespace {
// Runs the simulated controller for as long as the session object lives. Start finds the program,
// creates a temporary folder, copies the settings into it, launches the process and waits for the
// line naming its port; PortPath and SettingsFile are of use only after it succeeded. The
// destructor ends the process. The limit below applies to starting and to each wait for output.
constexpr int kStartTimeoutMs = 10000;
}

// The body runs before the members are destroyed, so the simulator is stopped before dir_ removes
// the folder its link was placed in.
TDemoSession::~TDemoSession() {
  if (sim_.state() == QProcess::NotRunning)
    return;
  sim_.terminate();
  if (!sim_.waitForFinished(3000)) {
    sim_.kill();
    sim_.waitForFinished(1000);
  }
}

QString TDemoSession::FindSimulator() {
  const QString here = QCoreApplication::applicationDirPath();
  QStringList candidates{here + QStringLiteral("/z48sim"),
                         here + QStringLiteral("/../../sim/z48sim")};
#ifdef Z48SIM_BUILD_PATH
  candidates << QStringLiteral(Z48SIM_BUILD_PATH);
#endif
  for (const QString &candidate : candidates) {
    const QFileInfo info(candidate);
    // The first match wins, so a z48sim beside this program is preferred to one on the PATH.
    if (info.isFile() && info.isExecutable())
      return info.canonicalFilePath();
  }
  return QStandardPaths::findExecutable(QStringLiteral("z48sim"));
}

// Empty until Start has created the folder.
QString TDemoSession::SettingsFile() const {
  return dir_ ? dir_->filePath(QStringLiteral("Z48Plus.conf")) : QString();
}

QString TDemoSession::Start(const QString &userSettings) {
  const QString program = FindSimulator();
  if (program.isEmpty())
    return QStringLiteral("the simulated controller z48sim was not found (build it with "
                          "'cmake --build build --target z48sim')");
  dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/z48plus-demo-XXXXXX"));
  if (!dir_->isValid())
    return QStringLiteral("cannot create a temporary folder: %1").arg(dir_->errorString());
  // Without stored settings there is nothing to copy, and that isn't an error.
  if (QFileInfo::exists(userSettings) && !QFile::copy(userSettings, SettingsFile()))
    return QStringLiteral("cannot copy the settings file %1").arg(userSettings);

  // Arguments go to the program directly, never through a shell.
  sim_.setProgram(program);
  sim_.setArguments({QStringLiteral("--link"), dir_->filePath(QStringLiteral("tty")),
                     QStringLiteral("--exit-with-parent")});
  sim_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  sim_.start();
  if (!sim_.waitForStarted(kStartTimeoutMs))
    return QStringLiteral("cannot start %1: %2").arg(program, sim_.errorString());
  // The simulator prints the path to open once it is ready.
  while (!sim_.canReadLine()) {
    // The limit restarts with each piece of output, so a line arriving in parts may take longer
    // than 10 s in all.
    if (!sim_.waitForReadyRead(kStartTimeoutMs))
      return QStringLiteral("%1 did not report its port").arg(program);
  }
  portPath_ = QString::fromLocal8Bit(sim_.readLine()).trimmed();
  // Nothing else it prints is of use here; don't let it pile up.
  sim_.setReadChannel(QProcess::StandardOutput);
  // QProcess buffers unread output in memory, so it is read and dropped for the rest of the
  // session.
  QObject::connect(&sim_, &QProcess::readyReadStandardOutput, &sim_,
                   [this] { sim_.readAllStandardOutput(); });
  return portPath_.isEmpty() ? QStringLiteral("%1 reported no port").arg(program) : QString();
}

} // namespace z48plus
