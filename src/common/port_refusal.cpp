// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/port_refusal.h"

#include <cerrno>
#include <system_error>

namespace serialports {

namespace {

// Turns the errno of a failed open into one line for the operator, in English or Portuguese. The
// path comes first, then the reason: a busy port names the program that holds it, a few errors
// have fixed texts in both languages, and the rest fall back to the C library's message. Only
// ExplainRefusedPort searches for the holder; the other entry points use what the caller passes.
struct TReason {
  const char *english;
  const char *portuguese;
};

// nullptr: no text of our own for this error.
const TReason *KnownReason(int error) {
  // Static, so the pointer returned stays valid after the call.
  static const TReason permission{
      "permission denied; add your user to the dialout group "
      "(sudo usermod -aG dialout $USER) and log in again",
      "permissão negada; inclua seu usuário no grupo dialout "
      "(sudo usermod -aG dialout $USER) e entre de novo na sessão"};
  static const TReason missing{
      "no such port; check the name and that the adapter is plugged in",
      "porta inexistente; confira o nome e se o adaptador está conectado"};
  static const TReason notSerial{"not a serial port", "não é uma porta serial"};
  static const TReason noHardware{"no hardware behind this port name",
                                  "não há hardware por trás deste nome de porta"};
  static const TReason deviceError{"device error; unplug the adapter and plug it in again",
                                   "erro no dispositivo; desconecte o adaptador e conecte-o de novo"};
  static const TReason folder{"a folder, not a serial port", "uma pasta, não uma porta serial"};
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

// Copes with two gaps in what is known: no holder at all, or a holder whose program name is empty.
// The second still gives its pid, as in "another program (pid 812)".
std::string Busy(TLanguage language, const TPortHolder *holder) {
  const bool pt = language == TLanguage::Portuguese;
  std::string who;
  if (holder) {
    const std::string program =
        holder->program.empty() ? (pt ? "outro programa" : "another program") : holder->program;
    who = program + " (pid " + std::to_string(holder->pid) + ")";
  } else {
    who = pt ? "outro programa" : "another program";
  }
  return pt ? "porta em uso por " + who + "; feche esse programa e tente de novo"
            : "port in use by " + who + "; close that program and try again";
}

std::string Reason(int error, TLanguage language, const TPortHolder *holder) {
  // Tested before the table, which has no entry for either value; without this a busy port would
  // get only the library's text and no hint of who holds it.
  if (error == EBUSY || error == EWOULDBLOCK)
    return Busy(language, holder);
  if (const TReason *r = KnownReason(error))
    return language == TLanguage::Portuguese ? r->portuguese : r->english;
  // The C library's text is English in the C locale the programs run the link under; a number
  // lets a Portuguese reader look it up.
  const std::string text = std::generic_category().message(error); // thread-safe, unlike strerror
  return language == TLanguage::Portuguese ? "erro " + std::to_string(error) + " (" + text + ")"
                                           : text;
}

} // namespace

std::string ExplainOpenFailure(const std::string &path, int error, TLanguage language,
                               const TPortHolder *holder) {
  // An empty path would make the message start with a bare colon, so a placeholder in the reader's
  // language takes its place.
  const std::string name =
      path.empty() ? (language == TLanguage::Portuguese ? "(porta sem nome)" : "(no port name)")
                   : path;
  return name + ": " + Reason(error, language, holder);
}

std::string ExplainOpenFailure(const std::string &path, int error) {
  return ExplainOpenFailure(path, error, TLanguage::English);
}

std::string ExplainRefusedPort(const std::string &path, int error, TLanguage language) {
  std::optional<TPortHolder> holder;
  // Other errors say nothing about a holder, so the search is skipped for them.
  if (error == EBUSY || error == EWOULDBLOCK)
    holder = FindPortHolder(path);
  // The pointer aims into the local optional, which outlives the call. When no holder was found,
  // nullptr selects the wording without a pid.
  return ExplainOpenFailure(path, error, language, holder ? &*holder : nullptr);
}

} // namespace serialports
