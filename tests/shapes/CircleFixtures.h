#pragma once
// Shape elements of circles, arcs and standard circles for the readers, on
// the world of ShapeFixtures.h.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "shapes/ShapeFixtures.h"

class CircleWorld : public ShapeWorld {
protected:
    // A shape element of the given codes and vertices; rest holds further
    // attributes (attrs) and children.
    XmlElement Element(std::int64_t fam, std::int64_t form, std::initializer_list<BasicPoint> vertices,
                       const std::string& attrs = "", const std::string& rest = "") {
        std::string points;
        for (const BasicPoint& p : vertices)
            points += "<Form Id=\"" + std::to_string(next++) + "\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"" +
                      std::to_string(p.x) + "\" Y=\"" + std::to_string(p.y) + "\"/></Form>";
        const std::string text = "<Form Id=\"" + std::to_string(next++) + "\" NrFam=\"" + std::to_string(fam) +
                                 "\" NrForm=\"" + std::to_string(form) + "\" Npts=\"" +
                                 std::to_string(vertices.size()) + "\" " + attrs + "><Childs>" + points +
                                 "</Childs>" + rest + "</Form>";
        xml.emplace_back();
        EXPECT_TRUE(xml.back().LoadXml(text)) << text;
        return xml.back().DocumentElement();
    }
    std::vector<XmlDocument> xml;
    int next = 100;
};
