/*
 * A counter from 1, raised at each forget, dates kept readings.
 */
#include "model/DragReadings.h"

namespace drag {

namespace {
std::uint64_t generation = 1;
}  // namespace

void ForgetReadings() { ++generation; }
std::uint64_t ReadingsGeneration() { return generation; }

}  // namespace drag
