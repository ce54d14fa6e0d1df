// The EPS definition and lines of an arc.
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "shapes/Arc.h"

std::string Arc::makedefeps() {
    const double r = Points.at(0)->Bpt.Distance(Points.at(1)->Bpt);
    // Without Ti the radius carries the orientation as its sign: a distance of 2 with Ori -1 is
    // written -2. With Ti the text is "0.5 " and the unsigned distance, and the sense comes from
    // the operator ToEps picks, arcoripos or arcorineg.
    const std::string radius = Ti ? "0.5 " + Str(r) : Str(static_cast<double>(Ori) * r);
    return Join({"[ [ ", Points.at(1)->etiquet(), "  ", Points.at(0)->etiquet(), " ", Points.at(2)->etiquet(), " ] ",
                 radius, "]"});
}

void Arc::ToEps(TextOutputStream& out) {
    const std::string F = "f" + Str(id);
    out.WriteLine("newpath");
    if (Ti) {
        if (Ori == 1) out.WriteLine(F + " arcoripos");
        else if (Ori == -1) out.WriteLine(F + " arcorineg");
    } else if (Fill == 0) {
        out.WriteLine(F + " arccerclesecteur");
    } else if (Fill == 100) {
        out.WriteLine(F + " arcsecteur secteurdisque");
    }
    childstoeps(out);
}
