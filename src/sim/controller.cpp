// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/controller.h"

#include "sim/crc16.h"
#include "sim/request_rules.h"

#include <modbus/modbus.h>

#include <stdexcept>

namespace sim {

// Turns one Modbus request into reply bytes and state changes for a simulated controller. Handle
// classifies the request, copies current model or parameter values into the libmodbus mapping,
// lets the responder serve from it, then takes written values back out. The mapping is therefore a
// working copy: the model and the parameter block hold the real state, and must be copied in
// before each reply that reads them.
void Controller::MappingFree::operator()(modbus_mapping_t *m) const {
  modbus_mapping_free(m);
}

// Mixing the address into the seed gives units sharing a seed different model seeds: with seed 1,
// address 1 gets 0x5150 and address 2 gets 0xA2A3. The extra element in both register tables makes
// the highest register number a valid index.
Controller::Controller(uint8_t address, uint64_t seed)
    : address_(address), model_(seed ^ (0x5151ULL * address)),
      mapping_(modbus_mapping_new(kStatusBits + kSpareCoils, kStatusBits, kKeyRegister + 1,
                                  static_cast<int>(LiveRegisters{}.size()) + 1)) {
  if (!mapping_)
    throw std::runtime_error("cannot allocate the register mapping");
  // Each controller of a line is its own unit, with its own serial number.
  identity_.serialNumber = static_cast<uint16_t>(identity_.serialNumber + address);
}

Controller::Outcome Controller::Handle(const std::vector<uint8_t> &request,
                                       ModbusResponder &responder) {
  Outcome out;
  RequestDecision d = ClassifyRequest(request);
  // Turning the write into a refusal before the switch keeps it away from both the mapping and the
  // parameters.
  if (d.kind == RequestKind::WriteParams && writeException_ != 0)
    d = RequestDecision{RequestKind::Refuse, writeException_};
  uint16_t *regs = mapping_->tab_registers;
  ++counters_.busMessages;
  // The status bits, as coils and as discrete inputs, are register 60 of the live block.
  auto statusBits = [this](const LiveRegisters &live) {
    // Bit 0 goes to address 0: a value of 0x0005 sets entries 0 and 2. Spare coils lie above this
    // range and keep what was written.
    for (uint16_t i = 0; i < kStatusBits; ++i) {
      const uint8_t on = (live[59] >> i) & 1u;
      mapping_->tab_bits[i] = on;
      mapping_->tab_input_bits[i] = on;
    }
  };
  switch (d.kind) {
  case RequestKind::Ignore:
    return out;
  case RequestKind::Refuse:
    out.reply = responder.Exception(request, d.exception);
    break;
  case RequestKind::ReadLive: {
    LiveRegisters live = EncodeLiveBlock(model_, identity_);
    for (size_t i = 0; i < live.size(); ++i)
      regs[1 + i] = live[i];
    out.reply = responder.Reply(request, mapping_.get());
    break;
  }
  case RequestKind::ReadParams:
  case RequestKind::WriteParams:
    // Loading the whole block first means a write of a few registers leaves the rest at their
    // current values when everything is copied back below.
    for (uint16_t i = 0; i < ParameterBlock::kCount; ++i)
      regs[ParameterBlock::kFirst + i] = params_.Values()[i];
    out.reply = responder.Reply(request, mapping_.get());
    if (d.kind == RequestKind::WriteParams) {
      for (uint16_t i = 0; i < ParameterBlock::kCount; ++i)
        params_.Values()[i] = ParameterBlock::Accepted(
            static_cast<uint16_t>(ParameterBlock::kFirst + i), regs[ParameterBlock::kFirst + i]);
      // Set even when the written values equal the old ones.
      out.paramsChanged = true;
    }
    break;
  case RequestKind::ReadStatusBits:
    statusBits(EncodeLiveBlock(model_, identity_));
    out.reply = responder.Reply(request, mapping_.get());
    break;
  case RequestKind::WriteSpareCoils:
  case RequestKind::Identify:
    out.reply = responder.Reply(request, mapping_.get());
    break;
  case RequestKind::ReadInputs: {
    LiveRegisters live = EncodeLiveBlock(model_, identity_);
    for (size_t i = 0; i < live.size(); ++i)
      mapping_->tab_input_registers[1 + i] = live[i];
    out.reply = responder.Reply(request, mapping_.get());
    break;
  }
  case RequestKind::OwnReply: {
    const LiveRegisters live = EncodeLiveBlock(model_, identity_);
    OwnAnswer a = AnswerOwnFunction(request, live[59], params_, counters_);
    out.paramsChanged = a.paramsChanged;
    if (a.exception != 0) {
      out.reply = responder.Exception(request, a.exception);
    } else {
      out.reply = {request[0]};
      out.reply.insert(out.reply.end(), a.pdu.begin(), a.pdu.end());
      const uint16_t crc = Crc16(out.reply.data(), out.reply.size());
      out.reply.push_back(static_cast<uint8_t>(crc & 0xFF));
      out.reply.push_back(static_cast<uint8_t>(crc >> 8));
    }
    break;
  }
  // The reply must come first, because serving the write is what puts the key code into the
  // register read next.
  case RequestKind::PressKey:
    out.reply = responder.Reply(request, mapping_.get());
    model_.PressKey(static_cast<Key>(regs[kKeyRegister]), params_);
    break;
  }
  // Clearing only here lets a broadcast take full effect, with paramsChanged still reported.
  if (request[0] == 0)
    out.reply.clear(); // broadcasts are never answered
  return out;
}

void Controller::SetMaintenance(uint16_t hours, int year, int month, int day) {
  identity_.maintenanceHours = hours;
  identity_.maintYear = static_cast<uint8_t>(year - 2000);
  identity_.maintMonth = static_cast<uint8_t>(month);
  identity_.maintDay = static_cast<uint8_t>(day);
}

} // namespace sim
