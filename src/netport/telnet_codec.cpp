// SPDX-License-Identifier: GPL-3.0-or-later
#include "netport/telnet_codec.h"

namespace netport::telnet {

TBytes EscapeData(std::span<const uint8_t> data) {
  TBytes out;
  out.reserve(data.size() + 8);
  for (uint8_t b : data) {
    out.push_back(b);
    if (b == IAC)
      out.push_back(IAC);
  }
  return out;
}

TBytes Negotiation(uint8_t verb, uint8_t option) {
  return {IAC, verb, option};
}

TBytes Subnegotiation(uint8_t option, std::span<const uint8_t> payload) {
  TBytes out{IAC, SB, option};
  const TBytes escaped = EscapeData(payload);
  out.insert(out.end(), escaped.begin(), escaped.end());
  out.push_back(IAC);
  out.push_back(SE);
  return out;
}

void TDecoder::Feed(std::span<const uint8_t> in, std::string &data, TDecoderSink &sink) {
  for (uint8_t b : in) {
    switch (state_) {
    case TState::AfterCr:
      state_ = TState::Data;
      if (b == 0)
        break; // CR NUL stands for a bare CR
      [[fallthrough]];
    case TState::Data:
      if (b == IAC) {
        state_ = TState::Iac;
      } else {
        data.push_back(static_cast<char>(b));
        if (b == '\r' && !binary_)
          state_ = TState::AfterCr;
      }
      break;
    case TState::Iac:
      if (b == IAC) {
        data.push_back(static_cast<char>(IAC));
        state_ = TState::Data;
      } else if (b >= WILL) {
        verb_ = b;
        state_ = TState::Verb;
      } else if (b == SB) {
        state_ = TState::SbOption;
      } else {
        state_ = TState::Data; // NOP, GA, AYT, ...: nothing the line needs
      }
      break;
    case TState::Verb:
      sink.OnNegotiation(verb_, b);
      state_ = TState::Data;
      break;
    case TState::SbOption:
      sbOption_ = b;
      sb_.clear();
      sbOverflow_ = false;
      state_ = TState::Sb;
      break;
    case TState::Sb:
      if (b == IAC) {
        state_ = TState::SbIac;
      } else if (sb_.size() < MaxSubnegotiation) {
        sb_.push_back(b);
      } else {
        sbOverflow_ = true;
      }
      break;
    case TState::SbIac:
      if (b == IAC) {
        if (sb_.size() < MaxSubnegotiation)
          sb_.push_back(IAC);
        else
          sbOverflow_ = true;
        state_ = TState::Sb;
      } else if (b == SE) {
        if (!sbOverflow_)
          sink.OnSubnegotiation(sbOption_, sb_);
        sb_.clear();
        state_ = TState::Data;
      } else {
        // IAC and anything but SE or IAC inside a subnegotiation: the peer broke off; what it
        // had said is dropped and the byte is read as a command of its own.
        sb_.clear();
        state_ = TState::Iac;
        const uint8_t one[1] = {b};
        Feed(one, data, sink);
      }
      break;
    }
  }
}

} // namespace netport::telnet
