/*
 * Counts running detached task threads so wait_idle can block until the count is zero.
 */
#include "shell/task_threads.hpp"

#include <thread>

namespace cr::desktop {

void TaskThreads::spawn(std::function<void()> task) {
  {
    std::lock_guard lock(mu_);
    // Counted before the thread exists, so an immediate wait_idle already waits.
    ++running_;
  }
  std::thread([this, task = std::move(task)] {
    task();
    std::lock_guard lock(mu_);
    if (--running_ == 0) idle_.notify_all();
  }).detach();
}

void TaskThreads::wait_idle() {
  std::unique_lock lock(mu_);
  idle_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace cr::desktop
