#pragma once
// The application of a transformation to chosen shapes.  The user first
// picks a transformation under the mouse (item 1), then a shape (item 2):
// the shape, or the whole selection when the shape is selected, is copied,
// and the copies become the images of the chosen shapes by the
// transformation (construction code 6), placed at once or carried to their
// places by an animation (a TsfTimer, a RetTimer for an axial symmetry).
// The transformation then stays chosen for the next shapes.
//
// Its record: the identity of the support with "NumTSF" (the
// transformation's place in the support's tsfi), the chosen shapes'
// identities ("Forms") and the images' elements ("Objects"); the images'
// figures are listed as created.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "operations/MultipleSelectOperation.h"
#include "operations/OperationCodes.h"

class Transformation;

class AppliquerTsf : public MultipleSelectOperation {
public:
  AppliquerTsf() { OpId = OperationCode::AppliquerTsf; }
  ~AppliquerTsf() override;

  // The chosen transformation, shared with the lists that hold it: an undo
  // that takes it out of them leaves nothing dangling here.
  std::shared_ptr<Transformation> Tsf;

  void Constructor() override;
  // The operation of a record: its transformation chosen and the only
  // candidate, its shapes selected.  It animates whatever the Trace
  // setting says, and leaves that setting as it is.
  virtual void Constructor(const XmlElement& record);

  void DoOperation() override;
  void EndOperation() override;
  std::string GetName() override;
  Shape* GetShape(const BasicPoint& p) override;
  void MouseDown(const BasicPoint& p) override;
  void MouseMove(const BasicPoint& p) override;
  void MouseWheel() override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  bool SetItem(Shape* s) override;
  XmlElement ToMac(XmlDocument& doc, XmlElement& step) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

  // --- Its own, in their order.
  // A copy of each chosen shape in the document, at the shape's place,
  // sharing vertices where the chosen shapes share them.
  virtual void CreerCopies();
  // The images placed at once.
  virtual void DoOper();
  // Each copy recorded as the image of its chosen shape.
  virtual void setconstructioninfos();
  // Whether the steps of an animation can show the map: a homothety of a
  // ratio above 0, a stretch whose support does not cross itself.
  virtual bool TrajValide();

  // The end of an animation stopped before its last step: the images are
  // placed at once and the application recorded, as an immediate one.
  void AnimationStopped();

private:
  // The record's transformation, support and lists, checked; false when
  // they do not fit the document.
  struct Read;
  bool ReadRecord(const XmlElement& history, bool undo, Read& out);
  // The figures of the images, named to the history.
  void NameCreated();
  // Tsf is still one of its support's: an undo may have taken it away.
  bool TsfHeld() const;
  // Back to choosing a transformation.
  void Unchoose();
  // Set by the record's constructor: animated whatever Trace says.
  bool animate_ = false;
  // Set once the candidates under the mouse were first looked for.
  bool listed_ = false;
};
