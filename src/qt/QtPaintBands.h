#pragma once
// A few threads kept for the paint of large frames: each draws the same
// calls on its own band of the frame's rows.  They are made once, at the
// first frame large enough, and sleep on a condition variable between
// frames, so that a page at rest costs no core.
#include <functional>

class QtPaintBands {
public:
  // The pool of this process: one thread per core the process may use,
  // this one included, at most four.
  static QtPaintBands& Shared();
  ~QtPaintBands();
  QtPaintBands(const QtPaintBands&) = delete;
  QtPaintBands& operator=(const QtPaintBands&) = delete;

  // The threads a frame may be shared between, the caller's included.
  int Threads() const;
  // Calls job(0) here and job(1) .. job(n - 1) at once on the helpers
  // (n at most Threads()), and returns once all are done; an exception
  // from a job comes out here after the others finish.  Only the thread
  // that paints calls it.
  void Run(int n, const std::function<void(int)>& job);

private:
  explicit QtPaintBands(int helpers);
  struct State;
  State* state_;
};
