#pragma once
// A piece of work on a worker thread that can be told to stop: Stop() asks it to end at its
// next step, and one still running when this goes is asked before it is waited for, so that
// giving it up (the program's end included) takes moments. It answers to the names of the
// future it holds.

#include <chrono>
#include <functional>
#include <future>
#include <stop_token>

namespace n4 {

template <class Result>
class StoppableRun {
 public:
  StoppableRun() = default;
  explicit StoppableRun(std::function<Result(std::stop_token)> work) : stop_() {
    result_ = std::async(std::launch::async,
                         [work = std::move(work), token = stop_.get_token()] { return work(token); });
  }
  StoppableRun(StoppableRun&&) noexcept = default;
  StoppableRun& operator=(StoppableRun&& other) noexcept {
    if (this != &other) {
      Stop();  // the future given up below waits for its worker
      result_ = std::move(other.result_);
      stop_ = std::move(other.stop_);
    }
    return *this;
  }
  ~StoppableRun() { Stop(); }

  void Stop() { stop_.request_stop(); }
  bool valid() const { return result_.valid(); }
  void wait() const { result_.wait(); }
  template <class Rep, class Period>
  std::future_status wait_for(const std::chrono::duration<Rep, Period>& d) const {
    return result_.wait_for(d);
  }
  // Whether it has a result waiting to be taken.
  bool ready() const { return valid() && wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  Result get() { return result_.get(); }

 private:
  std::stop_source stop_{std::nostopstate};
  std::future<Result> result_;
};

}  // namespace n4
