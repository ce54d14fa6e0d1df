/*
 * Flips Hidden2 on a clicked transformation, and flips it again for undo and redo. A click moves
 * the highlighted transformation from CurrentHighlightedTsf to CurrentTsf, which DoOperation and
 * ToXML work on, so it must be set before either runs; Toggle sets it from the record instead.
 */
#include "operations/HideTsf.h"

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/XmlDocument.h"
#include "transform/Transformation.h"

void HideTsf::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::HideTsf;
  if (WindContent* doc = Globals::CurrentContent) doc->TheTransfos.DrapShowALL() = true;
  ListTsf.RemoveAll();
}

std::string HideTsf::GetName() { return Dictionnaires::Lookup("TransfosHide"); }

void HideTsf::MouseMove(const BasicPoint& p) { MouseMoveTsf(p); }

void HideTsf::MouseWheel() { MouseWheelTsf(); }

void HideTsf::Paint(Graphics& g) {
  paint(g);
  HelpTsf(g);
}

void HideTsf::MouseDown(const BasicPoint&) {
  if (!CurrentHighlightedTsf) return;
  const std::int64_t at = ListTsf.GetPosition(CurrentHighlightedTsf);
  CurrentTsf = at >= 0 ? ListTsf.ref(at) : nullptr;
  CurrentHighlightedTsf = nullptr;
  if (!CurrentTsf) return;
  CurrentTsf->Unhighlight();
  DoOperation();
  // Recorded after the flip, so that the record shows the state the click left, which Toggle
  // relies on.
  AddToHistory();
  EndOperation();
}

void HideTsf::DoOperation() {
  if (CurrentTsf) CurrentTsf->Hidden2 = !CurrentTsf->Hidden2;
}

XmlElement HideTsf::ToXML(XmlDocument& doc) {
  if (!CurrentTsf) return XmlElement();
  XmlElement e = CurrentTsf->XMLPutInContainer(doc);
  // Its place among its support's: another of the same kind may be there.
  e.SetAttribute("NumTSF", CurrentTsf->GetNum());
  return e;
}

void HideTsf::Toggle(const XmlElement& record, bool undo) {
  Transformation* t = SelectTsf(record);
  const std::int64_t at = t && t->supp && t->supp->tsfi() ? t->supp->tsfi()->GetPosition(t) : -1;
  // With "Hid" at 1, an undo needs Hidden2 true and a redo needs it false; any other state is
  // refused before anything is flipped.
  const bool hidden = records::Int(records::ChildElement(record, 0), "Hid") == 1;
  // The click left it as "Hid" says: an undo finds it so, a redo the other
  // way.
  if (at < 0 || t->Hidden2 != (undo ? hidden : !hidden)) {
    records::Refuse();
    return;
  }
  CurrentTsf = t->supp->tsfi()->ref(at);
  DoOperation();
}
