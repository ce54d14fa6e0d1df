// The checkout's folder is compiled into this one file only, so that the
// other objects stay the same from one checkout to another (and a compiler
// cache can share them).
#include "support/SourceDir.h"

namespace testworld {
std::filesystem::path SourceDir() { return ANIMVORLAS_SOURCE_DIR; }
}  // namespace testworld
