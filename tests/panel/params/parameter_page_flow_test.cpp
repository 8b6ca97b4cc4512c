// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/params/parameter_page_flow.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace panel {
namespace {

class TRecordingHost : public IParameterPageHost {
public:
  std::vector<std::string> calls;
  std::vector<TParamBlock> writes;
  bool failWrite = false;

  void ReadParameters() override { calls.push_back("read"); }
  void ComposeLcd() override { calls.push_back("compose"); }
  void ShowPage() override { calls.push_back("show"); }
  void HidePage() override { calls.push_back("hide"); }
  void StopRefreshTimer() override { calls.push_back("stop"); }
  void StartRefreshTimer() override { calls.push_back("start"); }
  void PageFilled() override { calls.push_back("filled"); }
  void WriteParameters(const TParamBlock &block) override {
    calls.push_back("write");
    if (failWrite)
      throw std::runtime_error("There is no active connection");
    writes.push_back(block);
  }
  void TellOperator(std::string_view message) override {
    calls.push_back("tell:" + std::string(message));
  }
};

using Calls = std::vector<std::string>;

std::vector<std::uint16_t> ReadBlock() {
  std::vector<std::uint16_t> v(kParamCount, 0);
  v[ParamIndex(401)] = 190;
  v[ParamIndex(424)] = 3;
  v[ParamIndex(442)] = 1;
  v[ParamIndex(446)] = 1;
  return v;
}

struct Fixture : ::testing::Test {
  TParameterPage page;
  TRecordingHost host;
  TParameterPageFlow flow{page, host};
};

TEST_F(Fixture, MenuCommandReadsOnlyWhileOnline) {
  flow.Programao1Click(false);
  EXPECT_EQ(host.calls, (Calls{"compose"}));
  flow.Programao1Click(true);
  EXPECT_EQ(host.calls, (Calls{"compose", "read", "compose"}));
  EXPECT_FALSE(flow.Shown());
}

TEST_F(Fixture, SuccessfulReadOpensThePageAroundAStoppedTimer) {
  EXPECT_TRUE(flow.HandleRead(true, ReadBlock()));
  EXPECT_EQ(host.calls, (Calls{"show", "stop", "filled", "start"}));
  EXPECT_TRUE(flow.Shown());
  EXPECT_EQ(page.Value(401), 190);
  EXPECT_EQ(page.InputCode(0), 3);
}

struct TRefusedRead {
  const char *name;
  bool valid;
  std::size_t count;
};

class RefusedRead : public Fixture, public ::testing::WithParamInterface<TRefusedRead> {};

TEST_P(RefusedRead, NeverFillsOrOpensAndTellsTheOperator) {
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  flow.Cancel();
  host.calls.clear();
  std::vector<std::uint16_t> zeros(GetParam().count, 0);
  EXPECT_FALSE(flow.HandleRead(GetParam().valid, zeros));
  EXPECT_EQ(host.calls, (Calls{"tell:O controlador não respondeu à leitura dos parâmetros."}));
  EXPECT_FALSE(flow.Shown());
  EXPECT_EQ(page.Value(401), 190); // the last block really read stays in the model
}

INSTANTIATE_TEST_SUITE_P(Reads, RefusedRead,
                         ::testing::Values(TRefusedRead{"NoReply", false, kParamCount},
                                           TRefusedRead{"ShortBlock", true, kParamCount - 1},
                                           TRefusedRead{"Empty", true, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Fixture, OkWritesTheWholeBlockThenHides) {
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  host.calls.clear();
  flow.Ok();
  EXPECT_EQ(host.calls, (Calls{"write", "hide"}));
  ASSERT_EQ(host.writes.size(), 1u);
  const auto read = ReadBlock();
  EXPECT_TRUE(std::equal(read.begin(), read.end(), host.writes[0].begin()));
  EXPECT_FALSE(flow.Shown());
}

TEST_F(Fixture, RefusedWriteLeavesThePageOpen) {
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  page.SetValue(401, 200);
  host.failWrite = true;
  host.calls.clear();
  EXPECT_THROW(flow.Ok(), std::runtime_error);
  EXPECT_EQ(host.calls, (Calls{"write"}));
  EXPECT_TRUE(flow.Shown());
  EXPECT_EQ(page.Value(401), 200);
}

TEST_F(Fixture, CancelSendsNothingAndTheNextReadShowsTheController) {
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  page.SetValue(401, 200);
  host.calls.clear();
  flow.Cancel();
  EXPECT_EQ(host.calls, (Calls{"hide"}));
  EXPECT_TRUE(host.writes.empty());
  ASSERT_TRUE(flow.HandleRead(true, ReadBlock()));
  EXPECT_EQ(page.Value(401), 190);
}

} // namespace
} // namespace panel
