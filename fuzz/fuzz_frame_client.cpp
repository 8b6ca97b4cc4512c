// SPDX-License-Identifier: GPL-3.0-or-later
// The client's reply parsing for all fourteen function codes: the request and the reply both
// come from the input, the reply marked valid, as if the thread had accepted it. EModbusError is
// an expected outcome (a request too short for its fields, an unknown diagnostic); anything else,
// or an event raised other than exactly once, is a finding.

#include <pty.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "modbus/modbus_client.h"
#include "modbus/modbus_connection.h"
#include "modbus/modbus_error.h"

namespace {

using namespace modbus;

constexpr std::uint8_t Functions[] = {1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 20, 21, 22};

// The client only parses for an active connection, and that takes an open port: a
// pseudo-terminal nobody answers on, opened once for the whole run.
struct Setup {
  int master = -1, slave = -1;
  TModbusConnection connection;
  TModbusClient client;
  int events = 0;

  Setup() {
    char name[128];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
      std::abort();
    connection.SetPort(name);
    connection.Open();
    if (!connection.Active())
      std::abort();
    client.SetConnection(&connection);
    auto count = [this](auto &&...) { ++events; };
    client.OnCoilsRead = count;
    client.OnDiscreteInputsRead = count;
    client.OnHoldingRegistersRead = count;
    client.OnInputRegistersRead = count;
    client.OnSingleCoilWrite = count;
    client.OnSingleRegisterWrite = count;
    client.OnExceptionStatusRead = count;
    client.OnDiagnostics = count;
    client.OnMultipleCoilsWrite = count;
    client.OnMultipleRegistersWrite = count;
    client.OnServerIdentificationReport = count;
    client.OnFileRecordRead = count;
    client.OnFileRecordWrite = count;
    client.OnSingleRegisterMaskWrite = count;
  }
};

void Fill(TModbusBuffer &b, const std::uint8_t *data, std::size_t n) {
  for (std::size_t i = 0; i < n && b.Position() < b.Capacity(); ++i)
    b.WriteByte(data[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static Setup *setup = new Setup; // lives for the process; the port closes with it
  if (size < 2)
    return 0;
  const std::uint8_t function = Functions[data[0] % sizeof Functions];
  const std::size_t requestLength = std::min<std::size_t>(data[1], size - 2);
  const std::uint8_t *request = data + 2;
  const std::uint8_t *reply = request + requestLength;
  const std::size_t replyLength = size - 2 - requestLength;

  TModbusTransaction t(tmRTU);
  t.Request.WriteByte(1);
  t.Request.WriteByte(function);
  Fill(t.Request, request, requestLength);
  Fill(t.Reply, reply, replyLength);
  t.Reply.Seek(bsBegin);
  t.Info.ServerAddress = 1;
  t.Info.ReplyStatus = rsValidReply;

  setup->events = 0;
  try {
    setup->client.ProcessReply(t);
    if (setup->events != 1)
      std::abort();
    if (t.Info.ReplyStatus != rsValidReply && t.Info.ReplyStatus != rsInvalidReply)
      std::abort();
  } catch (const EModbusError &) {
    if (setup->events != 0)
      std::abort();
  }
  return 0;
}
