#pragma once
// The paste of the application's clipboard (App::Tampon): a copy of every
// clipboard shape, all moved by one offset so that the first clipboard
// point (or the first vertex of the first shape) lands at the mouse, with
// what linked the copied shapes rebuilt among the copies: shared vertices,
// centres and division points built on a copied shape, labels and groups.
// A lone clipboard point is pasted on the highlighted shape when it lies
// on a shape of the same kind, and becomes the clipboard's point.
//
// Its record names the copies ("Forms"), which its undo deletes; the
// figures they make are the step's created figures, which its redo reads
// back.
//
// While their document lives the clipboard refers to its shapes; before
// the document is dropped the clipboard takes copies of its own, outside
// any document (KeepClipboardApart), so that a later paste reads no shape
// that is gone.
#include <cstdint>
#include <string>

#include "geometry/BasicPoint.h"
#include "operations/SelectOperation.h"

class WindContent;

class Coller : public SelectOperation {
public:
  Coller() = default;

  void Constructor() override;
  void DoOperation() override;
  // The common end, then the clipboard is the chosen list again and the
  // copies are forgotten.
  void EndOperation() override;
  std::string GetName() override;
  void MouseDown(const BasicPoint& p) override;
  void RedoOperation(const XmlElement& record) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

  // The copy c of the clipboard point S, at position i among the shapes
  // copied, becomes built like S on the copy of S's source when that source
  // was copied before it: a centre, a division point (its ends the copy's
  // vertices of the same indices) or a self-intersection point.
  virtual void copiercenterordivpoint(Shape* S, Shape* c, std::int64_t i);

  // Called before doc is dropped: a clipboard that holds shapes of doc
  // takes copies of its own.
  static void KeepClipboardApart(const WindContent& doc);

private:
  // Copies every clipboard shape into `into`, moved by v, and rebuilds
  // their links; inDocument: the copies join the current document.  copied
  // receives the clipboard shapes that made a copy, element i of copies
  // being the copy of its element i: the copies find their partners by
  // index whatever shape made none.
  void MakeCopies(ObjectsList& clipboard, ObjectsList& copied, ObjectsList& into, const BasicPoint& v,
                  bool inDocument);
  // The redo's point copies lying on shapes, made again from the record;
  // false for a record that does not read.
  bool PointCopiesAgain(const XmlElement& record);
};
