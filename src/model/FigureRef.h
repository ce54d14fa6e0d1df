#pragma once
// How a figure list holds one figure: as one of its owners (a shared
// reference), or, in a list of links between figures, as a watcher that
// owns nothing and reads as no figure once the figure's owners have let it
// go.  Links never own, so figures that name each other (a source listing
// its images, an image naming its source, a figure naming itself) form no
// reference cycle.
//
// Three words: the owning or the watching reference (never both) and the
// figure's address, whose low bit says which of the two is held.  Every
// figure of a document sits in at least one list, most in two.
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

class Figure;

class FigureRef {
public:
  FigureRef() { ::new (&owner_) std::shared_ptr<Figure>(); }
  // An owning reference.  Implicit, so that owning lists take shared
  // references as they are.
  FigureRef(std::shared_ptr<Figure> f) : raw_(reinterpret_cast<std::uintptr_t>(f.get())) {
    ::new (&owner_) std::shared_ptr<Figure>(std::move(f));
  }
  FigureRef(const FigureRef& o) : raw_(o.raw_) {
    if (o.watches())
      ::new (&watch_) std::weak_ptr<Figure>(o.watch_);
    else
      ::new (&owner_) std::shared_ptr<Figure>(o.owner_);
  }
  FigureRef(FigureRef&& o) noexcept : raw_(o.raw_) {
    if (o.watches())
      ::new (&watch_) std::weak_ptr<Figure>(std::move(o.watch_));
    else
      ::new (&owner_) std::shared_ptr<Figure>(std::move(o.owner_));
  }
  FigureRef& operator=(const FigureRef& o) {
    if (this != &o) {
      FigureRef copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  FigureRef& operator=(FigureRef&& o) noexcept {
    if (this != &o) {
      Drop();
      raw_ = o.raw_;
      if (o.watches())
        ::new (&watch_) std::weak_ptr<Figure>(std::move(o.watch_));
      else
        ::new (&owner_) std::shared_ptr<Figure>(std::move(o.owner_));
    }
    return *this;
  }
  ~FigureRef() { Drop(); }

  // A reference that watches f without owning it.
  static FigureRef Watching(const std::shared_ptr<Figure>& f) {
    FigureRef r;
    r.owner_.~shared_ptr();
    ::new (&r.watch_) std::weak_ptr<Figure>(f);
    r.raw_ = reinterpret_cast<std::uintptr_t>(f.get()) | kWatches;
    return r;
  }

  // The figure, or none when it is gone.
  Figure* get() const {
    // An owner's address carries no mark.
    if (!watches()) return reinterpret_cast<Figure*>(raw_);
    return watch_.expired() ? nullptr : Raw();
  }
  // A shared reference to the figure (empty when it is gone), for a caller
  // that keeps it.
  std::shared_ptr<Figure> lock() const { return watches() ? watch_.lock() : owner_; }
  operator std::shared_ptr<Figure>() const { return lock(); }

  bool owns() const { return !watches() && static_cast<bool>(owner_); }
  explicit operator bool() const { return get() != nullptr; }
  Figure* operator->() const { return get(); }
  Figure& operator*() const { return *get(); }

private:
  static constexpr std::uintptr_t kWatches = 1;
  bool watches() const { return (raw_ & kWatches) != 0; }
  Figure* Raw() const { return reinterpret_cast<Figure*>(raw_ & ~kWatches); }
  void Drop() {
    if (watches())
      watch_.~weak_ptr();
    else
      owner_.~shared_ptr();
  }

  union {
    std::shared_ptr<Figure> owner_;
    std::weak_ptr<Figure> watch_;
  };
  std::uintptr_t raw_ = 0;
};
