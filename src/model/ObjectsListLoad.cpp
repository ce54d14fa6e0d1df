// Reading a document's objects element into the list, in passes: every
// shape and point first, then the links that name others by identifier
// (points on shapes, transformations, conditions, construction records,
// figures), then the clean-up, the planes, the identifiers and the grid.
// Identifiers are looked up through an index kept while the list is read,
// so the whole reading is linear in the size of the document.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DocumentRead.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/FigureFiling.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/ShapeFactory.h"
#include "model/TransfosList.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/Grid.h"
#include "transform/Transformation.h"

namespace {

using docread::Int;

bool IsElement(const XmlNode& n) { return n.Type() == XmlNodeType::Element; }

// What the figure pass reads of an element of the objects element: left
// out when it is no element or its family is below 0 (the axes); the
// identifier of its shape and the figure number it stores (0 for none).
struct FiledElement {
  bool skipped = true;
  std::optional<std::int64_t> id;
  std::int64_t figId = 0;
  static FiledElement Of(const XmlNode& e, const std::string& famName);
};


// The passes look the family's name up once, not for every element.
std::int64_t Family(const XmlNode& e, const std::string& name) { return Int(e, name); }

// The shape an element of the objects element stands for; refuses the
// file when it names none.
Shape* Named(ObjectsList& list, const XmlNode& e) { return docread::Need(&list, Int(e, "Id"), "a shape element"); }

// A file name taken from a document: a bare name in its folder.
bool BareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// Keeps the load index of a list up to date for as long as it lives.
class IndexScope {
public:
  explicit IndexScope(ObjectsList& list) : list_(list) { list_.SetLoadIndex(&index_); }
  ~IndexScope() { list_.SetLoadIndex(nullptr); }
  IndexScope(const IndexScope&) = delete;
  IndexScope& operator=(const IndexScope&) = delete;
  void Add(Shape* s) {
    if (!s) return;
    index_.emplace(s->id, s);
    for (Point* c : s->Childs)
      if (c) index_.emplace(c->id, c);
  }
  void Rebuild() {
    list_.SetLoadIndex(nullptr);
    list_.FillIdIndex(index_);
    list_.SetLoadIndex(&index_);
  }

private:
  ObjectsList& list_;
  IdMap index_;
};

IndexScope* gScope = nullptr;

// The element children of the objects element a reading walks, with what
// the passes ask of each (family, identifier, points element) read on first
// use: the passes walk the same elements some seven times, and the tree
// read does not change while they run.  A value is read where the first
// pass asking for it would read it, so a bad one refuses the file at the
// same place as before.
class ShapeElements {
public:
  explicit ShapeElements(const XmlElement& objects) : objects_(objects) {
    entries_.reserve(static_cast<std::size_t>(objects.ChildCount()));
    for (std::int64_t i = 0; i < objects.ChildCount(); ++i) {
      const XmlNode c = objects.Child(i);
      // Text and comments between the shapes are no shapes.
      if (IsElement(c)) entries_.emplace_back(c.AsElement());
    }
  }
  bool Of(const XmlElement& objects) const { return objects == objects_; }
  std::size_t size() const { return entries_.size(); }
  const XmlElement& Element(std::size_t i) const { return entries_[i].element; }
  // The family under the name a pass reads it by (the dictionary's).
  std::int64_t Family(std::size_t i, const std::string& name) {
    if (name != famName_) {
      famName_ = name;
      for (Entry& e : entries_) e.read &= ~kFam;
    }
    Entry& e = entries_[i];
    if (!(e.read & kFam)) {
      e.fam = Int(e.element, name);
      e.read |= kFam;
    }
    return e.fam;
  }
  std::int64_t Id(std::size_t i) {
    Entry& e = entries_[i];
    if (!(e.read & kId)) {
      e.id = Int(e.element, "Id");
      e.read |= kId;
    }
    return e.id;
  }
  const XmlElement& Childs(std::size_t i) {
    Entry& e = entries_[i];
    if (!(e.read & kChilds)) {
      e.childs = docread::First(e.element, "Childs");
      e.read |= kChilds;
    }
    return e.childs;
  }

  // What the later passes look for in the i-th element and the elements
  // of its points, taken by the first pass while their nodes are at hand.
  // Most elements hold no such record: the passes then leave their nodes
  // alone, which in a large tree are out of the cache by the time they
  // run.  Until taken, every element counts as holding each record.
  void TakeRecords(std::size_t i) {
    Entry& e = entries_[i];
    auto look = [&e](const XmlNode& n) {
      if (!docread::TsfRecord(n).IsNull()) e.read |= kTsf;
      if (!docread::ConstructionRecord(n).IsNull()) e.read |= kBuilt;
      if (!docread::MacroRecord(n).IsNull()) e.read |= kMacro;
    };
    look(e.element);
    if (!e.element.AttributeView("Condby").empty()) e.read |= kCondition;
    e.pointIds = pointIds_.size();
    const XmlElement& childs = Childs(i);
    for (std::int64_t k = 0; k < childs.ChildCount(); ++k) {
      const XmlNode c = childs.Child(k);
      if (!IsElement(c)) continue;
      ++e.pointElements;
      look(c);
      // The conditions pass names each point by its identifier: one it
      // would refuse is left to that pass to refuse.
      const double id = std::trunc(Val(c.AttributeView("Id")));
      if (!c.AttributeView("Condby").empty() || !std::isfinite(id) || std::fabs(id) > 9.0e15) e.read |= kCondition;
      pointIds_.push_back(std::isfinite(id) ? static_cast<std::int64_t>(id) : 0);
    }
    e.childNodes = childs.ChildCount();
    e.filed = FiledElement::Of(e.element, XmlName("NrFam"));
    e.read |= kTaken;
  }
  enum Record : unsigned { kTsf = 16, kBuilt = 32, kMacro = 64, kCondition = 128 };
  bool Taken(std::size_t i) const { return (entries_[i].read & kTaken) != 0; }
  // Whether the element or one of its points may hold that record.
  bool MayHold(std::size_t i, Record r) const { return !Taken(i) || (entries_[i].read & r); }
  // Once taken: the element children of its points element, and all its
  // children.
  std::int64_t PointElements(std::size_t i) const { return entries_[i].pointElements; }
  std::int64_t ChildNodes(std::size_t i) const { return entries_[i].childNodes; }
  // The identifier of the j-th element of its points.
  std::int64_t PointId(std::size_t i, std::int64_t j) const {
    return pointIds_[entries_[i].pointIds + static_cast<std::size_t>(j)];
  }
  // What the figure pass reads of the i-th element; famName is the family
  // attribute's name, the one the first pass read under.
  FiledElement Filed(std::size_t i, const std::string& famName) const {
    const Entry& e = entries_[i];
    return (e.read & kTaken) ? e.filed : FiledElement::Of(e.element, famName);
  }

private:
  static constexpr unsigned kFam = 1, kId = 2, kChilds = 4, kTaken = 8;
  struct Entry {
    explicit Entry(XmlElement e) : element(std::move(e)) {}
    XmlElement element;
    std::int64_t fam = 0;
    std::int64_t id = 0;
    XmlElement childs;
    std::int64_t pointElements = 0;
    std::int64_t childNodes = 0;
    std::size_t pointIds = 0;
    FiledElement filed;
    unsigned read = 0;
  };
  std::vector<std::int64_t> pointIds_;
  XmlElement objects_;
  std::vector<Entry> entries_;
  std::string famName_;
};

ShapeElements* gElements = nullptr;

// Makes what a reading keeps the current one of its kind for as long as
// it lives, and the outer one current again after (readings nest).
template <class T>
class Current {
public:
  Current(T*& current, T* own) : current_(current), outer_(current) { current_ = own; }
  ~Current() { current_ = outer_; }
  Current(const Current&) = delete;
  Current& operator=(const Current&) = delete;

private:
  T*& current_;
  T* outer_;
};

// The elements of objects for a pass: those of the reading under way, or
// a table of the pass's own when it runs alone.
template <class Pass>
void WithElements(const XmlElement& objects, Pass pass) {
  if (gElements && gElements->Of(objects)) {
    pass(*gElements);
    return;
  }
  ShapeElements own(objects);
  pass(own);
}

// The shape the i-th element stands for; refuses the file when it names
// none.
Shape* Named(ObjectsList& list, ShapeElements& elements, std::size_t i) {
  return docread::Need(&list, elements.Id(i), "a shape element");
}

// A record whose chain of sources comes back to itself cannot be updated.
void CheckNoCycle(ObjectsList& list) {
  std::unordered_map<const Shape*, int> state;  // 1 on the walk, 2 done
  auto visit = [&state](Shape* s) {
    std::vector<Shape*> walk;
    while (s && s->ConstructedBy) {
      int& st = state[s];
      if (st == 2) break;
      if (st == 1) throw DocumentReadError("the construction records of the document form a cycle");
      st = 1;
      walk.push_back(s);
      s = s->ConstructedBy->Shape;
    }
    for (Shape* w : walk) state[w] = 2;
  };
  for (std::int64_t i = 0; i < list.count(); ++i) {
    Shape* s = list.item(i);
    if (!s) continue;
    visit(s);
    for (Point* c : s->Childs) visit(c);
  }
}

}  // namespace

// --- The figures of the shapes read

namespace {

// A whole number of the attribute; none when it is absent or no whole
// number a file could sensibly hold.
std::optional<std::int64_t> WholeAttribute(const XmlNode& e, std::string_view name) {
  const std::string_view text = e.AttributeView(name);
  if (text.empty()) return std::nullopt;
  const double v = Val(text);
  if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

// The stored figure identifier: 0 when absent or not a positive whole number,
// so that such a shape gets a figure of its own.
std::int64_t StoredFigId(const XmlNode& e) {
  const std::optional<std::int64_t> n = WholeAttribute(e, "FigId");
  return n && *n > 0 ? *n : 0;
}

FiledElement FiledElement::Of(const XmlNode& e, const std::string& famName) {
  FiledElement f;
  if (e.Type() != XmlNodeType::Element) return f;
  const std::optional<std::int64_t> fam = WholeAttribute(e, famName);
  if (fam && *fam < 0) return f;
  f.skipped = false;
  // The identifier as the first pass read it: 0 for none.
  f.id = docread::IntOr0(e, "Id");
  f.figId = StoredFigId(e);
  return f;
}

}  // namespace

void ObjectsList::XMLLireIdFigs(const XmlElement& objects) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || objects.IsNull()) return;
  FigsList& figs = doc->TheFigs;
  const std::string famName = XmlName("NrFam");
  // A shape without a stored identifier takes the list's next one at its
  // turn; a later shape that stores that number joins its figure.
  FigureFiling filing(*doc);
  // The numbers earlier shapes stored: the counter passes over them, or two
  // figures would share one and an undo would restore the wrong one.
  std::unordered_set<std::int64_t> stored;
  std::unordered_set<const Shape*> named;
  // The elements of the reading under way were read by its first pass.
  ShapeElements* elements = gElements && gElements->Of(objects) ? gElements : nullptr;
  const std::int64_t count = elements ? static_cast<std::int64_t>(elements->size()) : objects.ChildCount();
  for (std::int64_t i = 0; i < count; ++i) {
    const FiledElement c = elements ? elements->Filed(static_cast<std::size_t>(i), famName)
                                    : FiledElement::Of(objects.Child(i), famName);
    if (c.skipped) continue;
    Shape* s = c.id ? GetShape(*c.id) : nullptr;
    // An element that names no shape read, the axes or a shape an element
    // before it named files nothing: the reading took that element for the
    // shape it named first.
    if (!s || s->IsKindOf(ShapeKind::Repere) || !named.insert(s).second) continue;
    const std::int64_t n = c.figId;
    if (n != 0) {
      filing.File(s, n);
      stored.insert(n);
      continue;
    }
    // A point listed again after a shape that holds it was read there, not
    // at the top: it is filed with its holder, as once saved.
    if (GetPosition(s) == -1) continue;
    filing.Finish();
    while (stored.count(figs.previdfig() + 1)) ++figs.previdfig();
    const std::shared_ptr<Figure> own = Figure::Constructor(s);
    addconstruction(s);
    s->AddToFigureCutInfos();
    figs.AddObject(s->Fig);
  }
  filing.Finish();

  std::int64_t largest = 0;
  for (std::int64_t k = 0; k <= figs.count() - 1; ++k)
    if (Figure* f = figs.item(k)) {
      f->ListerPrecedences();
      largest = std::max(largest, f->idfig);
    }
  figs.SetIdFig(largest);
}

// The passes of a reading, over the elements of objects: every shape and
// point built first, then the links, then the figures of the shapes that
// figures names (the same elements for a document).
void ObjectsList::LoadPasses(const XmlElement& objects, const XmlElement& figures, bool reload) {
  WindContent* doc = Globals::CurrentContent;
  IndexScope scope(*this);
  const Current<IndexScope> currentScope(gScope, &scope);
  ShapeElements elements(objects);
  const Current<ShapeElements> currentElements(gElements, &elements);
  const docread::ScratchScope scratch;
  if (reload) {
    // Into a document that has its groups and drawing order: the new shapes
    // take their places once read.
    for (std::int64_t i = 0; i < objects.ChildCount(); ++i)
      if (IsElement(objects.Child(i))) XMLLoadObject(objects.Child(i).AsElement());
  } else {
    XMLLireObjets(objects);
  }
  scope.Rebuild();
  XMLLirePointsSur(objects);
  // The groups numbered once the points lying on shapes, written only
  // inside them, have joined theirs: a group of such points alone is one.
  if (!reload) OptimizeGroups();
  // The points lying on shapes are made by the pass above.
  scope.Rebuild();
  XMLReadTsf(objects);
  XMLLireCondi(objects);
  XMLLireConstructionInfos(objects);
  CheckNoCycle(*this);
  XMLLireMacConstructionInfos(objects);
  scope.Rebuild();
  XMLLireIdFigs(figures);
  if (doc) doc->TheTransfos.CleanConstructedFigs();
  SetFigConstructionInfos(objects);
}

void ObjectsList::XMLLoadObjects(const XmlElement& root) {
  WindContent* doc = Globals::CurrentContent;
  XmlElement objects = docread::First(root, XmlName("Objects"));
  if (objects.IsNull()) objects = docread::First(root, "Objects");
  // The shapes read without identifier take new ones before the planes
  // are made of the identifiers.
  const auto name = [this] {
    updateids();
    for (std::int64_t i = 0; i < count(); ++i) {
      Shape* s = item(i);
      if (!s) continue;
      if (s->id == 0 && !s->IsKindOf(ShapeKind::Repere)) s->id = NewId();
      for (Point* c : s->Childs)
        if (c && c->id == 0) c->id = NewId();
    }
  };
  if (!objects.IsNull()) {
    if (objects.ChildCount() > 0) LoadPasses(objects, objects, false);
    name();
    if (objects.ChildCount() > 0 && doc) {
      doc->Optimize();
      doc->CreatePlans();
    }
    if (objects.ChildCount() > 0) CreateLabBoundingBoxes();
    updateids();
  }
  name();
  XmlElement grid = docread::First(root, XmlName("ToolsGrid"));
  if (grid.IsNull()) grid = docread::First(root, "ToolsGrid");
  if (!grid.IsNull() && doc)
    if (auto g = Grid::XMLRead(grid)) doc->TheGrid = std::move(*g);
}

void ObjectsList::XMLLireObjets(const XmlElement& objects) {
  ShapeElements* elements = gElements && gElements->Of(objects) ? gElements : nullptr;
  for (std::int64_t i = 0, k = 0; i < objects.ChildCount(); ++i) {
    const XmlNode c = objects.Child(i);
    // Text and comments between the shapes are no shapes.
    if (!IsElement(c)) continue;
    XMLLoadObject(c.AsElement());
    if (elements) elements->TakeRecords(static_cast<std::size_t>(k));
    ++k;
  }
  if (WindContent* doc = Globals::CurrentContent) doc->CreatePlans();
}

namespace {

// Whether an element of the objects element lists points of its own.
bool HoldsPoints(const XmlElement& element) {
  const XmlElement childs = docread::First(element, "Childs");
  for (std::int64_t i = 0; i < childs.ChildCount(); ++i)
    if (IsElement(childs.Child(i))) return true;
  return false;
}

}  // namespace

Shape* ObjectsList::XMLLoadObject(const XmlElement& element) {
  const std::int64_t n = Int(element, "Id");
  if (n < 0) throw DocumentReadError("a shape element with a negative identifier");
  // A shape element without identifier names 0, the axes' identifier: its
  // points would be read onto the axes, which write none, or, beside axes
  // of another identifier, under the one identifier of their shape.
  if (n == 0 && (!GetShape(0) || GetShape(0)->IsKindOf(ShapeKind::Repere)) &&
      Family(element, XmlName("NrFam")) >= 0 && HoldsPoints(element))
    throw DocumentReadError("a shape element without identifier lists points");
  if (Shape* s = GetShape(n)) return s;
  const std::int64_t fam = Family(element, XmlName("NrFam"));
  Shape* s = nullptr;
  // The codes read here are those CreateShape would read again: both are
  // whole numbers in range, or the file was refused.
  const std::optional<std::string> cls = ShapeFactory::ReaderClass(fam, Int(element, XmlName("NrForm")));
  if (cls || fam <= 7) {
    s = ShapeFactory::Read(*this, element, cls);
  } else {
    const std::string file = element.GetAttribute("StdFile");
    if (Globals::Config && BareName(file) && file != Globals::Config->stdfile) Globals::Config->SetStdFile(file);
    s = XMLLoadStdForm(element);
  }
  if (!s) throw DocumentReadError("a shape element names no kind of shape");
  // Its writer writes as many vertices as its class counts: a shape read
  // with fewer (an element giving fewer than its class has) would be saved
  // as a file that no open reads back.
  if (!s->IsKindOf(ShapeKind::Point)) {
    const auto held = std::count_if(s->Points.begin(), s->Points.end(), [](const Point* p) { return p != nullptr; });
    if (held < s->npts) throw DocumentReadError("a shape element lacks some of its vertices");
  }
  s->id = n;
  addShape(s);
  s->std = Int(element, "Standard") == 1;
  XMLReadGroup(s, element);
  const double a = s->aire();
  s->signaire = a > 0 ? 1 : (a < 0 ? -1 : 0);
  if (gScope) gScope->Add(s);
  return s;
}

void ObjectsList::XMLReadGroup(Shape* s, const XmlElement& element) {
  std::string groupName = XmlName("IdGroupe");
  if (element.AttributeView(groupName).empty()) groupName = "IdGroupe";
  const std::int64_t g = Int(element, groupName);
  if (g > docread::kMaxGroups) throw DocumentReadError("a group number out of range");
  if (g < 0) {
    // -1 is no group; other negative numbers name no group either.
    s->IDGroupe = -1;
    return;
  }
  s->IDGroupe = g;
  auto& groups = Groupes();
  if (static_cast<std::int64_t>(groups.size()) <= g) groups.resize(static_cast<std::size_t>(g) + 1);
  auto& slot = groups[static_cast<std::size_t>(g)];
  if (!slot) slot = std::make_unique<ObjectsList>();
  slot->addShape(s);
}

Shape* ObjectsList::XMLLoadStdForm(const XmlElement& element) {
  const std::string type = element.GetAttribute("Type");
  const char* cls = nullptr;
  if (type == XmlName("PolygStd"))
    cls = "StandardPolygon";
  else if (type == XmlName("CercleStd"))
    cls = "StdCircle";
  else if (type == XmlName("Cube"))
    cls = "Cube";
  if (!cls) return nullptr;
  const ShapeFactory::Reader* reader = ShapeFactory::FindReader(cls);
  return reader ? (*reader)(*this, element) : nullptr;
}

void ObjectsList::XMLLirePointsSur(const XmlElement& objects) {
  const std::string famName = XmlName("NrFam");
  WithElements(objects, [&](ShapeElements& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements.Family(i, famName) <= 0) continue;
      const std::int64_t precid = Globals::CurrentContent ? Globals::CurrentContent->precid : 0;
      Shape* s = docread::Need(this, elements.Id(i) + precid, "a shape element");
      // The points on a shape follow its vertices among its points.
      if (!elements.Taken(i) || elements.ChildNodes(i) > s->npts) s->XMLReadPtsSur(elements.Element(i));
    }
  });
}

void ObjectsList::XMLReadTsf(const XmlElement& objects) {
  const std::string famName = XmlName("NrFam");
  // The axes carry none; whatever comes first in a list of shapes does.
  WithElements(objects, [&](ShapeElements& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements.Family(i, famName) < 0) continue;
      Shape* s = Named(*this, elements, i);
      if (elements.MayHold(i, ShapeElements::kTsf)) {
        s->XMLReadTsf(elements.Element(i));
        continue;
      }
      // What the reader does without a list: the shape and its points
      // carry none.
      docread::Dropped(docread::TakeTsfi(*s));
      if (s->IsKindOf(ShapeKind::Point) || elements.Childs(i).IsNull()) continue;
      std::vector<Point*> spare;
      const std::span<Point* const> points = s->ReadPoints(spare);
      for (std::int64_t j = 0; j < elements.PointElements(i); ++j) {
        if (j >= static_cast<std::int64_t>(points.size()))
          throw DocumentReadError("a shape element lists more points than the shape has");
        if (Point* p = points[static_cast<std::size_t>(j)]) docread::Dropped(docread::TakeTsfi(*p));
      }
    }
  });
}

void ObjectsList::XMLLireCondi(const XmlElement& objects) {
  const std::string famName = XmlName("NrFam");
  WithElements(objects, [&](ShapeElements& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements.Family(i, famName) < 0) continue;
      Shape* s = Named(*this, elements, i);
      if (!elements.MayHold(i, ShapeElements::kCondition)) {
        // No condition: each point need only be there.
        for (std::int64_t j = 0; j < elements.PointElements(i); ++j)
          docread::Need(this, elements.PointId(i, j), "a shape element");
        continue;
      }
      s->XMLReadCondi(elements.Element(i));
      const XmlElement& childs = elements.Childs(i);
      if (childs.IsNull()) continue;
      for (std::int64_t j = 0; j < childs.ChildCount(); ++j) {
        const XmlNode p = childs.Child(j);
        if (!IsElement(p)) continue;
        Named(*this, p)->XMLReadCondi(p.AsElement());
      }
    }
  });
}

namespace {

// A shape's own record and then those of its points, paired by position.
template <class Read>
void ReadRecords(ObjectsList& list, const XmlElement& objects, ShapeElements::Record record, Read read) {
  const std::string famName = XmlName("NrFam");
  WithElements(objects, [&](ShapeElements& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements.Family(i, famName) < 0) continue;
      Shape* s = Named(list, elements, i);
      const bool none = !elements.MayHold(i, record);
      if (!none) read(s, elements.Element(i));
      const XmlElement& childs = elements.Childs(i);
      if (childs.IsNull() || s->IsKindOf(ShapeKind::Point)) continue;
      std::vector<Point*> spare;
      const std::span<Point* const> points = s->ReadPoints(spare);
      if (none) {
        // No record to read: the points are brought up to date all the
        // same, as after their reading.
        for (std::int64_t j = 0; j < elements.PointElements(i); ++j) {
          if (j >= static_cast<std::int64_t>(points.size()))
            throw DocumentReadError("a shape element lists more points than the shape has");
          if (Point* pt = points[static_cast<std::size_t>(j)]) {
            pt->Mobility();
            pt->updateguides();
          }
        }
        continue;
      }
      std::size_t j = 0;
      for (std::int64_t k = 0; k < childs.ChildCount(); ++k) {
        const XmlNode p = childs.Child(k);
        if (!IsElement(p)) continue;
        if (j >= points.size()) throw DocumentReadError("a shape element lists more points than the shape has");
        if (Point* pt = points[j]) {
          read(pt, p.AsElement());
          pt->Mobility();
          pt->updateguides();
        }
        ++j;
      }
    }
  });
}

// The points a shape's element lists as built from it, by identifier, in
// the element's order; each once.
std::unordered_map<std::int64_t, std::size_t> ListedBuilt(const XmlElement& element) {
  std::unordered_map<std::int64_t, std::size_t> rank;
  const XmlElement consted = docread::First(element, "PtsConsted");
  for (std::int64_t k = 0; k < consted.ChildCount(); ++k)
    if (const XmlNode c = consted.Child(k); IsElement(c)) rank.emplace(docread::IntOr0(c, "Id"), rank.size());
  return rank;
}

// The writer lists a shape's centres and division points in the order of
// its ConstructedShapes, and the records pass builds that order from where
// each record is met first: a point whose own element lost its record is
// met later, in another shape's points.  Those the source's element lists
// take back the places they hold, in its order, so that the first save
// writes what the next one writes.
void KeepListedOrderOfBuiltPoints(ObjectsList& list, const XmlElement& objects) {
  std::unordered_map<std::int64_t, Shape*> sources;
  for (std::int64_t i = 0; i < list.count(); ++i) {
    Shape* s = list.item(i);
    if (!s || s->ConstructedShapes.size() < 2) continue;
    if (std::count_if(s->ConstructedShapes.begin(), s->ConstructedShapes.end(),
                      [](Shape* c) { return c && c->centerordivpoint(); }) >= 2)
      sources.emplace(s->id, s);
  }
  if (sources.empty()) return;
  const std::string famName = XmlName("NrFam");
  WithElements(objects, [&](ShapeElements& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements.Family(i, famName) < 0) continue;
      const auto source = sources.find(elements.Id(i));
      if (source == sources.end()) continue;
      const auto rank = ListedBuilt(elements.Element(i));
      std::vector<Shape*>& built = source->second->ConstructedShapes.vec();
      std::vector<std::size_t> places;
      std::vector<Shape*> listed;
      for (std::size_t k = 0; k < built.size(); ++k)
        if (Shape* c = built[k]; c && c->centerordivpoint() && rank.count(c->id)) {
          places.push_back(k);
          listed.push_back(c);
        }
      std::stable_sort(listed.begin(), listed.end(),
                       [&rank](Shape* a, Shape* b) { return rank.at(a->id) < rank.at(b->id); });
      for (std::size_t k = 0; k < places.size(); ++k) built[places[k]] = listed[k];
    }
  });
}

}  // namespace

void ObjectsList::XMLLireConstructionInfos(const XmlElement& objects) {
  ReadRecords(*this, objects, ShapeElements::kBuilt, [](Shape* s, const XmlElement& e) { s->XMLReadConstructionInfo(e); });
  KeepListedOrderOfBuiltPoints(*this, objects);
}

void ObjectsList::XMLLireMacConstructionInfos(const XmlElement& objects) {
  ReadRecords(*this, objects, ShapeElements::kMacro, [](Shape* s, const XmlElement& e) { s->XMLReadMacConstructionInfo(e); });
}

void ObjectsList::SetFigConstructionInfos(const XmlElement& objects) {
  const std::string famName = XmlName("NrFam");
  WithElements(objects, [&](ShapeElements& elements) {
    for (std::size_t i = 0; i < elements.size(); ++i) {
      if (elements.Family(i, famName) < 0) continue;
      Named(*this, elements, i)->setfigconstructioninfos();
    }
  });
}

// --- Reloading the figures of a history record

namespace {

// A shape read back and the places its element gives it.
struct Placed {
  Shape* shape;
  std::int64_t rang;
  std::int64_t plan;
};

// The shapes of the list and their vertices by identifier, the first one
// found as GetShape finds it.
using Listed = std::unordered_map<std::int64_t, Shape*>;
Listed ListedShapes(const ObjectsList& list) {
  Listed out;
  for (std::int64_t i = 0; i < list.count(); ++i)
    if (Shape* s = list.item(i); s && !s->deleted) {
      out.emplace(s->id, s);
      for (Point* c : s->Childs)
        if (c) out.emplace(c->id, c);
    }
  return out;
}

// The shape read again in place of old, which the reload left behind; none
// when old is still the document's.
Shape* ReadAgain(Shape* old, const Listed& listed) {
  if (!old) return nullptr;
  const auto at = listed.find(old->id);
  return at != listed.end() && at->second != old ? at->second : nullptr;
}

// A shape built on shapes the reload read again is built on those read:
// the ones it named stay with the shapes taken out, which no step of the
// document moves, nor its undo (a rigid copy's source, say).  An image or
// a fixed point takes the transformation of the same rank on its carrier
// read again.
void Relink(Shape* s, const Listed& listed) {
  ConstructionInfo* c = s ? s->ConstructedBy.get() : nullptr;
  if (!c) return;
  const auto follow = [&](Shape*& named) {
    Shape* now = ReadAgain(named, listed);
    if (!now) return;
    if (std::find(named->ConstructedShapes.begin(), named->ConstructedShapes.end(), s) != named->ConstructedShapes.end()) {
      named->RemoveConstructedShape(s);
      now->AddConstructedShape(s);
    }
    named = now;
  };
  Figure* sourceFig = c->Shape ? c->Shape->Fig : nullptr;
  follow(c->Shape);
  for (ConstructionInfo::Datum& d : c->Data)
    if (auto* named = std::get_if<Shape*>(&d)) follow(*named);
  if (c->Oper != ConstructionCode::Image && c->Oper != ConstructionCode::FixedPoint) return;
  Transformation* old = c->TransformationAt(0);
  Shape* carrier = old ? ReadAgain(old->supp, listed) : nullptr;
  const std::int64_t n = carrier ? old->GetNum() : -1;
  if (n < 0 || !carrier->tsfi() || n >= carrier->tsfi()->count()) return;
  Transformation* now = carrier->tsfi()->item(n);
  if (!now || now->type != old->type || now->ori != old->ori) return;
  c->Data[0] = now;
  if (c->Oper == ConstructionCode::FixedPoint) {
    if (old->FixPt == s) old->FixPt = nullptr;
    now->FixPt = dynamic_cast<Point*>(s);
    return;
  }
  auto& images = old->Constructedshapes;
  images.erase(std::remove(images.begin(), images.end(), s), images.end());
  if (s->Fig && sourceFig) s->Fig->removeconstructedby(sourceFig, old);
  now->setconstructioninfos2(c->Shape, s);
}

}  // namespace

void ObjectsList::XMLReloadObjects(const XmlElement& container) {
  WindContent* doc = Globals::CurrentContent;
  if (container.IsNull() || !doc || &doc->TheObjects != this) return;
  // The elements of the shapes the document lacks are read; those it
  // holds already keep their shapes, which only join the figures named.
  XmlDocument scratch;
  XmlElement fresh = scratch.CreateElement("Objects");
  std::vector<std::pair<std::int64_t, std::int64_t>> places;  // by fresh element
  for (std::int64_t i = 0; i < container.ChildCount(); ++i) {
    const XmlNode c = container.Child(i);
    if (!IsElement(c)) continue;
    const std::int64_t id = Int(c, "Id");
    if (GetShape(id)) continue;
    fresh.AppendChild(scratch.ImportNode(c, true));
    places.emplace_back(c.AttributeView("Rang").empty() ? -1 : docread::IntOr0(c, "Rang"),
                        c.AttributeView("Plan").empty() ? -1 : docread::IntOr0(c, "Plan"));
  }
  const std::int64_t before = count();
  // The shapes built may bring shapes of the document forward (a carrier
  // of a transformation before its images): the drawing order of the
  // document is kept as it was, the new shapes join it below.
  const std::vector<std::int64_t> order = doc->plans;
  LoadPasses(fresh, container, true);
  const Listed listed = ListedShapes(*this);
  for (std::int64_t i = 0; i < count(); ++i)
    if (Shape* s = item(i)) {
      Relink(s, listed);
      for (Point* p : s->Childs) Relink(p, listed);
    }
  // The shapes made, each with its element's places; a shape the reading
  // leaves out of the list (a vertex another shape holds, as a document's
  // reading leaves it) takes no place, and the places after its own count
  // one less.
  std::vector<Placed> made;
  std::vector<Placed> unlisted;
  for (std::int64_t i = 0, k = 0; i < fresh.ChildCount() && k < static_cast<std::int64_t>(places.size()); ++i, ++k) {
    Shape* s = GetShape(Int(fresh.Child(i), "Id"));
    if (!s) continue;
    const Placed p{s, places[static_cast<std::size_t>(k)].first, places[static_cast<std::size_t>(k)].second};
    if (GetPosition(s) >= before)
      made.push_back(p);
    else if (GetPosition(s) < 0)
      unlisted.push_back(p);
  }
  // The unlisted places below a recorded place.
  std::vector<std::int64_t> gapRangs, gapPlans;
  for (const Placed& u : unlisted) {
    if (u.rang >= 0) gapRangs.push_back(u.rang);
    if (u.plan >= 0) gapPlans.push_back(u.plan);
  }
  std::sort(gapRangs.begin(), gapRangs.end());
  std::sort(gapPlans.begin(), gapPlans.end());
  const auto below = [](const std::vector<std::int64_t>& gaps, std::int64_t at) {
    return static_cast<std::int64_t>(std::lower_bound(gaps.begin(), gaps.end(), at) - gaps.begin());
  };
  // Back to their places in the list, then in the drawing order, from the
  // first place up, so that each later place counts the earlier ones.
  std::stable_sort(made.begin(), made.end(), [](const Placed& a, const Placed& b) {
    constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
    return (a.rang < 0 ? kLast : a.rang) < (b.rang < 0 ? kLast : b.rang);
  });
  for (const Placed& m : made) {
    if (m.rang < 0) continue;
    Liste<Shape>::RemoveObject(m.shape);
    InsertShape(m.shape, m.rang - below(gapRangs, m.rang));
  }
  doc->plans.clear();
  for (std::int64_t id : order)
    if (GetShape(id)) doc->plans.push_back(id);
  std::stable_sort(made.begin(), made.end(), [](const Placed& a, const Placed& b) { return a.plan < b.plan; });
  for (const Placed& m : made) {
    m.shape->plan = -1;
    if (m.plan < 0) {
      doc->AddPlan(m.shape);
      continue;
    }
    auto& plans = doc->plans;
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(m.plan - below(gapPlans, m.plan)), plans.size());
    plans.insert(plans.begin() + static_cast<std::ptrdiff_t>(at), m.shape->id);
  }
  doc->Optimize();
  doc->UpdatePlans();
  CreateLabBoundingBoxes();
  updateids();
}
