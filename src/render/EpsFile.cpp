#include "render/EpsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <unordered_set>
#include <vector>

#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/TransfosList.h"
#include "platform/NumberText.h"
#include "platform/TextJoin.h"
#include "platform/TextOutputStream.h"
#include "platform/Utf8.h"
#include "transform/Transformation.h"

namespace {

// The names the file calls outside its procedures: the writers' procedures,
// the operators their lines use and those of the file's own lines, and the
// texts a number that is not finite is written as, and the values that
// procedures look up when they run.  A label of one of these texts would
// shadow it.
const std::unordered_set<std::string_view>& Reserved() {
  static const std::unordered_set<std::string_view> names{
      "droite", "demidroite", "segment", "fleche", "distance", "cercle", "disque", "cercleorientepos",
      "cercleorienteneg", "disqueorientepos", "disqueorienteneg", "arcoripos", "arcorineg", "arccerclesecteur",
      "arcsecteur", "secteurdisque", "lacet", "lacetrempli", "decoupler", "accoupler", "ellipse",
      "suitepoints", "droiteintercadre", "paralld", "polygone", "polygonerempli", "traittirete",
      "traitplein", "point", "fixeepaisseurtrait", "fixecouleurtrait", "vert", "noir", "newpath", "get", "pop", "exch", "roll", "store", "gsave", "grestore", "end",
      "restore", "showpage", "nan", "inf", "true", "false", "null"};
  return names;
}

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name reads as a PostScript number (once escaped, only integers and
// reals with an exponent are left), or as the name of a shape ("f" and its
// id) or of an unlabelled point ("p" and its id).
bool Clashes(std::string_view e) {
  if (Digits(e)) return true;
  if (const auto x = e.find_first_of("Ee"); x != std::string_view::npos && Digits(e.substr(0, x)) && Digits(e.substr(x + 1)))
    return true;
  if ((e.front() == 'f' || e.front() == 'p') && Digits(e.substr(1))) return true;
  return Reserved().count(e) > 0;
}

void Hex(std::string& out, std::uint32_t c) {
  static const char digits[] = "0123456789ABCDEF";
  char buf[8];
  int n = 0;
  do {
    buf[n++] = digits[c & 15];
    c >>= 4;
  } while (c != 0);
  if (n == 1) buf[n++] = '0';
  out += '_';
  while (n > 0) out += buf[--n];
  out += '_';
}

bool Plain(std::uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Extent of the figure, document coordinates.
struct Extent {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  void Add(const BasicPoint& p, double r = 0) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r)) return;
    if (!any) {
      x0 = p.x - r, y0 = p.y - r, x1 = p.x + r, y1 = p.y + r;
      any = true;
      return;
    }
    x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
    x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
  }
};

// Points per document unit: one centimetre.
constexpr double kScale = 72 / 2.54;

// The procedures the writers call.  Points are [x y] arrays, lines and
// segments pairs of points, circles [centre radius], arcs [[start centre
// end] radius], the radius signed by the direction (counter-clockwise when
// positive), chains arrays of points and arc pieces.  Helpers are named
// with a hyphen, which no name from a label holds; locals live in a
// dictionary of their own.
const char* const kProcedures = R"(/ef-xy { aload pop } bind def
/ef-min { 2 copy gt { exch } if pop } bind def
/ef-max { 2 copy lt { exch } if pop } bind def
/ef-angle { 2 copy abs exch abs add 1e-12 gt { atan } { pop pop 0 } ifelse } bind def
/ef-suivant { { currentpoint pop pop } stopped { moveto } { lineto } ifelse } bind def
/ef-remplir { gsave 0.85 setgray fill grestore stroke } bind def
/ef-tete { newpath 0 0 moveto ef-u -10 mul ef-u 4 mul lineto ef-u -10 mul ef-u -4 mul lineto closepath fill } bind def
/decoupler { aload pop } bind def
/accoupler { 2 array astore } bind def
/distance { aload pop ef-xy 3 -1 roll ef-xy 3 -1 roll sub dup mul 3 1 roll sub dup mul add sqrt } bind def
/ef-bornes { 12 dict begin
  aload pop ef-xy /by exch def /bx exch def ef-xy /ay exch def /ax exch def
  /dx bx ax sub def /dy by ay sub def /t0 -1e30 def /t1 1e30 def
  dx abs 1e-9 gt { ef-cadre 0 get ax sub dx div ef-cadre 2 get ax sub dx div
    2 copy ef-max t1 ef-min /t1 exch def ef-min t0 ef-max /t0 exch def } if
  dy abs 1e-9 gt { ef-cadre 1 get ay sub dy div ef-cadre 3 get ay sub dy div
    2 copy ef-max t1 ef-min /t1 exch def ef-min t0 ef-max /t0 exch def } if
  t0 t1 gt t1 1e29 gt or { /t0 0 def /t1 1 def } if
  ax ay dx dy t0 t1 end } bind def
/ef-en { 5 dict begin /t exch def /dy exch def /dx exch def /ay exch def /ax exch def
  [ ax dx t mul add ay dy t mul add ] end } bind def
/droiteintercadre { ef-bornes 6 dict begin /t1 exch def /t0 exch def /dy exch def /dx exch def /ay exch def /ax exch def
  [ ax ay dx dy t0 ef-en ax ay dx dy t1 ef-en ] end } bind def
/segment { newpath aload pop exch ef-xy moveto ef-xy lineto stroke } bind def
/droite { droiteintercadre segment } bind def
/demidroite { dup 0 get exch ef-bornes exch pop ef-en accoupler segment } bind def
/ef-pointe { 4 dict begin ef-xy /by exch def /bx exch def ef-xy /ay exch def /ax exch def
  bx ax sub abs by ay sub abs add 1e-9 gt {
    gsave bx by translate by ay sub bx ax sub atan rotate ef-tete grestore } if end } bind def
/ef-paire { dup length 3 eq { dup 0 get exch 2 get 2 array astore } if } bind def
/fleche { ef-paire dup segment aload pop ef-pointe } bind def
/paralld { 6 dict begin aload pop ef-xy /by exch def /bx exch def ef-xy /ay exch def /ax exch def
  ef-xy /py exch def /px exch def
  [ [ px py ] [ px bx ax sub add py by ay sub add ] ] end } bind def
/ef-cercle { newpath aload pop exch ef-xy 3 -1 roll 0 360 arc closepath } bind def
/cercle { ef-cercle stroke } bind def
/disque { ef-cercle ef-remplir } bind def
/ef-sens { 4 dict begin /s exch def aload pop /r exch def ef-xy /cy exch def /cx exch def
  gsave cx r add cy translate s 0 gt { 90 } { 270 } ifelse rotate ef-tete grestore end } bind def
/cercleorientepos { dup cercle 1 ef-sens } bind def
/cercleorienteneg { dup cercle -1 ef-sens } bind def
/disqueorientepos { dup disque 1 ef-sens } bind def
/disqueorienteneg { dup disque -1 ef-sens } bind def
/ellipse { 8 dict begin aload pop ef-xy /qy exch def /qx exch def ef-xy /ry exch def /rx exch def
  ef-xy /cy exch def /cx exch def
  rx cx sub qy cy sub mul ry cy sub qx cx sub mul sub abs 1e-12 gt {
    matrix currentmatrix [ rx cx sub ry cy sub qx cx sub qy cy sub cx cy ] concat
    newpath 0 0 1 0 360 arc closepath setmatrix stroke } if end } bind def
/ef-piece { dup 0 get exch dup length 1 sub get } bind def
/ef-arc { 8 dict begin /r exch def aload pop ef-xy /ey exch def /ex exch def ef-xy /cy exch def /cx exch def
  ef-xy /sy exch def /sx exch def
  cx cy r abs sy cy sub sx cx sub ef-angle ey cy sub ex cx sub ef-angle
  r 0 lt { arcn } { arc } ifelse end } bind def
/ef-arcfleche { 2 copy newpath ef-arc stroke
  5 dict begin /r exch def aload pop ef-xy /ey exch def /ex exch def ef-xy /cy exch def /cx exch def pop
  gsave ex ey translate ey cy sub ex cx sub ef-angle r 0 lt { -90 } { 90 } ifelse add rotate ef-tete grestore
  end } bind def
/arccerclesecteur { newpath ef-piece ef-arc stroke } bind def
/arcoripos { ef-piece abs ef-arcfleche } bind def
/arcorineg { ef-piece abs neg ef-arcfleche } bind def
/arcsecteur { ef-piece /ef-arc cvx 3 array astore cvx } bind def
/secteurdisque { newpath dup 0 get 1 get ef-xy moveto exec closepath ef-remplir } bind def
/ef-chemin { newpath { dup xcheck { exec } { ef-xy ef-suivant } ifelse } forall closepath } bind def
/lacet { ef-chemin stroke } bind def
/lacetrempli { ef-chemin ef-remplir } bind def
/polygone { ef-chemin stroke } bind def
/polygonerempli { ef-chemin ef-remplir } bind def
/point { newpath ef-xy ef-u 3 mul 0 360 arc fill } bind def
/fixeepaisseurtrait { ef-u mul setlinewidth } bind def
/fixecouleurtrait { aload pop setrgbcolor } bind def
/vert [ 0 0.6 0 ] def
/noir [ 0 0 0 ] def
/suitepoints { { newpath ef-xy ef-u 1.5 mul 0 360 arc fill } forall } bind def
/traittirete { [ ef-u 3 mul ef-u 3 mul ] 0 setdash } bind def
/traitplein { [] 0 setdash } bind def
/.setopacityalpha where { pop } {
  /.setfillconstantalpha where
    { pop /.setopacityalpha { dup .setfillconstantalpha .setstrokeconstantalpha } bind def }
    { /.setopacityalpha { pop } bind def } ifelse } ifelse
/nan 0 def /inf 0 def /-nan 0 def /-inf 0 def
)";

// The points renamed by the picture being written.
const std::unordered_set<const Shape*>* gRenamed = nullptr;

std::string Unblanked(std::string name) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

std::string EpsFile::Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    const std::uint32_t c = utf8::Decode(text, i, n);
    if (Plain(c)) out += static_cast<char>(c);
    else Hex(out, c);
    i += n;
  }
  return out;
}

std::string EpsFile::Name(std::string_view text) {
  std::string e = Escaped(text);
  if (e.empty() || !Clashes(e)) return e;
  std::string out;
  Hex(out, static_cast<unsigned char>(e.front()));
  out.append(e, 1, std::string::npos);
  return out;
}

std::string EpsFile::Separated(std::string name) {
  if (name.empty() || name.back() != ' ') name += ' ';
  return name;
}

bool EpsFile::Renamed(const Shape* p) { return gRenamed && gRenamed->count(p) > 0; }

void EpsFile::Write(WindContent& doc, TextOutputStream& out) {
  ObjectsList& objects = doc.TheObjects;
  // Every point of the figure, once: the document's own and the vertices
  // and points lying on its shapes.
  std::vector<Point*> points;
  std::unordered_set<const Shape*> seen;
  auto addPoint = [&](Point* p) {
    if (p && !p->deleted && seen.insert(p).second) points.push_back(p);
  };
  Extent extent;
  for (std::int64_t i = 0; i < objects.count(); ++i) {
    Shape* s = objects.item(i);
    if (!s || s->deleted) continue;
    if (auto* p = dynamic_cast<Point*>(s)) addPoint(p);
    for (Point* p : s->Points) addPoint(p);
    for (Point* p : s->Childs) addPoint(p);
    if (s->IsKindOf(ShapeKind::Circle))
      if (auto c = s->GetGravityCenter()) extent.Add(*c, std::fabs(s->GetRadius()));
  }
  for (Point* p : points) extent.Add(p->Bpt);
  // A name is one point's: a later point labelled alike takes its own
  // generated name, so that each shape is drawn through its own points.
  std::unordered_set<const Shape*> renamed;
  {
    std::unordered_set<std::string> taken;
    for (Point* p : points)
      if (!taken.insert(Unblanked(p->etiquet())).second) renamed.insert(p);
  }
  struct Scope {
    const std::unordered_set<const Shape*>* outer;
    ~Scope() { gRenamed = outer; }
  } scope{gRenamed};
  gRenamed = &renamed;
  if (!extent.any) extent.x1 = extent.y1 = 10, extent.any = true;
  const double margin = std::max(1.0, 0.1 * std::max(extent.x1 - extent.x0, extent.y1 - extent.y0));
  const double x0 = extent.x0 - margin, y0 = extent.y0 - margin, x1 = extent.x1 + margin, y1 = extent.y1 + margin;
  const double w = (x1 - x0) * kScale, h = (y1 - y0) * kScale;

  std::vector<Shape*> order;
  for (Shape* s : objects.PlanShapes())
    if (s && !s->deleted) order.push_back(s);

  out.WriteLine("%!PS-Adobe-3.0 EPSF-3.0");
  out.WriteLine(Join({"%%BoundingBox: 0 0 ", Str(std::ceil(w)), " ", Str(std::ceil(h))}));
  out.WriteLine(Join({"%%HiResBoundingBox: 0 0 ", Str(w), " ", Str(h)}));
  out.WriteLine("%%Creator: AnimVorlas");
  out.WriteLine("%%LanguageLevel: 2");
  out.WriteLine("%%EndComments");
  out.WriteLine("%%BeginProlog");
  out.WriteLine("/EpsFigure 96 dict def");
  out.WriteLine("EpsFigure begin");
  // Lines are cut a line width inside the box, so that their round ends
  // stay in it.
  const double u = 1 / kScale;
  out.WriteLine(
      Join({"/ef-cadre [", Str(x0 + u), " ", Str(y0 + u), " ", Str(x1 - u), " ", Str(y1 - u), "] def"}));
  out.WriteLine(Join({"/ef-u ", Str(u), " def"}));
  out.Write(kProcedures);
  out.WriteLine("end");
  out.WriteLine("%%EndProlog");
  out.WriteLine("save");
  out.WriteLine("EpsFigure begin");
  out.WriteLine(Join({Str(kScale), " ", Str(kScale), " scale ", Str(-x0), " ", Str(-y0), " translate"}));
  out.WriteLine("ef-u setlinewidth 1 setlinejoin 1 setlinecap");
  out.WriteLine(Join({"/EpsPts ", Str(static_cast<std::int64_t>(points.size() + order.size() + 1)), " dict def"}));
  out.WriteLine("EpsPts begin");
  // Every name the figure defines is first made here, so that a point's
  // line stores into this dictionary even under the name of an operator.
  std::string names = "[";
  for (Point* p : points) names += Join({" /", Unblanked(p->etiquet())});
  for (Shape* s : order) names += Join({" /f", Str(s->id)});
  names += " ] { 0 def } bind forall";
  out.WriteLine(names);
  for (Point* p : points) p->saveeps(out);
  // A shape that lacks what its writer names (a vertex, an arc centre) is
  // left out of the picture rather than stopping it.
  std::vector<Shape*> written;
  for (Shape* s : order) {
    try {
      std::string def;
      if (s->DroiteKind() >= 0 && s->Points.size() >= 2 && s->Points[0] && s->Points[1])
        def = Join({"[ ", s->Points[0]->etiquet(), " ", s->Points[1]->etiquet(), " ]"});
      else
        def = s->makedefeps();
      if (!def.empty()) out.WriteLine(Join({"/f", Str(s->id), " ", def, " store"}));
      written.push_back(s);
    } catch (const std::exception&) {
    }
  }
  // Each transformation once, after its support's lines, as the canvas
  // paints its marker over its support.
  std::unordered_set<const Transformation*> marked;
  auto markers = [&](Shape* s, TextOutputStream& lines) {
    auto of = [&](Shape* support) {
      if (!support || !support->tsfi()) return;
      for (std::int64_t i = 0; i < support->tsfi()->count(); ++i)
        if (Transformation* t = support->tsfi()->item(i); t && marked.insert(t).second) t->ToEps(lines);
    };
    of(s);
    for (Point* p : s->Childs) of(p);
  };
  for (Shape* s : written) {
    TextOutputStream lines = TextOutputStream::InMemory();
    try {
      s->ToEps(lines);
    } catch (const std::exception&) {
      continue;
    }
    // A marker whose support lacks what its kind reads is left out alone.
    TextOutputStream marks = TextOutputStream::InMemory();
    try {
      markers(s, marks);
      lines.Write(marks.Text());
    } catch (const std::exception&) {
    }
    if (lines.Text().empty()) continue;
    out.WriteLine("gsave");
    out.Write(lines.Text());
    out.WriteLine("grestore");
  }
  out.WriteLine("end end restore");
  out.WriteLine("showpage");
  out.WriteLine("%%EOF");
}
