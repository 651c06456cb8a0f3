// The sky window's pass search on its worker thread, given up: a search told to stop, or one
// still running when it goes (a new choice, Clear, the program's end), is asked to stop and
// ends. The searches here run until they are asked (or, should the asking fail, a minute has
// gone by), so no timing is asserted: only whether they were asked.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "control/SkyWindow.h"

namespace n4 {
namespace {

// A search that runs until it is asked to stop, and says whether it was.
PassSearchRun UntilStopped(std::atomic<int>& stopped) {
  return PassSearchRun([&stopped](std::stop_token stop) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!stop.stop_requested() && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stopped += stop.stop_requested();
    sky::PassSearch result;
    result.outcome = sky::PassOutcome::Cancelled;
    return result;
  });
}

TEST(PassSearchRunTest, ASearchGivenUpIsAskedToStop) {
  std::atomic<int> stopped = 0;
  {
    PassSearchRun run = UntilStopped(stopped);
    EXPECT_TRUE(run.valid());
  }  // gone while running: stopped, then waited for
  EXPECT_EQ(stopped, 1);

  PassSearchRun told = UntilStopped(stopped);
  told.Stop();
  EXPECT_EQ(told.get().outcome, sky::PassOutcome::Cancelled);
  EXPECT_EQ(stopped, 2);

  // Another search put in its place stops the one before; the moved one keeps running.
  PassSearchRun pending = UntilStopped(stopped);
  pending = UntilStopped(stopped);
  EXPECT_EQ(stopped, 3);
  PassSearchRun moved = std::move(pending);
  EXPECT_FALSE(pending.valid());
  EXPECT_TRUE(moved.valid());
  EXPECT_NE(moved.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  moved.Stop();
  moved.wait();
  EXPECT_EQ(stopped, 4);
}

}  // namespace
}  // namespace n4
