// SPDX-License-Identifier: GPL-3.0-or-later
#include "modbus/main_thread_dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

using modbus::TClosure;
using modbus::THandOver;
using modbus::TMainThreadDispatch;
using namespace std::chrono_literals;

// Counts its own destruction, so a test can see a payload freed.
struct Payload {
  explicit Payload(int *freed) : freed_(freed) {}
  ~Payload() { ++*freed_; }
  int *freed_;
};

TEST(MainThreadDispatch, DefaultQueueKeepsOrderAndServesRunAndWait) {
  TMainThreadDispatch dispatch;
  std::vector<int> order;
  std::thread worker([&] {
    dispatch.Post([&] { order.push_back(1); });
    dispatch.Post([&] { order.push_back(2); });
    dispatch.RunAndWait([&] { order.push_back(3); });
    dispatch.Post([&] { order.push_back(4); });
  });
  while (order.size() < 4)
    dispatch.ProcessMessages(10ms);
  worker.join();
  // The run-and-wait request is served first when the main thread looks: the worker is
  // blocked on it.
  EXPECT_EQ(order.size(), 4u);
  EXPECT_EQ(order.back(), 4);
  EXPECT_LT(std::find(order.begin(), order.end(), 1), std::find(order.begin(), order.end(), 2));
}

TEST(MainThreadDispatch, RunAndWaitPassesTheExceptionBack) {
  TMainThreadDispatch dispatch;
  std::string caught;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    try {
      dispatch.RunAndWait([] { throw std::runtime_error("shown"); });
    } catch (const std::exception &e) {
      caught = e.what();
    }
    done = true;
    dispatch.Wake();
  });
  dispatch.ServeUntil([&] { return done.load(); });
  worker.join();
  EXPECT_EQ(caught, "shown");
}

TEST(MainThreadDispatch, InjectedPosterGetsClosuresAndStaleOnesDoNothing) {
  std::vector<TClosure> loop; // what an event loop would hold
  int freed = 0, ran = 0;
  {
    TMainThreadDispatch dispatch;
    dispatch.SetPostFunction([&](TClosure c) { loop.push_back(std::move(c)); });
    THandOver<Payload> first(std::make_unique<Payload>(&freed));
    dispatch.Post([first, &ran] {
      ++ran;
      first.Take();
    });
    THandOver<Payload> second(std::make_unique<Payload>(&freed));
    dispatch.Post([second, &ran] {
      ++ran;
      second.Take();
    });
    ASSERT_EQ(loop.size(), 2u);
    loop[0]();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(freed, 1);
  }
  // The dispatch is gone: the late closure must not run, and its payload goes with it.
  loop[1]();
  EXPECT_EQ(ran, 1);
  loop.clear();
  EXPECT_EQ(freed, 2);
}

TEST(MainThreadDispatch, ServeUntilAnswersRequestsThePosterNeverRuns) {
  TMainThreadDispatch dispatch;
  std::vector<TClosure> neverRun;
  dispatch.SetPostFunction([&](TClosure c) { neverRun.push_back(std::move(c)); });
  std::atomic<bool> ended{false};
  bool shown = false;
  std::thread worker([&] {
    dispatch.RunAndWait([&] { shown = true; });
    ended = true;
    dispatch.Wake();
  });
  // A close waiting for the worker while its error is being shown: must not deadlock.
  dispatch.ServeUntil([&] { return ended.load(); });
  worker.join();
  EXPECT_TRUE(shown);
}

} // namespace
