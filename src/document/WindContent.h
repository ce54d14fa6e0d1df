#pragma once
// The document: its object list (which owns every shape built in it), its
// figures, intersection records, labels, transformations and macros, the
// drawing order by plane, the units of measure, the display preferences,
// the current operation, its file and the history of its operations.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/BiBPoint.h"
#include "macros/MacrosList.h"
#include "model/FigsList.h"
#include "model/IntersecList.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/TransfosList.h"
#include "platform/FolderItem.h"
#include "platform/RectShape.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "render/Grid.h"

class MacConstructionInfo;
class Macro;
class Operation;
class Point;
class Repere;
class Shape;

class WindContent {
public:
  // An empty document: no shape (not even the axes), ndec 2, units 1, the
  // configured pointed vertices; the next automatic label letter is "A".
  WindContent();
  virtual ~WindContent();
  WindContent(const WindContent&) = delete;
  WindContent& operator=(const WindContent&) = delete;

  // Declared before the lists that refer to its shapes, so that it is
  // dropped after them.
  ObjectsList TheObjects;
  FigsList TheFigs;
  IntersecList TheIntersecs;
  LabList TheLabs;
  TransfosList TheTransfos;
  // The document's own macros, which the file writer writes.
  MacrosList TheMacros;
  // Figures that shapes name while no figure list holds them (a figure
  // joined during an undo or a redo, which TheFigs does not take): kept
  // alive for the document's life.
  std::vector<std::shared_ptr<Figure>> KeptFigs;
  void KeepFigure(std::shared_ptr<Figure> f) {
    if (f && std::find(KeptFigs.begin(), KeptFigs.end(), f) == KeptFigs.end()) KeptFigs.push_back(std::move(f));
  }
  // Transformations taken out of the document by a deletion, still named by
  // the records of their images and by figure links.
  std::vector<std::shared_ptr<Transformation>> KeptTransfos;

  // Shape identifiers by drawing plane: index 0 at the back (the axes), the
  // last index in front.
  std::vector<std::int64_t> plans;

  // --- Current operation and file.
  Operation* CurrentOperation = nullptr;
  // The background point grid; none when the document has none.  Replaced
  // whole, never changed in place.
  std::unique_ptr<Grid> TheGrid;
  // The operation recreated by the last redo.
  Operation* curoper = nullptr;
  // The document's file; null when it has none.
  FolderItem Currentfile;
  bool CurrentfileUpToDate = false;
  // Changes not yet offered for saving.
  bool modified = false;

  // --- Units of measure.
  Shape* SHUA = nullptr;
  double UA = 1.0;
  Shape* SHUL = nullptr;
  // The side of SHUL that gives the unit; -1 for SHUL itself.
  std::int64_t IcotUL = -1;
  double UL = 1.0;

  // --- Display preferences.
  std::int64_t ndec = 2;
  // New shapes are drawn with arrow tips on their sides; their vertices are
  // drawn as points.
  bool PolygFleches = false;
  bool PolygPointes = false;
  // The background picture's file name and alignment, kept and written back.
  std::string FEFile;
  std::string FEAlign;

  // --- History of operations.  The records are the children of Histo from
  // position 1 on; position 0 is never replayed.
  std::optional<XmlDocument> Oplist;
  XmlElement Histo;
  // The position of the last record done; 0 when nothing can be undone.
  std::int64_t CurrentOp = 0;
  std::int64_t TotalOperation = 0;
  // True while an undo or a redo replays an operation.
  bool isaundoredo = false;
  FolderItem FiHisto;
  std::string TitreHisto;
  // The document's number in the name of a history file.
  std::int64_t id = 0;

  // A macro is being recorded.
  bool MacroCreation = false;

  // --- Reading offsets: precid is added to the identifiers the
  // points-on-shapes pass reads; precidfig receives the figure list's last
  // identifier when a file's figures are read.
  std::int64_t precid = 0;
  std::int64_t precidfig = 0;

  // --- Bounding box and its drawing.
  std::optional<BiBPoint> BB;
  std::unique_ptr<RectShape> BBRe;

  // --- Switches that nothing sets.
  // Ending a multiple-selection operation skips the selection's end steps.
  bool drapabort = false;
  // Every figure deforms by affinities, resp. similarities.
  bool drapaff = false;
  bool drapeucli = false;
  // The window ignores keys and the canvas mouse moves.
  bool bugfound = false;

  // --- Reserved: declared empty, used by nothing.
  std::optional<BasicPoint> CurrentRef, ll, ur;
  Macro* Mac = nullptr;
  std::vector<std::shared_ptr<MacConstructionInfo>> MacInfos;
  FolderItem fToInser;
  std::int64_t OperationDone = 0;
  bool TraceTraj = false;

  // --- Objects entering and leaving.
  // Adds s to the objects and places it in the drawing order: on top
  // (AddPlan) when its plan is negative; else into entry plan, replacing
  // what it held, or appended past the end.
  virtual void Addshape(Shape* s);
  // Takes s out of the drawing order and the objects, then renumbers.  A
  // unit shape that leaves the document is no unit any more.
  virtual void removeobject(Shape* s);
  // Takes every shape of the list out at once: one pass over the planes.
  void removeobjects(const std::vector<Shape*>& shapes);
  // Empties the objects and the drawing order; nothing else.
  virtual void removeall();
  // Drops the current operation.
  virtual void abortConstruction();
  // The first object when it is the axes; none otherwise.
  virtual Repere* GetRepere() const;
  // "AnimVorlas", then " - " and the file's name, then " - " and the
  // current operation's name.
  virtual std::string GetWindTitle() const;
  // The flags become true for the value 1 only.
  virtual void setfleches(std::int64_t value);
  virtual void setpolygpointes(std::int64_t value);
  // Scales the labels of every object of the list.
  virtual void zoomlabels(double factor);

  // While one lives, objects taken out of the document leave the drawing
  // order together when the last one ends: a deletion and what depends on
  // it, or a clean-up, cost one pass over the planes.
  class RemovalBatch {
  public:
    explicit RemovalBatch(WindContent& doc) : doc_(doc) { ++doc_.removalDepth_; }
    ~RemovalBatch() {
      if (--doc_.removalDepth_ == 0) doc_.FlushRemovals();
    }
    RemovalBatch(const RemovalBatch&) = delete;
    RemovalBatch& operator=(const RemovalBatch&) = delete;

  private:
    WindContent& doc_;
  };

  // --- Drawing planes.
  // Appends s's identifier on top and sets its plan, unless it is there
  // already or s is a point lying on shapes (painted with its supports).
  virtual void AddPlan(Shape* s);
  // Every object's plan := the first entry holding its identifier, or -1.
  virtual void UpdatePlans();
  // The shapes of order that have an entry go back to that order, then
  // those it does not name, in their order.
  void PutBackOrder(const std::vector<std::int64_t>& order);
  // Rebuilds the order from the objects' saved planes after a reading.
  virtual void CreatePlans();
  virtual void MoveFront(std::int64_t shapeId);
  // To entry 1, behind every shape but the axes.
  virtual void MoveBack(std::int64_t shapeId);
  // Puts s's identifier back at position (-1: on top), without renumbering.
  virtual void SetPosition(Shape* s, std::int64_t position);
  // The place of the identifier in the drawing order; -1 when it has none.
  std::int64_t PlanOf(std::int64_t id) const;
  // Brings the support of every transformation to the front.
  virtual void RemettreTsfAvantPlan();

  // --- Clean-up and bounding box.
  // Takes out of the objects every point that a shape holds and that has no
  // construction record or the duplicated-point one (code 10).
  virtual void Optimize();
  // Optimize's result for the points whose state changed since the last
  // tidy (points added, or that took a parent: NoteTidyCandidate), so that
  // a point's end of construction costs no walk over the whole document.
  void OptimizeChanged();
  void NoteTidyCandidate(Point* p);
  // The objects after the axes whose elements a reading keeps at the top
  // level, in their order: not a point that an element before it lists
  // among its points, nor one that a written shape holds and Optimize
  // would take out.  The writer writes those only, so that the first save
  // is what the reading of it saves again.
  std::vector<Shape*> WrittenAtTop() const;
  // The box of the installed axes and of every figure; nothing without
  // installed axes.
  virtual void ComputeBoundingBox();
  // The rectangle drawing of BB; nothing without BB.
  virtual void ComputeBBRe();

  // --- The document file.
  // The whole figure document; none (after the message "Absence de
  // repère") when the first object is not the axes.
  virtual std::optional<XmlDocument> MakeXML();
  // Reads the preferences and the background picture's names from the root
  // of a file, after emptying the objects.  file is the document's file.
  virtual void ChargerPrefs(const XmlElement& root, const FolderItem& file);
  // Sets the identifiers and the units of area and length from the root.
  virtual void ChargerObjets(const XmlElement& root);
  // An opened document's macros join the application's, where a macro of
  // the same name already there stays.  Called once the file is read.
  void ShareMacros();
  virtual void oldInsererObjets(const XmlElement& element) { (void)element; }

  // --- Saving.  A save that writes nothing leaves the document marked as
  // it was; a write goes through a temporary file, so that the former file
  // stays whole when it fails.
  // Writes the document into its file; true when the file was written.
  virtual bool Save();
  // Saves under the name the save dialog confirms (".fkw" added to a name
  // without extension); a cancelled dialog changes nothing.
  virtual void SaveAs();
  // Asks whether to save the changes; the document is then not modified.
  virtual void PreSave();
  // The same question, with a cancel button when cancellable: false when
  // the pupil cancels, or when a save asked for could not be written, and
  // the figure is to stay shown.
  bool PreSave(bool cancellable);
  // The question itself: 0 save, 1 do not save, 2 cancel (offered only
  // when cancellable; without it any other answer is -1).
  static int SaveQuestion(bool cancellable);

  // --- History.
  // The history document, made at the first need: a root "Historique"
  // holding Histo, whose child at position 0 ("Entete") is never replayed.
  XmlDocument& HistoryDocument();
  // Records op, after its work and before its end: a new record at the
  // end of Histo, an element named by the dictionary's "Operation" with
  // "Numero" (the count of records made, this one included), "Type" (op's
  // name) and "OpId", holding op's ToXml element as its first child and
  // then the lists op's Entry names.  The record becomes the last one done.
  // During an undo or a redo nothing is recorded and op's entry is
  // dropped.
  virtual void RecordOperation(Operation& op);
  // Records op's work so far the same way, op's entry kept for its own
  // record: a step of an operation not yet done, which the operation takes
  // back (DropRecord) when it records itself.  The record's "Numero", 0
  // when nothing was recorded.
  std::int64_t RecordSoFar(Operation& op);
  // Takes record number n back out of the history, undone first when
  // undo is set, while it is the last record and the current one; false,
  // and nothing changes, otherwise.
  bool DropRecord(std::int64_t n, bool undo);
  // Whether the shape container of a history record reloads into this
  // document (ObjectsList::XMLReloadObjects) without failing, and the
  // document so reloaded writes: tried on a copy of the document, which is
  // then dropped.  Nothing of this document, the canvas or the settings
  // changes.  The shapes named in leaving go from the copy before the
  // reload, as a step that takes them out before it reloads deletes them.
  bool ReloadReads(const XmlElement& container, const std::unordered_set<std::int64_t>& leaving = {});
  // Whether the current replay has tried that container with the shapes
  // it takes out: once they are out, a shape that stays may name one the
  // container brings back, and a copy of the document would not read.
  bool TriedAfterDrop(const XmlElement& container) const {
    return !triedAfterDrop_.IsNull() && triedAfterDrop_ == container;
  }
  // A new operation of the record's class, kept by the document; none for
  // codes without class (and for a macro step, which only makes the macro
  // known).
  virtual Operation* CreerOperation(const XmlElement& record);
  // The folder at path (parts between "/") under the application's
  // documents folder, made when missing; null after a message.
  virtual FolderItem GetFolderHisto(const std::string& path);
  // Names the history file in the day's folder: a name already taken that
  // day gets the next free one ("name 2.hkw", ...).
  virtual void CreateHisto();
  // Names the history file at the first record, writes it from the second.
  virtual void SaveHisto();
  bool ForHisto() const { return !isaundoredo; }
  // The activity folder of a page name; folderName gets the activity.
  virtual FolderItem Dossier(const std::string& name, std::string& folderName);
  virtual void UndoLastOperation();
  virtual void RedoLastOperation();
  // The record the next undo acts on; none.
  virtual XmlElement OpToCancel();

  // The local date and time of now.
  struct LocalTime {
    int day = 1, month = 1, year = 1970, hour = 0, minute = 0;
  };
  virtual LocalTime Now() const;

private:
  void FlushRemovals();
  // Writes text into file through a file beside it; what failed, or None.
  static FileFault WriteWhole(const FolderItem& file, const std::string& text);
  XmlElement HistoRecord(std::int64_t position) const;
  // RecordOperation, op's entry kept when keep is set; the record's number.
  std::int64_t Record(Operation& op, bool keep);

  // The drawing order at the end of the last step (a record, an undo, a
  // redo, the reading of the file): a record gives it and the order the
  // step leaves when the step changed the order of shapes there before
  // and after it, for the undo and the redo to give back.
  // The groups go the same way: a step that empties one renumbers those
  // after it, which the replays of its operation do not give back.
  void NoteStepOrder();
  void RecordOrder(XmlElement& record);
  void RestoreOrder(const XmlElement& record, const char* which);
  using GroupIds = std::vector<std::vector<std::int64_t>>;
  GroupIds GroupsNow() const;
  void RestoreGroups(const XmlElement& record, const char* which);
  std::vector<std::int64_t> stepPlans_;
  GroupIds stepGroups_;
  bool stepPlansKnown_ = false;
  // The order before a step recorded so far, for the step that takes its
  // record back and records itself.
  std::vector<std::int64_t> soFarPlans_;
  GroupIds soFarGroups_;

  std::vector<Point*> tidyCandidates_;
  // removeobject; a point its shapes hold stays in its group, where a
  // reading of the document files it.
  void Unlist(Shape* s, bool keepGroup);
  int removalDepth_ = 0;
  // Identifiers taken out during a batch, with how many of their entries go.
  std::unordered_map<std::int64_t, int> pendingRemovals_;
  // The operations undo and redo made: they may go on in timer events after
  // the call that made them.  Each undo or redo lets go of those made
  // before it that are neither current nor the one redone.
  std::vector<std::unique_ptr<Operation>> keptOperations_;
  void ReleaseReplayed();
  // Undos and redos running now (one may run inside another's operation).
  int replaying_ = 0;
  XmlElement triedAfterDrop_;
  struct Replaying {
    explicit Replaying(int& depth) : depth_(depth) { ++depth_; }
    ~Replaying() { --depth_; }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;
    int& depth_;
  };
};
