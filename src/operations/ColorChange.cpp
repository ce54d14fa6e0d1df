/*
 * Recolours the borders or fills of the selected shapes, or the border of a single side, and
 * replays or reverses such a step from its history record. A click settles the selection,
 * DoOperation stores the old colours before it paints the new one, and the record is made before
 * EndOperation forgets them. icot steers the path: -1 means whole shapes, a value from 0 up means
 * one side of the first shape. Undo and redo do not use the stored vectors; they go through
 * ReadRecord, which resets Bord and icot, and refuse a record that does not fit before changing a
 * shape.
 */
#include "operations/ColorChange.h"

#include <algorithm>

#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

namespace {

bool IsChain(const Shape* s) { return s->IsKindOf(ShapeKind::Lacet); }
bool IsSector(const Shape* s) { return s->IsKindOf(ShapeKind::Secteur); }

// The sides whose colours a whole-shape border change keeps: every side of
// a chain; of an angular sector its drawn half-lines, sides 0 and 2, then
// side 1, which the change colours too and the file keeps.
std::vector<std::int64_t> KeptSides(const Shape* s) {
  // The order matters: colours are written and read back by position, so a record holding two
  // colours still maps to sides 0 and 2.
  if (IsSector(s)) return {0, 2, 1};
  std::vector<std::int64_t> out;
  if (IsChain(s))
    for (std::int64_t j = 0; j < s->npts; ++j) out.push_back(j);
  return out;
}

// The old side colours a record must hold for s: a sector's record of
// before side 1 was kept holds its two half-lines only.
std::size_t NeededSides(const Shape* s) { return IsSector(s) ? 2 : KeptSides(s).size(); }

// The old colours of a record's row, without the border colour kept beside
// them.
std::vector<XmlElement> OldColoursOf(const XmlElement& row) {
  std::vector<XmlElement> out;
  for (const XmlElement& e : recordfields::Elements(row))
    if (e.Name() == "OldColor") out.push_back(e);
  return out;
}

// A side with no entry in colcotes takes the border colour, or a default Couleur when the shape
// has none; passing -1 asks for the border colour directly.
Couleur SideColour(const Shape* s, std::int64_t k) {
  if (k >= 0 && static_cast<std::size_t>(k) < s->colcotes.size()) return s->colcotes[static_cast<std::size_t>(k)];
  return s->Bordercolor.value_or(Couleur());
}

void SetSide(Shape* s, std::int64_t k, const Couleur& c) {
  if (k >= 0 && static_cast<std::size_t>(k) < s->colcotes.size()) s->colcotes.vec()[static_cast<std::size_t>(k)] = c;
}

// Side k is one the shape has: a side of a chain, the outline (0) of any
// other shape.
bool HasSide(const Shape* s, std::int64_t k) {
  if (!IsChain(s)) return k == 0;
  // Either bound is enough: with npts 3 and four entries in colcotes, side 3 is accepted.
  return k >= 0 && (k < s->npts || static_cast<std::size_t>(k) < s->colcotes.size());
}

std::int64_t ConfiguredBorder() { return Globals::Config ? Globals::Config->Border : 100; }

using records::Refuse;

}  // namespace

void ColorChange::Constructor(bool bord, const Couleur& colour) {
  SelectOperation::Constructor();
  OpId = OperationCode::ColorChange;
  Bord = bord;
  NewColor = colour;
  icot = -1;
  colsep = Bord;
}

std::string ColorChange::GetName() { return Dictionnaires::Lookup("ToolsColor"); }

Shape* ColorChange::GetShape(const BasicPoint& p) {
  // Reset first, so that an early return or fill mode leaves -1, whole shapes.
  icot = -1;
  Operation::GetShape(p);
  if (!Visible || Visible->count() == 0) return nullptr;
  if (Bord) {
    for (std::int64_t i = 0; i < Visible->count(); ++i) {
      Shape* s = Visible->item(i);
      if (IsChain(s)) {
        s->side = s->PointOnSide(p);
        side = s->side;
      } else if (s->IsKindOf(ShapeKind::Point)) {
        s->side = -1;
      }
    }
    Shape* c = Visible->item(iobj);
    if (c) icot = c->side;
    return c;
  }
  // Runs from the last index down, because a removal shifts the shapes that follow it.
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i)
    if (Visible->item(i)->IsKindOf(ShapeKind::Arc)) Visible->RemoveObject(Visible->item(i));
  return Visible->item(iobj);
}

void ColorChange::MouseDown(const BasicPoint&) {
  Shape* c = CurrentHighlightedShape;
  if (!Objects) return;
  if (!c) {
    Objects->unselectAll();
    return;
  }
  // A click on an unselected shape narrows the selection to it; on a selected one the whole
  // selection stays.
  if (!c->selected) {
    Objects->unselectAll();
    Objects->selectObject(c);
  }
  Finished = false;
  GuardedDoOperation();
  // The supports come to the front as part of the step, so that its
  // record holds the drawing order it leaves.
  if (WindContent* doc = Globals::CurrentContent) doc->RemettreTsfAvantPlan();
  // Must come before EndOperation, which clears the OldColors that ToXml reads.
  AddToHistory();
  EndOperation();
}

std::int64_t ColorChange::ComputeNSideMax() {
  // The result is a highest index, not a count: a chain of 4 sides gives 3, any other shape 1. It
  // is 0 when one side is aimed at or no shape is chosen.
  if (icot != -1 || !tempshape) return 0;
  std::int64_t m = 0;
  for (std::int64_t i = 0; i < tempshape->count(); ++i) {
    const Shape* s = tempshape->item(i);
    m = std::max(m, IsChain(s) ? s->npts - 1 : std::int64_t{1});
  }
  return m;
}

void ColorChange::SetOldColors() {
  // For whole shapes, entry i of each of the four lists belongs to shape i of tempshape, so they
  // are emptied and filled together. One-side mode leaves OldFills empty, and ToXml does not read
  // it there.
  OldColors.clear();
  OldFills.clear();
  oldBorders_.clear();
  oldBorderOpacities_.clear();
  if (!tempshape) return;
  const std::int64_t n = tempshape->count();
  if (icot >= 0) {
    if (n == 0) return;
    Shape* s = tempshape->item(0);
    OldColors.push_back({SideColour(s, IsChain(s) ? icot : -1)});
    oldBorders_.push_back(s->Bordercolor);
    oldBorderOpacities_.push_back(s->Border);
    return;
  }
  for (std::int64_t i = 0; i < n; ++i) {
    Shape* s = tempshape->item(i);
    std::vector<Couleur> row;
    if (!Bord) {
      // A shape without a fill colour still gets an entry, since the undo requires one colour per
      // row.
      row.push_back(s->GetFillColor().value_or(Couleur()));
    } else if (IsChain(s)) {
      for (std::int64_t k : KeptSides(s)) row.push_back(SideColour(s, k));
    } else {
      row.push_back(s->GetBorderColor().value_or(Couleur()));
    }
    OldColors.push_back(std::move(row));
    OldFills.push_back(s->Fill);
    oldBorders_.push_back(s->Bordercolor);
    oldBorderOpacities_.push_back(s->Border);
  }
}

void ColorChange::DoOperation() {
  if (!tempshape || !NewColor) return;
  // Has to run before any painting, as it reads the colours off the shapes themselves.
  SetOldColors();
  Shape* h = CurrentHighlightedShape;
  if (Bord && h && h->side != -1) {
    if (Shape* first = tempshape->item(0)) first->FixeCouleurtrait(first->side, *NewColor);
    return;
  }
  for (std::int64_t i = 0; i < tempshape->count(); ++i) Colour(tempshape->item(i));
}

void ColorChange::Colour(Shape* s) {
  if (Bord) {
    s->FixeCouleurtrait(*NewColor, ConfiguredBorder());
  } else {
    // Opacity 0 would leave the new colour unseen, so it becomes 100, while a shape at 40 stays at
    // 40. The field ends up with the value of the last shape painted.
    newfill = s->Fill != 0 ? s->Fill : 100;
    s->FixeCouleurFond(*NewColor, newfill);
    s->tsp = false;
  }
}

// No shape list or no element fails silently; any other misfit calls Refuse. A side is accepted
// only for a border change and only if the first shape has it: Icot 2 with Bord false is refused.
// Bord and icot are already overwritten by then, whatever the result.
bool ColorChange::ReadRecord(const XmlElement& entry, XmlElement& R, std::vector<Shape*>& chosen) {
  R = records::ChildElement(entry, 0);
  if (!Objects || R.IsNull()) return false;
  Bord = R.GetAttribute("Bord") == "true";
  icot = records::Int(R, "Icot");
  bool fits = records::FormsShapes(R, *Objects, chosen) && !chosen.empty() && icot >= -1;
  if (fits && icot >= 0) fits = Bord && HasSide(chosen[0], icot);
  if (!fits) Refuse();
  return fits;
}

void ColorChange::EndOperation() {
  SelectOperation::EndOperation();
  if (WindContent* doc = Globals::CurrentContent) doc->RemettreTsfAvantPlan();
  OldColors.clear();
}

void ColorChange::Paint(Graphics& g) {
  paint(g);
  Help(g, "");
}

XmlElement ColorChange::ToXml(XmlDocument& doc) {
  if (!tempshape || tempshape->count() == 0 || !NewColor) return XmlElement();
  XmlElement e = doc.CreateElement(GetName());
  e.SetAttribute("Bord", Bord ? "true" : "false");
  // The undo and redo find these children by index, so the order of the appends is part of the
  // format.
  e.AppendChild(FormsOf(doc, *tempshape));
  e.AppendChild(NewColor->XMLPutInContainer(doc, "NewColor"));
  e.SetAttribute("Icot", icot);
  if (!Bord) e.SetAttribute("Newfill", newfill);
  XmlElement old = doc.CreateElement("OldColors");
  auto border = [&](XmlElement& into, std::size_t i) {
    if (i >= oldBorders_.size()) return;
    // A shape with no border colour of its own gets only its opacity written.
    if (oldBorders_[i]) into.AppendChild(oldBorders_[i]->XMLPutInContainer(doc, "OldBorder"));
    into.SetAttribute("Border", oldBorderOpacities_[i]);
  };
  if (icot >= 0) {
    // Has to be the first child: the undo takes child 0 of OldColors as the side's colour.
    if (!OldColors.empty() && !OldColors[0].empty()) old.AppendChild(OldColors[0][0].XMLPutInContainer(doc, "OldColor"));
    border(old, 0);
  } else {
    for (std::size_t i = 0; i < OldColors.size(); ++i) {
      // The undo pairs these elements with the shapes by position and does not read the number in
      // the name.
      XmlElement o = doc.CreateElement("Objet" + std::to_string(i));
      for (const Couleur& c : OldColors[i]) o.AppendChild(c.XMLPutInContainer(doc, "OldColor"));
      if (Bord)
        border(o, i);
      else
        o.SetAttribute("Fill", OldFills[i]);
      old.AppendChild(o);
    }
  }
  e.AppendChild(old);
  return e;
}

// A flat element with the shapes' identities, then the colour. It carries no old colours, so
// UndoOperation could not work from it.
XmlElement ColorChange::ToMac(XmlDocument& doc) {
  XmlElement e = doc.CreateElement(Dictionnaires::Lookup("Forms"));
  if (tempshape)
    for (std::int64_t i = 0; i < tempshape->count(); ++i) e.AppendChild(tempshape->item(i)->XMLPutIdINContainer(doc));
  if (NewColor) e.AppendChild(NewColor->XMLPutInContainer(doc, "NewColor"));
  e.SetAttribute("Bord", Bord ? "true" : "false");
  e.SetAttribute("Icot", icot);
  return e;
}

void ColorChange::RedoOperation(const XmlElement& entry) {
  XmlElement R;
  std::vector<Shape*> chosen;
  if (!ReadRecord(entry, R, chosen)) return;
  const XmlElement colour = records::ChildElement(R, 1);
  if (colour.IsNull()) return Refuse();
  SelectIdForms(R);
  NewColor = Couleur(colour);
  // For a fill, Colour works the opacity out again from each shape's current Fill and overwrites
  // this value.
  newfill = records::Int(R, "Newfill");
  if (icot >= 0)
    chosen[0]->FixeCouleurtrait(icot, *NewColor);
  else
    for (Shape* s : chosen) Colour(s);
  Objects->unselectAll();
}

void ColorChange::UndoOperation(const XmlElement& entry) {
  XmlElement R;
  std::vector<Shape*> chosen;
  if (!ReadRecord(entry, R, chosen)) return;
  const XmlElement O = records::ChildElement(R, 2);
  bool fits = !O.IsNull();
  // Every shape and side restored has its old colour in the record.
  std::vector<std::vector<XmlElement>> rows;
  if (fits && icot >= 0) {
    fits = !records::ChildElement(O, 0).IsNull();
  } else if (fits) {
    const std::vector<XmlElement> objets = recordfields::Elements(O);
    // Extra elements are tolerated, missing ones are not.
    fits = objets.size() >= chosen.size();
    for (std::size_t i = 0; fits && i < chosen.size(); ++i) {
      rows.push_back(OldColoursOf(objets[i]));
      // A fill or a shape without sides needs one colour, a plain chain of 5 sides needs five, a
      // sector two.
      const std::size_t needed = !Bord ? 1 : IsChain(chosen[i]) ? NeededSides(chosen[i]) : 1;
      fits = rows.back().size() >= needed;
    }
  }
  // Last exit before anything changes; row[0] and objets[i] below rely on the counts just checked.
  if (!fits) return Refuse();
  SelectIdForms(R);
  // The shape's own border colour and opacity, when the record kept them.
  auto border = [](Shape* s, const XmlElement& holder) {
    for (const XmlElement& c : recordfields::Elements(holder))
      if (c.Name() == "OldBorder") s->Bordercolor = Couleur(c);
    // A record without this attribute leaves the opacity as it is.
    if (!holder.GetAttribute("Border").empty()) s->Border = records::Int(holder, "Border");
  };
  if (icot >= 0) {
    Shape* s = chosen[0];
    const Couleur old(records::ChildElement(O, 0));
    // Mirrors SideColour: where the side has no entry in colcotes, the recorded colour was the
    // border's and goes back there.
    if (IsChain(s) && static_cast<std::size_t>(icot) < s->colcotes.size())
      SetSide(s, icot, old);
    else
      s->Bordercolor = old;
    // Comes second, so that a recorded OldBorder has the last word on Bordercolor.
    border(s, O);
  } else {
    const std::vector<XmlElement> objets = recordfields::Elements(O);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      Shape* s = chosen[i];
      const std::vector<XmlElement>& row = rows[i];
      if (!Bord) {
        s->FixeCouleurFond(Couleur(row[0]), records::Int(objets[i], "Fill"));
        s->tsp = false;
        continue;
      }
      if (IsChain(s)) {
        const std::vector<std::int64_t> sides = KeptSides(s);
        // The shorter list decides: a sector's two-colour record restores sides 0 and 2 and leaves
        // side 1 alone.
        for (std::size_t j = 0; j < sides.size() && j < row.size(); ++j) SetSide(s, sides[j], Couleur(row[j]));
      } else {
        // Passes the current opacity; the recorded one is put back by the border call below.
        s->FixeCouleurtrait(Couleur(row[0]), s->Border);
      }
      border(s, objets[i]);
    }
  }
  Objects->unselectAll();
}
