#pragma once
// An object that most owners never fill, made on its first write and one
// pointer wide until then.  Reading through -> or * sees the object, or a
// shared empty one while none was made, so a reader needs no test; writing
// goes through edit(), which makes it.  Reading gives only const access, so
// that the compiler finds every write.  get() and the test for presence
// answer whether it was made, as for a std::unique_ptr.
//
// Args are the constructor arguments of a made (and of the empty) object.
#include <cstddef>
#include <memory>
#include <utility>

template <class T, auto... Args>
class OnDemand {
public:
  OnDemand() = default;
  OnDemand(std::nullptr_t) {}
  OnDemand(std::unique_ptr<T> p) : p_(std::move(p)) {}
  OnDemand(const OnDemand&) = delete;
  OnDemand& operator=(const OnDemand&) = delete;
  OnDemand(OnDemand&&) noexcept = default;
  OnDemand& operator=(OnDemand&&) noexcept = default;
  ~OnDemand() = default;

  OnDemand& operator=(std::unique_ptr<T> p) {
    p_ = std::move(p);
    return *this;
  }
  OnDemand& operator=(std::nullptr_t) {
    p_.reset();
    return *this;
  }

  // --- Reading: the object, or the empty one.
  const T* operator->() const { return p_ ? p_.get() : &Empty(); }
  const T& operator*() const { return p_ ? *p_ : Empty(); }
  // Whether it was made.
  explicit operator bool() const { return static_cast<bool>(p_); }
  // The object made, none before the first write.
  T* get() const { return p_.get(); }

  // --- Writing: made on the first call.
  T& edit() {
    if (!p_) [[unlikely]]
      Make();
    return *p_;
  }
  // Back to none: what was held is freed.
  void reset() { p_.reset(); }

  friend bool operator==(const OnDemand& a, std::nullptr_t) { return !a.p_; }

private:
  // Out of line, so that edit() stays a test and a load where it is called.
  [[gnu::noinline]] void Make() { p_ = std::make_unique<T>(Args...); }
  static const T& Empty() {
    static const T none(Args...);
    return none;
  }
  std::unique_ptr<T> p_;
};
