// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/system_reason.h"

#include <cerrno>
#include <cstring>

namespace serialports {

namespace {

// Maps errno values to Portuguese texts through one table, searched row by row in both directions.
// SystemReason finds a row by number, while SystemReasonFromText finds it by the C library's
// message and then hands the number to SystemReason, so both give the same wording. Adding a row
// therefore serves both lookups.
struct TReason {
  int errnum;
  const char *name;
  const char *text;
};

// The values a serial line, a file or a pseudo-terminal really give; the rest are rare enough to
// go by number.
constexpr TReason Reasons[] = {
    {EPERM, "EPERM", Z48_NOOP("common", "operação não permitida")},
    {ENOENT, "ENOENT", Z48_NOOP("common", "arquivo ou dispositivo inexistente")},
    {EINTR, "EINTR", Z48_NOOP("common", "chamada interrompida")},
    {EIO, "EIO", Z48_NOOP("common", "erro de entrada/saída no dispositivo")},
    {ENXIO, "ENXIO", Z48_NOOP("common", "o dispositivo não existe mais")},
    {EBADF, "EBADF", Z48_NOOP("common", "descritor de arquivo inválido")},
    {EAGAIN, "EAGAIN", Z48_NOOP("common", "recurso temporariamente indisponível")},
    {ENOMEM, "ENOMEM", Z48_NOOP("common", "memória insuficiente")},
    {EACCES, "EACCES", Z48_NOOP("common", "permissão negada")},
    {EBUSY, "EBUSY", Z48_NOOP("common", "dispositivo ocupado por outro programa")},
    {ENODEV, "ENODEV", Z48_NOOP("common", "dispositivo ausente")},
    {ENOTDIR, "ENOTDIR", Z48_NOOP("common", "não é uma pasta")},
    {EISDIR, "EISDIR", Z48_NOOP("common", "é uma pasta, não um arquivo")},
    {EINVAL, "EINVAL", Z48_NOOP("common", "argumento inválido")},
    {ENFILE, "ENFILE", Z48_NOOP("common", "arquivos abertos demais no sistema")},
    {EMFILE, "EMFILE", Z48_NOOP("common", "arquivos abertos demais neste programa")},
    {ENOTTY, "ENOTTY", Z48_NOOP("common", "não é uma porta serial")},
    {EFBIG, "EFBIG", Z48_NOOP("common", "arquivo grande demais")},
    {ENOSPC, "ENOSPC", Z48_NOOP("common", "sem espaço no dispositivo")},
    {EROFS, "EROFS", Z48_NOOP("common", "sistema de arquivos somente leitura")},
    {EPIPE, "EPIPE", Z48_NOOP("common", "a outra ponta fechou a linha")},
    {ETIMEDOUT, "ETIMEDOUT", Z48_NOOP("common", "tempo esgotado")},
    {ECONNRESET, "ECONNRESET", Z48_NOOP("common", "conexão reiniciada pela outra ponta")},
    {ENAMETOOLONG, "ENAMETOOLONG", Z48_NOOP("common", "nome de arquivo longo demais")},
};

} // namespace

// Only the explanation goes under the "common" context for translation; the name is joined on as
// verbatim text. A number without a row, say 9999, gives "erro do sistema número 9999".
z48::TText SystemReason(int errnum) {
  for (const auto &r : Reasons)
    if (r.errnum == errnum)
      // The symbolic name is the same in every language.
      return z48::TText::Concat(z48::TText("common", r.text),
                                z48::TText::Verbatim(std::string(" (") + r.name + ")"));
  return Z48_TEXT("common", "erro do sistema número %1").Arg(std::to_string(errnum));
}

z48::TText SystemReasonFromText(const std::string &systemText) {
  // The match is exact, so it depends on strerror answering in the same language as the given
  // text. Each result is compared at once, since a later strerror call may overwrite it.
  for (const auto &r : Reasons)
    if (systemText == std::strerror(r.errnum))
      return SystemReason(r.errnum);
  // An empty message becomes an empty TText, because Verbatim does not wrap empty text in a
  // pattern.
  return z48::TText::Verbatim(systemText);
}

} // namespace serialports
