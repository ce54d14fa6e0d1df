#pragma once
// Polygons on given vertices, and shape elements of a document to read them
// from.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/XmlDocument.h"
#include "shapes/ShapeFixtures.h"
#include "support/GeometryExpect.h"

// p stands at q, to within the geometry tests' tolerance.
inline void ExpectAt(const BasicPoint& p, const BasicPoint& q) { testgeo::ExpectPoint(p, q.x, q.y); }

class PolygonWorld : public ShapeWorld {
protected:
    // A shape element of the given codes on point elements at the given
    // places; rest goes inside the element, attrs on it.
    XmlElement Element(std::int64_t fam, std::int64_t form, std::initializer_list<BasicPoint> places,
                       const std::string& attrs = "", const std::string& rest = "") {
        std::string vertices;
        for (const BasicPoint& p : places)
            vertices += "<Form Id=\"" + std::to_string(next++) + "\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"" +
                        std::to_string(p.x) + "\" Y=\"" + std::to_string(p.y) + "\"/></Form>";
        xml.emplace_back();
        const std::string text = "<Form Id=\"" + std::to_string(next++) + "\" NrFam=\"" + std::to_string(fam) +
                                 "\" NrForm=\"" + std::to_string(form) + "\" Npts=\"" +
                                 std::to_string(places.size()) + "\" " + attrs + "><Childs>" + vertices +
                                 "</Childs>" + rest + "</Form>";
        EXPECT_TRUE(xml.back().LoadXml(text)) << text;
        return xml.back().DocumentElement();
    }
    static std::vector<BasicPoint> Positions(const Shape& s) {
        std::vector<BasicPoint> out;
        for (const Point* p : s.Points) out.push_back(p->Bpt);
        return out;
    }
    std::vector<XmlDocument> xml;
    int next = 500;
};
