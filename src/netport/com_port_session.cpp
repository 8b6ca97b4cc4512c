// SPDX-License-Identifier: GPL-3.0-or-later
#include "netport/com_port_session.h"

#include <utility>

namespace netport {

using namespace telnet;

namespace {

// In the order of TItem; DTR and RTS are the same in every language.
struct TItemName {
  const char *text;
  bool translated;
};
// ItemName indexes this table by TItem without a bounds check, so a new item needs a row here at
// the same position as in the enum.
const TItemName ItemNames[] = {{Z48_NOOP("netport", "velocidade"), true},
                               {Z48_NOOP("netport", "bits de dados"), true},
                               {Z48_NOOP("netport", "paridade"), true},
                               {Z48_NOOP("netport", "bits de parada"), true},
                               {Z48_NOOP("netport", "controle de fluxo"), true},
                               {"DTR", false},
                               {"RTS", false}};

z48::TText ItemName(int item) {
  const TItemName &name = ItemNames[item];
  return name.translated ? z48::TText("netport", name.text) : z48::TText::Verbatim(name.text);
}

// Fallback for a value the name functions below do not list: 7 becomes "código 7", so the operator
// still sees what the gateway sent.
z48::TText Code(uint32_t v) {
  return Z48_TEXT("netport", "código %1").Arg(std::to_string(v));
}

// The cases are the SET-PARITY values of RFC 2217, not an enum of this program.
z48::TText ParityName(uint32_t v) {
  switch (v) {
  case 1:
    return Z48_TEXT("netport", "nenhuma");
  case 2:
    return Z48_TEXT("netport", "ímpar");
  case 3:
    return Z48_TEXT("netport", "par");
  case 4:
    return Z48_TEXT("netport", "marca");
  case 5:
    return Z48_TEXT("netport", "espaço");
  default:
    return Code(v);
  }
}

// The value is a code, not a count: 3 stands for one and a half stop bits. That text is translated
// because the decimal separator depends on the language.
z48::TText StopName(uint32_t v) {
  switch (v) {
  case 1:
    return z48::TText::Verbatim("1");
  case 2:
    return z48::TText::Verbatim("2");
  case 3:
    return Z48_TEXT("netport", "1,5");
  default:
    return Code(v);
  }
}

// Takes SET-CONTROL values, so the numbers are not contiguous. OnSubnegotiation passes 0 to 3, 17
// and 19 as Flow; of these, 0 has no name and is shown as a code.
z48::TText FlowName(uint32_t v) {
  switch (v) {
  case 1:
    return Z48_TEXT("netport", "nenhum");
  case 2:
    return z48::TText::Verbatim("XON/XOFF");
  case 3:
    return z48::TText::Verbatim("RTS/CTS");
  case 17:
    return z48::TText::Verbatim("DCD");
  case 19:
    return z48::TText::Verbatim("DSR");
  default:
    return Code(v);
  }
}

// Serves both modem lines, because their values do not overlap: 8 and 9 are DTR on and off, 11 and
// 12 are RTS on and off.
z48::TText SignalName(uint32_t v) {
  return v == 8 || v == 11   ? Z48_TEXT("netport", "ativo")
         : v == 9 || v == 12 ? Z48_TEXT("netport", "inativo")
                             : Code(v);
}

} // namespace

TComPortSession::TComPortSession(TRemoteLineSettings settings) : settings_(settings) {
  options_.Accept(OptBinary, true, true);
  options_.Accept(OptSuppressGoAhead, true, true);
  options_.Accept(OptComPort, true, false);
  // ECHO is refused: an echoing gateway would hand the loader's own blocks back to it.
  wanted_[Baud] = settings_.baud;
  wanted_[DataSize] = settings_.dataSize;
  wanted_[Parity] = settings_.parity;
  wanted_[StopSize] = settings_.stopSize;
  // These three are fixed and not part of TRemoteLineSettings. They must stay equal to what
  // SendSettings asks for, or Confirm would treat the right answer as a mismatch.
  wanted_[Flow] = comport::ControlNoFlow;
  wanted_[Dtr] = comport::ControlDtrOff;
  wanted_[Rts] = comport::ControlRtsOff;
}

// Must run before Receive or Tick: startedAt_ is the base of both the time-out and the timing
// mark's round trip. The line settings are not in these bytes; they wait until the gateway agrees
// to COM-PORT-OPTION.
TBytes TComPortSession::Start(Clock::time_point now) {
  now_ = startedAt_ = now;
  TBytes out = options_.AskOurs(OptComPort);
  for (const TBytes &b : {options_.AskOurs(OptBinary), options_.AskTheirs(OptBinary),
                          Negotiation(DO, OptTimingMark)})
    out.insert(out.end(), b.begin(), b.end());
  return out;
}

void TComPortSession::Receive(std::span<const uint8_t> in, Clock::time_point now, TBytes &reply,
                              std::string &data) {
  now_ = now;
  // While Feed runs, its callbacks write their answers through this pointer straight into the
  // caller's buffer.
  reply_ = &reply;
  // Replies made outside Receive go out first, which keeps them ahead of the answers to the new
  // bytes.
  reply.insert(reply.end(), pending_.begin(), pending_.end());
  pending_.clear();
  decoder_.Feed(in, data, *this);
  // The pointer must not outlive the call, since the buffer belongs to the caller; later replies
  // go to pending_.
  reply_ = nullptr;
  // Checked after the bytes are decoded, so a confirmation in this very read still counts at the
  // deadline, while a gateway that keeps sending other data cannot put the time-out off.
  Tick(now);
}

// Called by the decoder from within Feed, once per negotiation command. The timing mark is handled
// apart and never reaches the option table.
void TComPortSession::OnNegotiation(uint8_t verb, uint8_t option) {
  if (option == OptTimingMark && (verb == WILL || verb == WONT)) {
    // The answer to our mark, whichever it is; it asks for no reply (RFC 860).
    if (!timingMarkAnswered_) {
      timingMarkAnswered_ = true;
      // Replaces the estimate that the rate's confirmation may already have left here. A second
      // answer to the mark changes nothing.
      roundTrip_ = now_ - startedAt_;
    }
    return;
  }
  const TBytes answer = options_.Receive(verb, option);
  TBytes &out = reply_ ? *reply_ : pending_;
  out.insert(out.end(), answer.begin(), answer.end());
  // Updated between commands, because bytes later in the same Feed may already have to be read in
  // the new mode.
  decoder_.SetBinaryReceive(options_.Theirs(OptBinary) == TOptionState::Yes);
  CheckOptions();
}

// Runs after each option answer. Refusals come first, so no settings are sent to a gateway that
// cannot be used.
void TComPortSession::CheckOptions() {
  if (phase_ == TPhase::Failed)
    return;
  if (options_.RefusedOurs(OptComPort)) {
    Fail(Z48_TEXT("netport",
                  "o gateway recusou o controle da porta remota (COM-PORT-OPTION do RFC 2217), "
                  "então a velocidade 56000 8N1 não pode ser posta nem conferida; um gateway sem "
                  "RFC 2217 se abre como raw+tcp://HOST:PORTA"));
    return;
  }
  if (options_.RefusedOurs(OptBinary) || options_.RefusedTheirs(OptBinary)) {
    Fail(Z48_TEXT("netport", "o gateway recusou o modo binário do Telnet (BINARY); sem ele os "
                             "bytes da imagem não chegariam intactos"));
    return;
  }
  // The flag keeps the settings from being sent again, since later option answers come through
  // here too.
  if (!settingsSent_ && options_.Ours(OptComPort) == TOptionState::Yes)
    SendSettings();
  // BINARY may be agreed after the last setting is confirmed, so readiness is checked here as well
  // as in Confirm.
  CheckReady();
}

void TComPortSession::SendSettings() {
  settingsSent_ = true;
  // Starts the wait for the modem lines and the fallback measurement of the round trip.
  settingsSentAt_ = now_;
  const uint32_t b = settings_.baud;
  // The rate travels as four bytes, high byte first: 56000 is 0xDAC0 and goes out as 00 00 DA C0.
  const uint8_t baud[] = {comport::SetBaudRate, uint8_t(b >> 24), uint8_t(b >> 16), uint8_t(b >> 8),
                          uint8_t(b)};
  const uint8_t data[] = {comport::SetDataSize, settings_.dataSize};
  const uint8_t parity[] = {comport::SetParity, settings_.parity};
  const uint8_t stop[] = {comport::SetStopSize, settings_.stopSize};
  // Flow control, DTR and RTS share the SET-CONTROL code and each needs its own request, as one
  // carries a single value.
  const uint8_t flow[] = {comport::SetControl, comport::ControlNoFlow};
  const uint8_t dtr[] = {comport::SetControl, comport::ControlDtrOff};
  const uint8_t rts[] = {comport::SetControl, comport::ControlRtsOff};
  TBytes &out = reply_ ? *reply_ : pending_;
  for (std::span<const uint8_t> p : {std::span<const uint8_t>(baud), std::span<const uint8_t>(data),
                                     std::span<const uint8_t>(parity), std::span<const uint8_t>(stop),
                                     std::span<const uint8_t>(flow), std::span<const uint8_t>(dtr),
                                     std::span<const uint8_t>(rts)}) {
    const TBytes sb = Subnegotiation(OptComPort, p);
    out.insert(out.end(), sb.begin(), sb.end());
  }
}

void TComPortSession::OnSubnegotiation(uint8_t option, const TBytes &payload) {
  // An empty payload has no code byte to read.
  if (option != OptComPort || payload.empty())
    return;
  const uint8_t code = payload[0];
  // This also keeps the subtraction below from going negative.
  if (code < comport::ServerOffset)
    return; // client codes are not the server's to send
  const std::span<const uint8_t> value(payload.data() + 1, payload.size() - 1);
  switch (code - comport::ServerOffset) {
  case comport::Signature:
    // A signature with text is the server naming itself, which needs no answer.
    if (value.empty()) { // the server asks for ours
      const std::string name = "Teklo";
      TBytes p{comport::Signature};
      p.insert(p.end(), name.begin(), name.end());
      const TBytes sb = Subnegotiation(OptComPort, p);
      TBytes &out = reply_ ? *reply_ : pending_;
      out.insert(out.end(), sb.begin(), sb.end());
    }
    return;
  case comport::SetBaudRate:
    // An answer of the wrong length is ignored, so its item stays unconfirmed and Missing names it
    // if the time-out comes.
    if (value.size() == 4) {
      if (!roundTrip_ && settingsSent_)
        roundTrip_ = now_ - settingsSentAt_;
      // Each byte is widened before the shift, so a high byte of 0x80 or more does not land in the
      // sign bit of an int. 00 00 DA C0 gives 55808 + 192 = 56000.
      Confirm(Baud, uint32_t(value[0]) << 24 | uint32_t(value[1]) << 16 | uint32_t(value[2]) << 8 |
                        value[3]);
    }
    return;
  case comport::SetDataSize:
    if (value.size() == 1)
      Confirm(DataSize, value[0]);
    return;
  case comport::SetParity:
    if (value.size() == 1)
      Confirm(Parity, value[0]);
    return;
  case comport::SetStopSize:
    if (value.size() == 1)
      Confirm(StopSize, value[0]);
    return;
  case comport::SetControl:
    if (value.size() != 1)
      return;
    // One code answers three requests, so the value's range tells which item it belongs to: 1 goes
    // to Flow, 9 to Dtr, 12 to Rts.
    if (value[0] <= 3 || value[0] == 17 || value[0] == 19)
      Confirm(Flow, value[0]);
    else if (value[0] >= 7 && value[0] <= 9)
      Confirm(Dtr, value[0]);
    else if (value[0] >= 10 && value[0] <= 12)
      Confirm(Rts, value[0]);
    return; // break and inbound flow control: not asked for
  default:
    // NOTIFY-LINESTATE, NOTIFY-MODEMSTATE, FLOWCONTROL-SUSPEND/RESUME and anything newer: the
    // gateway may send them at any time; the transfer needs none of them.
    return;
  }
}

// Compares the gateway's value with the one asked for; a difference fails the session even after
// Ready. A gateway that sets 57600 instead of 56000 ends here. For DTR and RTS a wrong value fails
// too, while silence brings just a warning.
void TComPortSession::Confirm(TItem item, uint32_t value) {
  if (phase_ == TPhase::Failed)
    return;
  confirmed_[item] = value;
  if (value != wanted_[item]) {
    z48::TText got, want;
    switch (item) {
    case Baud:
      got = z48::TText::Verbatim(std::to_string(value) + " baud");
      want = z48::TText::Verbatim(std::to_string(wanted_[item]));
      break;
    case DataSize:
      got = z48::TText::Verbatim(std::to_string(value));
      want = z48::TText::Verbatim(std::to_string(wanted_[item]));
      break;
    case Parity:
      got = ParityName(value);
      want = ParityName(wanted_[item]);
      break;
    case StopSize:
      got = StopName(value);
      want = StopName(wanted_[item]);
      break;
    case Flow:
      got = FlowName(value);
      want = FlowName(wanted_[item]);
      break;
    default:
      got = SignalName(value);
      want = SignalName(wanted_[item]);
      break;
    }
    Fail(Z48_TEXT("netport", "o gateway pôs %1 %2 em vez de %3 na porta remota")
             .Arg(ItemName(item))
             .Arg(got)
             .Arg(want));
    return;
  }
  CheckReady();
}

void TComPortSession::CheckReady() {
  if (phase_ != TPhase::Negotiating)
    return;
  // Relies on the order of TItem: Dtr and Rts stand after Flow and are left out, so a gateway
  // silent about them can still become Ready. A value present here also matches, because Confirm
  // fails on a mismatch before calling this.
  for (int i = Baud; i <= Flow; ++i)
    if (!confirmed_[i])
      return;
  if (options_.Ours(OptBinary) != TOptionState::Yes ||
      options_.Theirs(OptBinary) != TOptionState::Yes)
    return;
  phase_ = TPhase::Ready;
}

z48::TText TComPortSession::Missing() const {
  z48::TText list;
  auto add = [&list](const z48::TText &item) {
    list = list.Empty()
               ? item
               : z48::TText::Concat(z48::TText::Concat(list, z48::TText::Verbatim(", ")), item);
  };
  if (options_.Ours(OptComPort) != TOptionState::Yes)
    add(Z48_TEXT("netport", "o controle da porta remota (COM-PORT-OPTION do RFC 2217)"));
  if (options_.Ours(OptBinary) != TOptionState::Yes ||
      options_.Theirs(OptBinary) != TOptionState::Yes)
    add(Z48_TEXT("netport", "o modo binário (BINARY)"));
  // Before the settings are sent, the missing COM-PORT-OPTION already explains why none is
  // confirmed.
  if (settingsSent_)
    for (int i = Baud; i <= Flow; ++i)
      if (!confirmed_[i])
        add(ItemName(i));
  return list;
}

void TComPortSession::Tick(Clock::time_point now) {
  now_ = now;
  // NextDeadline returns this same instant, so the comparison must include equality: a caller
  // woken exactly at 3000 ms gets the decision and does not wake again for nothing.
  if (phase_ == TPhase::Negotiating && now - startedAt_ >= NegotiationTimeout) {
    Fail(Z48_TEXT("netport", "o gateway não confirmou em %1 s: %2")
             .Arg(std::to_string(NegotiationTimeout.count() / 1000))
             .Arg(Missing()));
    return;
  }
  // The wait counts from the sending of the settings, not from Ready. If the line becomes ready
  // 1.2 s after that, the warning is due in the same Receive call.
  if (phase_ == TPhase::Ready && !modemWarned_ && now - settingsSentAt_ >= ModemLinesWait &&
      (!confirmed_[Dtr] || !confirmed_[Rts])) {
    modemWarned_ = true;
    warnings_.push_back(
        !confirmed_[Dtr] && !confirmed_[Rts]
            ? Z48_TEXT(
                  "netport",
                  "o gateway não confirmou DTR e RTS inativos (o ser2net 4.3 não responde a eles)")
        : !confirmed_[Dtr]
            ? Z48_TEXT("netport",
                       "o gateway não confirmou DTR inativo (o ser2net 4.3 não responde a eles)")
            : Z48_TEXT("netport",
                       "o gateway não confirmou RTS inativo (o ser2net 4.3 não responde a eles)"));
  }
}

// Mirrors the conditions in Tick. A wait that Tick has settled must vanish from here, or the
// caller would keep waking for a moment already past.
std::optional<TComPortSession::Clock::time_point> TComPortSession::NextDeadline() const {
  if (phase_ == TPhase::Negotiating)
    return startedAt_ + NegotiationTimeout;
  if (phase_ == TPhase::Ready && !modemWarned_ && (!confirmed_[Dtr] || !confirmed_[Rts]))
    return settingsSentAt_ + ModemLinesWait;
  return std::nullopt;
}

std::vector<z48::TText> TComPortSession::TakeWarnings() {
  return std::exchange(warnings_, {});
}

// The first reason is kept. Failed is final: Confirm, CheckOptions and CheckReady do nothing from
// then on.
void TComPortSession::Fail(z48::TText why) {
  if (phase_ == TPhase::Failed)
    return;
  phase_ = TPhase::Failed;
  failure_ = std::move(why);
}

} // namespace netport
