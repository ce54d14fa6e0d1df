// The EPS lines of a cube: its outline and edges, each line whole.
#include "model/Point.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "shapes/Cube.h"

namespace {

void Edge(TextOutputStream& out, const Cube& c, std::size_t from, std::size_t to) {
    out.WriteLine(Join({"[  ", c.Points.at(from)->etiquet(), " ", c.Points.at(to)->etiquet(), " ]", " segment"}));
}

}  // namespace

void Cube::ToEps(TextOutputStream& out) {
    std::string outline = "[ ";
    for (std::size_t i = 0; i <= 5; ++i) outline += Join({" ", Points.at(i)->etiquet(), " "});
    outline += Fill >= 50 ? "] polygonerempli" : "] polygone";
    out.WriteLine(outline);
    // The view picks the inner edges: a rod's form is its length, and a
    // rod is drawn in the oblique view.
    if (mode == 0 || mode == 2)
        for (std::size_t k : {1, 3, 5}) Edge(out, *this, 6, k);
    else if (mode == 1)
        for (std::size_t k : {0, 2, 4}) Edge(out, *this, 6, k);
    if (mode == 2) {
        out.WriteLine("traittirete");
        for (std::size_t k : {0, 2, 4}) Edge(out, *this, 7, k);
        out.WriteLine("traitplein");
    }
    if (!nonpointed)
        for (Point* p : Childs)
            if (p) p->ToEps(out);
}
