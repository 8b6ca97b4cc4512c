// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exception classes of the Modbus link and the fixed texts it raises.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace modbus {

// Message texts; "%d" is replaced by the values given to EModbusError::Format, in order.
inline constexpr const char SStartingRegisterIndexInvalid[] =
    "Starting register index is invalid (%d)";
inline constexpr const char SRegisterIndexInvalid[] = "Register index is invalid (%d)";
inline constexpr const char SNoActiveConnection[] = "There is no active connection";
inline constexpr const char SValueOutOfRange[] = "Value must be between %d and %d";
inline constexpr const char SDiagnosticActionNotRecognized[] =
    "Diagnostic action was not recognized";
inline constexpr const char SRegisterCountInvalid[] = "Register count must be between 1 and %d";
inline constexpr const char SBitCountInvalid[] = "Bit count must be between 1 and %d";
inline constexpr const char SStartingBitIndexInvalid[] = "Starting bit index is invalid (%d)";
inline constexpr const char SFileRecordCountInvalid[] =
    "File record count must be between 1 and %d";
inline constexpr const char SFileRequestTooLong[] =
    "File record request is too long (%d bytes, at most %d)";
inline constexpr const char SCouldNotOpenPort[] = "Could not open serial port";
// The next three belong to the link's message table; termios has no driver queues, time-out
// block or event mask to set at open, so this port of the link never raises them.
inline constexpr const char SFailedInitBuffers[] = "Failed to initialize serial I/O buffers";
inline constexpr const char SFailedInitTimeouts[] = "Failed to initialize communication timeouts";
inline constexpr const char SFailedInitEventMask[] = "Failed to initialize serial event mask";
inline constexpr const char SFailedUpdateDCB[] = "Failed to update device control block";
inline constexpr const char SConnectionMustNotBeActive[] =
    "Connection must NOT be active for the requested action to be performed";
inline constexpr const char SConnectionMustBeActive[] =
    "Connection MUST be active for the requested action to be performed";
inline constexpr const char SFailedToEncodeFrame[] = "Failed to encode frame";
inline constexpr const char SFailedToDecodeFrame[] = "Failed to decode frame";
inline constexpr const char SInternalError[] = "Internal error";
inline constexpr const char SNotEnoughSpace[] =
    "There is not enough space in the buffer to perform the requested action";
inline constexpr const char SBufferPositionInvalid[] = "Buffer position is invalid (%d)";
inline constexpr const char SBufferSizeInvalid[] = "Buffer size is invalid (%d)";

// Texts of the ASCII frame checks in DecodeFrame (raised as EAssertionFailed, in this order).
inline constexpr const char SAssertSizeTooSmall[] = "DecodeFrame: The size is too small.";
inline constexpr const char SAssertSizeNotOdd[] = "DecodeFrame: The size is not an odd number.";
inline constexpr const char SAssertColonMissing[] = "DecodeFrame: Leading colon is missing.";
inline constexpr const char SAssertCRMissing[] = "DecodeFrame: Trailing CR is missing.";
inline constexpr const char SAssertLFMissing[] = "DecodeFrame: Trailing LF is missing.";

// Every failure the link detects itself.
class EModbusError : public std::runtime_error {
public:
  explicit EModbusError(const std::string &message) : std::runtime_error(message) {}

  // Returns an EModbusError whose text is `pattern` with each "%d" replaced, in order, by the
  // decimal form of the next argument. Substitution is textual, so a pattern can never read
  // arguments that were not given (missing ones leave "%d" in place).
  template <typename... Args> static EModbusError Format(std::string_view pattern, Args... args) {
    return EModbusError(FormatMessage(pattern, {static_cast<std::int64_t>(args)...}));
  }

  // Returns `pattern` with its "%d" placeholders filled from `values`.
  static std::string FormatMessage(std::string_view pattern,
                                   std::initializer_list<std::int64_t> values);
};

// A broken invariant of the received ASCII text (see the SAssert... texts); deliberately not an
// EModbusError, so the link's reply checks do not swallow it as an ordinary mismatch.
class EAssertionFailed : public std::logic_error {
public:
  explicit EAssertionFailed(const std::string &message) : std::logic_error(message) {}
};

} // namespace modbus
