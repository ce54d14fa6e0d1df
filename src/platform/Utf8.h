#pragma once
// One character of a UTF-8 text at a time, read leniently: labels and file
// texts may hold any bytes, and a byte that starts no character stands for
// itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace utf8 {

// The code of the character at s[i], and in n its length in bytes.
inline std::uint32_t Decode(std::string_view s, std::size_t i, std::size_t& n) {
  const auto b = static_cast<unsigned char>(s[i]);
  n = 1;
  // 0xF8 to 0xFF start no character.
  const std::size_t len = b >= 0xF8 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
  if (len == 1 || i + len > s.size()) return b;
  std::uint32_t c = b & (0x7F >> len);
  for (std::size_t j = 1; j < len; ++j) {
    const auto t = static_cast<unsigned char>(s[i + j]);
    if ((t & 0xC0) != 0x80) return b;
    c = (c << 6) | (t & 0x3F);
  }
  n = len;
  return c;
}

// The UTF-8 bytes of code c (up to 0x1FFFFF).
inline std::string Encode(std::uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// The bytes of a character that do not start a well-formed one: a byte
// that Decode takes for itself (n = 1) and that is not ASCII.  Writers of
// UTF-8 files write the character Decode took in its place (Encode).
inline bool Stray(std::uint32_t c, std::size_t n) { return n == 1 && c >= 0x80; }

// What XML writers put for a character XML does not allow.
inline constexpr std::uint32_t kReplacement = 0xFFFD;

// A character XML allows: tab, line feed, carriage return and everything
// from the blank up but the surrogates, U+FFFE and U+FFFF.
inline bool XmlAllowed(std::uint32_t c) {
  return c >= 0x20 ? (c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF))
                   : (c == 0x9 || c == 0xA || c == 0xD);
}

// Whether the n > 1 bytes Decode read as c are c's own UTF-8 form (not an
// overlong one) of a character XML allows, so that a UTF-8 XML file can
// hold them as they are.
inline bool XmlSequence(std::uint32_t c, std::size_t n) {
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  return n >= 2 && n <= 4 && c >= kLeast[n] && XmlAllowed(c);
}

// The character an XML file holds for the one Decode read (code c in n
// bytes): c itself, the character of its code for a stray byte, and
// kReplacement for anything XML does not allow (a control character, a
// surrogate, a code past U+10FFFF, U+FFFE, U+FFFF, an overlong form).
inline std::uint32_t XmlCode(std::uint32_t c, std::size_t n) {
  if (n == 1) return c >= 0x80 || XmlAllowed(c) ? c : kReplacement;
  return XmlSequence(c, n) ? c : kReplacement;
}

}  // namespace utf8
