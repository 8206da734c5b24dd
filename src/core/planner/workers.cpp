/*
 * Runs numbered tasks on a fixed set of threads, one round at a time. start() publishes a round
 * under mutex_ and wakes the threads, which draw indexes from next_ until it reaches count_; in
 * run() the caller draws too. A round is over when the indexes are used up and busy_ is back to 0.
 * The rounds share this state and hold the task by pointer, so they must not overlap.
 */
#include "core/planner/workers.h"

#include <algorithm>

namespace qv::planner {

Workers::Workers(int threads) {
  for (int w = 1; w < std::max(1, threads); ++w) threads_.emplace_back([this, w] { loop(w); });
}

Workers::~Workers() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void Workers::work(int worker) {
  for (;;) {
    std::size_t i = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (next_ >= count_) return;
      i = next_++;
    }
    (*task_)(i, worker);
  }
}

void Workers::loop(int worker) {
  unsigned long long seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Comparing with the last round joined ignores stray wake-ups and still catches a round
      // published before this thread began to wait.
      wake_.wait(lock, [&] { return quit_ || round_ != seen; });
      if (quit_) return;
      seen = round_;
      // Counted before an index is drawn; otherwise the caller could see busy_ at 0 while a task
      // still runs.
      busy_ += 1;
    }
    work(worker);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_ -= 1;
    }
    done_.notify_all();
  }
}

void Workers::start(std::size_t count, const std::function<void(std::size_t, int)>& task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    count_ = count;
    next_ = 0;
    round_ += 1;
  }
  wake_.notify_all();
}

void Workers::run(std::size_t count, const std::function<void(std::size_t, int)>& task) {
  if (threads_.empty() || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) task(i, 0);
    return;
  }
  start(count, task);
  work(0);
  std::unique_lock<std::mutex> lock(mutex_);
  // Every task is taken; wait for those still running on the other threads.
  done_.wait(lock, [&] { return busy_ == 0; });
  task_ = nullptr;
  count_ = 0;
}

void Workers::runWatched(std::size_t count, const std::function<void(std::size_t, int)>& task,
                         const std::function<void()>& watch) {
  if (threads_.empty()) {
    for (std::size_t i = 0; i < count; ++i) task(i, 0);
    return;
  }
  start(count, task);
  std::unique_lock<std::mutex> lock(mutex_);
  // The caller draws no index here, so busy_ may be 0 just because no thread has woken yet; next_
  // must be tested too.
  auto finished = [&] { return next_ >= count_ && busy_ == 0; };
  while (!finished()) {
    lock.unlock();
    watch();
    lock.lock();
    done_.wait_for(lock, std::chrono::milliseconds(5), finished);
  }
  task_ = nullptr;
  count_ = 0;
}

}  // namespace qv::planner
