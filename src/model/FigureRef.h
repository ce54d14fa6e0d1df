#pragma once
// How a figure list holds one figure: as one of its owners (a shared
// reference), or, in a list of links between figures, as a watcher that
// owns nothing and reads as no figure once the figure's owners have let it
// go.  Links never own, so figures that name each other (a source listing
// its images, an image naming its source, a figure naming itself) form no
// reference cycle.
#include <memory>

class Figure;

class FigureRef {
public:
  FigureRef() = default;
  // An owning reference.  Implicit, so that owning lists take shared
  // references as they are.
  FigureRef(std::shared_ptr<Figure> f) : owner_(std::move(f)), raw_(owner_.get()) {}

  // A reference that watches f without owning it.
  static FigureRef Watching(const std::shared_ptr<Figure>& f) {
    FigureRef r;
    r.watch_ = f;
    r.raw_ = f.get();
    return r;
  }

  // The figure, or none when it is gone.
  Figure* get() const {
    if (owner_) return raw_;
    return watch_.expired() ? nullptr : raw_;
  }
  // A shared reference to the figure (empty when it is gone), for a caller
  // that keeps it.
  std::shared_ptr<Figure> lock() const { return owner_ ? owner_ : watch_.lock(); }
  operator std::shared_ptr<Figure>() const { return lock(); }

  bool owns() const { return static_cast<bool>(owner_); }
  explicit operator bool() const { return get() != nullptr; }
  Figure* operator->() const { return get(); }
  Figure& operator*() const { return *get(); }

private:
  std::shared_ptr<Figure> owner_;
  std::weak_ptr<Figure> watch_;
  Figure* raw_ = nullptr;
};
