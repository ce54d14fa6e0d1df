// The EPS definition and lines of a band.
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "shapes/Bande.h"

std::string Bande::makedefeps() {
    return Join({"[ ", Points.at(0)->etiquet(), " ", Points.at(1)->etiquet(), " ", Points.at(2)->etiquet(), "]"});
}

void Bande::ToEps(TextOutputStream& out) {
    const std::string F = "f" + Str(id);
    const std::string O = F + " decoupler pop accoupler  ";
    // A Fill of 49 writes the two lines, unless Hidden; 50 writes an opacity of 0.5 and the filled
    // strip, without looking at Hidden.
    if (Fill < 50) {
        if (!Hidden) {
            out.WriteLine(O + "droite");
            // PostScript arrays count from 0, so "2 get" takes the third point of the makedefeps
            // array, the one on the second line.
            out.WriteLine(Join({F, " 2 get ", O, " ", "paralld droiteintercadre     droite"}));
        }
    } else {
        out.WriteLine(Str(static_cast<double>(Fill) / 100) + " .setopacityalpha");
        out.WriteLine(Join({"[", O, "droiteintercadre decoupler", " ", F, " 2 get ", O,
                            " paralld droiteintercadre decoupler  exch ] polygonerempli"}));
    }
    childstoeps(out);
}
