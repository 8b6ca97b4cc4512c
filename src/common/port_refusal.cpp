// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_refusal.h"

#include <cerrno>
#include <system_error>

namespace serialports {

namespace {

// Turns the errno of a failed port open into operator text along two parallel routes:
// EnglishReason builds a plain string, while Reason builds a z48::TText with Portuguese source.
// Both ask IsBusy first, then KnownReason, and fall back to the system's message for other errors.
// The two ExplainRefused functions look for a holder only when the error means busy, then pass it
// to the matching ExplainOpenFailure function, which puts the path in front.
struct TReason {
  const char *english;
  const char *portuguese;
};

// nullptr: no text of our own for this error.
const TReason *KnownReason(int error) {
  // The entries are static so that the returned pointer stays valid after the call. Z48_NOOP
  // yields only the source literal; Reason supplies the context again, so it must stay "common" in
  // both places.
  static const TReason permission{
      "permission denied; add your user to the dialout group "
      "(sudo usermod -aG dialout $USER) and log in again",
      Z48_NOOP("common", "permissão negada; inclua seu usuário no grupo dialout "
                         "(sudo usermod -aG dialout $USER) e entre de novo na sessão")};
  static const TReason missing{
      "no such port; check the name and that the adapter is plugged in",
      Z48_NOOP("common", "porta inexistente; confira o nome e se o adaptador está conectado")};
  static const TReason notSerial{"not a serial port", Z48_NOOP("common", "não é uma porta serial")};
  static const TReason noHardware{
      "no hardware behind this port name",
      Z48_NOOP("common", "não há hardware por trás deste nome de porta")};
  static const TReason deviceError{
      "device error; unplug the adapter and plug it in again",
      Z48_NOOP("common", "erro no dispositivo; desconecte o adaptador e conecte-o de novo")};
  static const TReason folder{"a folder, not a serial port",
                              Z48_NOOP("common", "uma pasta, não uma porta serial")};
  // Busy errors have no case here because their text depends on the holder; callers must test
  // IsBusy first, or EBUSY would get only the system's message.
  switch (error) {
  case EACCES:
  case EPERM:
    return &permission;
  case ENOENT:
    return &missing;
  case ENOTTY:
    return &notSerial;
  case ENXIO:
  case ENODEV:
    return &noHardware;
  case EIO:
    return &deviceError;
  case EISDIR:
    return &folder;
  default:
    return nullptr;
  }
}

// On Linux EWOULDBLOCK has the same value as EAGAIN, so EAGAIN counts as busy too.
bool IsBusy(int error) {
  return error == EBUSY || error == EWOULDBLOCK;
}

// A null holder gives no pid. A holder whose program name is empty still gives one: pid 812 yields
// "port in use by another program (pid 812)".
std::string BusyEnglish(const TPortHolder *holder) {
  std::string who = "another program";
  if (holder)
    who = (holder->program.empty() ? who : holder->program) + " (pid " +
          std::to_string(holder->pid) + ")";
  return "port in use by " + who + "; close that program and try again";
}

z48::TText Busy(const TPortHolder *holder) {
  if (!holder)
    return Z48_TEXT("common",
                    "porta em uso por outro programa; feche esse programa e tente de novo");
  z48::TText text =
      Z48_TEXT("common", "porta em uso por %1 (pid %2); feche esse programa e tente de novo");
  // The program must be added before the pid, since Arg fills %1 and then %2. The fallback wording
  // is a nested text, so it is translated; a real program name is a plain value.
  if (holder->program.empty())
    text.Arg(Z48_TEXT("common", "outro programa"));
  else
    text.Arg(holder->program);
  text.Arg(std::to_string(holder->pid));
  return text;
}

std::string EnglishReason(int error, const TPortHolder *holder) {
  if (IsBusy(error))
    return BusyEnglish(holder);
  if (const TReason *r = KnownReason(error))
    return r->english;
  return std::generic_category().message(error); // thread-safe, unlike strerror
}

z48::TText Reason(int error, const TPortHolder *holder) {
  if (IsBusy(error))
    return Busy(holder);
  if (const TReason *r = KnownReason(error))
    return z48::TText("common", r->portuguese);
  // The C library's text is English in the C locale the programs run the link under; a number
  // lets a reader of another language look it up.
  return Z48_TEXT("common", "erro %1 (%2)")
      .Arg(std::to_string(error))
      .Arg(std::generic_category().message(error));
}

} // namespace

z48::TText ExplainOpenFailureText(const std::string &path, int error, const TPortHolder *holder) {
  z48::TText text = Z48_TEXT("common", "%1: %2");
  if (path.empty())
    text.Arg(Z48_TEXT("common", "(porta sem nome)"));
  else
    text.Arg(path);
  // The reason goes in as a nested text, so it can be translated apart from the "%1: %2" frame.
  text.Arg(Reason(error, holder));
  return text;
}

z48::TText ExplainRefusedPortText(const std::string &path, int error) {
  std::optional<TPortHolder> holder;
  if (IsBusy(error))
    holder = FindPortHolder(path);
  // The pointer refers to the local optional, which is enough because the program name and pid are
  // copied into the returned text.
  return ExplainOpenFailureText(path, error, holder ? &*holder : nullptr);
}

std::string ExplainOpenFailure(const std::string &path, int error, TLanguage language,
                               const TPortHolder *holder) {
  if (language == TLanguage::Portuguese)
    return ExplainOpenFailureText(path, error, holder).Portuguese();
  return (path.empty() ? std::string("(no port name)") : path) + ": " +
         EnglishReason(error, holder);
}

std::string ExplainOpenFailure(const std::string &path, int error) {
  return ExplainOpenFailure(path, error, TLanguage::English);
}

std::string ExplainRefusedPort(const std::string &path, int error, TLanguage language) {
  std::optional<TPortHolder> holder;
  if (IsBusy(error))
    holder = FindPortHolder(path);
  return ExplainOpenFailure(path, error, language, holder ? &*holder : nullptr);
}

} // namespace serialports
