// The chain's outline: hit tests, points on the outline, the merging test,
// the update after a move and the arc data of documents.
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/Globals.h"
#include "geometry/Angle.h"
#include "geometry/BiBPoint.h"
#include "geometry/GlobalGeometry.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "shapes/Lacet.h"
#include "transform/Transformation.h"
#include "model/DocumentRead.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Magnetic() { return Globals::can ? Globals::can->MagneticDist : 0; }

}  // namespace

// --- Hit tests

std::int64_t Lacet::PointOnSide(const BasicPoint& p) {
    const double d = Magnetic();
    const auto n = static_cast<std::int64_t>(Sides());
    for (std::int64_t i = 0; i < n; ++i) {
        const BasicPoint& A = Vertex(i);
        const BasicPoint& B = Vertex(i + 1);
        if (const auto C = GetCentre(i)) {
            if (std::fabs(p.Distance(*C) - C->Distance(A)) <= d &&
                std::fabs(computeangle(i, p)) <= std::fabs(GetArcAngle(i)))
                return i;
        } else {
            // Coincident ends give no abscissa: such a side is under nothing.
            if (A == B) continue;
            if (p.Distance(A, B) <= d && p.Between(A, B)) return i;
        }
    }
    return -1;
}

std::int64_t Lacet::PointOnCurvedSide(const BasicPoint& p) {
    std::int64_t a = -1;
    const auto n = static_cast<std::int64_t>(Sides());
    for (std::int64_t i = 0; i < n; ++i)
        if (p.Distance(Vertex(i)) < 0.01) a = i;
    if (a == -1) a = PointOnSide(p);
    if (a != -1 && !GetCentre(a)) return -1;
    return a;
}

// A crossing of the horizontal half-line from p counts when exactly one end
// of a piece lies strictly above it, so a vertex level with p counts for
// the sides that leave its height and never twice.  Arc sides are cut into
// pieces monotone in y at the top and bottom of their circle.
bool Lacet::pInShape(const BasicPoint& p) {
    bool inside = false;
    const auto n = static_cast<std::int64_t>(Sides());
    auto piece = [&](const BasicPoint& a, const BasicPoint& b, const BasicPoint* c, double r, bool right) {
        if ((a.y > p.y) == (b.y > p.y)) return;
        double x;
        if (c) {
            const double h = std::sqrt(std::max(0.0, r * r - (p.y - c->y) * (p.y - c->y)));
            x = right ? c->x + h : c->x - h;
        } else {
            x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        }
        if (x >= p.x) inside = !inside;
    };
    for (std::int64_t i = 0; i < n; ++i) {
        const BasicPoint& A = Vertex(i);
        const BasicPoint& B = Vertex(i + 1);
        const auto C = GetCentre(i);
        if (!C) {
            piece(A, B, nullptr, 0, false);
            continue;
        }
        const double r = C->Distance(A);
        const double t0 = Globals::Getangle(*C, A);
        const double sweep = GetArcAngle(i);
        const double t1 = t0 + sweep;
        // The angles where the circle is highest or lowest, strictly inside
        // the sweep, in the order the arc meets them.
        std::vector<double> cuts;
        const double lo = std::min(t0, t1), hi = std::max(t0, t1);
        for (double t = std::floor((lo - kPi / 2) / kPi) * kPi + kPi / 2; t < hi; t += kPi)
            if (t > lo) cuts.push_back(t);
        if (sweep < 0) std::reverse(cuts.begin(), cuts.end());
        BasicPoint from = A;
        double at = t0;
        auto step = [&](const BasicPoint& to, double angle) {
            const double mid = (at + angle) / 2;
            piece(from, to, &*C, r, std::cos(mid) > 0);
            from = to;
            at = angle;
        };
        for (double t : cuts) step(*C + BasicPoint(std::cos(t), std::sin(t)) * r, t);
        step(B, t1);
    }
    return inside;
}

bool Lacet::SubSectPInShape(std::int64_t i, const BasicPoint& p) {
    const auto C = GetCentre(i);
    if (!C) return false;
    // Angles compared by size, so that either orientation tests the arc's
    // own sector.
    return p.Distance(*C) <= C->Distance(Vertex(i)) && std::fabs(computeangle(i, p)) <= std::fabs(GetArcAngle(i));
}

// --- Points on the outline

double Lacet::parametre(Point* pt) {
    if (!pt) return -1;
    const std::int64_t v = GetIndexPoint(pt);
    if (v != -1) return static_cast<double>(v);
    const std::int64_t s = PointOnSide(pt->Bpt);
    if (s == -1) return -1;
    return static_cast<double>(s) + pt->Bpt.Location(Vertex(s), Vertex(s + 1));
}

double Lacet::parametresurlacet(Point* pt) {
    if (!pt) return -1;
    const std::int64_t v = GetIndexPoint(pt);
    if (v != -1) return static_cast<double>(v);
    const std::int64_t s = PointOnSide(pt->Bpt);
    if (s == -1) return -1;
    if (GetCentre(s)) {
        const double sweep = GetArcAngle(s);
        return static_cast<double>(s) + (sweep == 0 ? 0 : computeangle(s, pt->Bpt) / sweep);
    }
    return static_cast<double>(s) + pt->Bpt.Location(Vertex(s), Vertex(s + 1));
}

Point* Lacet::NextBorderPoint(Point* p, Point* q) {
    if (!p || !q || Sides() == 0) return nullptr;
    auto place = [this](Point* x) { return PointOnCurvedSide(x->Bpt) != -1 ? parametresurlacet(x) : parametre(x); };
    const double a = place(q);
    const double b = place(p);
    if (std::floor(a) == std::floor(b) && a >= b) return q;
    const auto next = static_cast<std::int64_t>(std::floor(b)) + 1;
    const auto n = static_cast<std::int64_t>(Sides());
    return Points[static_cast<std::size_t>(((next % n) + n) % n)];
}

void Lacet::Positionner(Point* pt) {
    if (!pt) return;
    const std::int64_t K = pt->PointSur() ? pt->PointSur()->GetPosition(this) : -1;
    if (K < 0 || static_cast<std::size_t>(K) >= pt->Numside().size() || static_cast<std::size_t>(K) >= pt->location().size()) {
        SetPoint(pt);
        return;
    }
    const auto k = static_cast<std::size_t>(K);
    bool held = pt->Surseg;
    for (Shape* c : pt->ConstructedShapes) {
        if (held) break;
        if (!c) continue;
        if (c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Cut) held = true;
        if (auto* q = dynamic_cast<Point*>(c); q && q->Surseg) held = true;
    }
    if (!held) {
        const std::int64_t s = PointOnSide(pt->Bpt);
        if (s != -1) pt->EditRare().Numside[k] = s;
    }
    const std::int64_t a = pt->Numside()[k];
    if (a >= 0 && a < static_cast<std::int64_t>(Sides())) {
        const BasicPoint A = Vertex(a);
        const BasicPoint B = Vertex(a + 1);
        if (const auto C = GetCentre(a)) {
            pt->putonarc(A, B, *C, computeangle(a, pt->Bpt), GetArcAngle(a), GetStartAngle(a), K);
        } else {
            const double t = pt->Bpt.Location(A, B);
            pt->EditRare().location[k] = std::isfinite(t) ? t : 0;
            if (pt->pieddeperp()) {
                // The foot of a perpendicular never leaves its side: off it,
                // it is invalid where it stands.
                if (t < 0 || t > 1) {
                    pt->Invalider();
                } else {
                    pt->Valider();
                    pt->PutOnSegment(A, B, pt->location()[k], K);
                }
            } else {
                pt->PutOnSegment(A, B, pt->location()[k], K);
            }
        }
    }
    SetPoint(pt);
}

std::optional<BasicPoint> Lacet::PositionAtLocation(std::int64_t k, double r) {
    if (k < 0 || k >= static_cast<std::int64_t>(Sides())) return std::nullopt;
    const BasicPoint& A = Vertex(k);
    if (const auto C = GetCentre(k)) return A.Rotation(*C, r * GetArcAngle(k));
    return A + (Vertex(k + 1) - A) * r;
}

// --- Merging test

bool Lacet::PossibleFusionWith(Lacet* other, std::int64_t& i, std::int64_t& j, std::int64_t& k) {
    if (!other) return false;
    // A standard shape answers with its own test; asked back by a standard
    // shape of no test of its own, the chain's search runs.
    static bool handing = false;
    if (other->std && !handing) {
        handing = true;
        struct Reset {
            ~Reset() { handing = false; }
        } reset;
        return other->PossibleFusionWith(this, i, j, k);
    }
    if (Auto == 3 && other->Auto == 3 &&
        ((ConstructedBy && ConstructedBy->Shape == other) || (other->ConstructedBy && other->ConstructedBy->Shape == this)))
        return false;
    const auto n = static_cast<std::int64_t>(Sides());
    const auto m = static_cast<std::int64_t>(other->Sides());
    for (std::int64_t a = 0; a < n; ++a) {
        if (GetCentre(a)) continue;
        const BiBPoint mine(Vertex(a), Vertex(a + 1));
        for (std::int64_t b = 0; b < m; ++b) {
            if (other->GetCentre(b)) continue;
            const BiBPoint theirs(other->Vertex(b), other->Vertex(b + 1));
            if (mine.sufficientlynear(theirs)) {
                i = a, j = b, k = 1;
                return true;
            }
            if (mine.sufficientlynear(theirs.returned())) {
                i = a, j = b, k = -1;
                return true;
            }
        }
    }
    return false;
}

// --- Update after a move

void Lacet::UpdateShape() {
    Shape::UpdateShape();
    SizeArcData();
    if (ConstructedBy && ConstructedBy->Shape && coord) {
        Shape* src = ConstructedBy->Shape;
        const auto n = static_cast<std::int64_t>(Sides());
        if (ConstructedBy->Oper == ConstructionCode::Cut && !ConstructedBy->Data.empty()) {
            const Matrix* M = std::get_if<Matrix>(&ConstructedBy->Data[0]);
            for (std::int64_t i = 0; M && i < n; ++i) {
                if (coord->curved[static_cast<std::size_t>(i)] != 1) continue;
                std::optional<BasicPoint> centre;
                if (src->IsKindOf(ShapeKind::Circle)) {
                    if (!src->Points.empty() && src->Points[0]) centre = src->Points[0]->Bpt;
                } else if (auto* chain = dynamic_cast<Lacet*>(src)) {
                    // The source side the piece's vertex was cut from; a
                    // vertex with no such record keeps its centre.
                    Point* v = Points[static_cast<std::size_t>(i)];
                    Point* q = v && v->ConstructedBy ? dynamic_cast<Point*>(v->ConstructedBy->Shape) : nullptr;
                    if (q) {
                        std::int64_t s = chain->GetIndexPoint(q);
                        if (s == -1) s = chain->PointOnCurvedSide(q->Bpt);
                        if (s != -1) centre = chain->GetCentre(s);
                    }
                }
                if (centre) coord->centres[static_cast<std::size_t>(i)] = *M * *centre;
            }
        } else if (ConstructedBy->Oper == ConstructionCode::Image) {
            Transformation* t = ConstructedBy->TransformationAt(0);
            if (t && src->coord) {
                const auto& theirs = src->coord->centres;
                for (std::int64_t j = 0; j < n && static_cast<std::size_t>(j) < theirs.size(); ++j)
                    if (theirs[static_cast<std::size_t>(j)])
                        coord->centres[static_cast<std::size_t>(j)] = t->M * *theirs[static_cast<std::size_t>(j)];
            }
        }
    }
    if (Hybrid()) {
        BuildArcs();
        // A centre of gravity counts the points that cut the arcs, which the
        // figure placed it by before they were built again.
        for (std::size_t i = 0; i < ConstructedShapes.size(); ++i)
            if (Point* c = ConstructedShapes[i] ? ConstructedShapes[i]->ThisPoint() : nullptr;
                c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::Centre) {
                c->repositioncstedpoint();
                c->UpdateShape();
            }
    }
    Modified = true;
    EndMove();
    updateMacConstructedShapes();
}

// --- Arc data in documents

XmlElement Lacet::XMLPutInfosArcs(XmlDocument& doc) {
    XmlElement infos = doc.CreateElement("InfosArcs");
    XmlElement supports = doc.CreateElement("Supports");
    // The count is that of the centres written: an arc whose centre is
    // gone (a skeleton that no longer holds it) would make a file that
    // its reader refuses.
    std::int64_t written = 0;
    if (coord)
        for (std::size_t i = 0; i < Sides() && i < coord->curved.size(); ++i) {
            if (coord->curved[i] != 1 || i >= coord->centres.size() || !coord->centres[i]) continue;
            XmlElement c = doc.CreateElement("Centre");
            c.SetAttribute("Nr", Str(static_cast<std::int64_t>(i)));
            c.SetAttribute("CoordX", Str(coord->centres[i]->x));
            c.SetAttribute("CoordY", Str(coord->centres[i]->y));
            supports.AppendChild(c);
            ++written;
        }
    supports.SetAttribute("N", Str(written));
    infos.AppendChild(supports);
    return infos;
}

namespace {

// A number of the arc data: the value cut toward zero; none when it is no
// finite number in the range of sides.
std::optional<std::int64_t> Whole(const XmlNode& e, const char* name) {
    const double v = std::trunc(Val(e.GetAttribute(name)));
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15) return std::nullopt;
    return static_cast<std::int64_t>(v);
}


[[noreturn]] void Refuse(const char* why) { throw DocumentReadError(why); }

}  // namespace

void Lacet::XMLReadInfoArcs(const XmlElement& element) {
    XmlNodeList found = element.Xql("InfosArcs");
    if (found.Length() == 0) return;
    const XmlNode supports = found.Item(0).FirstChild();
    if (supports.IsNull() || supports.Type() != XmlNodeType::Element) Refuse("arc data without their supports");
    const std::optional<std::int64_t> N = Whole(supports, "N");
    const auto n = static_cast<std::int64_t>(Sides());
    // Every centre is checked before any is taken.
    std::vector<std::pair<std::int64_t, BasicPoint>> centres;
    std::set<std::int64_t> sides;
    for (std::int64_t c = 0; c < supports.ChildCount(); ++c) {
        const XmlNode e = supports.Child(c);
        if (e.Type() != XmlNodeType::Element) continue;
        const std::optional<std::int64_t> r = Whole(e, "Nr");
        if (!r || *r < 0 || *r >= n || !sides.insert(*r).second) Refuse("an arc centre names no side of its shape");
        centres.emplace_back(*r, BasicPoint(docread::RealOr0(e, "CoordX"), docread::RealOr0(e, "CoordY")));
    }
    if (!N || *N != static_cast<std::int64_t>(centres.size())) Refuse("the arc count disagrees with the arc centres");
    narcs = *N;
    if (narcs == 0) return;
    if (!coord) updatecoord();
    coord->curved.assign(static_cast<std::size_t>(n), 0);
    coord->centres.assign(static_cast<std::size_t>(n), std::nullopt);
    for (const auto& [r, p] : centres) {
        coord->curved[static_cast<std::size_t>(r)] = 1;
        coord->centres[static_cast<std::size_t>(r)] = p;
    }
    PrepareSkull(Points.empty() ? BasicPoint(0, 0) : Points[0]->Bpt);
    BuildArcs();
}
