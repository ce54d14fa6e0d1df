/*
 * Links shapes by giving them one group number and moving them between the lists that ObjectsList
 * keeps per number. A click or a ready selection runs through RunStep: DoOperation picks the
 * target and calls adjoindre or fusionner, which log what they move in changes_. ToXML turns that
 * log into the record, so the log has to last until the history is written; EndOperation then
 * clears it. Undo and redo start from the record instead, and a GroupState taken beforehand puts
 * the groups back when a later change of the same step does not fit.
 */
#include "operations/Lier.h"

#include <algorithm>
#include <memory>

#include "app/AppWindow.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/GroupState.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"

namespace {

bool IsImage(const Shape* s) { return s && s->ConstructedBy && s->ConstructedBy->Oper == ConstructionCode::Image; }

// Null for a number out of range. An empty slot in range is filled on demand, so callers need no
// second test before they use the list.
ObjectsList* GroupOf(ObjectsList& objects, std::int64_t n) {
  auto& groups = objects.Groupes();
  if (n < 0 || n >= static_cast<std::int64_t>(groups.size())) return nullptr;
  if (!groups[static_cast<std::size_t>(n)]) groups[static_cast<std::size_t>(n)] = std::make_unique<ObjectsList>();
  return groups[static_cast<std::size_t>(n)].get();
}

std::int64_t GroupCount(const ObjectsList& objects) { return static_cast<std::int64_t>(objects.Groupes().size()); }

using records::Refuse;

}  // namespace

void Lier::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Lier;
  // prem means that no target group is fixed yet; prembis that no record has been written yet.
  // They fall at different moments, hence two flags.
  prem = true;
  prembis = true;
}

void Lier::Constructor(const XmlElement& entry) {
  Constructor();
  XmlNodeList l = entry.Xql(XmlName("Group"));
  if (l.Length() == 0) return;
  const XmlElement R = l.Item(0).AsElement();
  NumList = records::Int(R, "IdGroupe");
  Fusion = records::Int(R, "Fusion");
  SelectIdForms(R);
}

std::string Lier::GetName() { return Dictionnaires::Lookup("EditLink"); }

Shape* Lier::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (!Visible) return nullptr;
  // Walked from the end, so that a removal does not shift the entries still to be tested. nobj is
  // counted again afterwards.
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i)
    if (IsImage(Visible->item(i))) Visible->RemoveObject(Visible->item(i));
  nobj = Visible->count();
  return Visible->item(iobj);
}

// The order matters: DoOperation fills changes_, the choice about the history reads it, and
// EndOperation empties it. A click on a shape already in the target leaves changes_ empty, so the
// entry is cleared and no step is recorded.
void Lier::RunStep() {
  Finished = false;
  SetWaitCursor();
  RefreshTitle();
  GuardedDoOperation();
  if (!changes_.empty())
    AddToHistory();
  else
    Entry.Clear();
  EndOperation();
}

void Lier::MouseDown(const BasicPoint& p) {
  if (!CurrentHighlightedShape) {
    SelectOperation::MouseDown(p);
    return;
  }
  selection();
  RunStep();
}

void Lier::ImmediateDoOperation() {
  if (!tempshape || tempshape->count() == 0) return;
  std::int64_t first = -1, second = -1;
  for (std::int64_t i = 0; i < tempshape->count(); ++i) {
    const std::int64_t g = tempshape->item(i)->IDGroupe;
    // Ungrouped shapes (-1) do not count towards the limit. Numbers 2, -1, 5, 2 pass as two
    // groups; a further 7 shows the message and returns before anything has been changed.
    if (g == -1 || g == first || g == second) continue;
    if (first == -1) {
      first = g;
    } else if (second == -1) {
      second = g;
    } else {
      Platform::Current().MsgBox(Dictionnaires::Lookup("Max2Groups"));
      return;
    }
  }
  RunStep();
}

void Lier::adjoindre(Shape* s, std::int64_t a) {
  ObjectsList* group = Objects ? GroupOf(*Objects, a) : nullptr;
  if (!s || !group) return;
  // The old number is stacked before it is overwritten: the undo pops it to find where the shape
  // came from.
  s->EditRare().OldIdGroupes.vec().push_back(s->IDGroupe);
  s->IDGroupe = a;
  group->addShape(s);
  listids.push_back(s->id);
  // Additions in a row to one group share a single change. A merge in between, or another target,
  // opens a new one, so the log keeps the order in which things happened.
  if (changes_.empty() || changes_.back().fusion != -1 || changes_.back().numlist != a)
    changes_.push_back(Change{a, -1, {}});
  changes_.back().shapes.push_back(s);
}

// Moves the members of group b into group a. DoOperation passes the smaller number as a, so the
// target lies before slot b and keeps its place when the undo inserts a list at b again.
void Lier::fusionner(std::int64_t a, std::int64_t b) {
  ObjectsList* target = Objects ? GroupOf(*Objects, a) : nullptr;
  ObjectsList* merged = Objects ? GroupOf(*Objects, b) : nullptr;
  if (!target || !merged || a == b) return;
  Change change{a, b, {}};
  const std::vector<Shape*> members(merged->Objects.begin(), merged->Objects.end());
  for (Shape* c : members) {
    if (!c) continue;
    c->EditRare().OldIdGroupes.vec().push_back(c->IDGroupe);
    c->IDGroupe = a;
    target->addShape(c);
    listids.push_back(c->id);
    change.shapes.push_back(c);
  }
  // The list is emptied before OptimizeGroups runs, since its shapes now belong to the target. The
  // change keeps b as it was before that call.
  merged->RemoveAll();
  Objects->OptimizeGroups();
  Fusion = b;
  changes_.push_back(std::move(change));
}

void Lier::DoOperation() {
  Fusion = -1;
  changes_.clear();
  if (!tempshape || !Objects) return;
  // Phase 1: images leave the choice, points give way to their shapes.
  for (std::int64_t i = tempshape->count() - 1; i >= 0; --i) {
    // Selecting and unselecting inside the loop can shorten the list, so the index is tested again
    // on each turn.
    if (i >= tempshape->count()) continue;
    Shape* s = tempshape->item(i);
    if (IsImage(s)) {
      Objects->unSelectObject(s);
      continue;
    }
    auto* p = dynamic_cast<Point*>(s);
    // A point that belongs to no shape stays in the choice and is linked itself.
    if (!p || p->parents.empty()) continue;
    const std::vector<Shape*> parents = p->parents;
    for (Shape* h : parents) Objects->selectObject(h);
    Objects->unSelectObject(p);
  }
  // Phase 2, from the last chosen shape: it fixes the target when none is.
  for (std::int64_t i = tempshape->count() - 1; i >= 0; --i) {
    if (i >= tempshape->count()) continue;
    Shape* s = tempshape->item(i);
    const std::int64_t g = s->IDGroupe;
    if (prem) {
      if (g == -1) {
        // The new list goes at the end and its number is its index: with three groups, 0 to 2, the
        // new one is 3.
        Objects->Groupes().push_back(std::make_unique<ObjectsList>());
        NumList = GroupCount(*Objects) - 1;
        adjoindre(s, NumList);
      }
      NumList = s->IDGroupe;
      prem = false;
    } else if (g == -1) {
      adjoindre(s, NumList);
    } else if (g != NumList) {
      // With target 4 and a clicked shape in group 2, a is 2 and b is 4: the members of 4 move to
      // 2 and NumList becomes 2. Other chosen shapes of group 4 then already carry the target
      // number and are passed over.
      const std::int64_t a = std::min(g, NumList), b = std::max(g, NumList);
      fusionner(a, b);
      NumList = a;
    }
  }
}

void Lier::EndOperation() {
  WindContent* doc = Globals::CurrentContent;
  // listids is filled only by adjoindre and fusionner, so the common end is run only after a step
  // that moved something.
  if (!listids.empty()) {
    SelectOperation::EndOperation();
    listids.clear();
  }
  changes_.clear();
  if (Objects) Objects->unselectAll();
  SetArrowCursor();
  if (!Objects || !doc) return;
  bool left = false;
  // Item 0 is left out and the others are compared with item 1. Numbers 3, 3, 5 keep the operation
  // going; 3, 3, 3 end it.
  if (Objects->count() > 2) {
    const std::int64_t g = Objects->item(1)->IDGroupe;
    for (std::int64_t i = 2; i < Objects->count() && !left; ++i) left = Objects->item(i)->IDGroupe != g;
  }
  if (left) return;
  // Nothing is left to link.
  if (doc->CurrentOperation == this) doc->CurrentOperation = nullptr;
  Objects->unselectAll();
  Objects->unhighlightall();
  if (Globals::wnd) Globals::wnd->Refresh();
}

void Lier::Paint(Graphics& g) {
  WindContent* doc = Globals::CurrentContent;
  using namespace Dictionnaires;
  if (doc && doc->CurrentOperation == this) display = choose() + aform() + alier();
  if (Objects)
    for (std::int64_t n = 0; n < GroupCount(*Objects); ++n) Objects->affichergroupe(n, Couleur(0, 0, 255), g);
  if (Globals::Config) g.ForeColor(Globals::Config->Bordercolor.col);
  Help(g, display);
}

XmlElement Lier::ToXML(XmlDocument& doc) {
  if (changes_.empty()) return XmlElement();
  XmlElement first;
  for (const Change& c : changes_) {
    XmlElement e = doc.CreateElement(XmlName("Group"));
    e.SetAttribute("IdGroupe", c.numlist);
    e.SetAttribute("Fusion", c.fusion);
    XmlElement forms = doc.CreateElement(XmlName("Forms"));
    for (Shape* s : c.shapes) forms.AppendChild(s->XMLPutIdINContainer(doc));
    if (first.IsNull()) {
      if (prembis) e.SetAttribute("Prem", "1");
      e.AppendChild(forms);
      first = e;
    } else {
      e.AppendChild(forms);
      first.AppendChild(e);
    }
  }
  // Reached only when a record was made: a step without changes returns earlier and leaves the
  // "Prem" mark for the next one.
  prembis = false;
  return first;
}

bool Lier::ReadChanges(const XmlElement& entry, std::vector<Change>& changes, std::vector<bool>& firsts,
                       std::vector<Shape*>& all) {
  XmlNodeList l = entry.Xql(XmlName("Group"));
  if (l.Length() == 0 || !Objects) return false;
  // The step's first change, then the later ones it holds.
  const XmlElement outer = l.Item(0).AsElement();
  std::vector<XmlElement> found{outer};
  XmlNodeList later = outer.Xql(XmlName("Group"));
  for (std::int64_t i = 0; i < later.Length(); ++i) found.push_back(later.Item(i).AsElement());
  changes.assign(found.size(), Change{});
  firsts.assign(found.size(), false);
  for (std::size_t i = 0; i < found.size(); ++i) {
    Change& c = changes[i];
    c.numlist = records::Int(found[i], "IdGroupe");
    c.fusion = records::Int(found[i], "Fusion");
    firsts[i] = records::Int(found[i], "Prem") == 1;
    // One unknown shape refuses the whole entry, before the callers have touched any group.
    if (!records::FormsShapes(found[i], *Objects, c.shapes)) {
      Refuse();
      return false;
    }
    all.insert(all.end(), c.shapes.begin(), c.shapes.end());
  }
  return true;
}

void Lier::UndoOperation(const XmlElement& entry) {
  std::vector<Change> changes;
  std::vector<bool> firsts;
  std::vector<Shape*> all;
  if (!ReadChanges(entry, changes, firsts, all)) return;
  GroupState kept(*Objects, all);
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    const std::int64_t n = GroupCount(*Objects);
    // fusion may equal the number of groups, since a list can be inserted at the very end. Each
    // shape must also still be in the recorded target, or the undo would pull it out of another
    // group.
    bool fits = it->numlist >= 0 && it->numlist < n && it->fusion >= -1 && it->fusion <= n;
    for (Shape* s : it->shapes) fits = fits && s->IDGroupe == it->numlist;
    if (!fits) {
      kept.Restore();
      return Refuse();
    }
    NumList = it->numlist;
    Fusion = it->fusion;
    ObjectsList* target = GroupOf(*Objects, NumList);
    if (Fusion != -1) {
      auto& groups = Objects->Groupes().vec();
      groups.insert(groups.begin() + Fusion, std::make_unique<ObjectsList>());
      // The insertion moves the lists from Fusion on by one. Target 1 with Fusion 3 stays at 1;
      // target 3 with Fusion 2 is found at 4.
      target = GroupOf(*Objects, NumList >= Fusion ? NumList + 1 : NumList);
    }
    for (Shape* s : it->shapes) {
      target->RemoveObject(s);
      auto& former = s->EditRare().OldIdGroupes.vec();
      s->IDGroupe = former.empty() ? -1 : former.back();
      if (!former.empty()) former.pop_back();
      if (Fusion != -1) GroupOf(*Objects, Fusion)->addShape(s);
    }
    Objects->OptimizeGroups();
  }
  Objects->unselectAll();
}

void Lier::RedoOperation(const XmlElement& entry) {
  std::vector<Change> changes;
  std::vector<bool> firsts;
  std::vector<Shape*> all;
  if (!ReadChanges(entry, changes, firsts, all)) return;
  GroupState kept(*Objects, all);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const Change& c = changes[i];
    NumList = c.numlist;
    Fusion = c.fusion;
    prem = prembis = firsts[i];
    const std::int64_t n = GroupCount(*Objects);
    // An existing target is kept as recorded; left true, prem would make DoOperation take the
    // target from the last shape instead.
    if (NumList != -1 && NumList < n) prem = false;
    // The target must be a group, or the new last one a first step makes.
    const bool fits = NumList >= 0 && (NumList < n || (prem && NumList == n)) && !c.shapes.empty();
    if (!fits) {
      kept.Restore();
      return Refuse();
    }
    Objects->unselectAll();
    for (Shape* s : c.shapes) tempshape->addShape(s);
    // The replay uses the same code as a click. For a merge the chosen shapes are the members of
    // the merged group: the first one met moves them all, and the rest already match.
    DoOperation();
  }
  changes_.clear();
  listids.clear();
  Finished = true;
  Objects->unselectAll();
}
