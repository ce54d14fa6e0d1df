// The open-addressed index of long lists, against a plain map: random
// writes over a few scattered addresses (so that runs collide, wrap around
// the table's end and lose entries in their middle) must leave the same
// answers.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "model/AddressPositions.h"
#include "model/KeyTable.h"

namespace {

struct Item {};

TEST(AddressPositionsTest, AnswersAsAPlainMapThroughRandomWrites) {
  // Consecutive addresses would spread evenly over the table and never
  // collide: the keys are drawn from a wide range instead.
  static Item range[1 << 20];
  std::mt19937 rng(7);
  std::vector<Item*> items;
  std::uniform_int_distribution<std::size_t> anywhere(0, (1 << 20) - 1);
  for (int i = 0; i < 2000; ++i) items.push_back(&range[anywhere(rng)]);
  for (const std::size_t pool : {3u, 40u, 2000u}) {
    AddressPositions<Item> map;
    std::map<const Item*, std::size_t> expected;
    std::uniform_int_distribution<std::size_t> pick(0, pool), op(0, 9), pos(0, 1000);
    // Mostly writes, so that the larger pools fill up.
    for (int step = 0; step < 40000; ++step) {
      // The last choice stands for the null address, a key like the others.
      const std::size_t k = pick(rng);
      const Item* key = k == pool ? nullptr : items[k];
      const std::size_t o = op(rng), p = pos(rng);
      if (o < 5) {
        map.try_emplace(key, p);
        expected.emplace(key, p);
      } else if (o < 7) {
        map.assign(key, p);
        expected[key] = p;
      } else if (o < 9) {
        map.erase(key);
        expected.erase(key);
      } else {
        map.reserve(pick(rng) * 3);
      }
      ASSERT_EQ(map.size(), expected.size()) << "pool " << pool << ", step " << step;
      if (step % 211 == 0 || pool == 3) {
        for (std::size_t i = 0; i <= pool; ++i) {
          const Item* probe = i == pool ? nullptr : items[i];
          const std::size_t* found = map.find(probe);
          const auto it = expected.find(probe);
          ASSERT_EQ(found != nullptr, it != expected.end()) << "pool " << pool << ", step " << step;
          if (found) {
            ASSERT_EQ(*found, it->second);
          }
        }
      }
    }
  }
}

TEST(AddressPositionsTest, EmptyMapFindsAndErasesNothing) {
  AddressPositions<Item> map;
  Item a;
  EXPECT_EQ(map.find(&a), nullptr);
  map.erase(&a);
  EXPECT_EQ(map.size(), 0u);
  map.try_emplace(&a, 4);
  map.try_emplace(&a, 9);
  ASSERT_NE(map.find(&a), nullptr);
  EXPECT_EQ(*map.find(&a), 4u);
}

TEST(AddressPositionsTest, TheKeyThatMarksFreeSlotsIsAKeyLikeAnother) {
  // Identifiers may be -1, the key of free slots in the table.
  const std::uint64_t allOnes = ~std::uint64_t{0};
  KeyTable<int> table;
  EXPECT_EQ(table.find(allOnes), nullptr);
  table.try_emplace(allOnes, 1);
  table.try_emplace(allOnes, 2);
  table.try_emplace(5, 50);
  ASSERT_NE(table.find(allOnes), nullptr);
  EXPECT_EQ(*table.find(allOnes), 1);
  EXPECT_EQ(table.size(), 2u);
  table.assign(allOnes, 3);
  EXPECT_EQ(*table.find(allOnes), 3);
  table.erase(allOnes);
  EXPECT_EQ(table.find(allOnes), nullptr);
  EXPECT_EQ(table.size(), 1u);
  ASSERT_NE(table.find(5), nullptr);
  EXPECT_EQ(*table.find(5), 50);
}

TEST(AddressPositionsTest, AClearedTableHoldsNothingAndFillsAgain) {
  const std::uint64_t allOnes = ~std::uint64_t{0};
  KeyTable<int> table;
  for (int i = 0; i < 100; ++i) table.try_emplace(static_cast<std::uint64_t>(i) * 7, i);
  table.try_emplace(allOnes, -1);
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.find(allOnes), nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(table.find(static_cast<std::uint64_t>(i) * 7), nullptr) << i;
  table.try_emplace(14, 2);
  ASSERT_NE(table.find(14), nullptr);
  EXPECT_EQ(*table.find(14), 2);
  EXPECT_EQ(table.size(), 1u);
}

}  // namespace
