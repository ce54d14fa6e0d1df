/*
 * Gives the chosen shapes one fill opacity and keeps their former ones for the undo. DoOperation
 * saves the old fills in the order of the selection, ToXml writes them numbered in that order, and
 * UndoOperation matches them to the recorded shapes by position, so the order must stay the same
 * throughout. A redo works the new fills out again through FillFor.
 */
#include "operations/TransparencyChange.h"

#include "app/Dictionnaires.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

void TransparencyChange::Constructor(std::int64_t fill) {
  SelectOperation::Constructor();
  OpId = OperationCode::TransparencyChange;
  f = fill;
}

std::string TransparencyChange::GetName() { return Dictionnaires::Lookup("ToolsColorTransparent"); }

// With f at 50, a standard shape at 30 stays at 30 and another goes to 50; with f at 80 both go to
// 80.
std::int64_t TransparencyChange::FillFor(const Shape* s) const { return s->std && f == 50 ? s->Fill : f; }

void TransparencyChange::DoOperation() {
  OldFill.clear();
  if (!tempshape) return;
  for (std::int64_t i = 0; i < tempshape->count(); ++i) {
    Shape* s = tempshape->item(i);
    OldFill.push_back(s->Fill);
    s->Fill = FillFor(s);
  }
}

void TransparencyChange::ImmediateDoOperation(std::int64_t) {
  if (!tempshape || tempshape->count() == 0) return;
  SetWaitCursor();
  RefreshTitle();
  // The change comes before AddToHistory because the record needs OldFill, which DoOperation
  // fills.
  GuardedDoOperation();
  AddToHistory();
  SelectOperation::EndOperation();
}

std::string TransparencyChange::Paint(Graphics& g, HelpLineOnly) {
  using namespace Dictionnaires;
  Help(g, choose() + aform() + arendretransparenteouopaque());
  return std::string();
}

XmlElement TransparencyChange::ToXml(XmlDocument& doc) {
  if (!tempshape || tempshape->count() == 0) return XmlElement();
  XmlElement e = doc.CreateElement(GetName());
  e.SetAttribute("NewFill", f);
  e.AppendChild(FormsOf(doc, *tempshape));
  XmlElement old = doc.CreateElement("OldFills");
  for (std::size_t i = 0; i < OldFill.size(); ++i) old.SetAttribute("OldFill" + std::to_string(i), OldFill[i]);
  e.AppendChild(old);
  return e;
}

void TransparencyChange::RedoOperation(const XmlElement& entry) {
  std::vector<Shape*> chosen;
  if (!records::SelectRecorded(*this, entry, chosen)) return;
  // FillFor reads f, so the recorded value is set before the shapes are filled.
  f = records::Int(records::ChildElement(entry, 0), "NewFill");
  for (Shape* s : chosen) s->Fill = FillFor(s);
  Objects->unselectAll();
}

void TransparencyChange::UndoOperation(const XmlElement& entry) {
  const XmlElement R = records::ChildElement(entry, 0);
  std::vector<Shape*> chosen;
  if (!Objects || R.IsNull()) return;
  const XmlElement H = records::ChildElement(R, 1);
  bool fits = records::FormsShapes(R, *Objects, chosen) && !H.IsNull();
  // Each shape must have its old value before any fill is touched: a record short of one is
  // refused whole, not half undone.
  for (std::size_t i = 0; fits && i < chosen.size(); ++i) fits = !H.GetAttribute("OldFill" + std::to_string(i)).empty();
  if (!fits) {
    records::Refuse();
    return;
  }
  SelectIdForms(R);
  for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i]->Fill = records::Int(H, "OldFill" + std::to_string(i));
  Objects->unselectAll();
}
