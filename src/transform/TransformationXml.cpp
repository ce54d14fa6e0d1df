// A transformation's writers: its element inside its support's element,
// and its marker as EPS lines.
#include <stdexcept>
#include <string>

#include "app/XmlNames.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/EpsFile.h"
#include "transform/Transformation.h"

// The attributes mirror what Make reads back: an omitted "Hid" or "Index" is read as 0, so leaving
// them out means not hidden and side 0.
XmlElement Transformation::XMLPutInContainer(XmlDocument& doc) {
  XmlElement e = doc.CreateElement(XmlName("Transformation"));
  e.SetAttribute("TsfType", type);
  e.SetAttribute("Ori", ori);
  if (Hidden2) e.SetAttribute("Hid", "1");
  if (supp) {
    e.AppendChild(supp->XMLPutIdINContainer(doc));
    if (supp->IsKindOf(ShapeKind::Lacet)) e.SetAttribute("Index", index);
  }
  return e;
}

void Transformation::ToEps(TextOutputStream& out) {
  // Hidden2 suppresses the export even when show-all would still paint the marker on the canvas.
  if (!supp || supp->Hidden || supp->Invalid || supp->deleted || Hidden2 || type == None) return;
  Shape& s = *supp;
  // The EPS name of vertex i.
  auto N = [&](std::int64_t i) -> std::string {
    // The throw leaves ToEps before anything reaches out, since the lines gather in body. A
    // homothety of pairs on a support with three vertices fails at N(3) inside polygon(4), and out
    // stays untouched.
    if (i < 0 || i >= static_cast<std::int64_t>(s.Points.size()) || !s.Points[static_cast<std::size_t>(i)])
      throw std::out_of_range("the support has no vertex " + std::to_string(i));
    return s.Points[static_cast<std::size_t>(i)]->etiquet();
  };
  // The same where names follow one another with nothing between them: a
  // label's name carries no blank of its own, and two would run together.
  auto S = [&](std::int64_t i) { return EpsFile::Separated(N(i)); };
  const std::int64_t n = s.npts;
  // The same wrap as DrawTip uses, except that a support without vertices yields 0 here, leaving
  // it to N to reject a missing vertex.
  auto after = [&](std::int64_t i) { return n > 0 ? ((i + 1) % n + n) % n : 0; };
  // Built before anything is written, so that a support without the
  // vertices its kind reads leaves no half marker.
  TextOutputStream body = TextOutputStream::InMemory();
  auto arrow = [&](std::int64_t a, std::int64_t b, const char* blanks) {
    body.WriteLine(Join({"[ ", N(a), " 1", blanks, N(b), "]  fleche"}));
  };
  auto polygon = [&](std::int64_t count) {
    std::string line = "[";
    for (std::int64_t i = 0; i < count; ++i) line += (i == 0 ? "" : " ") + N(i);
    body.WriteLine(line + "] polygone ");
  };
  switch (type) {
  case Translation: {
    std::int64_t a = 0, b = 0;
    if (s.IsKindOf(ShapeKind::Droite)) a = 0, b = 1;
    else if (s.IsKindOf(ShapeKind::Polygon)) a = index, b = after(index);
    // Any ori other than 1 reverses the arrow, as in DrawTip.
    if (ori == 1) arrow(a, b, "  ");
    else arrow(b, a, " ");
    break;
  }
  case Rotation: {
    // The names must be fetched first: S throws when vertex 0, 1 or 2 is missing, so the direct
    // dereferences below run only when those points exist.
    const std::string start = S(1), centre = S(0), end = S(2);
    // Two orientations act here: this transformation's ori signs the radius, so a distance of 3
    // with ori -1 is written as -3, while the support's Ori selects the closing operator.
    const double r = s.Points[0]->Bpt.Distance(s.Points[1]->Bpt) * static_cast<double>(ori);
    body.WriteLine(
        Join({"[ [ ", start, centre, end, "] ", " 1 ", Str(r), " ] ", s.Ori == 1 ? " arcoripos" : " arcorineg"}));
    break;
  }
  case HalfTurn:
  case QuarterLeft:
  case QuarterRight:
    if (auto* p = dynamic_cast<Point*>(supp)) body.WriteLine(Join({EpsFile::Separated(p->etiquet()), " point"}));
    break;
  case AxialSymmetry:
    // A line support writes its own EPS into body, so its output also falls between the pen
    // settings. A band is kept out of the side segment branch.
    if (s.IsKindOf(ShapeKind::Droite)) s.ToEps(body);
    else if (s.IsKindOf(ShapeKind::Polygon) && !s.IsKindOf(ShapeKind::Bande))
      body.WriteLine(Join({"[ ", S(index), S(after(index)), "]  segment"}));
    else if (s.IsKindOf(ShapeKind::Secteur))
      body.WriteLine(Join({"[ ", S(0), S(index), "]  droite"}));
    break;
  case Homothety:
  case HomothetyOfPairs:
  case Similarity:
  case Stretch:
  case Displacement:
  case Shear:
    polygon(4);
    if (type == Stretch || type == Shear) {
      // These kinds fix vertices 0 and 1 and take vertex 3 onto vertex 2, hence a single arrow
      // between the last two.
      arrow(3, 2, " ");
    } else {
      arrow(0, 3, " ");
      if (type < Stretch) arrow(1, 2, " ");
    }
    break;
  case HomothetyOfCentre:
  case SimilarityOfCentre: arrow(1, 2, "  "); break;
  case SimilarityChained:
    polygon(3);
    arrow(0, 1, "  ");
    arrow(1, 2, "  ");
    break;
  default: break;
  }
  // The thick green pen is set just before the marker and put back to width 1 and black after it,
  // so that later lines in the same output do not inherit it.
  out.WriteLine("2 fixeepaisseurtrait");
  out.WriteLine("vert  fixecouleurtrait");
  out.Write(body.Text());
  out.WriteLine("1 fixeepaisseurtrait");
  out.WriteLine("noir  fixecouleurtrait");
}
