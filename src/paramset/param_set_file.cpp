// SPDX-License-Identifier: GPL-3.0-or-later
#include "paramset/param_set_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "paramset/param_set_json.h"

namespace paramset {

namespace {

[[noreturn]] void SystemFail(z48::TText what, int error) {
  // The system's reason is the system's text, not one of ours: it goes in as it is.
  throw TParamSetError(
      "", z48::TText("", "%1: %2.").Arg(std::move(what)).Arg(std::string(std::strerror(error))));
}

// "a.json" gives ".", "/a.json" gives "/" and "/x/a.json" gives "/x".
std::string Folder(const std::string &path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Closes the descriptor on every way out.
struct TFd {
  int Fd;
  ~TFd() {
    if (Fd >= 0)
      ::close(Fd);
  }
};

} // namespace

void SaveParamSetFile(const std::string &path, const TParamSet &set, char decimalSeparator) {
  const std::string content = ParamSetToJson(set, decimalSeparator);
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0)
    SystemFail(Z48_TEXT("paramset", "Não foi possível criar o arquivo %1").Arg(path), errno);
  // mkstemp makes it 0600; a parameter set is no secret, and a replaced file keeps its mode.
  struct stat old {};
  ::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  const char *data = content.data();
  std::size_t left = content.size();
  int error = 0;
  while (left > 0 && error == 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno != EINTR)
      error = errno;
    else if (n > 0) {
      data += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (error == 0 && ::fsync(fd) != 0)
    error = errno;
  if (::close(fd) != 0 && error == 0)
    error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    SystemFail(Z48_TEXT("paramset", "Não foi possível gravar o arquivo %1").Arg(path), error);
  }
  // Make the rename itself durable; a folder that cannot be synced is no reason to fail.
  const TFd dir{::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY)};
  if (dir.Fd >= 0)
    ::fsync(dir.Fd);
}

TParamSet OpenParamSetFile(const std::string &path) {
  const TFd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.Fd < 0)
    SystemFail(Z48_TEXT("paramset", "Não foi possível abrir o arquivo %1").Arg(path), errno);
  struct stat info {};
  if (::fstat(file.Fd, &info) != 0)
    SystemFail(Z48_TEXT("paramset", "Não foi possível ler o arquivo %1").Arg(path), errno);
  if (!S_ISREG(info.st_mode))
    throw TParamSetError("",
                         Z48_TEXT("paramset", "O arquivo %1 não é um arquivo comum.").Arg(path));
  std::string bytes;
  char chunk[8192];
  for (;;) {
    const ssize_t n = ::read(file.Fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      SystemFail(Z48_TEXT("paramset", "Não foi possível ler o arquivo %1").Arg(path), errno);
    if (n == 0)
      break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > kParamSetFileMaxBytes)
      throw TParamSetError(
          "", Z48_TEXT("paramset", "O arquivo %1 é grande demais para um conjunto de parâmetros.")
                  .Arg(path));
  }
  return ParamSetFromJson(bytes);
}

} // namespace paramset
