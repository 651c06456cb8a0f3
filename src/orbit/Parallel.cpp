#include "orbit/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "orbit/VectorState.h"

namespace n4 {

namespace {

// Slices per thread: a few more slices than threads even out satellites of unequal cost
// (deep-space orbits take longer) when one thread is slowed by others on the machine.
constexpr std::size_t kSlicesPerThread = 4;

// Threads that wait for a batch of numbered parts, take the next untaken part one at a time and
// run it; the caller takes parts too and returns when every part is done.
class WorkerPool {
 public:
  explicit WorkerPool(int workers) {
    threads_.reserve(static_cast<std::size_t>(workers));
    for (int k = 0; k < workers; ++k) threads_.emplace_back([this] { Work(); });
  }
  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Workers() const { return static_cast<int>(threads_.size()); }

  // One batch at a time: a second caller waits for the first batch to end.
  void Run(std::size_t parts, const std::function<void(std::size_t)>& part) {
    std::lock_guard<std::mutex> one(runMutex_);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      part_ = &part;
      parts_ = parts;
      next_.store(0);
      unfinished_ = parts;
      ++batch_;
    }
    wake_.notify_all();
    const std::size_t mine = RunParts(part, parts);
    std::unique_lock<std::mutex> lock(mutex_);
    unfinished_ -= mine;
    // Every part done and every worker out of the batch (none still reaching for a part).
    finished_.wait(lock, [this] { return unfinished_ == 0 && busy_ == 0; });
    part_ = nullptr;
  }

 private:
  // Runs untaken parts until none is left; how many it ran.
  std::size_t RunParts(const std::function<void(std::size_t)>& part, std::size_t parts) {
    std::size_t ran = 0;
    for (std::size_t k = next_.fetch_add(1); k < parts; k = next_.fetch_add(1)) {
      part(k);
      ++ran;
    }
    return ran;
  }

  void Work() {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || batch_ != seen; });
      if (stop_) return;
      seen = batch_;
      const std::function<void(std::size_t)>* part = part_;
      const std::size_t parts = parts_;
      ++busy_;
      lock.unlock();
      ClearUpperVectorState();
      const std::size_t ran = part != nullptr ? RunParts(*part, parts) : 0;
      lock.lock();
      unfinished_ -= ran;
      --busy_;
      if (unfinished_ == 0 && busy_ == 0) finished_.notify_all();
    }
  }

  std::mutex runMutex_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void(std::size_t)>* part_ = nullptr;
  std::size_t parts_ = 0;
  std::atomic<std::size_t> next_{0};
  std::size_t unfinished_ = 0;
  int busy_ = 0;  // workers inside the batch
  std::uint64_t batch_ = 0;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

std::mutex settingMutex;
int requestedThreads = 0;
// The pool of the process, made for the thread count in use when first needed; its threads are
// joined when the process ends.
std::unique_ptr<WorkerPool> pool;

int MachineCores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

}  // namespace

void SetPropagationThreads(int threads) {
  std::lock_guard<std::mutex> lock(settingMutex);
  requestedThreads = std::max(0, threads);
}

int PropagationThreads() {
  std::lock_guard<std::mutex> lock(settingMutex);
  return requestedThreads > 0 ? requestedThreads : MachineCores();
}

void ForEachSlice(std::size_t begin, std::size_t end, const std::function<void(std::size_t, std::size_t)>& body) {
  if (end <= begin) return;
  const std::size_t length = end - begin;
  const auto threads = static_cast<std::size_t>(PropagationThreads());
  const std::size_t slices = std::min(threads * kSlicesPerThread, length / kMinSliceEntries);
  // The arithmetic starts with the upper halves of the wide vector registers cleared, on this
  // thread as on the pool's, whatever ran before it here.
  ClearUpperVectorState();
  if (threads < 2 || slices < 2) {
    body(begin, end);
    return;
  }
  WorkerPool* workers = nullptr;
  {
    std::lock_guard<std::mutex> lock(settingMutex);
    const int wanted = static_cast<int>(threads) - 1;  // the calling thread works too
    if (!pool || pool->Workers() != wanted) {
      pool.reset();
      pool = std::make_unique<WorkerPool>(wanted);
    }
    workers = pool.get();
  }
  const std::function<void(std::size_t)> part = [&](std::size_t k) {
    body(begin + length * k / slices, begin + length * (k + 1) / slices);
  };
  workers->Run(slices, part);
}

}  // namespace n4
