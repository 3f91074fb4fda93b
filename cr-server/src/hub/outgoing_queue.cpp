/*
 * A mutex-guarded FIFO of shared texts, filled by producers and drained by one consumer that pops.
 * A push that finds the consumer waiting reports idle, so the caller knows to wake it. Going past
 * either limit closes the queue, drops the backlog and calls overflow.
 */
#include "cr/server/outgoing_queue.hpp"

namespace cr::server {

OutgoingQueue::OutgoingQueue(std::function<void()> wake, std::function<void()> overflow, QueueLimits limits)
    : wake_(std::move(wake)), overflow_(std::move(overflow)), limits_(limits) {}

OutgoingQueue::Push OutgoingQueue::push(SharedText message) {
  const Push result = push_unwoken(std::move(message));
  // push wakes inline and reports that case as queued. Callers that batch wakes use push_unwoken
  // instead.
  if (result != Push::idle) return result;
  wake();
  return Push::queued;
}

void OutgoingQueue::wake() const {
  if (wake_) wake_();
}

OutgoingQueue::Push OutgoingQueue::push_unwoken(SharedText message) {
  bool idle = false;
  bool overflowed = false;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return Push::closed;
    // With limits {100, 10}, two 4-byte messages fit (8 bytes) and a third makes 12, which
    // overflows.
    const bool fits = messages_.size() < limits_.max_messages && bytes_ + message->size() <= limits_.max_bytes;
    if (fits) {
      bytes_ += message->size();
      messages_.push_back(std::move(message));
      idle = consumer_waiting_;
      consumer_waiting_ = false;
    } else {
      overflowed = true;
      closed_ = true;
      messages_.clear();
      bytes_ = 0;
    }
  }
  // overflow_ runs after the mutex is released. Later pushes see closed_ and return closed, so it
  // runs once.
  if (overflowed) {
    if (overflow_) overflow_();
    return Push::overflow;
  }
  return idle ? Push::idle : Push::queued;
}

std::optional<SharedText> OutgoingQueue::pop() {
  std::lock_guard lock(mutex_);
  if (messages_.empty() || closed_) {
    // The waiting flag is set only while the queue is open.
    consumer_waiting_ = !closed_;
    return std::nullopt;
  }
  SharedText m = std::move(messages_.front());
  messages_.pop_front();
  bytes_ -= m->size();
  return m;
}

void OutgoingQueue::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  messages_.clear();
  bytes_ = 0;
}

bool OutgoingQueue::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace cr::server
