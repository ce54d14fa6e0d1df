#pragma once

#include <filesystem>

namespace testworld {
// The checkout this build comes from.
std::filesystem::path SourceDir();
}  // namespace testworld
