// SPDX-License-Identifier: GPL-3.0-or-later
#include "netport/com_port_session.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text_structure.h"
#include "netport/network_port_name.h"
#include <vector>

namespace {

using namespace netport;
using namespace netport::telnet;
using Clock = TComPortSession::Clock;
using namespace std::chrono_literals;

TBytes Cat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const auto &p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

TBytes Reply(uint8_t code, TBytes value) {
  TBytes p{code};
  p.insert(p.end(), value.begin(), value.end());
  return Subnegotiation(OptComPort, p);
}

// ser2net 4.3's greeting on a telnet(rfc2217) accepter, as it sends it.
const TBytes Ser2netGreeting{IAC, WILL, 3, IAC, DO, 3, IAC, WILL, 1, IAC, DONT, 1,
                             IAC, DO,   0, IAC, WILL, 0, IAC, DO, 44};

// The confirmations of a gateway that took every setting (DTR and RTS unanswered, as ser2net).
TBytes Confirmations(uint32_t baud = 56000, uint8_t data = 8, uint8_t parity = 1,
                     uint8_t stop = 1, uint8_t flow = 1) {
  return Cat({Reply(101, {uint8_t(baud >> 24), uint8_t(baud >> 16), uint8_t(baud >> 8),
                          uint8_t(baud)}),
              Reply(102, {data}), Reply(103, {parity}), Reply(104, {stop}), Reply(105, {flow})});
}

struct TSessionHarness {
  TComPortSession session;
  Clock::time_point t0 = Clock::now();
  TBytes sent;
  std::string data;

  TSessionHarness() { sent = session.Start(t0); }
  void Receive(const TBytes &in, std::chrono::milliseconds at) {
    session.Receive(in, t0 + at, sent, data);
  }
};

TEST(ComPortSession, NegotiatesWithSer2netsGreetingAndAsksFor56000_8N1) {
  TSessionHarness h;
  EXPECT_EQ(h.sent, (TBytes{IAC, WILL, 44, IAC, WILL, 0, IAC, DO, 0, IAC, DO, 6}));
  h.sent.clear();
  h.Receive(Ser2netGreeting, 20ms);
  // SGA taken both ways, ECHO refused, BINARY and the option already asked for: no answer.
  const TBytes settings =
      Cat({Subnegotiation(44, TBytes{1, 0x00, 0x00, 0xDA, 0xC0}), Subnegotiation(44, TBytes{2, 8}),
           Subnegotiation(44, TBytes{3, 1}), Subnegotiation(44, TBytes{4, 1}),
           Subnegotiation(44, TBytes{5, 1}), Subnegotiation(44, TBytes{5, 9}),
           Subnegotiation(44, TBytes{5, 12})});
  EXPECT_EQ(h.sent, Cat({{IAC, DO, 3}, {IAC, WILL, 3}, {IAC, DONT, 1}, settings}));
  EXPECT_EQ(h.session.Phase(), TComPortSession::TPhase::Negotiating);

  h.sent.clear();
  // A modem state notification may come at any time, also before the confirmations.
  h.Receive(Cat({Reply(107, {0}), Confirmations()}), 55ms);
  EXPECT_EQ(h.session.Phase(), TComPortSession::TPhase::Ready);
  EXPECT_TRUE(h.sent.empty());
  ASSERT_TRUE(h.session.RoundTrip());
  EXPECT_EQ(*h.session.RoundTrip(), 35ms);
  EXPECT_TRUE(h.session.TakeWarnings().empty());

  // DTR and RTS never answered: one warning after a second, nothing more.
  h.session.Tick(h.t0 + 500ms);
  EXPECT_TRUE(h.session.TakeWarnings().empty());
  h.session.Tick(h.t0 + 1100ms);
  const auto warnings = h.session.TakeWarnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].Portuguese(),
            "o gateway não confirmou DTR e RTS inativos (o ser2net 4.3 não responde a eles)");
  h.session.Tick(h.t0 + 5s);
  EXPECT_TRUE(h.session.TakeWarnings().empty());
  EXPECT_EQ(h.session.Phase(), TComPortSession::TPhase::Ready);

  // Data afterwards, with an escaped 255 and a late DO COM-PORT-OPTION in its middle.
  h.Receive(TBytes{'*', 0xFF, 0xFF, IAC, DO, 44, 'B', '#'}, 6s);
  EXPECT_EQ(h.data, "*\xFF"
                    "B#");
  EXPECT_EQ(h.session.Phase(), TComPortSession::TPhase::Ready);
}

TEST(ComPortSession, AServerThatAsksFirstAndConfirmsDtrAndRtsGivesNoWarning) {
  TSessionHarness h;
  h.sent.clear();
  // A server that sends its DO before our WILL arrived and answers our timing mark, then
  // answers every setting at once.
  h.Receive(TBytes{IAC, DO, 44, IAC, DO, 0, IAC, WILL, 0, IAC, WONT, 6}, 4ms);
  for (uint8_t verb : {DO, DONT, WILL, WONT}) { // the mark's answer is not answered
    const TBytes mark{IAC, verb, OptTimingMark};
    EXPECT_EQ(std::search(h.sent.begin(), h.sent.end(), mark.begin(), mark.end()), h.sent.end());
  }
  h.Receive(Cat({Confirmations(), Reply(105, {9}), Reply(105, {12}), Reply(100, {})}), 30ms);
  EXPECT_EQ(h.session.Phase(), TComPortSession::TPhase::Ready);
  // The round trip is the mark's, not the settings' (a gateway may take its time over those).
  ASSERT_TRUE(h.session.RoundTrip());
  EXPECT_EQ(*h.session.RoundTrip(), 4ms);
  // Its empty signature is a request for ours.
  const std::string teklo = "Teklo";
  TBytes signature{0};
  signature.insert(signature.end(), teklo.begin(), teklo.end());
  const TBytes sb = Subnegotiation(44, signature);
  EXPECT_NE(std::search(h.sent.begin(), h.sent.end(), sb.begin(), sb.end()), h.sent.end());
  h.session.Tick(h.t0 + 2s);
  EXPECT_TRUE(h.session.TakeWarnings().empty());
}

TEST(ComPortSession, RefusalsAndSilenceAreReportedInPortuguese) {
  struct TCase {
    const char *what;
    TBytes answer;
    std::chrono::milliseconds tickAt;
    std::string failure;
  };
  const TBytes accept{IAC, DO, 44, IAC, DO, 0, IAC, WILL, 0};
  const std::vector<TCase> cases = {
      {"another rate", Cat({accept, Confirmations(57600)}), 100ms,
       "o gateway pôs velocidade 57600 baud em vez de 56000 na porta remota"},
      {"even parity", Cat({accept, Confirmations(56000, 8, 3)}), 100ms,
       "o gateway pôs paridade par em vez de nenhuma na porta remota"},
      {"two stop bits", Cat({accept, Confirmations(56000, 8, 1, 2)}), 100ms,
       "o gateway pôs bits de parada 2 em vez de 1 na porta remota"},
      {"hardware flow control", Cat({accept, Confirmations(56000, 8, 1, 1, 3)}), 100ms,
       "o gateway pôs controle de fluxo RTS/CTS em vez de nenhum na porta remota"},
      {"DTR kept active", Cat({accept, Reply(105, {8})}), 100ms,
       "o gateway pôs DTR ativo em vez de inativo na porta remota"},
      {"option refused", TBytes{IAC, DONT, 44}, 100ms,
       "o gateway recusou o controle da porta remota (COM-PORT-OPTION do RFC 2217), então a "
       "velocidade 56000 8N1 não pode ser posta nem conferida; um gateway sem RFC 2217 se abre "
       "como raw+tcp://HOST:PORTA"},
      {"binary refused", TBytes{IAC, DO, 44, IAC, WONT, 0}, 100ms,
       "o gateway recusou o modo binário do Telnet (BINARY); sem ele os bytes da imagem não "
       "chegariam intactos"},
      {"a plain TCP server", TBytes{'h', 'i'}, 3000ms,
       "o gateway não confirmou em 3 s: o controle da porta remota (COM-PORT-OPTION do RFC "
       "2217), o modo binário (BINARY)"},
      {"rate ignored", Cat({accept, Reply(102, {8}), Reply(103, {1}), Reply(104, {1}),
                            Reply(105, {1})}),
       3000ms, "o gateway não confirmou em 3 s: velocidade"},
  };
  for (const TCase &c : cases) {
    TSessionHarness h;
    h.Receive(c.answer, 10ms);
    h.session.Tick(h.t0 + c.tickAt);
    EXPECT_EQ(h.session.Phase(), TComPortSession::TPhase::Failed) << c.what;
    EXPECT_EQ(h.session.Failure().Portuguese(), c.failure) << c.what;
    EXPECT_TRUE(z48test::InCoreCatalog(h.session.Failure())) << c.what;
    // A failed session never becomes ready, whatever follows.
    h.Receive(Confirmations(), 3500ms);
    EXPECT_EQ(h.session.Phase(), TComPortSession::TPhase::Failed) << c.what;
  }
}

// The windows translate each part: the setting's name and both values, each missing item of a
// silent gateway, the reason inside a refused port name.
TEST(ComPortSession, FailuresAndNameErrorsNestTheirParts) {
  const TBytes accept{IAC, DO, 44, IAC, DO, 0, IAC, WILL, 0};
  auto failure = [&](const TBytes &answer, std::chrono::milliseconds tickAt) {
    TSessionHarness h;
    h.Receive(answer, 10ms);
    h.session.Tick(h.t0 + tickAt);
    return h.session.Failure();
  };
  auto nameError = [](const char *name) {
    z48::TText error;
    EXPECT_FALSE(ParseNetworkPortName(name, &error)) << name;
    return error;
  };
  const std::pair<z48::TText, std::string> cases[] = {
      {failure(Cat({accept, Confirmations(56000, 8, 3)}), 100ms),
       "netport:\"o gateway pôs %1 %2 em vez de %3 na porta remota\"(netport:\"paridade\", "
       "netport:\"par\", netport:\"nenhuma\")"},
      {failure(Cat({accept, Reply(105, {8})}), 100ms),
       "netport:\"o gateway pôs %1 %2 em vez de %3 na porta remota\"(\"DTR\", netport:\"ativo\", "
       "netport:\"inativo\")"},
      {failure(TBytes{'h', 'i'}, 3000ms),
       "netport:\"o gateway não confirmou em %1 s: %2\"(\"3\", netport:\"o controle da porta "
       "remota (COM-PORT-OPTION do RFC 2217)\" + \", \" + netport:\"o modo binário (BINARY)\")"},
      {nameError("rfc2217://host:40x"),
       "common:\"%1: %2\"(\"rfc2217://host:40x\", netport:\"a porta TCP deve ser um número de 1 "
       "a 65535, não \"%1\"\"(\"40x\"))"},
      {nameError("raw+tcp://:4001"),
       "common:\"%1: %2\"(\"raw+tcp://:4001\", netport:\"falta o nome ou endereço do gateway, "
       "por exemplo %1\"(\"raw+tcp://HOST:4001\"))"},
  };
  for (const auto &[text, structure] : cases) {
    EXPECT_EQ(z48test::Structure(text), structure);
    EXPECT_TRUE(z48test::InCoreCatalog(text)) << structure;
  }
}

TEST(ComPortSession, NothingIsAskedOfThePortBeforeTheServerTakesTheOption) {
  TSessionHarness h;
  h.sent.clear();
  h.Receive(TBytes{IAC, DO, 0, IAC, WILL, 0}, 10ms);
  EXPECT_TRUE(h.sent.empty());
  ASSERT_TRUE(h.session.NextDeadline());
  EXPECT_EQ(*h.session.NextDeadline(), h.t0 + TComPortSession::NegotiationTimeout);
  h.Receive(TBytes{IAC, DO, 44}, 20ms);
  // Seven settings of IAC SB 44 code value IAC SE; the rate's value has four bytes.
  EXPECT_EQ(h.sent.size(), 10u + 6u * 7u);
}

} // namespace
