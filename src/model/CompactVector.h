/*
 * Manages one pointer to a heap block: two 32-bit counts, then the elements. A null pointer reads
 * as size and capacity zero, so most members test it before touching the counts. Writes that fit
 * change the block in place; larger ones go through Grow, directly or by way of Open or reserve,
 * or through Assign, which fill a new block and free the old one. Such a move invalidates every
 * pointer, iterator and reference into the vector. Moves and swap hand over the pointer without
 * touching elements.
 */
#pragma once
// A vector of plain values (pointers, numbers) one word wide: its size,
// capacity and elements live in one heap block, none while it is empty and
// has no room.  Read and written like std::vector (its iterators are plain
// pointers); it converts to a std::vector copy for callers that take one.
// Meant for the link lists every shape carries and most leave empty: a
// point has no vertices and no points on it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class CompactVector {
  // Elements are moved with memcpy and memmove and never destroyed, so T must be trivially
  // copyable. The alignment limit matches the 8-byte header they follow.
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);

public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  CompactVector() = default;
  CompactVector(const CompactVector& o) { Assign(o.data(), o.size()); }
  // The source is left null, that is empty and without room; otherwise both destructors would free
  // the same block.
  CompactVector(CompactVector&& o) noexcept : b_(o.b_) { o.b_ = nullptr; }
  CompactVector(const std::vector<T>& v) { Assign(v.data(), v.size()); }
  CompactVector(std::initializer_list<T> l) { Assign(l.begin(), l.size()); }
  template <class It>
  CompactVector(It first, It last) {
    assign(first, last);
  }
  ~CompactVector() { ::operator delete(b_); }

  CompactVector& operator=(const CompactVector& o) {
    if (this != &o) Assign(o.data(), o.size());
    return *this;
  }
  CompactVector& operator=(CompactVector&& o) noexcept {
    // Without this test a self-move would free the block and then lose the elements.
    if (this != &o) {
      ::operator delete(b_);
      b_ = o.b_;
      o.b_ = nullptr;
    }
    return *this;
  }
  CompactVector& operator=(const std::vector<T>& v) {
    Assign(v.data(), v.size());
    return *this;
  }
  CompactVector& operator=(std::initializer_list<T> l) {
    Assign(l.begin(), l.size());
    return *this;
  }
  // A copy, for callers that take a std::vector.
  operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

  // --- Reading.
  size_type size() const { return b_ ? b_->size : 0; }
  bool empty() const { return size() == 0; }
  size_type capacity() const { return b_ ? b_->cap : 0; }
  T* data() { return b_ ? Elems(b_) : nullptr; }
  const T* data() const { return b_ ? Elems(b_) : nullptr; }
  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  // Unchecked: i must be below size(), and on a vector without a block data() is null. Use at()
  // for a checked read.
  T& operator[](size_type i) { return data()[i]; }
  const T& operator[](size_type i) const { return data()[i]; }
  T& at(size_type i) {
    if (i >= size()) throw std::out_of_range("CompactVector::at");
    return data()[i];
  }
  const T& at(size_type i) const {
    if (i >= size()) throw std::out_of_range("CompactVector::at");
    return data()[i];
  }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size() - 1]; }
  const T& back() const { return data()[size() - 1]; }

  // --- Writing.
  void reserve(size_type n) {
    if (n > capacity()) Grow(n);
  }
  void push_back(const T& v) {
    const T kept = v;  // v may be an element of this vector
    if (size() == capacity()) Grow(size() + 1);
    Elems(b_)[b_->size++] = kept;
  }
  template <class... A>
  T& emplace_back(A&&... args) {
    push_back(T(std::forward<A>(args)...));
    return back();
  }
  // The vector must not be empty, since the block is used without a test.
  void pop_back() { --b_->size; }
  // Keeps the room it has, as std::vector does.
  void clear() {
    if (b_) b_->size = 0;
  }
  void resize(size_type n) { resize(n, T()); }
  void resize(size_type n, const T& v) {
    const size_type old = size();
    if (n > old) {
      // v may refer to an element of this vector, and reserve may free the block it lives in.
      const T kept = v;
      reserve(n);
      std::fill(Elems(b_) + old, Elems(b_) + n, kept);
    }
    // Shrinking only lowers the count and keeps the room. The block can be null here only when n
    // is 0.
    if (b_) b_->size = static_cast<std::uint32_t>(n);
  }
  void assign(size_type n, const T& v) {
    const T kept = v;
    clear();
    resize(n, kept);
  }
  template <class It>
  void assign(It first, It last) {
    // Copying first lets the range lie inside this vector. Two ints also land here: assign(3, 5)
    // on a vector of int builds three fives, because std::vector reads the pair as count and
    // value.
    const std::vector<T> copy(first, last);
    Assign(copy.data(), copy.size());
  }
  void assign(std::initializer_list<T> l) { Assign(l.begin(), l.size()); }
  iterator insert(const_iterator at, const T& v) { return insert(at, size_type{1}, v); }
  iterator insert(const_iterator at, size_type n, const T& v) {
    const T kept = v;
    // Taken as an index before Open, which may replace the block that the iterator points into.
    const size_type p = static_cast<size_type>(at - begin());
    T* d = Open(p, n);
    std::fill(d + p, d + p + n, kept);
    return d + p;
  }
  // The iterator_category condition removes this overload for integers, so insert(at, 2, 7)
  // reaches the count and value form.
  template <class It, class = typename std::iterator_traits<It>::iterator_category>
  iterator insert(const_iterator at, It first, It last) {
    const std::vector<T> copy(first, last);
    const size_type p = static_cast<size_type>(at - begin());
    T* d = Open(p, copy.size());
    std::copy(copy.begin(), copy.end(), d + p);
    return d + p;
  }
  iterator insert(const_iterator at, std::initializer_list<T> l) { return insert(at, l.begin(), l.end()); }
  iterator erase(const_iterator at) { return erase(at, at + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* d = data();
    const size_type p = static_cast<size_type>(first - d), q = static_cast<size_type>(last - d);
    // An empty range ends here, which also covers a vector with no block, whose count could not be
    // lowered below.
    if (p == q) return d + p;
    // The tail slides down over the gap: with 5 elements, erasing positions 1 and 2 moves 3 and 4
    // to 1 and 2, and the size becomes 3.
    std::copy(d + q, d + size(), d + p);
    b_->size -= static_cast<std::uint32_t>(q - p);
    return d + p;
  }
  void swap(CompactVector& o) noexcept { std::swap(b_, o.b_); }

  friend bool operator==(const CompactVector& a, const CompactVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const CompactVector& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

private:
  // Two 32-bit counts fill exactly 8 bytes, so the elements after them start on an 8-byte
  // boundary.
  struct alignas(8) Block {
    std::uint32_t size;
    std::uint32_t cap;
  };
  static T* Elems(Block* b) { return reinterpret_cast<T*>(b + 1); }
  static const T* Elems(const Block* b) { return reinterpret_cast<const T*>(b + 1); }

  // Room for at least need elements, twice the old room when that is more.
  void Grow(size_type need) {
    // Doubling keeps repeated push_back cheap: from nothing the room goes 1, 2, 4, 8. A larger
    // need wins, so room 4 with need 11 becomes 11.
    size_type cap = 2 * capacity();
    if (cap < need) cap = need;
    auto* b = static_cast<Block*>(::operator new(sizeof(Block) + cap * sizeof(T)));
    b->cap = static_cast<std::uint32_t>(cap);
    b->size = static_cast<std::uint32_t>(size());
    // The old elements are copied before their block is freed. If the allocation above throws, the
    // vector is unchanged.
    if (b_) std::memcpy(Elems(b), Elems(b_), b_->size * sizeof(T));
    ::operator delete(b_);
    b_ = b;
  }
  // The vector becomes the n elements from first, which may be its own.
  void Assign(const T* first, size_type n) {
    if (n == 0) {
      clear();
      return;
    }
    if (n <= capacity()) {
      // memmove, because first may point into this same block and the ranges may overlap.
      std::memmove(Elems(b_), first, n * sizeof(T));
      b_->size = static_cast<std::uint32_t>(n);
      return;
    }
    // The new block has room for exactly n, with no spare, so the next push_back grows it.
    auto* b = static_cast<Block*>(::operator new(sizeof(Block) + n * sizeof(T)));
    b->cap = b->size = static_cast<std::uint32_t>(n);
    std::memcpy(Elems(b), first, n * sizeof(T));
    ::operator delete(b_);
    b_ = b;
  }
  // n places opened at position p; the elements.
  T* Open(size_type p, size_type n) {
    const size_type old = size();
    if (old + n > capacity()) Grow(old + n);
    // With nothing to insert the block may still be null, so return before its counts are used.
    if (n == 0) return data();
    T* d = Elems(b_);
    // With size 5, p 2 and n 3, elements 2 to 4 move to 5 to 7. The opened places keep stale
    // values until the caller fills them.
    std::memmove(d + p + n, d + p, (old - p) * sizeof(T));
    b_->size = static_cast<std::uint32_t>(old + n);
    return d;
  }

  Block* b_ = nullptr;
};
