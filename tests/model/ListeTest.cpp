// The generic list on short lists and on lists long enough to keep a
// position index: identity, first positions, refusals, removals, self-concat
// and the writes made straight through Objects, checked against a plain
// search from the front.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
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
    const std::vector<Node*> before = l.Objects;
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
