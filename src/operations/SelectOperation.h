#pragma once
// The base of every operation that acts on shapes the user picks: the
// chosen shapes (the document's own selection list), the figures the
// operation moves, the click rule (a press on the highlighted candidate
// selects it, runs the operation and ends it), the wheel that cycles the
// candidates, the painting of the highlighted candidate and the common end
// of every operation.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/FigsList.h"
#include "operations/Operation.h"

class SelectOperation : public Operation {
public:
  SelectOperation();
  ~SelectOperation() override;

  std::unique_ptr<ObjectsList> copies;
  FigsList Figs;
  FigsList figsimges;
  bool init = false;
  // The document's selection list, shared with its object list.
  ObjectsList* tempshape = nullptr;

  // --- Operation's virtual operations it replaces.
  void Constructor() override;
  void DoOperation() override {}
  void EndOperation() override;
  std::string GetName() override { return "SelectOperation"; }
  void MouseDown(const BasicPoint& p) override;
  void MouseWheel() override;
  void Paint(Graphics& g) override { paint(g); }
  XmlElement ToXml(XmlDocument& doc) override { return ToXML(doc); }

  // --- Its own, in their order.
  virtual bool CancelAttraction(Point* p);
  virtual bool Choixvalide(Shape* s);
  virtual std::unique_ptr<FigsList> Copyfigs();
  virtual std::unique_ptr<ObjectsList> CopyTempShape();
  virtual void DoOper(const BasicPoint&) {}
  virtual void DoOper(std::int64_t) {}
  // The end of a replay of the operation by the drag replay timer, after
  // its last step; nothing in the base.
  virtual void EndReplay() {}
  virtual bool FormeAbsente(double id, const XmlElement& e);
  virtual std::string getString() { return GetName(); }
  virtual void HelpTsf(Graphics& g);
  virtual void Highlight(Shape* s);
  // The copy s of the chosen shape at position n takes, for each vertex it
  // shares with an earlier chosen shape, that shape's copy's point.
  virtual void IdentifyPointsinCopies(Shape*& s, std::int64_t n);
  virtual void ImmediateDoOperation();
  // The copies of grouped shapes get new groups of their own.
  virtual void LierGroupes();
  virtual void MouseMoveTsf(const BasicPoint& p);
  virtual void MouseWheelTsf();
  virtual void paint(Graphics& g);
  // Whether the step a click ran changed the document, so that it is
  // recorded; one that changed nothing leaves no record behind.  Asked only
  // when the step started no animation.
  virtual bool ClickChanged() { return true; }
  virtual void reputids(const XmlElement& e);
  virtual void SelectIdForms(const XmlElement& e);
  virtual void selection();
  virtual XmlElement ToMac(XmlDocument& doc);
  virtual XmlElement ToXML(XmlDocument& doc);
  virtual std::optional<BasicPoint> VectInter(std::int64_t) { return std::nullopt; }
  using Operation::ToMac;

protected:
  // Whether s gives a copy, which duplicating it or taking its image needs:
  // the axes and the three-point homothety support give none.
  static bool HasCopy(const Shape* s);
  // Runs DoOperation; a failure inside it leaves the operation finished and
  // the standard cursor back, so the tools never stay blocked, then goes on.
  void GuardedDoOperation();
  // The chosen shape selected and the step run, as a click on it starts
  // it; the caller records and ends it.
  void RunOnChoice();
  // A step that changed something is recorded; one that changed nothing
  // leaves no record behind.
  void RecordIfChanged(bool changed);
  // The "Forms" element of the identities of the chosen shapes; null when
  // none is chosen.
  XmlElement FormsOf(XmlDocument& doc, const ObjectsList& l);
  // A point made at `at` to be filed with shape s as one of its
  // constructions: s's figure leaves the document's list, recorded as
  // deleted and held by the result until the point's construction files
  // them together; the figure the point was made with goes.
  struct PointForShape {
    std::shared_ptr<Figure> kept;
    Point* point = nullptr;
  };
  PointForShape MakePointFor(Shape* s, const BasicPoint& at);

private:
  // The copies' record names a plane, identifiers and vertices for every
  // copy it lists.
  bool RecordFitsCopies(const std::vector<XmlElement>& kids, const std::string& typeName,
                        const std::string& pointType) const;
};
