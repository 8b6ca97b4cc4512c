// SPDX-License-Identifier: GPL-3.0-or-later
// z48sim served to libmodbus's client: the register map, the keys, the parameters and what a
// controller refuses.

#include "modbus_master.h"
#include "support/sim_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using testsupport::SimProcess;

namespace {

constexpr int kStatus = 60;

// Polls the live block until `done` holds for it, up to `limit` (the model runs 50x fast in
// these tests, so every sequence takes well under a second or two of real time).
template <class Pred> bool PollUntil(ModbusMaster &m, Pred done, int limitMs = 8000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < deadline) {
    auto block = m.Read(1, 61);
    if (!block.empty() && done(block))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

[[maybe_unused]] bool Bit(const std::vector<uint16_t> &b, int n) {
  return (b[kStatus - 1] >> n) & 1;
}

TEST(Z48SimRegisters, LiveBlockAtRestInAutomaticWithMains) {
  SimProcess sim(Z48SIM_PATH, {});
  ModbusMaster m(sim.LinkPath());
  auto b = m.Read(1, 61);
  ASSERT_EQ(b.size(), 61u) << m.Error();
  EXPECT_EQ(b[0], 4821);
  EXPECT_EQ(b[1], 215);
  EXPECT_EQ(b[2], 12341);            // serial number of address 1
  EXPECT_EQ(b[kStatus - 1], 0x0045); // mains OK, mains on load, Automatic
  EXPECT_NEAR(b[3], 127, 2);
  EXPECT_NEAR(b[6], 220, 3);
  EXPECT_NEAR(b[9], 600, 2); // 60.0 Hz
  for (int reg = 11; reg <= 36; ++reg)
    EXPECT_EQ(b[reg - 1], 0) << "register " << reg << " with the engine stopped";
  EXPECT_EQ(b[39], 0);                            // engine speed
  uint32_t meter = uint32_t(b[41]) << 16 | b[42]; // hour meter across 42 (high) and 43
  EXPECT_GT(meter, 65535u);
  EXPECT_EQ(b[43], 321); // starts
  EXPECT_EQ(b[46], 1500);
  EXPECT_EQ(b[57], (27 << 9) | (6 << 5) | 15); // maintenance date 15/06/27
  EXPECT_EQ(b[58], 0);
}

struct Refusal {
  const char *what;
  int function;
  int start;
  int count;
  int exception; // Modbus exception code expected
};

// One simulator for the whole table.
class Z48SimRefuses : public ::testing::TestWithParam<Refusal> {
protected:
  static void SetUpTestSuite() { sim_ = new SimProcess(Z48SIM_PATH, {}); }
  static void TearDownTestSuite() {
    delete sim_;
    sim_ = nullptr;
  }
  static SimProcess *sim_;
};
SimProcess *Z48SimRefuses::sim_ = nullptr;

TEST_P(Z48SimRefuses, WithTheExceptionARealControllerGives) {
  ModbusMaster m(sim_->LinkPath());
  const Refusal &r = GetParam();
  uint16_t regs[130] = {};
  uint8_t bits[16] = {};
  int rc = -1;
  if (r.function == 103) {
    // Counts libmodbus's client will not send: a raw read request, reply checked by hand.
    uint8_t req[] = {
        1, 3, uint8_t(r.start >> 8), uint8_t(r.start), uint8_t(r.count >> 8), uint8_t(r.count)};
    ASSERT_EQ(modbus_send_raw_request(m.Ctx(), req, sizeof req), 8);
    uint8_t rsp[MODBUS_RTU_MAX_ADU_LENGTH];
    rc = modbus_receive_confirmation(m.Ctx(), rsp);
    ASSERT_EQ(rc, 5);
    EXPECT_EQ(rsp[1], 0x83);
    EXPECT_EQ(rsp[2], r.exception);
    return;
  }
  switch (r.function) {
  case 1:
    rc = modbus_read_bits(m.Ctx(), r.start, r.count, bits);
    break;
  case 3:
    rc = modbus_read_registers(m.Ctx(), r.start, r.count, regs);
    break;
  case 4:
    rc = modbus_read_input_registers(m.Ctx(), r.start, r.count, regs);
    break;
  case 5:
    rc = modbus_write_bit(m.Ctx(), r.start, 1);
    break;
  case 6:
    rc = modbus_write_register(m.Ctx(), r.start, static_cast<uint16_t>(r.count));
    break;
  case 16:
    rc = modbus_write_registers(m.Ctx(), r.start, r.count, regs);
    break;
  case 23:
    rc = modbus_write_and_read_registers(m.Ctx(), r.start, r.count, regs, r.start, r.count, regs);
    break;
  }
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(errno, MODBUS_ENOBASE + r.exception) << modbus_strerror(errno);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Z48SimRefuses,
    ::testing::Values(
        // Coils 0-31 and input registers 1-61 exist; past them, and a status coil written, is
        // an illegal address. Read/write multiple (23) is no function of the controller.
        Refusal{"past the coils", 1, 31, 2, 2}, Refusal{"past the input registers", 4, 61, 2, 2},
        Refusal{"write status coil", 5, 3, 0, 2}, Refusal{"read write multiple", 23, 401, 1, 1},
        Refusal{"past the live block", 3, 1, 62, 2}, Refusal{"gap 62-400", 3, 62, 1, 2},
        Refusal{"register 0", 3, 0, 1, 2}, Refusal{"across 447", 3, 440, 10, 2},
        Refusal{"read key register", 3, 30008, 1, 2}, Refusal{"count 126", 103, 1, 126, 3},
        Refusal{"count 0", 103, 1, 0, 3}, Refusal{"key code 6", 6, 30008, 6, 3},
        Refusal{"key code 7", 6, 30008, 7, 3}, Refusal{"key code 10", 6, 30008, 10, 3},
        Refusal{"write live block", 6, 60, 0, 2}, Refusal{"write 30007", 6, 30007, 1, 2},
        Refusal{"write many into live", 16, 1, 2, 2},
        Refusal{"write many past 447", 16, 446, 3, 2}),
    [](const auto &info) {
      std::string n = info.param.what;
      for (auto &c : n)
        if (!isalnum(static_cast<unsigned char>(c)))
          c = '_';
      return n;
    });

} // namespace
