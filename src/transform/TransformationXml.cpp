// A transformation's element inside its support's element.
#include "app/XmlNames.h"
#include "model/Shape.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "transform/Transformation.h"

XmlElement Transformation::XMLPutInContainer(XmlDocument& doc) {
    XmlElement e = doc.CreateElement(XmlName("Transformation"));
    e.SetAttribute("TsfType", type);
    e.SetAttribute("Ori", ori);
    if (supp) {
        e.AppendChild(supp->XMLPutIdINContainer(doc));
        if (supp->IsKindOf(ShapeKind::Lacet)) e.SetAttribute("Index", index);
    }
    return e;
}
