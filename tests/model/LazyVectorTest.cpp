// The seldom-filled vector and the heap-held optional behave as the standard
// ones they stand for, from the empty state on, where they hold nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geometry/Boxed.h"
#include "model/LazyVector.h"

namespace {

using Lazy = LazyVector<std::int64_t>;
using Plain = std::vector<std::int64_t>;

struct Edit {
  std::string name;
  std::function<void(Lazy&)> lazy;
  std::function<void(Plain&)> plain;
};

// Each edit starts from an empty vector, the state most members stay in,
// and from a filled one.
TEST(LazyVector, EditsMatchAStandardVector) {
  const std::vector<Edit> edits = {
      {"insert at the front", [](Lazy& v) { v.insert(v.begin(), 7); }, [](Plain& v) { v.insert(v.begin(), 7); }},
      {"insert at the end", [](Lazy& v) { v.insert(v.end(), 7); }, [](Plain& v) { v.insert(v.end(), 7); }},
      {"insert a range",
       [](Lazy& v) {
         const Plain r{4, 5};
         v.insert(v.begin(), r.begin(), r.end());
       },
       [](Plain& v) {
         const Plain r{4, 5};
         v.insert(v.begin(), r.begin(), r.end());
       }},
      {"erase an empty range", [](Lazy& v) { v.erase(v.begin(), v.begin()); },
       [](Plain& v) { v.erase(v.begin(), v.begin()); }},
      {"erase all", [](Lazy& v) { v.erase(v.begin(), v.end()); }, [](Plain& v) { v.erase(v.begin(), v.end()); }},
      {"resize and fill", [](Lazy& v) { v.resize(4, 9); }, [](Plain& v) { v.resize(4, 9); }},
      {"resize to nothing", [](Lazy& v) { v.resize(0); }, [](Plain& v) { v.resize(0); }},
      {"assign", [](Lazy& v) { v.assign(3, 2); }, [](Plain& v) { v.assign(3, 2); }},
      {"push and pop",
       [](Lazy& v) {
         v.push_back(1);
         v.emplace_back(2);
         v.pop_back();
       },
       [](Plain& v) {
         v.push_back(1);
         v.emplace_back(2);
         v.pop_back();
       }},
      {"clear", [](Lazy& v) { v.clear(); }, [](Plain& v) { v.clear(); }},
      {"replace by a vector", [](Lazy& v) { v = Plain{8, 9}; }, [](Plain& v) { v = Plain{8, 9}; }},
      {"replace by nothing", [](Lazy& v) { v = {}; }, [](Plain& v) { v = {}; }},
  };
  for (const Plain& start : {Plain{}, Plain{1, 2, 3}}) {
    for (const Edit& e : edits) {
      SCOPED_TRACE(e.name + (start.empty() ? " on an empty vector" : " on a filled one"));
      Lazy lazy = start;
      Plain plain = start;
      e.lazy(lazy);
      e.plain(plain);
      EXPECT_EQ(lazy.vector(), plain);
      EXPECT_EQ(lazy.size(), plain.size());
      EXPECT_EQ(lazy.empty(), plain.empty());
      EXPECT_EQ(static_cast<std::size_t>(lazy.end() - lazy.begin()), plain.size());
      // A copy is a vector of its own.
      Lazy copy = lazy;
      copy.push_back(42);
      EXPECT_EQ(lazy.vector(), plain);
    }
  }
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

}  // namespace
