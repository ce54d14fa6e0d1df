// The EPS definition and lines of an angular sector.
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "render/EpsFile.h"
#include "shapes/Secteur.h"

std::string Secteur::makedefeps() {
    // The three names follow one another: each keeps a blank after it, so
    // that labelled points stay three names.
    return Join({"[", EpsFile::Separated(Points.at(1)->etiquet()), EpsFile::Separated(Points.at(0)->etiquet()),
                 EpsFile::Separated(Points.at(2)->etiquet()), "]"});
}

void Secteur::ToEps(TextOutputStream& out) {
    if (!Hidden) {
        const std::string F = "f" + Str(id);
        out.WriteLine(F + " decoupler pop exch accoupler demidroite");
        out.WriteLine(F + " decoupler 3 1 roll pop accoupler  demidroite");
    }
    childstoeps(out);
}
