#include "qt/QtPaintWorkers.h"

#include <QThread>
#include <algorithm>
#include <chrono>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// Past this many, the rows a thread blends are too few to pay for its
// wake-up and for the passes over every blend.
constexpr int kMaxThreads = 8;
// How long a thread out of work keeps looking for more: longer than the
// gaps between a paint's tasks, short beside the gaps between paints.
constexpr auto kLookout = std::chrono::microseconds(300);

void Pause() {
#ifdef __SSE2__
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// Spins until done() or the look-out is over; done()'s last answer.
template <class Done>
bool LookOut(Done done) {
  const auto until = std::chrono::steady_clock::now() + kLookout;
  for (int i = 1;; ++i) {
    if (done()) return true;
    Pause();
    if (i % 64 == 0 && std::chrono::steady_clock::now() > until) return done();
  }
}
}  // namespace

QtPaintWorkers& QtPaintWorkers::Shared() {
  static QtPaintWorkers workers(std::clamp(QThread::idealThreadCount(), 1, kMaxThreads));
  return workers;
}

QtPaintWorkers::QtPaintWorkers(int threads) : cells_(new Cell[kCells]) {
  for (std::size_t i = 0; i < kCells; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
  Start(threads);
}

QtPaintWorkers::~QtPaintWorkers() { Stop(); }

void QtPaintWorkers::Resize(int threads) {
  Stop();
  Start(threads);
}

void QtPaintWorkers::Start(int threads) {
  stop_.store(false);
  for (int i = 1; i < std::max(threads, 1); ++i) threads_.emplace_back([this, i] { Work(i); });
}

void QtPaintWorkers::Stop() {
  stop_.store(true);
  {
    std::lock_guard lock(mutex_);
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

QtPaintWorkers::Cell* QtPaintWorkers::Claim(std::atomic<std::size_t>& end, std::size_t ready, std::size_t& pos) {
  pos = end.load(std::memory_order_relaxed);
  for (;;) {
    Cell* cell = &cells_[pos % kCells];
    const std::size_t seq = cell->sequence.load(std::memory_order_acquire);
    const auto diff = static_cast<std::ptrdiff_t>(seq - (pos + ready));
    if (diff == 0) {
      if (end.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) return cell;
    } else if (diff < 0) {
      return nullptr;  // full, or empty
    } else {
      pos = end.load(std::memory_order_relaxed);
    }
  }
}

bool QtPaintWorkers::Push(Group& group, Task& task) {
  std::size_t pos = 0;
  Cell* const cell = Claim(tail_, 0, pos);
  if (!cell) return false;
  cell->group = &group;
  cell->task = std::move(task);
  cell->sequence.store(pos + 1, std::memory_order_release);
  return true;
}

bool QtPaintWorkers::RunOne(int worker) {
  std::size_t pos = 0;
  Cell* const cell = Claim(head_, 1, pos);
  if (!cell) return false;
  Group& group = *cell->group;
  Task task = std::move(cell->task);
  cell->task = nullptr;
  cell->sequence.store(pos + kCells, std::memory_order_release);
  Run(group, task, worker);
  return true;
}

bool QtPaintWorkers::Empty() const {
  return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
}

void QtPaintWorkers::Run(Group& group, Task& task, int worker) {
  try {
    task(worker);
  } catch (...) {
    std::lock_guard lock(group.errorMutex_);
    if (!group.error_) group.error_ = std::current_exception();
  }
  // The last: the waiter may be asleep.  (The release makes the task's
  // writes visible to the waiter that reads pending_ as 0.)  Only then is
  // the lock taken, so that a paint that posts meets no thread holding it.
  if (group.pending_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    std::atomic_thread_fence(std::memory_order_seq_cst);  // paired with Wait's
    if (waiting_.load(std::memory_order_relaxed)) {
      std::lock_guard lock(mutex_);
      done_.notify_all();
    }
  }
}

void QtPaintWorkers::Post(Group& group, Task task) {
  group.pending_.fetch_add(1, std::memory_order_relaxed);
  if (threads_.empty() || !Push(group, task)) {
    // Nobody else to run it, or no room: now, on the caller.
    Run(group, task, 0);
    return;
  }
  // Without the lock, which a thread going to sleep may hold: blocking on
  // it costs the paint more than a thread that sleeps on through this
  // task, which the waiter runs itself if nobody else does.
  std::atomic_thread_fence(std::memory_order_seq_cst);  // paired with Work's
  if (sleeping_.load(std::memory_order_relaxed) > 0) work_.notify_one();
}

void QtPaintWorkers::Wait(Group& group) {
  auto done = [&group] { return group.pending_.load(std::memory_order_acquire) == 0; };
  while (!done()) {
    if (RunOne(0)) continue;
    // The rest runs elsewhere.
    if (LookOut([&] { return done() || !Empty(); })) continue;
    waiting_.store(true, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);  // paired with Run's
    {
      std::unique_lock lock(mutex_);
      done_.wait(lock, done);
    }
    waiting_.store(false, std::memory_order_relaxed);
  }
  std::lock_guard lock(group.errorMutex_);
  if (group.error_) {
    const std::exception_ptr error = group.error_;
    group.error_ = nullptr;
    std::rethrow_exception(error);
  }
}

void QtPaintWorkers::Share(int n, const std::function<void(int, int)>& body, const std::function<void()>& first) {
  if (n <= 0) {
    if (first) first();
    return;
  }
  // Each task takes the next index until none is left, so that a thread
  // the system holds back delays only what it has taken.
  std::atomic<int> next{0};
  auto take = [&](int worker) {
    for (int i = next.fetch_add(1, std::memory_order_relaxed); i < n; i = next.fetch_add(1, std::memory_order_relaxed))
      body(i, worker);
  };
  Group group;
  // Every thread's task queued first, then the sleeping ones woken by one
  // call: each wake-up is a system call, which the caller would otherwise
  // pay for each thread before it starts its own share.
  bool queued = false;
  for (int t = 1; t < std::min(Threads(), n); ++t) {
    group.pending_.fetch_add(1, std::memory_order_relaxed);
    Task task = take;
    if (Push(group, task)) queued = true;
    else Run(group, task, 0);
  }
  if (queued) {
    std::atomic_thread_fence(std::memory_order_seq_cst);  // paired with Work's
    if (sleeping_.load(std::memory_order_relaxed) > 0) work_.notify_all();
  }
  std::exception_ptr error;
  try {
    if (first) first();
    take(0);
  } catch (...) {
    error = std::current_exception();
    next.store(n);  // the others stop at their next index
  }
  Wait(group);
  if (error) std::rethrow_exception(error);
}

void QtPaintWorkers::Work(int worker) {
  for (;;) {
    if (RunOne(worker)) continue;
    if (stop_.load()) return;  // and nothing left
    if (LookOut([this] { return !Empty() || stop_.load(std::memory_order_relaxed); })) continue;
    sleeping_.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);  // paired with Post's
    {
      std::unique_lock lock(mutex_);
      work_.wait(lock, [this] { return stop_.load() || !Empty(); });
    }
    sleeping_.fetch_sub(1, std::memory_order_relaxed);
  }
}
