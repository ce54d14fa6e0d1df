/*
 * Builds shapes by writing their XML as text, parsing it and handing the root element to the
 * document's object list, so tests exercise the reading code along with the shape. The shape
 * helpers pass vertices, orientation and arc centres to Read, which calls Element and CreateShape
 * and checks the class that comes back. Identifiers come from one counter that runs on through the
 * whole test, and the parsed documents are kept in the fixture. SetUp has to run first, because
 * the list is reached through doc.
 */
#pragma once
// A current document on a canvas of 800 x 800 pixels at 40 pixels a unit:
// the view runs from -10 to 10 on both axes and the magnetic distance is
// 0.2 units.  Chains and sectors are read from elements written here, the
// way a figure document brings them.
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/XmlDocument.h"
#include "shapes/DSect.h"
#include "shapes/HalfDsk.h"
#include "shapes/Lacet.h"
#include "shapes/Secteur.h"
#include "support/TestWorld.h"

inline void ExpectAt(const BasicPoint& p, const BasicPoint& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
}
// The assertion guards the dereference: on an empty value it records a failure and leaves this
// helper, but the calling test carries on.
inline void ExpectAt(const std::optional<BasicPoint>& p, const BasicPoint& q, double tol = 1e-9) {
    ASSERT_TRUE(p.has_value());
    ExpectAt(*p, q, tol);
}

class ChainWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        testworld::InstallCanvas(800, 800, 40);
        doc = &testworld::NewDocument();
    }
    ObjectsList& list() { return doc->TheObjects; }

    // Seventeen significant digits are enough for a double to come back from text unchanged, so
    // exact comparisons remain possible after reading.
    static std::string Num(double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return buf;
    }
    std::string PointXml(const BasicPoint& p) {
        return "<Form Id=\"" + std::to_string(next++) + "\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"" + Num(p.x) +
               "\" Y=\"" + Num(p.y) + "\"/></Form>";
    }
    // The "InfosArcs" element of the given centres by side.
    static std::string Arcs(const std::map<int, BasicPoint>& centres) {
        std::string t = "<InfosArcs><Supports N=\"" + std::to_string(centres.size()) + "\">";
        for (const auto& [side, c] : centres)
            t += "<Centre Nr=\"" + std::to_string(side) + "\" CoordX=\"" + Num(c.x) + "\" CoordY=\"" + Num(c.y) + "\"/>";
        return t + "</Supports></InfosArcs>";
    }
    XmlElement Element(std::int64_t fam, std::int64_t form, const std::vector<BasicPoint>& vertices, std::int64_t ori,
                       const std::string& rest) {
        // The vertices are written first and so take the lower identifiers: for a first shape of
        // three vertices they get 100 to 102, and the shape gets 103.
        std::string childs;
        for (const BasicPoint& p : vertices) childs += PointXml(p);
        const std::string text = "<Form Id=\"" + std::to_string(next++) + "\" NrFam=\"" + std::to_string(fam) +
                                 "\" NrForm=\"" + std::to_string(form) + "\" Npts=\"" +
                                 std::to_string(vertices.size()) + "\" Ori=\"" + std::to_string(ori) +
                                 "\"><Childs>" + childs + "</Childs>" + rest + "</Form>";
        // The document is stored before it is loaded, so it outlives this call along with the
        // element returned. Text that fails to parse is printed with the failure.
        xml.emplace_back();
        EXPECT_TRUE(xml.back().LoadXml(text)) << text;
        return xml.back().DocumentElement();
    }
    template <class T>
    T* Read(std::int64_t fam, std::int64_t form, const std::vector<BasicPoint>& vertices, std::int64_t ori,
            const std::string& rest) {
        Shape* s = list().CreateShape(Element(fam, form, vertices, ori, rest));
        auto* t = dynamic_cast<T*>(s);
        // An unexpected class or a null shape is reported without stopping the test, and the
        // caller then receives a null pointer.
        EXPECT_NE(t, nullptr);
        return t;
    }
    // A curvilinear polygon through the vertices whose sides in `centres`
    // are arcs about the given centres.
    Lacet* Chain(const std::vector<BasicPoint>& vertices, const std::map<int, BasicPoint>& centres = {},
                 std::int64_t ori = 1) {
        return Read<Lacet>(7, 0, vertices, ori, centres.empty() ? "" : Arcs(centres));
    }
    DSect* Sector(const BasicPoint& c, const BasicPoint& a, const BasicPoint& b, std::int64_t ori = 1) {
        return Read<DSect>(5, 2, {c, a, b}, ori, Arcs({{1, c}}));
    }
    HalfDsk* Half(const BasicPoint& c, const BasicPoint& a, std::int64_t ori = 1) {
        // The third vertex mirrors a through the centre: with c = (1, 1) and a = (3, 1) it is (-1,
        // 1), so the two ends lie on one diameter.
        return Read<HalfDsk>(5, 3, {c, a, c * 2.0 - a}, ori, Arcs({{1, c}}));
    }
    Secteur* Angular(const BasicPoint& c, const BasicPoint& a, const BasicPoint& b, std::int64_t ori = 1) {
        return Read<Secteur>(1, 8, {c, a, b}, ori, Arcs({{1, c}}));
    }

    WindContent* doc = nullptr;
    std::vector<XmlDocument> xml;
    int next = 100;
};
