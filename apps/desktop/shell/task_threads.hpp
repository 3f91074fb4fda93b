#pragma once
// The asynchronous commands' tasks, each on a thread of its own: a task that
// waits (an open file dialog, a slow network request) holds up no other.
#include <condition_variable>
#include <functional>
#include <mutex>

namespace cr::desktop {

class TaskThreads {
 public:
  // The thread is detached; a process that ends with _exit does not wait for it.
  void spawn(std::function<void()> task);
  // Until every task spawned so far has finished.
  void wait_idle();

 private:
  std::mutex mu_;
  std::condition_variable idle_;
  int running_ = 0;
};

}  // namespace cr::desktop
