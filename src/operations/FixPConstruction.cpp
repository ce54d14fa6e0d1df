/*
 * Makes a point at the fixed point of a transformation picked with the mouse. GetShape gathers the
 * candidates into CurTsf and shows the first, MouseWheel moves itsf through them, and MouseDown
 * copies the shown one to tsf and runs DoOperation. The step is recorded only if made_ was set.
 * Undo and redo first pass through ReadRecord, which checks the record against the document and
 * sets tsf, and then exchange the recorded figures.
 */
#include "operations/FixPConstruction.h"

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "operations/TsfRecords.h"
#include "platform/XmlDocument.h"
#include "transform/Transformation.h"

using K = Transformation::Kind;

void FixPConstruction::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::FixPConstruction;
}

std::string FixPConstruction::GetName() { return Dictionnaires::Lookup("FixPConstruction"); }

bool FixPConstruction::Offered(const Transformation& t) {
  // The first test relies on the order of the Kind values: a kind placed after AxialSymmetry is
  // offered unless it is excluded here by name.
  return t.type > K::AxialSymmetry && t.type != K::Stretch && t.type != K::Shear;
}

void FixPConstruction::ShowAlone(Transformation& t) {
  // Hiding comes first, since t is itself one of the document's transformations and has to end up
  // visible.
  if (WindContent* doc = Globals::CurrentContent) doc->TheTransfos.HideAll();
  t.Hidden = false;
  t.Highlighted = true;
}

Shape* FixPConstruction::GetShape(const BasicPoint& p) {
  // The highlight must go before CurTsf is refilled, because afterwards itsf no longer leads to
  // the transformation that carries it.
  if (itsf >= 0 && static_cast<std::size_t>(itsf) < CurTsf.size() && CurTsf[static_cast<std::size_t>(itsf)])
    CurTsf[static_cast<std::size_t>(itsf)]->Highlighted = false;
  Operation::GetShape(p);
  WindContent* doc = Globals::CurrentContent;
  // Takes back the hiding that ShowAlone did for the previous search, so that nothing stays hidden
  // when this one finds no candidate.
  if (doc) doc->TheTransfos.ShowAll();
  CurTsf.clear();
  for (std::int64_t i = 0; Visible && i < Visible->count(); ++i) {
    Shape* s = Visible->item(i);
    for (std::int64_t k = 0; s && s->tsfi() && k < s->tsfi()->count(); ++k)
      if (const std::shared_ptr<Transformation> t = s->tsfi()->ref(k); t && Offered(*t)) CurTsf.push_back(t);
  }
  itsf = 0;
  ntsf = static_cast<std::int64_t>(CurTsf.size());
  if (!CurTsf.empty()) ShowAlone(*CurTsf.front());
  // No shape is handed back even when candidates were found; MouseDown works from CurTsf and itsf
  // instead.
  return nullptr;
}

void FixPConstruction::MouseWheel() {
  if (CurTsf.empty()) return;
  if (itsf >= 0 && static_cast<std::size_t>(itsf) < CurTsf.size()) CurTsf[static_cast<std::size_t>(itsf)]->Highlighted = false;
  // With three candidates the index runs 0, 1, 2 and then 0 again. The check for an empty list
  // above also keeps ntsf from being zero here.
  itsf = (itsf + 1) % ntsf;
  ShowAlone(*CurTsf[static_cast<std::size_t>(itsf)]);
  RepaintCanvas();
}

void FixPConstruction::MouseDown(const BasicPoint&) {
  if (CurTsf.empty() || itsf < 0 || static_cast<std::size_t>(itsf) >= CurTsf.size()) return;
  tsf = CurTsf[static_cast<std::size_t>(itsf)];
  Finished = false;
  SetWaitCursor();
  GuardedDoOperation();
  // A map without a single fixed point changes nothing.
  if (made_)
    AddToHistory();
  else
    Entry.Clear();
  EndOperation();
}

void FixPConstruction::DoOperation() {
  // Reset before the checks, so that each early return reads as no change in MouseDown and a point
  // from an earlier step is not recorded again.
  made_ = nullptr;
  WindContent* doc = Globals::CurrentContent;
  if (!tsf || !tsf->supp || !Objects || !doc) return;
  const std::optional<BasicPoint> at = tsf->ComputeFixPt();
  if (!at) return;
  Shape* supp = tsf->supp;
  // Filed again, as the fixed point, with its support.
  const PointForShape made = MakePointFor(supp, *at);
  Point* c = made.point;
  c->SetConstructedBy(supp, ConstructionCode::FixedPoint);
  // The link runs both ways: the point's construction data names the transformation, and FixPt
  // names the point. ToXML, ToMac and the undo check all find the point through FixPt.
  c->ConstructedBy->Data.emplace_back(tsf.get());
  tsf->FixPt = c;
  c->EndConstruction();
  Entry.Created(c->Fig);
  made_ = c;
}

void FixPConstruction::Paint(Graphics& g) {
  paint(g);
  Help(g, Dictionnaires::Lookup("Choose") + Dictionnaires::Lookup("atransformation"));
}

XmlElement FixPConstruction::ToXML(XmlDocument& doc) {
  XmlElement r = doc.CreateElement(GetName());
  if (r.IsNull() || !tsf || !tsf->supp || !tsf->FixPt) return r;
  Shape* supp = tsf->supp;
  r.AppendChild(supp->XMLPutIdINContainer(doc));
  XmlElement t = doc.CreateElement(XmlName("Transformation"));
  t.SetAttribute("TsfType", tsf->type);
  t.SetAttribute("Ori", tsf->ori);
  if (supp->IsKindOf(ShapeKind::Lacet)) t.SetAttribute("Index", tsf->index);
  // The place in the support's list is what ReadRecord uses to find the transformation again; type
  // and orientation are written beside it as a check.
  t.SetAttribute("Num", supp->GetIndexTsf(tsf.get()));
  r.AppendChild(t);
  XmlElement pt = doc.CreateElement(XmlName("PtFix"));
  pt.AppendChild(tsf->FixPt->XMLPutInContainer(doc));
  r.AppendChild(pt);
  return r;
}

XmlElement FixPConstruction::ToMac(XmlDocument& doc, XmlElement& step) {
  if (!tsf || !tsf->FixPt || step.IsNull()) return step;
  step.AppendChild(tsf->FixPt->XMLPutIdINContainer(doc));
  if (XmlElement built = tsf->FixPt->XMLPutConstructionInfoInContainer(doc); !built.IsNull()) step.AppendChild(built);
  return step;
}

bool FixPConstruction::ReadRecord(const XmlElement& h, bool undo) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement R = records::ChildElement(h, 0);
  const XmlElement T = records::ChildElement(R, 1);
  const XmlElement point = records::ChildElement(records::ChildElement(R, 2), 0);
  if (!doc || !Objects || T.IsNull() || point.IsNull()) return false;
  Shape* supp = Objects->GetShape(records::Int(records::ChildElement(R, 0), "Id"));
  const std::shared_ptr<Transformation> t = tsfrecords::TsfAt(supp, records::Int(T, "Num"));
  // The place alone could lead to a different transformation if the list has changed, so kind and
  // orientation must agree as well.
  if (!t || !Offered(*t) || t->type != records::Int(T, "TsfType") || t->ori != records::Int(T, "Ori")) return false;
  if (supp->IsKindOf(ShapeKind::Lacet) && t->index != records::Int(T, "Index")) return false;
  Shape* p = Objects->GetShape(records::Int(point, "Id"));
  if (undo) {
    // An undo needs the recorded point to exist and to be this transformation's fixed point. A
    // redo needs the opposite, an identifier that no shape holds, plus created figures that
    // ReloadReads accepts.
    if (!p || p != t->FixPt) return false;
  } else {
    const XmlElement made = h.FirstElement("Created_Figures").FirstElement(XmlName("Objects"));
    if (p || made.IsNull() || !doc->ReloadReads(made)) return false;
  }
  // Set only once every check has passed, so a refused record leaves tsf as it was.
  tsf = t;
  return true;
}

void FixPConstruction::UndoOperation(const XmlElement& h) {
  if (!ReadRecord(h, true)) {
    records::Refuse();
    return;
  }
  Point* p = tsf->FixPt;
  // The transformation's upkeep would move the deleted point.
  tsf->FixPt = nullptr;
  if (Objects) Objects->unselectAll();
  p->Delete();
  if (Figure* f = p->Fig) {
    // Holds a share of the figure so that it outlives RemoveFromFigure, even if the removal gives
    // up the last other share.
    const std::shared_ptr<Figure> keep = f->Shared();
    p->RemoveFromFigure();
  }
  tsfrecords::Unfile(h, "Deleted_Figures", *Objects);
  ReDeleteCreatedFigures(h);
  ReCreateDeletedFigures(h);
}

void FixPConstruction::RedoOperation(const XmlElement& h) {
  if (!ReadRecord(h, false)) {
    records::Refuse();
    return;
  }
  // The point comes back with the figures, and its construction record
  // makes it the fixed point again.
  tsfrecords::Unfile(h, "Created_Figures", *Objects);
  // The mirror of the undo: the figures the step replaced go out, and those it created come in,
  // bringing the point with them.
  ReDeleteDeletedFigures(h);
  ReCreateCreatedFigures(h);
}
