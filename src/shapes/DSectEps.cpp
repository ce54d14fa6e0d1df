// The EPS definition and line of a disc sector (and of a half-disc).
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "render/EpsFile.h"
#include "shapes/DSect.h"

std::string DSect::makedefeps() {
    const std::string P0 = Points.at(0)->etiquet(), P1 = Points.at(1)->etiquet(), P2 = Points.at(2)->etiquet();
    const double r = Points[0]->Bpt.Distance(Points[1]->Bpt);
    // The arc's three names follow one another: each keeps a blank after it,
    // so that labelled points stay three names.
    return Join({"[ ", P0, "  ", P1, " [ [", EpsFile::Separated(P1), EpsFile::Separated(P0), EpsFile::Separated(P2), "]",
                 Str(r), " ] arcsecteur ]"});
}

void DSect::ToEps(TextOutputStream& out) {
    out.WriteLine(Join({"f", Str(id), Fill < 50 ? " lacet" : " lacetrempli"}));
    childstoeps(out);
}
