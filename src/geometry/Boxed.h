#pragma once
// An optional value kept on the heap: read and written like std::optional,
// but one pointer wide while it holds nothing.  For large values that most
// objects of a class never hold (a box, a matrix of precedences, the map of
// the last move), where the document holds tens of thousands of them.
// Copies are deep, as for std::optional.
#include <memory>
#include <optional>
#include <utility>

template <class T>
class Boxed {
public:
  Boxed() = default;
  Boxed(std::nullopt_t) {}
  Boxed(const T& v) : p_(std::make_unique<T>(v)) {}
  Boxed(T&& v) : p_(std::make_unique<T>(std::move(v))) {}
  Boxed(const std::optional<T>& v) {
    if (v) p_ = std::make_unique<T>(*v);
  }
  Boxed(const Boxed& other) {
    if (other.p_) p_ = std::make_unique<T>(*other.p_);
  }
  Boxed(Boxed&&) noexcept = default;
  ~Boxed() = default;

  Boxed& operator=(const Boxed& other) {
    if (this != &other) Set(other.p_.get());
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;
  Boxed& operator=(std::nullopt_t) {
    p_.reset();
    return *this;
  }
  // A value replaces the one held in place, so that a value written again
  // and again (a move's map at each drag step) is allocated once.
  Boxed& operator=(const T& v) {
    if (p_)
      *p_ = v;
    else
      p_ = std::make_unique<T>(v);
    return *this;
  }
  Boxed& operator=(T&& v) {
    if (p_)
      *p_ = std::move(v);
    else
      p_ = std::make_unique<T>(std::move(v));
    return *this;
  }
  Boxed& operator=(const std::optional<T>& v) {
    Set(v ? &*v : nullptr);
    return *this;
  }
  Boxed& operator=(std::optional<T>&& v) {
    if (v)
      *this = std::move(*v);
    else
      p_.reset();
    return *this;
  }

  bool has_value() const { return static_cast<bool>(p_); }
  explicit operator bool() const { return has_value(); }
  void reset() { p_.reset(); }
  template <class... A>
  T& emplace(A&&... args) {
    p_ = std::make_unique<T>(std::forward<A>(args)...);
    return *p_;
  }

  T& operator*() { return *p_; }
  const T& operator*() const { return *p_; }
  T* operator->() { return p_.get(); }
  const T* operator->() const { return p_.get(); }
  T& value() {
    if (!p_) throw std::bad_optional_access();
    return *p_;
  }
  const T& value() const {
    if (!p_) throw std::bad_optional_access();
    return *p_;
  }

  // A copy, for callers that take a std::optional.
  operator std::optional<T>() const { return p_ ? std::optional<T>(*p_) : std::nullopt; }

  friend bool operator==(const Boxed& a, std::nullopt_t) { return !a.p_; }

private:
  void Set(const T* v) {
    if (!v)
      p_.reset();
    else if (p_)
      *p_ = *v;
    else
      p_ = std::make_unique<T>(*v);
  }
  std::unique_ptr<T> p_;
};
