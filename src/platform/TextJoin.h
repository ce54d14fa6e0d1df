#pragma once
// Joins text parts with one append each: g++ 12 warns falsely on chains of
// "literal" + std::string.
#include <initializer_list>
#include <string>
#include <string_view>

inline std::string Join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s += p;
  return s;
}
