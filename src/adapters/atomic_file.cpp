// SPDX-License-Identifier: GPL-3.0-or-later
#include "adapters/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace panel {

namespace {

// Keeps errno before the clean-up after a failure can change it.
bool Fail(QString *error, int *errorNumber, const QString &what) {
  if (errorNumber)
    *errorNumber = errno;
  if (error)
    *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped; a signal
// (EINTR) only repeats the call. Empty content succeeds at once.
bool WriteAll(int fd, const char *data, qsizetype size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

// The new files of earlier replacements that were killed before their rename ("<name>.XXXXXX",
// as mkstemp makes them): nothing will ever rename them, so the next replacement removes them.
void RemoveLeftNewFiles(const QFileInfo &target) {
  const QString prefix = target.fileName() + QLatin1Char('.');
  const QDir folder = target.absoluteDir();
  const QStringList names =
      folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden);
  for (const QString &name : names) {
    const QString suffix = name.mid(prefix.size());
    bool ours = suffix.size() == 6;
    for (const QChar c : suffix)
      ours = ours && c.isLetterOrNumber() && c.unicode() < 128;
    // For Z48Plus.conf, "Z48Plus.conf.a1B2c3" is removed, while "Z48Plus.conf.v1-old" stays
    // because of its dash.
    if (ours)
      QFile::remove(folder.filePath(name));
  }
}

} // namespace

bool ReplaceFileAtomically(const QString &path, const QByteArray &content, QString *error,
                           int *errorNumber) {
  if (errorNumber)
    *errorNumber = 0;
  QFileInfo info(path);
  if (info.isSymLink())
    info = QFileInfo(info.symLinkTarget());
  const QString target = info.absoluteFilePath();
  if (!QDir().mkpath(info.absolutePath())) {
    errno = errno ? errno : EACCES;
    return Fail(error, errorNumber, QStringLiteral("cannot create ") + info.absolutePath());
  }

  RemoveLeftNewFiles(info);
  QByteArray temp = QFile::encodeName(target) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return Fail(error, errorNumber, QStringLiteral("cannot create a file beside ") + target);
  struct stat old {};
  if (::stat(QFile::encodeName(target).constData(), &old) == 0)
    ::fchmod(fd, old.st_mode & 07777); // keep the operator's permissions
  const bool written = WriteAll(fd, content.constData(), content.size()) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    errno = written ? errno : savedErrno;
    Fail(error, errorNumber, QStringLiteral("cannot write ") + target);
    ::unlink(temp.constData());
    return false;
  }
  if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) {
    Fail(error, errorNumber, QStringLiteral("cannot replace ") + target);
    ::unlink(temp.constData());
    return false;
  }
  // Make the rename itself durable; a folder that cannot be synced is no reason to fail.
  const int dir =
      ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

} // namespace panel
