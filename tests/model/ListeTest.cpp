// The generic list on short lists and on lists long enough to keep a
// position index: identity, first positions, refusals, removals, self-concat
// and the writes made straight through Objects, checked against a plain
// search from the front.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "model/Liste.h"

namespace {

struct Node {
  int tag = 0;
};

using Plain = Liste<Node>;
using Shared = Liste<Node, std::shared_ptr<Node>>;

// What GetPosition must answer: the lowest position holding e, or -1.
template <class L>
std::int64_t Scan(const L& l, const Node* e) {
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (l.element(i) == e) return i;
  return -1;
}

template <class L>
void ExpectPositions(const L& l, const std::vector<Node*>& pool) {
  for (Node* e : pool) ASSERT_EQ(l.GetPosition(e), Scan(l, e)) << "node " << e->tag;
}

class ListeTest : public ::testing::Test {
protected:
  std::vector<Node*> Pool(int n) {
    std::vector<Node*> v;
    for (int i = 0; i < n; ++i) {
      nodes.push_back(std::make_unique<Node>(Node{i}));
      v.push_back(nodes.back().get());
    }
    return v;
  }
  std::vector<std::unique_ptr<Node>> nodes;
};

// Sizes on both sides of the length from which an index is kept.
constexpr std::size_t kSizes[] = {5, Plain::Items::kIndexed - 1, Plain::Items::kIndexed,
                                  Plain::Items::kIndexed + 1, 300};

TEST_F(ListeTest, AddObjectKeepsEachObjectOnceInOrder) {
  for (std::size_t n : kSizes) {
    SCOPED_TRACE(n);
    const std::vector<Node*> pool = Pool(static_cast<int>(n) + 1);
    Node* outsider = pool.back();
    Plain l;
    for (std::size_t i = 0; i < n; ++i) l.AddObject(pool[i]);
    // Again, and nothing: neither changes the list.
    for (std::size_t i = 0; i < n; ++i) l.AddObject(pool[i]);
    l.AddObject(nullptr);
    l.concat(pool[n / 2]);
    ASSERT_EQ(l.count(), static_cast<std::int64_t>(n));
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(l.GetPosition(pool[i]), static_cast<std::int64_t>(i));
    EXPECT_EQ(l.GetPosition(outsider), -1);
    EXPECT_EQ(l.GetPosition(nullptr), -1);
    // A node equal in content is another object.
    Node twin = *pool[0];
    EXPECT_EQ(l.GetPosition(&twin), -1);
  }
}

TEST_F(ListeTest, RemovalMovesLaterElementsForward) {
  for (std::size_t n : kSizes) {
    SCOPED_TRACE(n);
    const std::vector<Node*> pool = Pool(static_cast<int>(n));
    Plain l;
    for (Node* e : pool) l.AddObject(e);
    l.GetPosition(pool[0]);
    l.RemoveObject(pool[n / 2]);
    ExpectPositions(l, pool);
    EXPECT_EQ(l.GetPosition(pool[n / 2]), -1);
    l.RemoveObject(pool[0]);
    l.RemoveObject(pool[n - 1]);
    l.RemoveObject(pool[n / 2]);  // absent already
    ExpectPositions(l, pool);
    EXPECT_EQ(l.count(), static_cast<std::int64_t>(n) - 3);
    // A removed element comes back at the end.
    l.AddObject(pool[0]);
    EXPECT_EQ(l.GetPosition(pool[0]), l.count() - 1);
    ExpectPositions(l, pool);
    l.RemoveAll();
    EXPECT_EQ(l.count(), 0);
    EXPECT_EQ(l.GetPosition(pool[1]), -1);
  }
}

TEST_F(ListeTest, ConcatWithItselfLeavesTheListAsItWas) {
  for (std::size_t n : kSizes) {
    SCOPED_TRACE(n);
    const std::vector<Node*> pool = Pool(static_cast<int>(n));
    Plain l;
    for (Node* e : pool) l.AddObject(e);
    const std::vector<Node*> before(l.Objects.begin(), l.Objects.end());
    l.Concat(l);
    EXPECT_EQ(l.Objects, before);
    // Another list's elements come after, the present ones skipped.
    Plain other;
    const std::vector<Node*> more = Pool(3);
    other.AddObject(more[0]);
    other.AddObject(pool[0]);
    other.AddObject(more[1]);
    l.Concat(other);
    ASSERT_EQ(l.count(), static_cast<std::int64_t>(n) + 2);
    EXPECT_EQ(l.GetPosition(more[0]), static_cast<std::int64_t>(n));
    EXPECT_EQ(l.GetPosition(more[1]), static_cast<std::int64_t>(n) + 1);
    EXPECT_EQ(l.GetPosition(pool[0]), 0);
  }
}

// An empty list takes a long list of distinct elements at once, with every
// position found as by a search from the front, also after later writes; a
// short list or one holding an element twice is refused and leaves it empty.
TEST_F(ListeTest, AnEmptyListTakesManyDistinctElementsAtOnce) {
  // The source searched or not (its index made or not), and its index
  // left behind by a removal in the middle.
  enum class Source { Unsearched, Searched, StaleAfterRemoval };
  for (std::size_t n : kSizes) {
    for (bool repeat : {false, true})
    for (Source source : {Source::Unsearched, Source::Searched, Source::StaleAfterRemoval}) {
      SCOPED_TRACE(testing::Message() << n << (repeat ? " with a repeat" : "") << " source " << static_cast<int>(source));
      const std::vector<Node*> pool = Pool(static_cast<int>(n));
      Plain from;
      for (Node* e : pool) from.Objects.push_back(e);
      if (repeat) from.Objects.push_back(pool[n / 2]);
      if (source != Source::Unsearched) ExpectPositions(from, pool);
      if (source == Source::StaleAfterRemoval) {
        from.RemoveObject(pool[1]);
        from.Objects.push_back(pool[1]);
      }
      Plain to;
      const bool taken = to.Objects.AssignDistinct(from.Objects);
      EXPECT_EQ(taken, !repeat && n >= Plain::Items::kIndexed);
      if (!taken) {
        EXPECT_EQ(to.count(), 0);
        continue;
      }
      EXPECT_EQ(to.Objects, from.Objects);
      ExpectPositions(to, pool);
      to.RemoveObject(pool[0]);
      to.Objects.push_back(pool[0]);
      ExpectPositions(to, pool);
      // The source keeps its own positions.
      ExpectPositions(from, pool);
      // A list holding elements already takes nothing.
      EXPECT_FALSE(to.Objects.AssignDistinct(from.Objects));
    }
  }
}

// The writes some lists make straight through Objects: duplicates pushed
// (the label list), insertion, erasure and exchange in the middle, a new
// content assigned.  GetPosition still answers the first position.
TEST_F(ListeTest, DirectWritesKeepFirstPositions) {
  for (std::size_t n : kSizes) {
    SCOPED_TRACE(n);
    const std::vector<Node*> pool = Pool(static_cast<int>(n));
    Plain l;
    for (Node* e : pool) l.AddObject(e);
    l.GetPosition(pool[0]);
    l.Objects.push_back(pool[1]);
    EXPECT_EQ(l.GetPosition(pool[1]), 1);
    l.Objects.erase(l.Objects.begin() + 1);
    // The copy at the end is now the only one.
    EXPECT_EQ(l.GetPosition(pool[1]), l.count() - 1);
    l.Objects.insert(l.Objects.begin(), pool[n - 1]);
    EXPECT_EQ(l.GetPosition(pool[n - 1]), 0);
    ExpectPositions(l, pool);
    l.Objects.swap_elements(0, static_cast<std::size_t>(l.count()) - 1);
    EXPECT_EQ(l.GetPosition(pool[1]), 0);
    ExpectPositions(l, pool);
    l.Objects = {pool[2], pool[0], pool[2]};
    EXPECT_EQ(l.GetPosition(pool[2]), 0);
    EXPECT_EQ(l.GetPosition(pool[0]), 1);
    EXPECT_EQ(l.GetPosition(pool[1]), -1);
  }
}

// Reversing a list by exchanges, as the drawing order is reversed.
TEST_F(ListeTest, ExchangesKeepPositions) {
  for (std::size_t n : kSizes) {
    SCOPED_TRACE(n);
    const std::vector<Node*> pool = Pool(static_cast<int>(n));
    Plain l;
    for (Node* e : pool) l.AddObject(e);
    for (std::size_t i = 0; i < n / 2; ++i) {
      const std::int64_t a = l.GetPosition(pool[i]), b = l.GetPosition(pool[n - 1 - i]);
      ASSERT_EQ(a, static_cast<std::int64_t>(i));
      ASSERT_EQ(b, static_cast<std::int64_t>(n - 1 - i));
      l.Objects.swap_elements(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    }
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(l.GetPosition(pool[i]), static_cast<std::int64_t>(n - 1 - i));
  }
}

TEST_F(ListeTest, ACopyAnswersAloneForItsElements) {
  const std::vector<Node*> pool = Pool(100);
  Plain l;
  for (Node* e : pool) l.AddObject(e);
  l.GetPosition(pool[50]);
  Plain copy = l;
  copy.RemoveObject(pool[0]);
  EXPECT_EQ(copy.GetPosition(pool[50]), 49);
  EXPECT_EQ(l.GetPosition(pool[50]), 50);
  l = copy;
  EXPECT_EQ(l.GetPosition(pool[0]), -1);
  EXPECT_EQ(l.GetPosition(pool[99]), 98);
}

// Checks every reading of l against the plain vector it should equal.
template <class L, class R>
void ExpectHolds(const L& l, const std::vector<R>& want, const std::vector<Node*>& pool) {
  ASSERT_EQ(l.Objects.size(), want.size());
  ASSERT_EQ(l.count(), static_cast<std::int64_t>(want.size()));
  EXPECT_EQ(l.Objects.empty(), want.empty());
  EXPECT_TRUE(std::equal(l.Objects.begin(), l.Objects.end(), want.begin(), want.end()));
  EXPECT_TRUE(std::equal(l.Objects.rbegin(), l.Objects.rend(), want.rbegin(), want.rend()));
  for (std::size_t i = 0; i < want.size(); ++i) ASSERT_EQ(l.Objects[i], want[i]) << "at " << i;
  if (!want.empty()) {
    EXPECT_EQ(l.Objects.front(), want.front());
    EXPECT_EQ(l.Objects.back(), want.back());
  }
  EXPECT_THROW(l.Objects.at(want.size()), std::out_of_range);
  EXPECT_EQ(l.element(static_cast<std::int64_t>(want.size())), nullptr);
  ExpectPositions(l, pool);
}

// A list grown one element at a time from nothing past the index length,
// then emptied by removals from the middle, each step against a plain
// vector: the lone element, the first block, the growths and the way back.
template <class L, class Wrap>
void GrowAndShrink(const std::vector<Node*>& pool, Wrap wrap) {
  using R = typename L::Reference;
  L l;
  std::vector<R> want;
  ExpectHolds(l, want, pool);
  for (Node* e : pool) {
    l.AddObject(wrap(e));
    want.push_back(wrap(e));
    ExpectHolds(l, want, pool);
    if (::testing::Test::HasFatalFailure()) return;
  }
  while (!want.empty()) {
    const std::size_t mid = want.size() / 2;
    l.RemoveObject(l.element(static_cast<std::int64_t>(mid)));
    want.erase(want.begin() + static_cast<std::ptrdiff_t>(mid));
    ExpectHolds(l, want, pool);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // Refilled after it went back to nothing.
  l.AddObject(wrap(pool[3]));
  l.AddObject(wrap(pool[1]));
  ExpectHolds(l, std::vector<R>{wrap(pool[3]), wrap(pool[1])}, pool);
}

TEST_F(ListeTest, GrowingAndShrinkingKeepsOrderAndPositions) {
  const std::vector<Node*> pool = Pool(2 * static_cast<int>(Plain::Items::kIndexed) + 5);
  GrowAndShrink<Plain>(pool, [](Node* e) { return e; });
  std::vector<std::shared_ptr<Node>> refs;
  for (Node* e : pool) refs.emplace_back(e, [](Node*) {});
  GrowAndShrink<Shared>(pool, [&](Node* e) { return refs[static_cast<std::size_t>(e->tag)]; });
  // The lists are gone and held no reference more than they should.
  for (const auto& r : refs) EXPECT_EQ(r.use_count(), 1);
}

// Copies and moves between lists of every size, each onto every size:
// the copy is equal and independent, the moved-from list is empty and
// usable, and shared references are neither lost nor left behind.
TEST_F(ListeTest, CopiesAndMovesOfEverySize) {
  const std::vector<Node*> pool = Pool(120);
  std::vector<std::shared_ptr<Node>> refs;
  for (Node* e : pool) refs.emplace_back(e, [](Node*) {});
  const std::size_t sizes[] = {0, 1, 2, 3, Plain::Items::kIndexed, 100};
  auto plainOf = [&](std::size_t n, std::size_t from) {
    Plain l;
    for (std::size_t i = 0; i < n; ++i) l.AddObject(pool[from + i]);
    l.GetPosition(pool[from]);
    return l;
  };
  auto sharedOf = [&](std::size_t n, std::size_t from) {
    Shared l;
    for (std::size_t i = 0; i < n; ++i) l.AddObject(refs[from + i]);
    l.GetPosition(pool[from]);
    return l;
  };
  auto expectOnly = [&](const Shared& l, std::size_t n, std::size_t from) {
    for (std::size_t i = 0; i < pool.size(); ++i)
      ASSERT_EQ(refs[i].use_count(), (i >= from && i < from + n) ? 2 : 1) << "node " << i;
    ExpectPositions(l, pool);
  };
  for (std::size_t n : sizes) {
    for (std::size_t m : sizes) {
      SCOPED_TRACE(::testing::Message() << n << " onto " << m);
      {
        const Plain source = plainOf(n, 0);
        Plain copy = plainOf(m, 10);
        copy = source;
        EXPECT_EQ(copy.Objects, source.Objects);
        ExpectPositions(copy, pool);
        copy.AddObject(pool[119]);
        EXPECT_EQ(source.count(), static_cast<std::int64_t>(n));
        EXPECT_EQ(source.GetPosition(pool[119]), -1);
        Plain moved = plainOf(m, 10);
        Plain from = source;
        moved.Objects = std::move(from.Objects);
        EXPECT_EQ(moved.Objects, source.Objects);
        ExpectPositions(moved, pool);
        EXPECT_EQ(from.count(), 0);
        from.AddObject(pool[5]);
        EXPECT_EQ(from.GetPosition(pool[5]), 0);
        Plain built(source);
        EXPECT_EQ(built.Objects, source.Objects);
      }
      {
        Shared copy = sharedOf(m, 10);
        {
          const Shared source = sharedOf(n, 0);
          copy = source;
          ASSERT_EQ(copy.count(), static_cast<std::int64_t>(n));
          for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(refs[i].use_count(), 3);
        }
        expectOnly(copy, n, 0);
        Shared moved = sharedOf(m, 10);
        moved.Objects = std::move(copy.Objects);
        expectOnly(moved, n, 0);
        EXPECT_EQ(copy.count(), 0);
        Shared built(moved);
        moved.RemoveAll();
        expectOnly(built, n, 0);
        built.Objects = built.Objects;
        expectOnly(built, n, 0);
      }
      for (std::size_t i = 0; i < pool.size(); ++i) ASSERT_EQ(refs[i].use_count(), 1);
    }
  }
}

// Writes that leave one element or none, made straight through Objects:
// a null element is an element like any other, a reservation holds none.
TEST_F(ListeTest, FewElementsWrittenDirectly) {
  const std::vector<Node*> pool = Pool(40);
  Node* a = pool[0];
  Node* b = pool[1];
  struct Case {
    const char* name;
    std::function<void(Plain&)> write;
    std::vector<Node*> want;
  };
  const std::vector<Case> cases = {
      {"null pushed", [](Plain& l) { l.Objects.push_back(nullptr); }, {nullptr}},
      {"null then one", [&](Plain& l) { l.Objects.push_back(nullptr); l.Objects.push_back(a); }, {nullptr, a}},
      {"null left by an erase",
       [&](Plain& l) {
         l.Objects = {a, nullptr};
         l.Objects.erase(l.Objects.begin());
       },
       {nullptr}},
      {"one left by an erase",
       [&](Plain& l) {
         l.Objects = {a, b};
         l.Objects.erase(l.Objects.begin());
       },
       {b}},
      {"one erased", [&](Plain& l) { l.Objects = {a}; l.Objects.erase(l.Objects.begin()); }, {}},
      {"inserted before one", [&](Plain& l) { l.AddObject(a); l.Objects.insert(l.Objects.begin(), b); }, {b, a}},
      {"inserted after one", [&](Plain& l) { l.AddObject(a); l.Objects.insert(l.Objects.end(), b); }, {a, b}},
      {"one exchanged with itself", [&](Plain& l) { l.AddObject(a); l.Objects.swap_elements(0, 0); }, {a}},
      {"two exchanged", [&](Plain& l) { l.Objects = {a, b}; l.Objects.swap_elements(0, 1); }, {b, a}},
      {"reserved, nothing put", [](Plain& l) { l.Objects.reserve(50); }, {}},
      {"reserved, one put", [&](Plain& l) { l.Objects.reserve(50); l.AddObject(a); }, {a}},
      {"one, then reserved", [&](Plain& l) { l.AddObject(a); l.Objects.reserve(50); l.AddObject(b); }, {a, b}},
      {"one pushed twice", [&](Plain& l) { l.Objects.push_back(a); l.Objects.push_back(l.Objects[0]); }, {a, a}},
      {"empty assigned", [&](Plain& l) { l.AddObject(a); l.Objects = std::vector<Node*>{}; }, {}},
      {"one assigned", [&](Plain& l) { l.Objects = std::vector<Node*>{b}; }, {b}},
      {"concat with itself", [&](Plain& l) { l.AddObject(a); l.Concat(l); }, {a}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plain l;
    c.write(l);
    ExpectHolds(l, c.want, pool);
    // Still a working list afterwards.
    l.AddObject(pool[2]);
    EXPECT_EQ(l.GetPosition(pool[2]), static_cast<std::int64_t>(c.want.size()));
    l.RemoveAll();
    EXPECT_EQ(l.count(), 0);
  }
}

// An element pushed from the list itself while the list grows, and
// insertions that cross the index length, on a long list.
TEST_F(ListeTest, SelfReferencesAcrossGrowth) {
  const std::vector<Node*> pool = Pool(70);
  std::vector<std::shared_ptr<Node>> refs;
  for (Node* e : pool) refs.emplace_back(e, [](Node*) {});
  Shared l;
  std::vector<std::shared_ptr<Node>> want;
  for (std::size_t i = 0; i < 40; ++i) {
    // Each push copies the front while the block may move.
    l.Objects.push_back(l.count() ? l.Objects.front() : refs[i]);
    want.push_back(want.empty() ? refs[i] : want.front());
    l.Objects.insert(l.Objects.begin() + static_cast<std::ptrdiff_t>(l.count() / 2), refs[i + 1]);
    want.insert(want.begin() + static_cast<std::ptrdiff_t>(want.size() / 2), refs[i + 1]);
    ExpectHolds(l, want, pool);
    if (HasFatalFailure()) return;
  }
}

// Random sequences of every kind of write, on a list that crosses the
// index length both ways; after each step every position is checked.
template <class L, class Wrap>
void RunRandomWrites(const std::vector<Node*>& pool, Wrap wrap, unsigned seed, bool duplicates = true) {
  std::mt19937 rng(seed);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  L l;
  for (int step = 0; step < 3000; ++step) {
    Node* e = pool[pick(pool.size())];
    const std::size_t size = static_cast<std::size_t>(l.count());
    switch (pick(size > 0 ? 10 : 3)) {
      case 0:
      case 1:
        l.AddObject(wrap(e));
        break;
      case 2:
        if (duplicates || l.GetPosition(e) == -1) l.Objects.push_back(wrap(e));
        break;
      case 3:
      case 4:
        l.RemoveObject(e);
        break;
      case 5:
        l.Objects.erase(l.Objects.begin() + static_cast<std::ptrdiff_t>(pick(size)));
        break;
      case 6:
        if (duplicates || l.GetPosition(e) == -1)
          l.Objects.insert(l.Objects.begin() + static_cast<std::ptrdiff_t>(pick(size + 1)), wrap(e));
        break;
      case 7:
        l.Objects.swap_elements(pick(size), pick(size));
        break;
      case 8:
        l.Concat(l);
        break;
      case 9:
        if (pick(40) == 0) l.RemoveAll();
        break;
    }
    ExpectPositions(l, pool);
    if (::testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "after step " << step;
      return;
    }
  }
}

TEST_F(ListeTest, RandomWritesKeepEveryPosition) {
  const std::vector<Node*> pool = Pool(70);
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    RunRandomWrites<Plain>(pool, [](Node* e) { return e; }, seed);
  }
  // Each object once, as AddObject keeps them.
  RunRandomWrites<Plain>(pool, [](Node* e) { return e; }, 5u, false);
  // Shared references to the same nodes, never owning them.
  std::vector<std::shared_ptr<Node>> refs;
  for (Node* e : pool) refs.emplace_back(e, [](Node*) {});
  RunRandomWrites<Shared>(
      pool, [&](Node* e) { return refs[static_cast<std::size_t>(e->tag)]; }, 4u);
}

}  // namespace
