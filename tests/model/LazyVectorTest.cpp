// The seldom-filled vectors and the heap-held optional behave as the standard
// ones they stand for, from the empty state on, where they hold nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/Boxed.h"
#include "model/CompactVector.h"
#include "model/LazyShared.h"
#include "model/LazyVector.h"

namespace {

using Lazy = LazyVector<std::int64_t>;
using Compact = CompactVector<std::int64_t>;
using Plain = std::vector<std::int64_t>;

// One edit, made on each kind of vector from an empty one, the state most
// members stay in, and from a filled one, compared with the standard
// vector's result; a copy is then a vector of its own.
template <class F>
void CheckEdit(const std::string& name, F edit) {
  for (const Plain& start : {Plain{}, Plain{1, 2, 3}}) {
    SCOPED_TRACE(name + (start.empty() ? " on an empty vector" : " on a filled one"));
    Plain plain = start;
    edit(plain);
    Lazy lazy = start;
    edit(lazy);
    EXPECT_EQ(lazy.vector(), plain);
    EXPECT_EQ(lazy.size(), plain.size());
    EXPECT_EQ(lazy.empty(), plain.empty());
    EXPECT_EQ(static_cast<std::size_t>(lazy.end() - lazy.begin()), plain.size());
    Compact compact = start;
    edit(compact);
    EXPECT_EQ(Plain(compact), plain);
    EXPECT_EQ(compact.size(), plain.size());
    EXPECT_EQ(compact.empty(), plain.empty());
    EXPECT_EQ(static_cast<std::size_t>(compact.end() - compact.begin()), plain.size());
    Lazy copy = lazy;
    copy.push_back(42);
    EXPECT_EQ(lazy.vector(), plain);
    Compact compactCopy = compact;
    compactCopy.push_back(42);
    compactCopy[0] = 41;
    EXPECT_EQ(Plain(compact), plain);
  }
}

TEST(LazyVector, EditsMatchAStandardVector) {
  CheckEdit("insert at the front", [](auto& v) { v.insert(v.begin(), 7); });
  CheckEdit("insert at the end", [](auto& v) { v.insert(v.end(), 7); });
  CheckEdit("insert a range", [](auto& v) {
    const Plain r{4, 5};
    v.insert(v.begin(), r.begin(), r.end());
  });
  CheckEdit("erase an empty range", [](auto& v) { v.erase(v.begin(), v.begin()); });
  CheckEdit("erase all", [](auto& v) { v.erase(v.begin(), v.end()); });
  CheckEdit("resize and fill", [](auto& v) { v.resize(4, 9); });
  CheckEdit("resize to nothing", [](auto& v) { v.resize(0); });
  CheckEdit("assign", [](auto& v) { v.assign(3, 2); });
  CheckEdit("push and pop", [](auto& v) {
    v.push_back(1);
    v.emplace_back(2);
    v.pop_back();
  });
  CheckEdit("clear", [](auto& v) { v.clear(); });
  CheckEdit("replace by a vector", [](auto& v) { v = Plain{8, 9}; });
  CheckEdit("replace by nothing", [](auto& v) { v = {}; });
  // The vector's own elements given back to it, past its room.
  CheckEdit("push its own elements", [](auto& v) {
    v.push_back(5);
    for (int k = 0; k < 5; ++k) v.push_back(v.front());
    v.insert(v.begin() + 1, v.back());
    v.resize(v.size() + 9, v[1]);
  });
  CheckEdit("become itself", [](auto& v) {
    auto& same = v;
    v = same;
  });
}

TEST(LazyVector, ErasingInTheMiddleAnswersThePlaceAfter) {
  Lazy v = Plain{1, 2, 3, 4};
  auto at = v.erase(v.begin() + 1);
  EXPECT_EQ(*at, 3);
  at = v.erase(v.begin(), v.begin() + 2);
  EXPECT_EQ(*at, 4);
  EXPECT_EQ(v.vector(), (Plain{4}));
  EXPECT_EQ(*v.insert(v.begin(), 0), 0);
  EXPECT_EQ(v.vector(), (Plain{0, 4}));
}

TEST(Boxed, ReadsAndWritesAsAnOptional) {
  Boxed<std::string> b;
  EXPECT_FALSE(b);
  EXPECT_TRUE(b == std::nullopt);
  EXPECT_THROW(b.value(), std::bad_optional_access);
  b = std::string("one");
  Boxed<std::string> copy = b;
  *b += " two";
  EXPECT_EQ(*copy, "one");  // copies are deep
  EXPECT_EQ(b.value(), "one two");
  copy = b;
  EXPECT_EQ(*copy, "one two");
  copy = std::optional<std::string>();
  EXPECT_FALSE(copy.has_value());
  const std::optional<std::string> read = b;
  EXPECT_EQ(read, std::optional<std::string>("one two"));
  b = std::nullopt;
  EXPECT_FALSE(b);
  b.emplace(3, 'x');
  EXPECT_EQ(*b, "xxx");
  b.reset();
  EXPECT_FALSE(b);
}

TEST(LazyShared, ReadsAndWritesAsASharedReference) {
  LazyShared<std::string> a;
  EXPECT_FALSE(a);
  EXPECT_TRUE(a == nullptr);
  const std::shared_ptr<std::string>& none = a;
  EXPECT_EQ(none, nullptr);
  a = std::make_shared<std::string>("tip");
  LazyShared<std::string> b = a;  // copies share the object
  *b += "s";
  EXPECT_EQ(*a, "tips");
  EXPECT_TRUE(a == b);
  const std::shared_ptr<std::string> kept = a;
  EXPECT_EQ(kept.use_count(), 3);
  a = nullptr;
  b.reset();
  EXPECT_FALSE(a || b);
  EXPECT_EQ(kept.use_count(), 1);
  EXPECT_EQ(*kept, "tips");
}

}  // namespace
