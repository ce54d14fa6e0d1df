// The EPS definition and line of a circle.
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "shapes/Circle.h"

std::string Circle::makedefeps() {
    const std::string P0 = Points.at(0)->etiquet(), P1 = Points.at(1)->etiquet();
    return Join({"[  ", P0, " ", "[ ", P0, " ", P1, " ] distance ]  "});
}

void Circle::ToEps(TextOutputStream& out) {
    // A candidate under the mouse is drawn as an outline.
    const bool filled = Fill >= 50 && !tsp;
    std::string command = filled ? "disque" : "cercle";
    if (Ti) command += Ori == 1 ? "orientepos" : "orienteneg";
    out.WriteLine(Join({"f", Str(id), " ", command}));
    epssaved = true;
    childstoeps(out);
}
