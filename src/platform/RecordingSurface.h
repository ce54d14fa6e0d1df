#pragma once
// A drawing surface that keeps every call made on it, resolved (retained
// objects as their paths, texts and pictures), with the pen and font it was
// made with and the pixel box it can touch.  The kept calls can be drawn
// again on any surface, so that a picture can be mended in a small area
// without painting everything.
//
// Texts are measured by the surface it is made over; drawn through, every
// call also goes on to that surface unchanged, so that what it shows is
// what a plain painting would show.  A drawing may be checked against the
// one kept from before: while its calls repeat those, they are only
// compared, so that a painting finds what changed for little more than
// the shapes' own work.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Object2D.h"
#include "platform/StringShape.h"
#include "platform/VectorPath.h"

class RecordingSurface : public Graphics {
public:
  // A box of pixels, x0 <= x < x1, y0 <= y < y1 (empty when x1 <= x0).
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return !(x1 > x0) || !(y1 > y0); }
    bool Meets(const Box& b) const {
      return !Empty() && !b.Empty() && x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1;
    }
    // The smallest box holding both.
    void Add(const Box& b);
  };

  // The pen and font of a surface.
  struct Pen {
    Color fore;
    double width = 1;
    std::string font = "Helvetica";
    double size = 12;
    bool bold = false, italic = false;
    bool operator==(const Pen&) const = default;
    static Pen Of(const Graphics& g);
    // Becomes g's pen and font, in place (the font's buffer kept).
    void Take(const Graphics& g);
    void ApplyTo(Graphics& g) const;
  };

  // A text object's copy, held apart from the call: most calls are paths,
  // and a check reads a path call's object up to the variant's index.
  class TextCopy {
  public:
    explicit TextCopy(const StringShape& text) : text_(std::make_unique<StringShape>(text)) {}
    TextCopy(const TextCopy& o) : TextCopy(*o) {}
    TextCopy(TextCopy&&) noexcept = default;
    // (The copy's buffers kept where it has one.)
    TextCopy& operator=(const TextCopy& o) { return *this = *o; }
    TextCopy& operator=(const StringShape& text) {
      if (text_)
        *text_ = text;
      else
        text_ = std::make_unique<StringShape>(text);
      return *this;
    }
    TextCopy& operator=(TextCopy&&) noexcept = default;
    const StringShape& operator*() const { return *text_; }

  private:
    std::unique_ptr<StringShape> text_;
  };

  // One kept call and the pixels it can change.  The fields its kind does
  // not use hold nothing it draws (what its storage held before).  What a
  // check reads of a call comes first, in its first cache lines: a
  // painting checks every shape's calls.
  struct Call {
    enum class Kind { Line, FillRect, DrawRect, FillOval, DrawOval, FillPolygon, DrawPolygon, String, Picture, Path, Text, PictureObject };
    Kind kind = Kind::Line;
    // Where the call is the part-th of the drawing of a retained object
    // drawn through DrawObject: that drawing's number (0: none; the object
    // keeps its last one's, with its key), and on its first call how many
    // calls the drawing made.  Calls copied keep it, being the same calls.
    std::uint32_t part = 0, parts = 0;
    std::uint64_t of = 0;
    Box box;
    std::variant<std::monostate, VectorPath, TextCopy> object;
    Pen pen;
    std::vector<double> numbers;
    std::string text;
    Affine2D m;
    // A copy of the picture drawn, as it was then.
    std::shared_ptr<const Picture> picture;
  };

  // The calls made from one point on: what one shape drew.  (Each call
  // holds the pen it draws with; a painting carries the surface's own pen
  // from drawing to drawing.)
  struct Drawing {
    std::vector<Call> calls;
    Box box;
    friend void swap(Drawing& a, Drawing& b) noexcept {
      a.calls.swap(b.calls);
      std::swap(a.box, b.box);
    }
  };

  // measure: the surface that measures texts (and, when through, receives
  // every call as well).  It must outlive this one.
  RecordingSurface(Graphics& measure, bool through);

  int Width() const override { return measure_.Width(); }
  int Height() const override { return measure_.Height(); }
  Color Pixel(int x, int y) const override { return measure_.Pixel(x, y); }

  void DrawLine(double x1, double y1, double x2, double y2) override;
  void FillRect(double x, double y, double w, double h) override;
  void DrawRect(double x, double y, double w, double h) override;
  void FillOval(double x, double y, double w, double h) override;
  void DrawOval(double x, double y, double w, double h) override;
  void FillPolygon(const std::vector<double>& xy) override;
  void DrawPolygon(const std::vector<double>& xy) override;

  void DrawString(const std::string& text, double x, double y) override;
  double StringWidth(const std::string& text) override;
  double StringHeight(const std::string& text) override;

  using Graphics::DrawPicture;
  void DrawPicture(const Picture& pic, double x, double y, double w, double h, double sx,
                   double sy, double sw, double sh) override;

  void DrawObject(const Object2D& obj, double x, double y) override;
  void DrawVectorPath(const VectorPath& path) override;
  void DrawTextObject(const StringShape& text, const Affine2D& m) override;
  void DrawPictureObject(const Picture& pic, const Affine2D& m) override;

  // Starts a new drawing; with `expected` (which must outlive the
  // drawing), calls that repeat its own one for one are compared and not
  // kept.
  void Begin(const Drawing* expected = nullptr);
  // Whether the calls since Begin repeat the expected drawing whole, call
  // for call, each with the same part of the pen and font it draws with.
  bool Repeats();
  // The calls since Begin.
  Drawing End();
  // The same, put in d (in place of what it held).
  void End(Drawing& d);
  // A drawing no longer needed, whose calls' storage the current drawing
  // takes, should it keep a call, rather than allocating its own; it must
  // outlive the drawing (null: none).
  void Spare(Drawing* spare) { spare_ = spare; }

  // Draws the call again on g.
  static void Replay(const Call& c, Graphics& g);
  // Whether two calls draw the same, as a repeated drawing is checked.
  static bool Same(const Call& a, const Call& b);

private:
  Call& Add(Call::Kind kind, Box box);
  // Adds the object's one outline at (x, y) as a path call, built in the
  // call's storage (compared first while checking); false, nothing added,
  // where the object draws otherwise.
  bool AddOutline(const Object2D& obj, double x, double y);
  // Takes the call Add handed out while checking: one more repeated, or
  // the first that differs, after which every call is kept.
  void Settle();
  // Whether calls are compared with the expected drawing, none differing yet.
  bool Checking() const { return expected_ && !keeping_; }
  // The next call of the current drawing, in storage left by an earlier
  // drawing or the spare where there is some.
  Call& Next();
  // Keeps the calls the expected drawing repeated so far: the drawing is
  // kept, no longer checked, from here on.
  void KeepRepeated();
  // The box of a text drawn from x at baseline y in the pen's font.
  Box TextBox(const std::string& text, double x, double y, const Pen& pen);
  // Puts this surface's pen and font on the surface drawn through.
  Graphics& Through();
  // While checking: whether the expected calls from here are obj's last
  // drawing and its key then was key_: they are then taken as repeated.
  bool RepeatsObject(const Object2D& obj);
  // Whether the object's last kept drawing had the key key_.
  bool SameKey(const Object2D::Drawn& drawn) const;

  Graphics& measure_;
  bool through_;
  // Retained objects go through whole; their resolved calls are kept only.
  bool resolving_ = false;
  // The current drawing: its first made_count_ calls are those made, the
  // others storage kept for the next.
  Drawing current_;
  std::size_t made_count_ = 0;
  Drawing* spare_ = nullptr;
  // While checking: the drawing expected, how many of its calls were
  // repeated, and the call being made (its buffers kept from call to call).
  const Drawing* expected_ = nullptr;
  std::size_t repeatedCalls_ = 0;
  bool pending_ = false, keeping_ = false;
  Call made_;
  // The key of the object being drawn, and its offset after it.
  double key_[Object2D::kKeySize + 2];
  std::size_t keySize_ = 0;
};
