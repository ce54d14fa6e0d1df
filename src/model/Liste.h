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
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include "model/AddressPositions.h"
#include <utility>
#include <vector>

// The count of changes to the elements of every list, and of the ends of
// the figures that lists watch: what was found in lists stays right as long
// as the count is the same (Figure::SubHolding keeps an index by it).
inline std::uint64_t ListsChanges = 0;

template <class T, class Ref = T*>
class Liste {
public:
  using Element = T;
  using Reference = Ref;

  // The elements in order, read like a const std::vector<Ref> (iterators
  // are plain pointers) and written only through the few members below, so
  // that the position index stays right.
  //
  // One word wide.  An empty list holds nothing on the heap; a list of
  // plain pointers keeps a lone element in that word; any other list keeps
  // its elements in one heap block, headed by its size and capacity and,
  // when the capacity reaches kIndexed, preceded by its position index.
  //
  // Short lists are searched from the front.  From kIndexed elements on, a
  // hash index maps each element to its first position.  Positions below
  // the index's mark are exact in it; a write in the middle (erase, insert,
  // swap) only lowers the mark, and the next lookup that needs the tail
  // re-indexes from there.  Appending and removing at the end keep the
  // index exact, so AddObject and GetPosition cost O(1) amortised, and a
  // removal in the middle costs what the shifting of the elements costs.
  class Items {
  public:
    using value_type = Ref;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using const_reference = const Ref&;
    using reference = const Ref&;
    using const_pointer = const Ref*;
    using const_iterator = const Ref*;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using reverse_iterator = const_reverse_iterator;

    // Below this size a lookup scans, and no index is kept.
    static constexpr std::size_t kIndexed = 32;

    Items() = default;
    // A copy starts without an index: many copies are short or never
    // searched.
    Items(const Items& other) { Assign(other.data(), other.size()); }
    Items(Items&& other) noexcept : w_(other.w_) {
      other.w_ = Word();
      ++ListsChanges;
    }
    ~Items() { clear(); }
    Items& operator=(const Items& other) {
      if (this != &other) Assign(other.data(), other.size());
      return *this;
    }
    Items& operator=(Items&& other) noexcept {
      if (this != &other) {
        clear();
        ++ListsChanges;
        w_ = other.w_;
        other.w_ = Word();
      }
      return *this;
    }
    Items& operator=(const std::vector<Ref>& v) {
      Assign(v.data(), v.size());
      return *this;
    }
    Items& operator=(std::initializer_list<Ref> l) {
      Assign(l.begin(), l.size());
      return *this;
    }

    // --- Reading, as a const std::vector.
    const Ref* data() const {
      if (Block* b = block()) return Elems(b);
      if constexpr (kLone) {
        if (w_) return &w_;
      }
      return nullptr;
    }
    std::size_t size() const {
      if (Block* b = block()) return b->size;
      if constexpr (kLone) return w_ ? 1 : 0;
      return 0;
    }
    bool empty() const { return size() == 0; }
    // Whether each element is known to be here once: the index is exact
    // over the whole list and holds one entry per element.  False when
    // that is not known.
    bool KnownDistinct() const { return ExactDistinct(*this) != nullptr; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const Ref& operator[](std::size_t i) const { return data()[i]; }
    const Ref& at(std::size_t i) const {
      if (i >= size()) throw std::out_of_range("Liste::Items::at");
      return data()[i];
    }
    const Ref& front() const { return data()[0]; }
    const Ref& back() const { return data()[size() - 1]; }
    friend bool operator==(const Items& a, const Items& b) { return std::ranges::equal(a, b); }
    friend bool operator==(const Items& a, const std::vector<Ref>& b) { return std::ranges::equal(a, b); }

    // The lowest position holding the very object e, or -1.
    // The short lists (most of a figure's) are scanned where they are
    // searched; the indexed ones go out of line.
    [[gnu::always_inline]] std::int64_t find(const T* e) const {
      const Ref* d = data();
      const std::size_t n = size();
      if (n < kIndexed) {
        for (std::size_t i = 0; i < n; ++i)
          if (Raw(d[i]) == e) return static_cast<std::int64_t>(i);
        return -1;
      }
      return FindIndexed(e, d, n);
    }

  private:
    [[gnu::noinline]] std::int64_t FindIndexed(const T* e, const Ref* d, std::size_t n) const {
      Index*& slot = IndexOf(block());
      if (!slot) {
        slot = new Index();
        slot->at.reserve(n);
      }
      Index& index = *slot;
      auto& at = index.at;
      const std::size_t* it = at.find(e);
      if (!it || *it - index.base >= index.indexed) {
        if (index.indexed < n) Reindex(index, d, n);
        it = at.find(e);
      }
      if (!it) return -1;
      // A watched figure that has gone reads as none, yet its address may
      // still be indexed and even be reused by a new figure: the entry found
      // is checked, and a stale one falls back to a search.
      const std::size_t p = *it - index.base;
      if (p < n && Raw(d[p]) == e) return static_cast<std::int64_t>(p);
      for (std::size_t i = 0; i < n; ++i)
        if (Raw(d[i]) == e) return static_cast<std::int64_t>(i);
      return -1;
    }

  public:
    // --- Writing.
    void reserve(std::size_t n) {
      if (n > Capacity() && n > 1) Grow(n);
    }
    void push_back(const Ref& e) {
      ++ListsChanges;
      Block* b = block();
      if (TakenAlone(b, e)) return;
      if (!b || b->size == b->cap) {
        // e may be an element of this list: kept before the elements move.
        Ref kept(e);
        b = Grow(size() + 1);
        Append(b, std::move(kept));
      } else {
        Append(b, e);
      }
    }
    // A reference that is no element of this list, taken as it is.
    void push_back(Ref&& e) {
      ++ListsChanges;
      Block* b = block();
      if (TakenAlone(b, e)) return;
      if (!b || b->size == b->cap) b = Grow(size() + 1);
      Append(b, std::move(e));
    }
    void insert(const_iterator at, const Ref& e) {
      ++ListsChanges;
      const std::size_t p = static_cast<std::size_t>(at - begin());
      const std::size_t n = size();
      if (p >= n) return push_back(e);
      Ref kept(e);
      Block* b = block();
      if (!b || b->size == b->cap) b = Grow(n + 1);
      Stale(b, p);
      Ref* d = Elems(b);
      ::new (static_cast<void*>(d + n)) Ref(std::move(d[n - 1]));
      std::move_backward(d + p, d + n - 1, d + n);
      d[p] = std::move(kept);
      ++b->size;
    }
    void erase(const_iterator at) {
      ++ListsChanges;
      const std::size_t p = static_cast<std::size_t>(at - begin());
      Block* b = block();
      if (!b) {
        if (p == 0) clear();
        return;
      }
      const std::size_t n = b->size;
      if (p >= n) return;
      Ref* d = Elems(b);
      if (Index* index = b->cap >= kIndexed ? IndexOf(b) : nullptr) {
        StaleIndex(*index, p);
        // A later copy of the element, if any, is found again from the tail.
        const std::size_t* it = index->at.find(Raw(d[p]));
        if (it && *it - index->base >= index->indexed) index->at.erase(Raw(d[p]));
      }
      std::move(d + p + 1, d + n, d + p);
      std::destroy_at(d + n - 1);
      --b->size;
      if (b->size == 0) {
        clear();
      } else if constexpr (kLone) {
        // Back to one element: held in place again.
        if (b->size == 1 && Loneable(d[0])) {
          const Ref lone = d[0];
          Free(b);
          w_ = lone;
        }
      }
    }
    // erase(begin()) for a list whose elements read the same for as long as
    // it holds them (no watched reference that may come to read as none):
    // while its index is exact and holds each element once, the others
    // move up without being indexed again.
    void erase_front_held() {
      Block* b = block();
      Index* index = b && b->cap >= kIndexed ? IndexOf(b) : nullptr;
      if (!index || index->indexed != b->size || index->at.size() != b->size || b->size < 2) return erase(begin());
      ++ListsChanges;
      Ref* d = Elems(b);
      index->at.erase(Raw(d[0]));
      ++index->base;
      --index->indexed;
      const std::size_t n = b->size;
      std::move(d + 1, d + n, d);
      std::destroy_at(d + n - 1);
      --b->size;
    }
    // Exchanges the elements at positions i and j.
    void swap_elements(std::size_t i, std::size_t j) {
      if (i == j) return;
      ++ListsChanges;
      Block* b = block();
      if (!b) return;
      Ref* d = Elems(b);
      Index* index = b->cap >= kIndexed ? IndexOf(b) : nullptr;
      if (index && index->indexed == b->size && index->at.size() == b->size) {
        // Every element once, every position exact: two entries change.
        index->at.assign(Raw(d[i]), j + index->base);
        index->at.assign(Raw(d[j]), i + index->base);
      } else if (index) {
        StaleIndex(*index, i < j ? i : j);
      }
      std::swap(d[i], d[j]);
    }
    // An empty list becomes a copy of other's elements, indexed at once,
    // when they are many and each there once; false, the list left as it
    // was, otherwise.
    bool AssignDistinct(const Items& other) {
      const std::size_t n = other.size();
      if (size() != 0 || n < kIndexed) return false;
      const std::size_t cap = n > Capacity() ? n : Capacity();
      Block* b = Alloc(cap);
      std::uninitialized_copy_n(other.data(), n, Elems(b));
      b->size = static_cast<std::uint32_t>(n);
      auto* index = new Index();
      IndexOf(b) = index;
      index->indexed = n;
      if (const Index* known = ExactDistinct(other)) {
        // other's index holds each element once at the place it has here.
        index->at = known->at;
        index->base = known->base;
      } else {
        index->at.reserve(cap);
        const Ref* d = Elems(b);
        for (std::size_t i = 0; i < n; ++i) index->at.try_emplace(Raw(d[i]), i);
        if (index->at.size() != n) {
          Free(b);
          return false;
        }
      }
      clear();
      ++ListsChanges;
      SetBlock(b);
      return true;
    }
    void clear() {
      if (w_ != Word()) ++ListsChanges;
      if (Block* b = block()) Free(b);
      w_ = Word();
    }

  private:
    // A list of plain pointers keeps a lone element in place; the word then
    // holds the element itself, and a heap block is told apart by its low
    // bit.
    static constexpr bool kLone = std::is_pointer_v<Ref>;
    struct Block {
      std::uint32_t size;
      std::uint32_t cap;
    };
    using Word = std::conditional_t<kLone, Ref, Block*>;

    static_assert(alignof(Ref) <= alignof(std::max_align_t) && sizeof(Block) % alignof(Ref) == 0);

    // The position index of a long list.  Invariant: an element whose first
    // position is below `indexed` has that position in `at`; any other
    // entry belongs to an element that stands at or after `indexed` (and
    // nowhere before).
    struct Index {
      // Each entry is a position plus base.
      AddressPositions<T> at;
      std::size_t indexed = 0;
      // Raised by one when the head of an exact index goes: every other
      // position moves up at once.
      std::size_t base = 0;
    };

    static bool Loneable(const Ref& e) {
      if constexpr (kLone)
        return e && (reinterpret_cast<std::uintptr_t>(e) & 1u) == 0;
      else
        return false;
    }
    // The first element of an empty list held in the word itself, where it
    // can be: true when e was taken so.
    bool TakenAlone(const Block* b, const Ref& e) {
      if constexpr (kLone) {
        if (!b && !w_ && Loneable(e)) {
          w_ = e;
          return true;
        }
      }
      return false;
    }
    Block* block() const {
      if constexpr (kLone) {
        const auto u = reinterpret_cast<std::uintptr_t>(w_);
        return (u & 1u) ? reinterpret_cast<Block*>(u & ~std::uintptr_t(1)) : nullptr;
      } else {
        return w_;
      }
    }
    void SetBlock(Block* b) {
      if constexpr (kLone)
        w_ = reinterpret_cast<Ref>(reinterpret_cast<std::uintptr_t>(b) | 1u);
      else
        w_ = b;
    }
    std::size_t Capacity() const {
      if (Block* b = block()) return b->cap;
      return kLone ? 1 : 0;
    }
    static Ref* Elems(Block* b) { return reinterpret_cast<Ref*>(b + 1); }
    // The index slot in front of a block of kIndexed places or more.
    static Index*& IndexOf(Block* b) { return reinterpret_cast<Index**>(b)[-1]; }

    static Block* Alloc(std::size_t cap) {
      const bool indexed = cap >= kIndexed;
      const std::size_t front = indexed ? sizeof(Index*) : 0;
      char* raw = static_cast<char*>(::operator new(front + sizeof(Block) + cap * sizeof(Ref)));
      Block* b = ::new (static_cast<void*>(raw + front)) Block{0, static_cast<std::uint32_t>(cap)};
      if (indexed) ::new (static_cast<void*>(raw)) Index*(nullptr);
      return b;
    }
    static void Free(Block* b) {
      std::destroy_n(Elems(b), b->size);
      char* raw = reinterpret_cast<char*>(b);
      if (b->cap >= kIndexed) {
        delete IndexOf(b);
        raw -= sizeof(Index*);
      }
      ::operator delete(raw);
    }
    // Moves the elements into a block of at least need places, twice the
    // old capacity when that is more; the index, if any, goes along.
    Block* Grow(std::size_t need) {
      Block* old = block();
      std::size_t cap = old ? 2 * static_cast<std::size_t>(old->cap) : need;
      if (cap < need) cap = need;
      Block* b = Alloc(cap);
      if (old) {
        std::uninitialized_move_n(Elems(old), old->size, Elems(b));
        b->size = old->size;
        if (old->cap >= kIndexed) std::swap(IndexOf(old), IndexOf(b));
        Free(old);
      } else if constexpr (kLone) {
        if (w_) {
          ::new (static_cast<void*>(Elems(b))) Ref(w_);
          b->size = 1;
        }
      }
      SetBlock(b);
      return b;
    }
    template <class E>
    static void Append(Block* b, E&& e) {
      if (b->cap >= kIndexed) {
        Index* index = IndexOf(b);
        if (index && index->indexed == b->size) {
          index->at.try_emplace(Raw(e), b->size + index->base);
          ++index->indexed;
        }
      }
      ::new (static_cast<void*>(Elems(b) + b->size)) Ref(std::forward<E>(e));
      ++b->size;
    }
    // The list becomes the n elements from first, which may not be its own.
    void Assign(const Ref* first, std::size_t n) {
      ++ListsChanges;
      Items fresh;
      if (n == 1 && Loneable(first[0])) {
        if constexpr (kLone) fresh.w_ = first[0];
      } else if (n > 0) {
        Block* b = Alloc(n);
        std::uninitialized_copy_n(first, n, Elems(b));
        b->size = static_cast<std::uint32_t>(n);
        fresh.SetBlock(b);
      }
      clear();
      w_ = fresh.w_;
      fresh.w_ = Word();
    }
    // The index of a list of plain pointers when it is exact and holds as
    // many entries as the list has elements: each element is then there
    // once.  Other references may read as none while their index keeps them.
    static const Index* ExactDistinct(const Items& l) {
      if constexpr (!kLone) {
        return nullptr;
      } else {
        Block* b = l.block();
        const Index* index = b && b->cap >= kIndexed ? IndexOf(b) : nullptr;
        return index && index->indexed == b->size && index->at.size() == b->size ? index : nullptr;
      }
    }
    // Positions from p on may have moved.
    static void StaleIndex(Index& index, std::size_t p) {
      if (p < index.indexed) index.indexed = p;
    }
    static void Stale(Block* b, std::size_t p) {
      if (b->cap < kIndexed) return;
      if (Index* index = IndexOf(b)) StaleIndex(*index, p);
    }
    // Makes every position exact again, from indexed to the end.
    static void Reindex(Index& index, const Ref* d, std::size_t n) {
      auto& at = index.at;
      const std::size_t from = index.indexed;
      if (from == 0 && at.capacity() <= 8 * n) {
        // Every place anew (the head was removed): a table not much larger
        // than the list is emptied at once rather than entry by entry.  What
        // it held of elements no longer here says nothing either way.
        at.clear();
        index.base = 0;
      } else {
        for (std::size_t i = from; i < n; ++i) {
          const std::size_t* it = at.find(Raw(d[i]));
          if (it && *it - index.base >= from) at.erase(Raw(d[i]));
        }
      }
      for (std::size_t i = from; i < n; ++i) at.try_emplace(Raw(d[i]), i + index.base);
      index.indexed = n;
    }

    // The index is filled lazily by const lookups (the model runs on one
    // thread); the block it sits in is the list's own.
    Word w_ = Word();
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
  // Read in every inner loop of the model: plain calls.
  std::int64_t count() const { return static_cast<std::int64_t>(Objects.size()); }
  T* element(std::int64_t i) const {
    if (i < 0 || i >= count()) return nullptr;
    return Raw(Objects[static_cast<std::size_t>(i)]);
  }
  // The lowest position holding the very object e, or -1.
  std::int64_t GetPosition(const T* e) const { return Objects.find(e); }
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
