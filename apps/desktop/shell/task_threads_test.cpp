#include "shell/task_threads.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace cr::desktop {
namespace {

using namespace std::chrono_literals;

TEST(TaskThreads, TasksThatWaitHoldUpNoOther) {
  TaskThreads tasks;
  // More waiting tasks than any small pool has threads: open dialogs, slow lookups.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  for (int i = 0; i < 8; ++i) tasks.spawn([released] { released.wait(); });

  std::promise<void> quick;
  tasks.spawn([&quick] { quick.set_value(); });
  EXPECT_EQ(quick.get_future().wait_for(20s), std::future_status::ready);

  release.set_value();
  tasks.wait_idle();
}

TEST(TaskThreads, WaitIdleWaitsForEveryTask) {
  TaskThreads tasks;
  tasks.wait_idle();  // nothing spawned: returns at once
  std::atomic<int> done = 0;
  for (int i = 0; i < 5; ++i) tasks.spawn([&done] { ++done; });
  tasks.wait_idle();
  EXPECT_EQ(done, 5);
}

}  // namespace
}  // namespace cr::desktop
