// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/controller.h"

#include "sim/request_rules.h"

#include <modbus/modbus.h>

#include <stdexcept>

namespace sim {

void Controller::MappingFree::operator()(modbus_mapping_t *m) const {
  modbus_mapping_free(m);
}

Controller::Controller(uint8_t address, uint64_t seed)
    : address_(address), model_(seed ^ (0x5151ULL * address)),
      mapping_(modbus_mapping_new(0, 0, kKeyRegister + 1, 0)) {
  if (!mapping_)
    throw std::runtime_error("cannot allocate the register mapping");
  // Each controller of a line is its own unit, with its own serial number.
  identity_.serialNumber = static_cast<uint16_t>(identity_.serialNumber + address);
}

Controller::Outcome Controller::Handle(const std::vector<uint8_t> &request,
                                       ModbusResponder &responder) {
  Outcome out;
  RequestDecision d = ClassifyRequest(request);
  if (d.kind == RequestKind::WriteParams && writeException_ != 0)
    d = RequestDecision{RequestKind::Refuse, writeException_};
  uint16_t *regs = mapping_->tab_registers;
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
    for (uint16_t i = 0; i < ParameterBlock::kCount; ++i)
      regs[ParameterBlock::kFirst + i] = params_.Values()[i];
    out.reply = responder.Reply(request, mapping_.get());
    if (d.kind == RequestKind::WriteParams) {
      for (uint16_t i = 0; i < ParameterBlock::kCount; ++i)
        params_.Values()[i] = ParameterBlock::Accepted(
            static_cast<uint16_t>(ParameterBlock::kFirst + i), regs[ParameterBlock::kFirst + i]);
      out.paramsChanged = true;
    }
    break;
  case RequestKind::PressKey:
    out.reply = responder.Reply(request, mapping_.get());
    model_.PressKey(static_cast<Key>(regs[kKeyRegister]), params_);
    break;
  }
  if (request[0] == 0)
    out.reply.clear(); // broadcasts are never answered
  return out;
}

} // namespace sim
