#pragma once
// A shared reference that most owners leave empty, one pointer wide until
// it is set (a std::shared_ptr is two): the reference itself is kept on the
// heap while it holds an object.  Read and written like the std::shared_ptr
// it holds; it gives that shared_ptr (an empty one while none is held) to
// callers that take one.  Meant for the members of shapes that only a few
// of tens of thousands ever set: macro records, arrow tips.
#include <cstddef>
#include <memory>
#include <utility>

template <class T>
class LazyShared {
public:
  LazyShared() = default;
  LazyShared(std::nullptr_t) {}
  LazyShared(std::shared_ptr<T> p) { *this = std::move(p); }
  // Copies share the object, as shared_ptr copies do.
  LazyShared(const LazyShared& o) { *this = o.shared(); }
  LazyShared(LazyShared&&) noexcept = default;
  ~LazyShared() = default;

  LazyShared& operator=(const LazyShared& o) {
    if (this != &o) *this = o.shared();
    return *this;
  }
  LazyShared& operator=(LazyShared&&) noexcept = default;
  LazyShared& operator=(std::shared_ptr<T> p) {
    if (!p)
      p_.reset();
    else if (p_)
      *p_ = std::move(p);
    else
      p_ = std::make_unique<std::shared_ptr<T>>(std::move(p));
    return *this;
  }
  LazyShared& operator=(std::nullptr_t) {
    p_.reset();
    return *this;
  }
  void reset() { p_.reset(); }

  // The shared reference, an empty one while none is held.
  const std::shared_ptr<T>& shared() const { return p_ ? *p_ : Empty(); }
  operator const std::shared_ptr<T>&() const { return shared(); }

  T* get() const { return p_ ? p_->get() : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const LazyShared& a, std::nullptr_t) { return !a.get(); }
  friend bool operator==(const LazyShared& a, const std::shared_ptr<T>& b) { return a.get() == b.get(); }
  friend bool operator==(const LazyShared& a, const LazyShared& b) { return a.get() == b.get(); }

private:
  static const std::shared_ptr<T>& Empty() {
    static const std::shared_ptr<T> none;
    return none;
  }
  std::unique_ptr<std::shared_ptr<T>> p_;
};
