// The identifier index of document reading, against a plain map: ids of
// both signs and far apart, repeated ids keeping their first shape, and
// growth past several table sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "model/IdMap.h"

namespace {

// The map never reaches the shapes: distinct addresses stand for them.
Shape* Stand(int i) {
  alignas(8) static char store[64 * 8];
  return reinterpret_cast<Shape*>(store + 8 * i);
}

TEST(IdMapTest, AnswersAsAPlainMapKeepingTheFirstShapeOfAnId) {
  std::mt19937_64 rng(11);
  for (const std::int64_t spread : {std::int64_t{8}, std::int64_t{5000}, std::int64_t{1} << 40}) {
    IdMap map;
    std::map<std::int64_t, Shape*> expected;
    std::uniform_int_distribution<std::int64_t> id(-spread, spread);
    std::uniform_int_distribution<int> which(0, 63);
    for (int step = 0; step < 20000; ++step) {
      const std::int64_t k = step % 97 == 0 ? 0 : id(rng);
      Shape* s = Stand(which(rng));
      map.emplace(k, s);
      expected.emplace(k, s);
      if (step % 1000 == 0) map.reserve(static_cast<std::size_t>(step));
      ASSERT_EQ(map.size(), expected.size()) << "spread " << spread << ", step " << step;
      const std::int64_t probe = id(rng);
      const auto it = expected.find(probe);
      ASSERT_EQ(map.find(probe), it == expected.end() ? nullptr : it->second) << probe;
    }
    for (const auto& [k, s] : expected) ASSERT_EQ(map.find(k), s) << k;
  }
  // Any value counts, zero and negative ones too.
  IdTable<std::int64_t> planes;
  for (std::int64_t i = -50; i < 50; ++i) planes.emplace(i * 1000, -i);
  planes.emplace(0, 7);
  EXPECT_EQ(planes.size(), 100u);
  for (std::int64_t i = -50; i < 50; ++i) {
    ASSERT_NE(planes.find(i * 1000), nullptr) << i;
    EXPECT_EQ(*planes.find(i * 1000), -i);
  }
  EXPECT_EQ(planes.find(1), nullptr);
  IdMap empty;
  EXPECT_EQ(empty.find(0), nullptr);
  empty.emplace(3, nullptr);
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.find(3), nullptr);
}

}  // namespace
