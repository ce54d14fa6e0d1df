// The EPS lines of a homothety support: its points alone.
#include "platform/TextOutputStream.h"
#include "shapes/Supphom.h"

void Supphom::ToEps(TextOutputStream& out) { childstoeps(out); }
