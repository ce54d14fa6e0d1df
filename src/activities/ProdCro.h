#pragma once
// The games module's state.  Nothing sets the size and level: the
// application copies them into Globals::Tai and Globals::Niv at start.  x0
// and y0 are where the lattice of divisors puts its node of the divisor 1,
// in canvas pixels; the last lattice laid out wrote them.
#include <cstdint>

namespace ProdCro {
inline std::int64_t Taille = 0;
inline std::int64_t Niveau = 0;
inline double x0 = 0;
inline double y0 = 0;
}  // namespace ProdCro
