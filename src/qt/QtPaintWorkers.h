#pragma once
// The threads that share a paint's pixel work (covers worked out, rows
// blended), started once and kept: a paint posts tasks and waits for them,
// and the waiting thread takes queued tasks too, so no task waits on a
// thread that is not coming.  With one processor there is no thread, and
// each task runs on the caller as it is posted.
//
// Posting and waiting are for one thread at a time (the GUI thread, which
// paints): the caller runs its tasks as worker 0.
//
// The queue takes and hands out tasks without a lock, and a thread that ran
// out of work looks for more for a short while before it sleeps: a paint's
// second round of tasks finds the threads of its first still awake, and a
// hand-over costs neither side a system call (which in a virtual machine
// may cost more than the task).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QtPaintWorkers {
public:
  // What a task is given: 0 on the posting thread, 1 to Threads() - 1 on
  // the pool's, so that each may own scratch space of its own.
  using Task = std::function<void(int worker)>;

  // Tasks waited for together.  The first exception a task throws is
  // thrown again by Wait.
  class Group {
  public:
    Group() = default;
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

  private:
    friend class QtPaintWorkers;
    std::atomic<int> pending_{0};
    std::mutex errorMutex_;
    std::exception_ptr error_;
  };

  // As many threads in all as the processors this process may run on
  // (idealThreadCount follows the affinity mask), a few at most: a paint
  // gains little from more, and the machine is shared.
  static QtPaintWorkers& Shared();

  explicit QtPaintWorkers(int threads);
  ~QtPaintWorkers();
  QtPaintWorkers(const QtPaintWorkers&) = delete;
  QtPaintWorkers& operator=(const QtPaintWorkers&) = delete;

  // The threads tasks run on, the caller's included.
  int Threads() const { return static_cast<int>(threads_.size()) + 1; }
  // Restarts the pool with `threads` in all (1: the caller alone).  Only
  // while no task is queued or running; for tests and measurements.
  void Resize(int threads);

  void Post(Group& group, Task task);
  // Returns once every task of the group has run.
  void Wait(Group& group);
  // body(i, worker) for each i of [0, n), spread over the threads; returns
  // when all have run.  The caller runs first() before it takes its share.
  void Share(int n, const std::function<void(int, int)>& body, const std::function<void()>& first = {});

private:
  // A bounded queue of many takers (after D. Vyukov): each cell's number
  // says whether it is free for the next post or holds a task for the
  // next take.
  struct Cell {
    std::atomic<std::size_t> sequence;
    Group* group;
    Task task;
  };
  static constexpr std::size_t kCells = 1024;

  void Start(int threads);
  void Stop();
  void Work(int worker);
  // The cell at end's count, which end moves past, when its number is the
  // count plus `ready` (0: free for a post; 1: holding a task); null when
  // the queue is full (posting) or empty (taking).
  Cell* Claim(std::atomic<std::size_t>& end, std::size_t ready, std::size_t& pos);
  bool Push(Group& group, Task& task);
  // Takes a task off the queue and runs it; false when there was none.
  bool RunOne(int worker);
  void Run(Group& group, Task& task, int worker);
  bool Empty() const;

  std::unique_ptr<Cell[]> cells_;
  alignas(64) std::atomic<std::size_t> tail_{0};  // the next post's
  alignas(64) std::atomic<std::size_t> head_{0};  // the next take's
  alignas(64) std::atomic<int> sleeping_{0};
  std::atomic<bool> waiting_{false};  // the waiter is asleep
  std::atomic<bool> stop_{false};
  // For sleeping only: threads out of work, and a waiter whose tasks are
  // all taken.
  std::mutex mutex_;
  std::condition_variable work_, done_;
  std::vector<std::thread> threads_;
};
