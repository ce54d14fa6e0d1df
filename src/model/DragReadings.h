#pragma once
// What a drag step keeps of what it read for the next steps of the same
// drag (the short way's readings of its sub-figures, a figure's order of
// sub-figures) serves only while nothing but the steps writes the
// document: a drag's start and every edit forget it.
#include <cstdint>

namespace drag {

namespace detail {
inline std::uint64_t readingsGeneration = 1;
}  // namespace detail

// What the steps kept no longer serves.
inline void ForgetReadings() { ++detail::readingsGeneration; }
// Changes whenever the readings are forgotten.
inline std::uint64_t ReadingsGeneration() { return detail::readingsGeneration; }

// A figure's order of sub-figures for the dragged point is kept from step
// to step unless turned off; only the test that compares it with the order
// made anew turns it off.
void SetOrderKept(bool on);
// The steps that took a kept order since the program started.
std::int64_t OrdersKept();

// A constructed point's own figure (the point and one sub-figure of it) is
// snapshotted and dropped at each step as found at the press, unless
// turned off; only the test that compares it with the whole walk does.
void SetPointPairsKept(bool on);

}  // namespace drag
