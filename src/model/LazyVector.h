#pragma once
// A vector that most objects leave empty, one pointer wide until something
// is put in it.  Read and written like std::vector (its iterators are plain
// pointers); it converts to std::vector for callers that take one.  Meant
// for the members of shapes, figures and lists that only some of tens of
// thousands of objects ever fill: groups, order and drag state.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class LazyVector {
public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using iterator = T*;
  using const_iterator = const T*;

  LazyVector() = default;
  LazyVector(const LazyVector& o) {
    if (o.p_ && !o.p_->empty()) p_ = std::make_unique<std::vector<T>>(*o.p_);
  }
  LazyVector(LazyVector&&) noexcept = default;
  LazyVector(const std::vector<T>& v) { *this = v; }
  LazyVector(std::vector<T>&& v) { *this = std::move(v); }
  LazyVector(std::initializer_list<T> l) { *this = l; }
  ~LazyVector() = default;

  LazyVector& operator=(const LazyVector& o) {
    if (this != &o) {
      if (o.p_ && !o.p_->empty())
        vec() = *o.p_;
      else
        p_.reset();
    }
    return *this;
  }
  LazyVector& operator=(LazyVector&&) noexcept = default;
  LazyVector& operator=(const std::vector<T>& v) {
    if (v.empty())
      p_.reset();
    else
      vec() = v;
    return *this;
  }
  LazyVector& operator=(std::vector<T>&& v) {
    if (v.empty())
      p_.reset();
    else
      vec() = std::move(v);
    return *this;
  }
  LazyVector& operator=(std::initializer_list<T> l) {
    if (l.size() == 0)
      p_.reset();
    else
      vec() = l;
    return *this;
  }

  // --- As a std::vector: the empty one when nothing is held.
  const std::vector<T>& vector() const { return p_ ? *p_ : Empty(); }
  operator const std::vector<T>&() const { return vector(); }
  // Made on the first write.
  std::vector<T>& vec() {
    if (!p_) p_ = std::make_unique<std::vector<T>>();
    return *p_;
  }
  // No silent conversion from a writable one: a caller that only reads
  // would make the vector it reads.  Say vector() or vec().
  operator std::vector<T>&() = delete;

  // --- Reading.
  size_type size() const { return p_ ? p_->size() : 0; }
  bool empty() const { return !p_ || p_->empty(); }
  T* data() { return p_ ? p_->data() : nullptr; }
  const T* data() const { return p_ ? p_->data() : nullptr; }
  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  T& operator[](size_type i) { return (*p_)[i]; }
  const T& operator[](size_type i) const { return (*p_)[i]; }
  T& at(size_type i) {
    if (i >= size()) throw std::out_of_range("LazyVector::at");
    return (*p_)[i];
  }
  const T& at(size_type i) const {
    if (i >= size()) throw std::out_of_range("LazyVector::at");
    return (*p_)[i];
  }
  T& front() { return p_->front(); }
  const T& front() const { return p_->front(); }
  T& back() { return p_->back(); }
  const T& back() const { return p_->back(); }

  // --- Writing.
  void push_back(const T& v) { vec().push_back(v); }
  void push_back(T&& v) { vec().push_back(std::move(v)); }
  template <class... A>
  T& emplace_back(A&&... args) {
    return vec().emplace_back(std::forward<A>(args)...);
  }
  void pop_back() { p_->pop_back(); }
  // Keeps what was allocated, as std::vector does, for vectors refilled at
  // each drag step.
  void clear() {
    if (p_) p_->clear();
  }
  void reserve(size_type n) {
    if (n) vec().reserve(n);
  }
  void resize(size_type n) {
    if (n || p_) vec().resize(n);
  }
  void resize(size_type n, const T& v) {
    if (n || p_) vec().resize(n, v);
  }
  void assign(size_type n, const T& v) {
    if (n || p_) vec().assign(n, v);
  }
  template <class It>
  void assign(It first, It last) {
    vec().assign(first, last);
  }
  iterator insert(const_iterator at, const T& v) {
    const difference_type i = at - begin();
    auto& w = vec();
    return w.data() + (w.insert(w.begin() + i, v) - w.begin());
  }
  iterator insert(const_iterator at, T&& v) {
    const difference_type i = at - begin();
    auto& w = vec();
    return w.data() + (w.insert(w.begin() + i, std::move(v)) - w.begin());
  }
  template <class It>
  iterator insert(const_iterator at, It first, It last) {
    const difference_type i = at - begin();
    auto& w = vec();
    return w.data() + (w.insert(w.begin() + i, first, last) - w.begin());
  }
  iterator erase(const_iterator at) {
    const difference_type i = at - begin();
    return p_->data() + (p_->erase(p_->begin() + i) - p_->begin());
  }
  iterator erase(const_iterator first, const_iterator last) {
    if (first == last) return begin() + (first - begin());
    const difference_type i = first - begin(), j = last - begin();
    return p_->data() + (p_->erase(p_->begin() + i, p_->begin() + j) - p_->begin());
  }
  void swap(LazyVector& o) noexcept { p_.swap(o.p_); }

  friend bool operator==(const LazyVector& a, const LazyVector& b) { return a.vector() == b.vector(); }
  friend bool operator==(const LazyVector& a, const std::vector<T>& b) { return a.vector() == b; }

private:
  static const std::vector<T>& Empty() {
    static const std::vector<T> none;
    return none;
  }
  std::unique_ptr<std::vector<T>> p_;
};
