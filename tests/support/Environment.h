#pragma once
// The size of a larger test run, set in the environment.
#include <cstdlib>

inline int FromEnvironment(const char* name, int otherwise) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : otherwise;
}
