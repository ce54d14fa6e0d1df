#pragma once
// A name's characters folded into one word, so that names compare in a
// step or two: for names of at most eight bytes, equal sizes and equal
// keys mean equal names.  Names are short and looked up very often.
#include <cstdint>
#include <cstring>
#include <string_view>

inline std::uint64_t XmlKeyOf(std::string_view s) {
  const char* p = s.data();
  const std::size_t n = s.size();
  if (n >= 4) {
    // Two loads that overlap cover every byte of four to eight.
    std::uint32_t head = 0, tail = 0;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    return std::uint64_t{tail} << 32 | head;
  }
  if (n == 0) return 0;
  return std::uint64_t{static_cast<unsigned char>(p[0])} |
         std::uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
         std::uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
}

inline std::uint32_t XmlKeyHash(std::uint64_t key, std::size_t size) {
  std::uint64_t h = (key ^ (size * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
  return static_cast<std::uint32_t>(h >> 32);
}
