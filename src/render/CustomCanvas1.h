#pragma once
// The drawing canvas without its widget: the view transform between document
// coordinates and canvas pixels, the scale, the magnetic distance (the hit
// and attraction radius in document units) and the document corners of the
// canvas; the off-screen picture that the document is rendered into; and the
// routing of the pointer events to the shown game or to the document's
// current operation.  The Qt widget owns one, passes its events on in canvas
// pixels and shows what it paints.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"
#include "platform/Color.h"
#include "render/PaintCache.h"

class Graphics;
class ObjectsList;
class Picture;
class PixmapShape;
class Repere;
class SelectOperation;
class Shape;
class FolderItem;

class CustomCanvas1 {
public:
  // What the canvas asks of the widget that shows it; without one
  // (headless) the requests go nowhere.
  class Host {
  public:
    virtual ~Host() = default;
    // Redraw the whole canvas area soon.
    virtual void Refresh() = 0;
    // The canvas's place, size, visibility or cursor changed.
    virtual void LayoutChanged() = 0;
  };

  enum class Cursor { Arrow, Wait, Cross, WhiteCross };

  CustomCanvas1();
  CustomCanvas1(int width, int height);
  ~CustomCanvas1();
  CustomCanvas1(const CustomCanvas1&) = delete;
  CustomCanvas1& operator=(const CustomCanvas1&) = delete;

  void SetHost(Host* host) { host_ = host; }
  Host* GetHost() const { return host_; }

  // --- The control.  Place in the window and size, in whole pixels.
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
  bool Transparent = true;
  // What the figure is drawn on; the colour inversion complements it with
  // the figure's colours, so that they stay readable.  It is the record of
  // the scheme: inverted while it is not the plain one.
  static constexpr Color PlainBackground = Color(0xF7F7E5u);
  Color Background = PlainBackground;
  // The right and bottom edges follow the window's.
  bool LockRight = false;
  bool LockBottom = false;
  // Dropped files of the figure document type are accepted.
  bool AcceptsDocuments = false;
  // The pointer, in the window's coordinates, as of the last event.
  int MouseX = 0;
  int MouseY = 0;
  // Whether the pointer is over the canvas, as of the last event (taken
  // to be, until it is seen to leave): a tool shows its help line only
  // then.
  bool PointerOn() const { return pointerOn_; }
  Cursor MouseCursor = Cursor::Arrow;
  void SetCursor(Cursor c);

  // --- View transform.
  // The axes installed last; none before the first installation and once
  // their document is dropped, so that they are always the current
  // document's when there are any.
  Repere* Rep = nullptr;
  // Installs axes as the view: keeps them, then the view of their origin
  // and unit vectors.  Singular axes (parallel unit vectors) are refused:
  // the view stays as it was, so the magnetic distance stays finite.
  void Setrepere(Repere& R);
  Repere* GetRepere() const { return Rep; }
  // Takes the installed axes out of their document; Rep keeps them.
  void DeleteRepere();

  // The view as it stands, axes included, to be put back when a document
  // that was being read is refused.
  struct ViewState {
    Repere* Rep = nullptr;
    // The scheme goes with the view: a refused document that switched it
    // gives it back.
    Color Background = PlainBackground;
    std::optional<Matrix> CTM, INVCTM;
    double scaling = 0;
    double MagneticDist = 0;
    BasicPoint csg, csd, cig, cid;
  };
  ViewState SaveView() const;
  void RestoreView(const ViewState& v);

  // Document-to-pixel map; none before a view is installed.
  std::optional<Matrix> CTM;
  // Pixel-to-document map; none before a view is installed.
  std::optional<Matrix> INVCTM;
  // Pixels per document unit.
  double scaling = 0;
  // Hit distance in document units, never negative.
  double MagneticDist = 0;
  // Document coordinates of the canvas corners: top left, top right, bottom
  // left, bottom right, as of the last installation.
  BasicPoint csg, csd, cig, cid;

  // Installs the view of a frame given in canvas pixels: its origin and its
  // two unit vectors.  The axes' own installation calls this.  Answers
  // false, and changes nothing, for a singular frame.
  bool SetView(const BasicPoint& origine, const BasicPoint& Idx, const BasicPoint& Idy);

  // Document point to pixel point; none before a view is installed.
  std::optional<BasicPoint> transform(const BasicPoint& p) const;
  // Pixel point to document point; none before a view is installed.
  std::optional<BasicPoint> itransform(const BasicPoint& p) const;
  // Document vector to pixel vector, each component first rounded to
  // thousandths; the translation is not applied.
  std::optional<BasicPoint> dtransform(const BasicPoint& v) const;
  // Pixel vector to document vector, without rounding.
  std::optional<BasicPoint> idtransform(const BasicPoint& v) const;

  void computescaling();
  // |Config.MagneticDist / scaling|; the configured 8 pixels without a
  // configuration.
  void SetMagneticDist();
  void calculcoins();
  // The four stored corners, in the order csg, csd, cig, cid.
  void coins(BasicPoint& a, BasicPoint& b, BasicPoint& c, BasicPoint& d) const;
  // The pointer in canvas pixels, and in document coordinates (none before
  // a view is installed).
  BasicPoint MouseCan() const;
  std::optional<BasicPoint> MouseUser() const;

  // --- Painting.  The off-screen picture; none before the first resize
  // that finds nothing shown.
  std::unique_ptr<Picture> BackgroundPicture;
  // The activity picture read by CreatePic.
  std::unique_ptr<Picture> Pic;
  // The shown document's background picture, kept at the scale of the
  // view: an axes zoom rescales it.  None when the document names none;
  // nothing draws it.
  std::unique_ptr<PixmapShape> Pix;
  // The attraction zone, at the canvas position where the last painting
  // put it; none when no zone was drawn.
  std::optional<BasicPoint> zone;

  // The platform's paint handler: the game's picture, or the document
  // rendered again and the off-screen picture, drawn on g.  After a drag
  // or hover step that rendered its result the picture already shows the
  // document as the step left it, and is drawn without a second render.
  void Event_Paint(Graphics& g);
  // The off-screen picture as Event_Paint shows it, rendered first when
  // it must be; null when the canvas shows a game or nothing.  The widget
  // copies it straight to the window.
  const Picture* ShownPicture();
  // Renders the document into the off-screen picture in layers and asks
  // for the canvas to be shown again.  Asked for while a drag or hover step
  // runs, the render comes once, at the end of the step.
  void PaintFkw();
  // How many times PaintFkw has rendered the document: lets a caller tell
  // whether a step it ran has already painted its result.
  std::uint64_t Paints() const { return paints_; }
  // Asks for the canvas to be shown again once the current event is over.
  // The widget always paints over the whole canvas, so whether the
  // background is erased first makes no difference.
  void Invalidate(bool eraseBackground = true);
  // Runs a timer's tick: the renders it asks for come once, at its end,
  // and the paint that shows the frame renders no more.
  void Tick(const std::function<void()>& tick);
  // While an animation moves whole figures frame by frame (the flip), the
  // kept frame is held as through a slide: the moving shapes are drawn over
  // the rest kept still, and the painting after it is a full one.
  void HoldFrames(bool held);
  void EraseBackground();
  void EraseBackground(Graphics& g);
  // pic scaled into the off-screen picture at (20, 0), 0.9 of the canvas.
  void PaintPicture(const Picture* pic);
  // Pic := the picture file name in folder (none when it cannot be read).
  void CreatePic(const FolderItem& folder, const std::string& name);
  // Lays the canvas out over the right half of a window of the given size,
  // below a band of 30 pixels, and refreshes its content.  A figure is
  // painted only when paintFigure: a caller that erases the picture and
  // has the figure painted afresh next spares a painting of the whole
  // figure.
  void resize(int windowWidth, int windowHeight, bool paintFigure = true);
  // A new off-screen picture at the size of the document's box.
  void InstallerBackground();
  // Notes the attraction zone at canvas position q when the current
  // document has an operation running.
  void drawzone(const BasicPoint& q);

  // --- Event routing.  Positions are canvas pixels.
  void Event_Open();
  bool Event_KeyDown(const std::string& key);
  // contextual: the platform's contextual click (secondary button, or the
  // primary one with the control key).  True: the canvas takes the press.
  bool Event_MouseDown(int x, int y, bool contextual = false);
  void Event_MouseDrag(int x, int y);
  void Event_MouseMove(int x, int y);
  void Event_MouseUp(int x, int y);
  bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
  // The pointer comes onto the canvas at (x, y): the tool looks under it
  // there, wherever it last looked.
  void Event_MouseEnter(int x, int y);
  // The pointer leaves the canvas: the tool's candidate and help line go.
  void Event_MouseExit();
  // The tool just made current looks under the pointer, as after a move
  // there, and the document is rendered: its candidate and help line show
  // at once, and nothing of the last tool's stays.
  void Hover();

  // --- The context choice among the candidates under the pointer.
  Shape* sctxt = nullptr;
  Shape* currenthighlightedshape = nullptr;
  SelectOperation* currentoper = nullptr;
  std::unique_ptr<ObjectsList> vis;
  std::int64_t nobj = 0;
  std::int64_t iobj = 0;
  std::int64_t icot = -2;
  std::string info;
  Shape* GetShape(const BasicPoint& p);
  void AfficherChoixContext();
  void EndOperMenuContext();
  void DropObject(const FolderItem* f);

private:
  void RequestRefresh();
  void NoteLayout();
  // Where the pointer is now, from an event's canvas position.
  void NotePointer(int x, int y);
  // A drag's pixel brought onto the canvas, a few pixels inside its edge.
  void OnCanvas(int& x, int& y) const;

  Host* host_ = nullptr;
  // The last frame of the objects, mended where they change.
  PaintCache cache_;
  // Set by HoldFrames: a release of the mouse leaves the hold to the
  // animation.
  bool framesHeld_ = false;
  // Set while the paint handler runs: the refresh PaintFkw asks for then
  // starts no further paint cycle.
  bool painting_ = false;
  std::uint64_t paints_ = 0;
  // Runs a drag or hover step of the pointer: the renders it asks for wait
  // for its end (after the magnetism it decides), and make one.
  template <class F>
  void Step(F&& step);
  // While a step runs, and whether it asked for a render.
  bool stepping_ = false;
  bool stepRender_ = false;
  // The picture shows the document as the last step left it, and nothing
  // has asked for the canvas since: the next paint shows it as it is.
  bool current_ = false;
  bool pointerOn_ = true;
};
