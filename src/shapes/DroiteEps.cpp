// The EPS line of a line, half-line or segment.
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "shapes/Droite.h"

void Droite::ToEps(TextOutputStream& out) {
    const std::string F = "f" + Str(id);
    if (nextre == 0) out.WriteLine(F + "  droite");
    else if (nextre == 1) out.WriteLine(F + "  demidroite");
    else if (nextre == 2) out.WriteLine(F + (Ti ? " fleche" : " segment"));
    childstoeps(out);
}
