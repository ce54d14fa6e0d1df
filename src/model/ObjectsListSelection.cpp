// Selection, highlight, candidate and attraction marks, group captions.
#include <algorithm>

#include "app/Globals.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/Graphics.h"
#include "platform/NumberText.h"
#include "render/CustomCanvas1.h"

void ObjectsList::selectObject(Shape* s) {
  if (!s) return;
  if (selection) selection->addShape(s);
  // The shape is marked even when there is no selection list to hold it.
  s->doSelect();
}

void ObjectsList::unSelectObject(Shape* s) {
  if (!s) return;
  if (selection) selection->RemoveObject(s);
  s->doUnselect();
}

void ObjectsList::unselectAll() {
  if (!selection) return;
  // The shapes are unmarked while the list still holds them; calling unSelectObject here would
  // remove elements under the running index.
  for (std::int64_t i = 0; i < selection->count(); ++i)
    if (Shape* s = selection->item(i)) s->doUnselect();
  selection->RemoveAll();
}

void ObjectsList::selectall() {
  // Starts at 1 because the first element of the document's list is the axes, which stay
  // unselected.
  for (std::int64_t i = 1; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s) continue;
    if (!s->Invalid && !s->deleted) selectObject(s);
    // Child points from index npts on are tried even when the shape itself was refused; isolated()
    // turns down those that a parent holds as a vertex or that lie on two supports.
    for (std::size_t j = static_cast<std::size_t>(std::max<std::int64_t>(s->npts, 0)); j < s->Childs.size(); ++j)
      if (Point* c = s->Childs[j]; c && c->isolated()) selectObject(c);
  }
}

void ObjectsList::selectfigure(Figure& F) {
  for (std::int64_t i = 0; i < F.Shapes.count(); ++i) selectObject(F.Shapes.item(i));
}

void ObjectsList::Reselect() {
  // Done before the test below, so without an OldSelection the selection ends up empty.
  unselectAll();
  if (!OldSelection || !selection) return;
  for (std::int64_t i = 0; i < OldSelection->count(); ++i) {
    Shape* s = OldSelection->item(i);
    if (!s || s->Hidden || s->Invalid || s->deleted) continue;
    selection->addShape(s);
    s->doSelect();
  }
}

void ObjectsList::unhighlightall() {
  for (std::int64_t i = count() - 1; i >= 0; --i)
    if (Shape* s = item(i)) s->UnHighLight();
}

void ObjectsList::tspfalse() {
  for (Shape* s : Objects)
    if (s) s->tsp = false;
}

void ObjectsList::ReAttractingAll() {
  for (Shape* s : Objects) {
    if (!s) continue;
    s->Attracting = true;
    for (Point* c : s->Childs)
      if (c) c->Attracting = true;
  }
}

void ObjectsList::ShowAll() {
  for (Shape* s : Objects)
    if (s) s->Show();
}

void ObjectsList::affichergroupe(std::int64_t n, const Couleur& colour, Graphics& g) {
  g.ForeColor(colour.col);
  // n is an index into Groupes; the drawing colour has already changed when a bad number returns
  // here.
  if (n < 0 || n >= static_cast<std::int64_t>(Groupes.size()) || !Groupes[n]) return;
  const ObjectsList& group = *Groupes[n];
  const std::string caption = "Groupe " + Str(n);
  for (std::int64_t i = 0; i < group.count(); ++i) {
    Shape* s = group.item(i);
    if (!s || !Globals::can) continue;
    const auto centre = s->GetGravityCenter();
    if (!centre) continue;
    const auto q = Globals::can->transform(*centre);
    if (!q) continue;
    // A centre at canvas position (100, 50) puts the caption at (80, 55).
    g.DrawString(caption, q->x - 20, q->y + 5);
  }
}
