/*
 * Dissolves one group of shapes, and restores it or dissolves it again from the step's record. The
 * press turns the group of the shape under the mouse into the selection, and DoOperation works on
 * that selection; the redo rebuilds the same selection from the record and calls it too. The
 * group's number, kept in numlist, links the press, the record, the undo and the redo, which both
 * check the record against the document before they change a group.
 */
#include "operations/Delier.h"

#include <memory>
#include <vector>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

namespace {

std::int64_t GroupCount(const ObjectsList& objects) { return static_cast<std::int64_t>(objects.Groupes().size()); }

using records::Refuse;

}  // namespace

void Delier::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Delier;
}

std::string Delier::GetName() { return Dictionnaires::Lookup("EditUnlink"); }

void Delier::MouseDown(const BasicPoint&) {
  Shape* c = CurrentHighlightedShape;
  if (!c || !Objects) return;
  Objects->unselectAll();
  numlist = c->IDGroupe;
  // A shape in no group carries -1, so a press on it stops here, with the selection cleared and no
  // step recorded.
  if (numlist < 0 || numlist >= GroupCount(*Objects) || !Objects->Groupes()[static_cast<std::size_t>(numlist)]) return;
  const ObjectsList& group = *Objects->Groupes()[static_cast<std::size_t>(numlist)];
  const std::vector<Shape*> members(group.Objects.begin(), group.Objects.end());
  for (Shape* s : members) Objects->selectObject(s);
  Finished = false;
  SetWaitCursor();
  GuardedDoOperation();
  AddToHistory();
  EndOperation();
}

void Delier::DoOperation() {
  if (!tempshape || !Objects) return;
  for (std::int64_t i = 0; i < tempshape->count(); ++i) {
    Shape* s = tempshape->item(i);
    // The undo accepts a member only while it still has this -1, so a shape that has since joined
    // another group makes the undo refuse.
    s->IDGroupe = -1;
    if (s->HasRare()) s->EditRare().OldIdGroupes.vec().clear();
  }
  auto& groups = Objects->Groupes();
  if (numlist >= 0 && numlist < GroupCount(*Objects) && groups[static_cast<std::size_t>(numlist)])
    groups[static_cast<std::size_t>(numlist)]->RemoveAll();
  Objects->OptimizeGroups();
}

void Delier::Paint(Graphics& g) {
  using namespace Dictionnaires;
  Help(g, choose() + agroup() + adelier());
  if (Objects)
    for (std::int64_t n = 0; n < GroupCount(*Objects); ++n) Objects->affichergroupe(n, Couleur(0, 0, 255), g);
  if (Globals::Config) g.ForeColor(Globals::Config->Bordercolor.col);
}

XmlElement Delier::ToXML(XmlDocument& doc) {
  XmlElement e = doc.CreateElement(XmlName("Group"));
  e.SetAttribute("IdGroupe", numlist);
  if (tempshape) {
    XmlElement forms = FormsOf(doc, *tempshape);
    if (!forms.IsNull()) e.AppendChild(forms);
  }
  return e;
}

void Delier::UndoOperation(const XmlElement& entry) {
  const XmlElement R = records::ChildElement(entry, 0);
  std::vector<Shape*> members;
  if (!Objects || R.IsNull()) return;
  numlist = records::Int(R, "IdGroupe");
  // The number may equal the count, because the dissolved group may have been the last: with three
  // groups, dissolving number 2 leaves two, and the undo inserts at 2, the end. The redo needs an
  // existing group and so tests strictly below the count.
  bool fits = records::FormsShapes(R, *Objects, members) && numlist >= 0 && numlist <= GroupCount(*Objects);
  for (Shape* s : members) fits = fits && s->IDGroupe == -1;
  if (!fits) return Refuse();
  auto& groups = Objects->Groupes().vec();
  auto group = std::make_unique<ObjectsList>();
  for (Shape* s : members) group->addShape(s);
  groups.insert(groups.begin() + numlist, std::move(group));
  Objects->OptimizeGroups();
  Objects->unselectAll();
}

void Delier::RedoOperation(const XmlElement& entry) {
  const XmlElement R = records::ChildElement(entry, 0);
  std::vector<Shape*> members;
  if (!Objects || R.IsNull()) return;
  numlist = records::Int(R, "IdGroupe");
  bool fits = records::FormsShapes(R, *Objects, members) && numlist >= 0 && numlist < GroupCount(*Objects);
  for (Shape* s : members) fits = fits && s->IDGroupe == numlist;
  if (!fits) return Refuse();
  SelectIdForms(R);
  DoOperation();
  Finished = true;
  Objects->unselectAll();
}
