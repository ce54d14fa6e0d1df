#include "qt/QtPaintBands.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {
// The cores this process may run on (taskset, a container's share).
int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
  return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}
// More bands cost each one the walk of every call for fewer rows.
constexpr int kMostHelpers = 3;
}  // namespace

struct QtPaintBands::State {
  std::mutex mutex;
  std::condition_variable wake, done;
  std::vector<std::thread> helpers;
  // The frame being shared: its job, its helpers' count, those not done
  // yet, and a number that tells a helper a new frame came.
  const std::function<void(int)>* job = nullptr;
  int used = 0, pending = 0;
  unsigned long frame = 0;
  bool stop = false;
  std::exception_ptr fault;

  void Serve(int index) {
    unsigned long seen = 0;
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return stop || frame != seen; });
      if (stop) return;
      seen = frame;
      if (index > used) continue;
      const std::function<void(int)>* todo = job;
      lock.unlock();
      std::exception_ptr failed;
      try {
        (*todo)(index);
      } catch (...) {
        failed = std::current_exception();
      }
      lock.lock();
      if (failed && !fault) fault = failed;
      if (--pending == 0) done.notify_one();
    }
  }
};

QtPaintBands& QtPaintBands::Shared() {
  static QtPaintBands bands(std::clamp(UsableCores() - 1, 0, kMostHelpers));
  return bands;
}

QtPaintBands::QtPaintBands(int helpers) : state_(new State) {
  // A system that refuses a thread leaves the frames to fewer.
  try {
    for (int i = 1; i <= helpers; ++i) state_->helpers.emplace_back([this, i] { state_->Serve(i); });
  } catch (const std::system_error&) {
  }
}

QtPaintBands::~QtPaintBands() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stop = true;
  }
  state_->wake.notify_all();
  for (std::thread& t : state_->helpers) t.join();
  delete state_;
}

int QtPaintBands::Threads() const { return static_cast<int>(state_->helpers.size()) + 1; }

void QtPaintBands::Run(int n, const std::function<void(int)>& job) {
  n = std::clamp(n, 1, Threads());
  if (n > 1) {
    std::lock_guard lock(state_->mutex);
    state_->job = &job;
    state_->used = n - 1;
    state_->pending = n - 1;
    state_->fault = nullptr;
    ++state_->frame;
  }
  if (n > 1) state_->wake.notify_all();
  std::exception_ptr here;
  try {
    job(0);
  } catch (...) {
    here = std::current_exception();
  }
  if (n > 1) {
    std::unique_lock lock(state_->mutex);
    state_->done.wait(lock, [&] { return state_->pending == 0; });
    if (!here) here = state_->fault;
    state_->job = nullptr;
  }
  if (here) std::rethrow_exception(here);
}
