#pragma once
// Letter-case folding for the texts the program compares without regard to
// case: dictionary keys, language, configuration and file names.  ASCII and
// the accented letters of Latin-1 (UTF-8 encoded), plus Œ and Ÿ, are folded;
// every other byte is kept as it is.
#include <string>
#include <string_view>

inline std::string FoldCase(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + ('a' - 'A'));
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00C0..U+00DE (À..Þ) but U+00D7 (×) fold by +0x20.
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    } else if (c == 0xC5 && i + 1 < out.size()) {
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d == 0x92) {  // Œ -> œ
        out[i + 1] = static_cast<char>(0x93);
      } else if (d == 0xB8) {  // Ÿ -> ÿ (U+00FF, C3 BF)
        out[i] = static_cast<char>(0xC3);
        out[i + 1] = static_cast<char>(0xBF);
      }
      ++i;
    }
  }
  return out;
}

inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  return FoldCase(a) == FoldCase(b);
}
