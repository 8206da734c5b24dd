#pragma once

// The threads that fill the bands of a layout search side by side. Every task's result goes to a
// slot of its own, so the results do not depend on the number of threads.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::planner {

class Workers {
 public:
  // `threads` threads in all, the calling one included (at least 1).
  explicit Workers(int threads);
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  int size() const { return static_cast<int>(threads_.size()) + 1; }
  // Runs task(i, worker) for i in 0..count-1, worker in 0..size()-1 naming the thread (the calling
  // thread is worker 0); returns when every task is done.
  void run(std::size_t count, const std::function<void(std::size_t, int)>& task);
  // Runs task(i, worker) on the other threads (worker 1..size()-1) while the calling thread calls
  // `watch` every few milliseconds; returns when every task is done. Without other threads the
  // tasks run on the calling thread (worker 0), one after the other, without `watch`.
  void runWatched(std::size_t count, const std::function<void(std::size_t, int)>& task,
                  const std::function<void()>& watch);

 private:
  // Hands the round's tasks to the other threads.
  void start(std::size_t count, const std::function<void(std::size_t, int)>& task);
  void loop(int worker);
  void work(int worker);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
  const std::function<void(std::size_t, int)>* task_ = nullptr;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  int busy_ = 0;
  unsigned long long round_ = 0;
  bool quit_ = false;
};

}  // namespace qv::planner
