#pragma once
// The ordered list of object references every collection of the model is
// built on.  Elements are compared by identity, never by content; AddObject
// and concat add an element only when it is absent, so a list filled
// through them holds each object once.  Positions run from 0 to count - 1;
// an absent element has position -1, and element() answers nullptr outside
// that range.
//
// Ref is how the list holds an element: a plain pointer for shapes (the
// document's object list owns them in its store) and a shared reference for
// the records that several lists keep alive together (labels,
// transformations, intersection records), a FigureRef for figures, which
// a list either owns or only watches.
//
// Membership and position lookups take constant time on average, so that
// a document of many shapes builds its lists in linear time: see Items.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <class T, class Ref = T*>
class Liste {
public:
  using Element = T;
  using Reference = Ref;

  // The elements in order: read like a const std::vector<Ref>, written only
  // through the few members below, so that the position index stays right.
  //
  // Short lists are searched from the front.  From kIndexed elements on, a
  // hash index maps each element to its first position.  Positions below
  // the index's mark are exact in it; a write in the middle (erase, insert,
  // swap) only lowers the mark, and the next lookup that needs the tail
  // re-indexes from there.  Appending and removing at the end keep the
  // index exact, so AddObject and GetPosition cost O(1) amortised, and a
  // removal in the middle costs what the shifting of the vector costs.
  class Items {
  public:
    using value_type = Ref;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using const_reference = const Ref&;
    using reference = const Ref&;
    using const_iterator = typename std::vector<Ref>::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = typename std::vector<Ref>::const_reverse_iterator;
    using reverse_iterator = const_reverse_iterator;

    // Below this size a lookup scans, and no index is kept.
    static constexpr std::size_t kIndexed = 32;

    Items() = default;
    // A copy starts without an index: many copies are short or never
    // searched.
    Items(const Items& other) : v_(other.v_) {}
    Items(Items&& other) noexcept : v_(std::move(other.v_)), index_(std::move(other.index_)) {
      other.v_.clear();
    }
    Items& operator=(const Items& other) {
      if (this != &other) {
        v_ = other.v_;
        Reset();
      }
      return *this;
    }
    Items& operator=(Items&& other) noexcept {
      if (this != &other) {
        v_ = std::move(other.v_);
        index_ = std::move(other.index_);
        other.v_.clear();
      }
      return *this;
    }
    Items& operator=(std::vector<Ref> v) {
      v_ = std::move(v);
      Reset();
      return *this;
    }
    Items& operator=(std::initializer_list<Ref> l) { return *this = std::vector<Ref>(l); }

    // --- Reading, as a const std::vector.
    operator const std::vector<Ref>&() const { return v_; }
    const std::vector<Ref>& vector() const { return v_; }
    const_iterator begin() const { return v_.begin(); }
    const_iterator end() const { return v_.end(); }
    const_iterator cbegin() const { return v_.cbegin(); }
    const_iterator cend() const { return v_.cend(); }
    const_reverse_iterator rbegin() const { return v_.rbegin(); }
    const_reverse_iterator rend() const { return v_.rend(); }
    std::size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    const Ref& operator[](std::size_t i) const { return v_[i]; }
    const Ref& at(std::size_t i) const { return v_.at(i); }
    const Ref& front() const { return v_.front(); }
    const Ref& back() const { return v_.back(); }
    friend bool operator==(const Items& a, const Items& b) { return a.v_ == b.v_; }
    friend bool operator==(const Items& a, const std::vector<Ref>& b) { return a.v_ == b; }

    // The lowest position holding the very object e, or -1.
    std::int64_t find(const T* e) const {
      if (!index_) {
        if (v_.size() < kIndexed) {
          for (std::size_t i = 0; i < v_.size(); ++i)
            if (Raw(v_[i]) == e) return static_cast<std::int64_t>(i);
          return -1;
        }
        index_ = std::make_unique<Index>();
        index_->at.reserve(v_.size());
      }
      auto& at = index_->at;
      auto it = at.find(e);
      if (it == at.end() || it->second >= index_->indexed) {
        if (index_->indexed < v_.size()) Reindex();
        it = at.find(e);
      }
      if (it == at.end()) return -1;
      // A watched figure that has gone reads as none, yet its address may
      // still be indexed and even be reused by a new figure: the entry found
      // is checked, and a stale one falls back to a search.
      if (Raw(v_[it->second]) == e) return static_cast<std::int64_t>(it->second);
      for (std::size_t i = 0; i < v_.size(); ++i)
        if (Raw(v_[i]) == e) return static_cast<std::int64_t>(i);
      return -1;
    }

    // --- Writing.
    void reserve(std::size_t n) { v_.reserve(n); }
    void push_back(const Ref& e) {
      if (index_ && index_->indexed == v_.size()) {
        index_->at.try_emplace(Raw(e), v_.size());
        ++index_->indexed;
      }
      v_.push_back(e);
    }
    void insert(const_iterator at, const Ref& e) {
      const std::size_t p = static_cast<std::size_t>(at - v_.begin());
      if (p == v_.size()) return push_back(e);
      Stale(p);
      v_.insert(v_.begin() + static_cast<difference_type>(p), e);
    }
    void erase(const_iterator at) {
      const std::size_t p = static_cast<std::size_t>(at - v_.begin());
      if (index_) {
        Stale(p);
        // A later copy of the element, if any, is found again from the tail.
        auto it = index_->at.find(Raw(v_[p]));
        if (it != index_->at.end() && it->second >= index_->indexed) index_->at.erase(it);
      }
      v_.erase(v_.begin() + static_cast<difference_type>(p));
    }
    // Exchanges the elements at positions i and j.
    void swap_elements(std::size_t i, std::size_t j) {
      if (i == j) return;
      if (index_ && index_->indexed == v_.size() && index_->at.size() == v_.size()) {
        // Every element once, every position exact: two entries change.
        index_->at[Raw(v_[i])] = j;
        index_->at[Raw(v_[j])] = i;
      } else {
        Stale(i < j ? i : j);
      }
      std::swap(v_[i], v_[j]);
    }
    void clear() {
      v_.clear();
      Reset();
    }

  private:
    // The position index of a long list.  Invariant: an element whose first
    // position is below `indexed` has that position in `at`; any other
    // entry belongs to an element that stands at or after `indexed` (and
    // nowhere before).
    struct Index {
      std::unordered_map<const T*, std::size_t> at;
      std::size_t indexed = 0;
    };

    void Reset() { index_.reset(); }
    // Positions from p on may have moved.
    void Stale(std::size_t p) {
      if (index_ && p < index_->indexed) index_->indexed = p;
    }
    // Makes every position exact again, from indexed to the end.
    void Reindex() const {
      auto& at = index_->at;
      const std::size_t from = index_->indexed;
      for (std::size_t i = from; i < v_.size(); ++i) {
        auto it = at.find(Raw(v_[i]));
        if (it != at.end() && it->second >= from) at.erase(it);
      }
      for (std::size_t i = from; i < v_.size(); ++i) at.try_emplace(Raw(v_[i]), i);
      index_->indexed = v_.size();
    }

    std::vector<Ref> v_;
    // None until a long list is first searched; filled lazily by const
    // lookups (the model runs on one thread).  Short lists, the most
    // numerous by far, pay one pointer for it.
    mutable std::unique_ptr<Index> index_;
  };

  Liste() = default;
  Liste(const Liste&) = default;
  Liste& operator=(const Liste&) = default;
  virtual ~Liste() = default;

  // Appends e when it is an object and not yet in the list.
  virtual void AddObject(const Ref& e) {
    if (!Raw(e)) return;
    if (GetPosition(Raw(e)) == -1) Objects.push_back(e);
  }
  // Appends, in other's order, those of its elements that are absent here.
  // The count of other is read anew before each step, so a list
  // concatenated with itself stays as it was.
  virtual void Concat(const Liste& other) {
    for (std::int64_t i = 0; i <= other.count() - 1; ++i) concat(other.Objects[static_cast<std::size_t>(i)]);
  }
  // Appends e when it is absent; the caller passes an object.
  virtual void concat(const Ref& e) {
    if (GetPosition(Raw(e)) == -1) Objects.push_back(e);
  }
  virtual std::int64_t count() const { return static_cast<std::int64_t>(Objects.size()); }
  virtual T* element(std::int64_t i) const {
    if (i < 0 || i >= count()) return nullptr;
    return Raw(Objects[static_cast<std::size_t>(i)]);
  }
  // The lowest position holding the very object e, or -1.
  virtual std::int64_t GetPosition(const T* e) const { return Objects.find(e); }
  virtual void RemoveAll() { Objects.clear(); }
  // Removes e when present; later elements move forward by one place.
  virtual void RemoveObject(const T* e) {
    const std::int64_t p = GetPosition(e);
    if (p != -1) Objects.erase(Objects.begin() + p);
  }

  // The reference held at position i (a null reference outside the range),
  // for callers that keep a shared element alive in another list.
  Ref ref(std::int64_t i) const {
    if (i < 0 || i >= count()) return Ref();
    return Objects[static_cast<std::size_t>(i)];
  }

  Items Objects;

protected:
  static T* Raw(T* e) { return e; }
  static T* Raw(const std::shared_ptr<T>& e) { return e.get(); }
  template <class R>
    requires requires(const R& r) { { r.get() } -> std::convertible_to<T*>; }
  static T* Raw(const R& e) { return e.get(); }
};
