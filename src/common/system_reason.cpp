// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system_reason.h"

#include <cerrno>
#include <cstring>

namespace serialports {

namespace {

// One table of errno values, symbolic names and Portuguese texts serves two lookups: by number,
// and by the system's own text for the error. Both scan the rows in order, and what the table does
// not hold comes back as a bare number or as the unchanged text.
struct TReason {
  int errnum;
  const char *name;
  const char *text;
};

// The values a serial line, a file or a pseudo-terminal really give; the rest are rare enough to
// go by number.
constexpr TReason Reasons[] = {
    {EPERM, "EPERM", "operação não permitida"},
    {ENOENT, "ENOENT", "arquivo ou dispositivo inexistente"},
    {EINTR, "EINTR", "chamada interrompida"},
    {EIO, "EIO", "erro de entrada/saída no dispositivo"},
    {ENXIO, "ENXIO", "o dispositivo não existe mais"},
    {EBADF, "EBADF", "descritor de arquivo inválido"},
    {EAGAIN, "EAGAIN", "recurso temporariamente indisponível"},
    {ENOMEM, "ENOMEM", "memória insuficiente"},
    {EACCES, "EACCES", "permissão negada"},
    {EBUSY, "EBUSY", "dispositivo ocupado por outro programa"},
    {ENODEV, "ENODEV", "dispositivo ausente"},
    {ENOTDIR, "ENOTDIR", "não é uma pasta"},
    {EISDIR, "EISDIR", "é uma pasta, não um arquivo"},
    {EINVAL, "EINVAL", "argumento inválido"},
    {ENFILE, "ENFILE", "arquivos abertos demais no sistema"},
    {EMFILE, "EMFILE", "arquivos abertos demais neste programa"},
    {ENOTTY, "ENOTTY", "não é uma porta serial"},
    {EFBIG, "EFBIG", "arquivo grande demais"},
    {ENOSPC, "ENOSPC", "sem espaço no dispositivo"},
    {EROFS, "EROFS", "sistema de arquivos somente leitura"},
    {EPIPE, "EPIPE", "a outra ponta fechou a linha"},
    {ETIMEDOUT, "ETIMEDOUT", "tempo esgotado"},
    {ECONNRESET, "ECONNRESET", "conexão reiniciada pela outra ponta"},
    {ENAMETOOLONG, "ENAMETOOLONG", "nome de arquivo longo demais"},
};

} // namespace

// The first row with the number wins, so a second row for the same errno would never be reached.
// EPIPE gives "a outra ponta fechou a linha (EPIPE)".
std::string SystemReasonPt(int errnum) {
  for (const auto &r : Reasons)
    if (r.errnum == errnum)
      return std::string(r.text) + " (" + r.name + ")";
  return "erro do sistema número " + std::to_string(errnum);
}

// Works backwards: asks strerror for the text of each row's errno until one equals the input. The
// input must therefore come from the same C library and message language. "Input/output error"
// matches EIO and gives that row's Portuguese text.
std::string SystemReasonPtFromText(const std::string &systemText) {
  for (const auto &r : Reasons)
    if (systemText == std::strerror(r.errnum))
      return SystemReasonPt(r.errnum);
  return systemText;
}

} // namespace serialports
