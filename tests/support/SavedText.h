#pragma once
// The text of a file as a test reads it back, and a saved document's text
// without the stamps that the save itself writes, so that two saves of one
// figure compare equal.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace savedtext {

// The bytes of the file as they are; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text with the values of the attributes named emptied wherever they
// stand: the attributes stay, so the text still says that they were
// written.
inline std::string Emptied(std::string text, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    const std::string key = " " + std::string(name) + "=\"";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size())) {
      const std::size_t from = at + key.size(), end = text.find('"', from);
      if (end == std::string::npos) break;
      text.erase(from, end - from);
    }
  }
  return text;
}

// Without the save's date: the one stamp that differs between two saves of
// a document by one user.
inline std::string Undated(std::string text) { return Emptied(std::move(text), {"Creation_Date"}); }

// Without the stamps of the save itself: its date and the name of the user
// who saved.
inline std::string Unstamped(std::string text) { return Emptied(std::move(text), {"Creation_Date", "Creator"}); }

// The first line where got differs from want, with its number; empty when
// the two texts are the same.
inline std::string FirstDifference(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string x, y;
  for (int n = 1;; ++n) {
    const bool more = static_cast<bool>(std::getline(a, x)), other = static_cast<bool>(std::getline(b, y));
    if (!more && !other) return "";
    if (more != other || x != y) return "line " + std::to_string(n) + ": " + x + "\n  instead of: " + y;
  }
}

}  // namespace savedtext
