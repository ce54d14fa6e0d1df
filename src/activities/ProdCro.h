#pragma once
// The games module's size and level of a game.  Nothing sets them: the
// application copies them into Globals::Tai and Globals::Niv at start.
#include <cstdint>

namespace ProdCro {
inline std::int64_t Taille = 0;
inline std::int64_t Niveau = 0;
}  // namespace ProdCro
