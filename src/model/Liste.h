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
#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

template <class T, class Ref = T*>
class Liste {
public:
  using Element = T;
  using Reference = Ref;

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
  virtual std::int64_t GetPosition(const T* e) const {
    for (std::size_t i = 0; i < Objects.size(); ++i)
      if (Raw(Objects[i]) == e) return static_cast<std::int64_t>(i);
    return -1;
  }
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

  std::vector<Ref> Objects;

protected:
  static T* Raw(T* e) { return e; }
  static T* Raw(const std::shared_ptr<T>& e) { return e.get(); }
  template <class R>
    requires requires(const R& r) { { r.get() } -> std::convertible_to<T*>; }
  static T* Raw(const R& e) { return e.get(); }
};
