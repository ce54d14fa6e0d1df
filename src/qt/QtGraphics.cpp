#include "qt/QtGraphics.h"

#include "geometry/ClipRange.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <type_traits>
#include <typeinfo>

#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/StringShape.h"
#include "platform/RecordingSurface.h"
#include "platform/VectorPath.h"
#include "qt/QtCurveRaster.h"
#include "qt/QtOvalSprites.h"
#include "qt/QtPaintBands.h"
#include "render/OvalSkull.h"
#include "qt/QtPolygonRaster.h"

namespace {
QColor ToQColor(Color c, double opacity = 1.0) {
  QColor q(c.Red(), c.Green(), c.Blue());
  q.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
  return q;
}

// Text sizes are pixels, whole ones.
int PixelSize(double size) { return std::max(1, static_cast<int>(std::lround(std::isfinite(size) ? size : 12))); }

QFont MakeFont(const std::string& family, double size, bool bold, bool italic) {
  // PostScript names ("Times-Italic", "Helvetica-Bold") carry the style in
  // their suffix; the family goes to the font matcher, which resolves Times
  // and Helvetica to metric-compatible faces.
  std::string name = family;
  if (const auto dash = name.find('-'); dash != std::string::npos) {
    const std::string style = name.substr(dash + 1);
    name.resize(dash);
    if (style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos) italic = true;
    if (style.find("Bold") != std::string::npos) bold = true;
  }
  QFont f(QString::fromStdString(name));
  f.setPixelSize(PixelSize(size));
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// The text as the toolkit draws it.  The Symbol font keeps its own
// encoding in labels and documents: its code 165 is the infinity sign.  A
// face of that encoding draws the code as it is; a Unicode face, where 165
// is the yen sign, is given the infinity sign's own code.
QString Shown(const std::string& family, const QFont& font, const std::string& text) {
  QString s = QString::fromStdString(text);
  if (family == "Symbol" && s.contains(QChar(0x00A5)) && QFontMetricsF(font).inFontUcs4(0x221E))
    s.replace(QChar(0x00A5), QChar(0x221E));
  return s;
}

// Labels and the help line come back every paint with the same text and
// font: matching the font and shaping the text cost more than drawing
// the glyphs, so each font and each text shaped in it are kept.  A kept
// layout draws what drawText draws.
class Texts {
public:
  struct Font {
    std::string family;
    QFont font;
    double height = 0;
  };
  struct Text {
    QString shown;
    double width = 0;
    // Null for a text the layout would not draw as drawText does (a
    // control character, a break): it is drawn by drawText.
    std::unique_ptr<QTextLayout> layout;
    double ascent = 0;
  };

  const Font& FontOf(const std::string& family, double size, bool bold, bool italic) {
    const int pixels = PixelSize(size);
    key_.assign(family);
    key_ += '\0';
    key_ += std::to_string(pixels * 4 + (bold ? 2 : 0) + (italic ? 1 : 0));
    if (last_ && lastKey_ == key_) return last_->font;
    auto it = fonts_.find(key_);
    if (it == fonts_.end()) {
      if (fonts_.size() >= kMaxFonts) Clear();
      Font f{family, MakeFont(family, size, bold, italic), 0};
      f.height = QFontMetricsF(f.font).height();
      it = fonts_.emplace(key_, Entry{std::move(f), {}}).first;
    }
    lastKey_ = key_;
    last_ = &it->second;
    return last_->font;
  }

  // The text in the font FontOf gave last.
  Text& TextOf(const std::string& text) {
    auto& texts = last_->texts;
    auto it = texts.find(text);
    if (it != texts.end()) return it->second;
    if (count_ >= kMaxTexts) {
      for (auto& [key, entry] : fonts_) entry.texts.clear();
      count_ = 0;
    }
    ++count_;
    const Font& f = last_->font;
    Text t;
    t.shown = Shown(f.family, f.font, text);
    t.width = QFontMetricsF(f.font).horizontalAdvance(t.shown);
    const bool plain = std::none_of(t.shown.begin(), t.shown.end(), [](QChar c) {
      return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Separator_Line ||
             c.category() == QChar::Separator_Paragraph;
    });
    if (plain) {
      auto layout = std::make_unique<QTextLayout>(t.shown, f.font);
      QTextOption option;
      option.setTextDirection(QGuiApplication::layoutDirection());
      option.setWrapMode(QTextOption::NoWrap);
      layout->setTextOption(option);
      layout->setCacheEnabled(true);
      layout->beginLayout();
      QTextLine line = layout->createLine();
      if (line.isValid()) line.setPosition(QPointF(0, 0));
      layout->endLayout();
      if (line.isValid() && line.textLength() == t.shown.size() && layout->lineCount() == 1) {
        t.ascent = line.ascent();
        t.layout = std::move(layout);
      }
    }
    return texts.emplace(text, std::move(t)).first->second;
  }

private:
  // Bounded: generated labels (a measure's changing value) would grow it
  // without end; past the bound, every text is shaped again.
  static constexpr std::size_t kMaxFonts = 64, kMaxTexts = 2048;
  struct Entry {
    Font font;
    std::unordered_map<std::string, Text> texts;
  };
  void Clear() {
    fonts_.clear();
    last_ = nullptr;
    count_ = 0;
  }
  std::unordered_map<std::string, Entry> fonts_;
  std::string key_, lastKey_;
  Entry* last_ = nullptr;
  std::size_t count_ = 0;  // texts kept, in all fonts
};

// Draws the text with its baseline's start at `at`, in the painter's pen.
void DrawShaped(QPainter& p, const QFont& font, const Texts::Text& t, QPointF at) {
  if (t.layout) {
    t.layout->draw(&p, QPointF(at.x(), at.y() - t.ascent));
  } else {
    p.setFont(font);
    p.drawText(at, t.shown);
  }
}

QPolygonF ToPolygon(const std::vector<double>& xy) {
  QPolygonF p;
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) p << QPointF(xy[i], xy[i + 1]);
  return p;
}

QTransform ToQTransform(const Affine2D& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

// A figure's faces and sides share a few colours: the last two are kept.
class Shades {
public:
  QRgb Premultiplied(Color c, double opacity) {
    for (auto& r : recent_)
      if (r.value == c.value && r.opacity == opacity) return r.premultiplied;
    // A colour new to them (each face of a figure may have its own) takes
    // the alpha of its opacity from the last two opacities made (the faces'
    // and the sides'): the channels of ToQColor's colour are its own, widened.
    if (alphas_[0].opacity != opacity) {
      std::swap(alphas_[0], alphas_[1]);
      if (alphas_[0].opacity != opacity) alphas_[0] = {opacity, ToQColor(c, opacity).rgba64().alpha()};
    }
    const QRgba64 wide =
        QRgba64::fromRgba64(static_cast<quint16>(c.Red() * 257), static_cast<quint16>(c.Green() * 257),
                            static_cast<quint16>(c.Blue() * 257), alphas_[0].alpha);
    recent_[1] = recent_[0];
    recent_[0] = {c.value, opacity, qPremultiply(wide).toArgb32()};
    return recent_[0].premultiplied;
  }

private:
  struct {
    std::uint32_t value;
    double opacity;
    QRgb premultiplied;
  } recent_[2] = {{0, -1, 0}, {0, -1, 0}};
  struct {
    double opacity;
    quint16 alpha;
  } alphas_[2] = {{-1, 0}, {-1, 0}};
};

}  // namespace

// The fillers, kept texts and colours of the surfaces one thread paints:
// the canvas and its cached pictures share their markers and the filler's
// buffers; a thread that paints a band of a frame has its own.
struct QtGraphics::Tools {
  QtOvalSprites sprites;
  QtPolygonRaster raster;
  QtCurveRaster curves;
  Texts texts;
  Shades shades;
  std::vector<QPointF> outline;
  std::vector<std::vector<QPointF>> contours;
  std::vector<double> rows;

  static Tools& Main() {
    static Tools tools;
    return tools;
  }
  static Tools& Band() {
    thread_local Tools tools;
    return tools;
  }
};

QtGraphics::QtGraphics(int width, int height)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32), width_(image_.width()),
      height_(image_.height()), tools_(&Tools::Main()) {
  image_.fill(Qt::white);
}

QtGraphics::QtGraphics(QImage image)
    : image_(image.convertToFormat(QImage::Format_RGB32)), width_(image_.width()), height_(image_.height()),
      tools_(&Tools::Main()) {}

QtGraphics::QtGraphics(uchar* bits, int width, int height, qsizetype stride, int top, int bottom, Tools& tools)
    : image_(bits, width, height, stride, QImage::Format_RGB32), width_(width), height_(height), top_(top),
      bottom_(bottom), tools_(&tools) {
  ResetClip();
}

QtGraphics::~QtGraphics() { Flush(); }

const QImage& QtGraphics::Image() const {
  Flush();
  return image_;
}

void QtGraphics::Flush() const {
  std::lock_guard lock(flushing_);
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

QPainter& QtGraphics::Painter(bool antialias) {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->setRenderHint(QPainter::Antialiasing, antialias);
    antialias_ = antialias;
    transformed_ = false;
    if (const auto& c = Clip()) painter_->setClipRect(QRect(c->x, c->y, c->w, c->h));
  }
  QPainter& p = *painter_;
  // Only what changed: setting the painter's state costs more than drawing
  // a small shape.  Every call sets the pen and brush it draws with.
  if (transformed_) {
    p.resetTransform();
    transformed_ = false;
  }
  if (antialias != antialias_) {
    p.setRenderHint(QPainter::Antialiasing, antialias);
    antialias_ = antialias;
  }
  return p;
}

void QtGraphics::SetClip(int x, int y, int w, int h) {
  QRect clip(x, y, std::max(w, 0), std::max(h, 0));
  // A band's surface changes its own rows only.
  if (InBand()) clip &= QRect(0, top_, width_, bottom_ - top_);
  Graphics::SetClip(clip.x(), clip.y(), clip.width(), clip.height());
  if (painter_) {
    // A clip is kept in device pixels, whatever the transform of the call before.
    painter_->resetTransform();
    transformed_ = false;
    painter_->setClipRect(clip);
  }
}

void QtGraphics::ResetClip() {
  if (InBand()) return SetClip(0, top_, width_, bottom_ - top_);
  Graphics::ResetClip();
  if (painter_) painter_->setClipping(false);
}

namespace {
// Below this many calls a frame is drawn by one thread, as every shipped
// figure's is (they draw fewer than 256): a turn of a thousand objects moves
// some 600, whose drawing two threads share in two thirds of the time.
std::atomic<std::size_t> shareFrom{512};
// Each band draws again the calls that cross its edge.
constexpr int kBandRows = 16;
// A row's own work (the copy of a layer's row), in calls.
constexpr double kRowWork = 0.05;
}  // namespace

std::size_t QtGraphics::ShareFrom() { return shareFrom.load(std::memory_order_relaxed); }
void QtGraphics::ShareFrom(std::size_t calls) { shareFrom.store(calls, std::memory_order_relaxed); }

void QtGraphics::DrawShared(std::size_t calls, const RowWork& work, const Banded& draw) {
  // Each band draws every call, clipped to its rows: the pixels of one
  // thread's drawing, rasterisers being exact under a clip.
  const int threads = calls >= ShareFrom() && !InBand() && !image_.isNull()
                          ? std::min(QtPaintBands::Shared().Threads(), height_ / kBandRows)
                          : 1;
  if (threads < 2) return draw(*this, 0, height_);
  // One band per thread, cut where the calls' work adds up to even shares;
  // each thread takes the next band left, so that a thread the machine's
  // other work keeps waiting leaves its band to the others.
  std::vector<double>& rows = tools_->rows;
  rows.assign(static_cast<std::size_t>(height_) + 1, 0);
  work(rows);
  double level = 0, total = 0;
  for (double& r : rows) {
    level += r;
    r = level;
    total += r;
  }
  // Most calls off the image or out of the clip: one thread draws them.
  if (total < static_cast<double>(ShareFrom())) return draw(*this, 0, height_);
  total += kRowWork * height_;
  std::vector<int> cuts{0};
  double sum = 0;
  for (int y = 0; y < height_; ++y) {
    sum += rows[static_cast<std::size_t>(y)] + kRowWork;
    if (sum * threads >= total * static_cast<double>(cuts.size()) && y + 1 - cuts.back() >= kBandRows &&
        static_cast<int>(cuts.size()) < threads)
      cuts.push_back(y + 1);
  }
  if (cuts.back() < height_) cuts.push_back(height_);
  // No painter of this surface stays open on the pixels the bands write.
  Flush();
  uchar* bits = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  const std::optional<ClipArea> clip = Clip();
  const RecordingSurface::Pen pen = RecordingSurface::Pen::Of(*this);
  std::atomic<std::size_t> next{0};
  QtPaintBands::Shared().Run(threads, [&](int thread) {
    Tools& tools = thread == 0 ? *tools_ : Tools::Band();
    for (std::size_t i = next++; i + 1 < cuts.size(); i = next++) {
      QtGraphics band(bits, width_, height_, stride, cuts[i], cuts[i + 1], tools);
      if (clip) band.SetClip(clip->x, clip->y, clip->w, clip->h);
      pen.ApplyTo(band);
      draw(band, band.top_, band.bottom_);
    }
  });
}

QImage QtGraphics::ToImage(const Picture& pic) {
  if (auto* q = dynamic_cast<const QtGraphics*>(&pic.Graphics())) return q->Image();
  QImage img(pic.Width(), pic.Height(), QImage::Format_RGB32);
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) img.setPixel(x, y, 0xFF000000u | pic.Pixel(x, y).value);
  return img;
}

Color QtGraphics::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color();
  Flush();
  return Color(image_.pixel(x, y) & 0xFFFFFFu);
}

void QtGraphics::DrawLine(double x1, double y1, double x2, double y2) {
  if (image_.isNull()) return;
  QPainter& p = Painter(false);
  p.setPen(QPen(ToQColor(ForeColor()), PenWidth()));
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtGraphics::FillRect(double x, double y, double w, double h) {
  if (image_.isNull()) return;
  QPainter& p = Painter(false);
  p.fillRect(QRectF(x, y, w, h), ToQColor(ForeColor()));
}

void QtGraphics::DrawRect(double x, double y, double w, double h) {
  if (image_.isNull()) return;
  // The frame lies on the rectangle's outer pixels.
  const double k = PenWidth();
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addRect(QRectF(x, y, w, h));
  path.addRect(QRectF(x + k, y + k, w - 2 * k, h - 2 * k));
  QPainter& p = Painter(false);
  p.fillPath(path, ToQColor(ForeColor()));
}

void QtGraphics::FillOval(double x, double y, double w, double h) {
  if (image_.isNull()) return;
  QPainter& p = Painter(true);
  p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(ForeColor()));
  p.drawEllipse(QRectF(x, y, w, h));
}

void QtGraphics::DrawOval(double x, double y, double w, double h) {
  if (image_.isNull()) return;
  const double k = PenWidth();
  QPainter& p = Painter(true);
  p.setPen(QPen(ToQColor(ForeColor()), k));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(x + k / 2, y + k / 2, w - k, h - k));
}

void QtGraphics::FillPolygon(const std::vector<double>& xy) {
  if (image_.isNull()) return;
  QPainter& p = Painter(false);
  p.setPen(Qt::NoPen);
  p.setBrush(ToQColor(ForeColor()));
  p.drawPolygon(ToPolygon(xy), Qt::OddEvenFill);
}

void QtGraphics::DrawPolygon(const std::vector<double>& xy) {
  if (image_.isNull()) return;
  QPainter& p = Painter(false);
  p.setPen(QPen(ToQColor(ForeColor()), PenWidth()));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(ToPolygon(xy));
}

void QtGraphics::DrawString(const std::string& text, double x, double y) {
  if (image_.isNull() || text.empty()) return;
  QPainter& p = Painter(false);
  Texts& texts = tools_->texts;
  const Texts::Font& font = texts.FontOf(TextFont(), TextSize(), Bold(), Italic());
  p.setPen(ToQColor(ForeColor()));
  DrawShaped(p, font.font, texts.TextOf(text), QPointF(x, y));
}

double QtGraphics::StringWidth(const std::string& text) {
  Texts& texts = tools_->texts;
  texts.FontOf(TextFont(), TextSize(), Bold(), Italic());
  return texts.TextOf(text).width;
}

double QtGraphics::StringHeight(const std::string&) {
  return tools_->texts.FontOf(TextFont(), TextSize(), Bold(), Italic()).height;
}

void QtGraphics::DrawPicture(const Picture& pic, double x, double y, double w, double h, double sx,
                             double sy, double sw, double sh) {
  if (image_.isNull() || pic.Width() == 0 || pic.Height() == 0) return;
  // A copy when the picture is this very surface; another picture's pixels
  // are only read.
  const QImage src = &pic.Graphics() == this ? ToImage(pic).copy() : ToImage(pic);
  QPainter& p = Painter(false);
  p.drawImage(QRectF(x, y, w, h), src, QRectF(sx, sy, sw, sh));
}

namespace {
// Whether the object is drawn by the oval's own Render, as points' markers
// are: its outline is then known before it is made.
bool PlainOval(const Object2D& obj) {
  static_assert(std::is_same_v<decltype(&OvalSkull::Render), decltype(&OvalShape::Render)>,
                "a marker drawn otherwise than as an oval needs its own bounds");
  // The type records compared by address: every other object drawn (each
  // side, each face) would otherwise cost two comparisons of names.  Should
  // a type have two records (libraries loaded apart), its ovals take the
  // general way, which draws the same.
  const std::type_info& type = typeid(obj);
  return &type == &typeid(OvalSkull) || &type == &typeid(OvalShape);
}
}  // namespace

void QtGraphics::DrawObject(const Object2D& obj, double x, double y) {
  // An oval whose box, pen and antialiasing stay wholly off the image
  // leaves every pixel as it is, and its curves need not be made: large
  // figures hold thousands of points beyond the canvas.  The box of its
  // half-axes holds the curves' control points, hence the curves.
  if (PlainOval(obj)) {
    const auto& oval = static_cast<const OvalShape&>(obj);
    const Affine2D m = oval.Placement(Affine2D::Translate(x, y));
    const double a = oval.Width() / 2, b = oval.Height() / 2;
    const double reach = std::fabs(oval.BorderWidth()) / 2 + 2;
    const double wide = std::fabs(m.a * a) + std::fabs(m.c * b) + reach;
    const double high = std::fabs(m.b * a) + std::fabs(m.d * b) + reach;
    if (std::isfinite(wide + high + m.tx + m.ty) && OffImage(m.tx - wide, m.ty - high, m.tx + wide, m.ty + high))
      return;
    // A marker whose sprite is made already is copied without making its
    // curves: the look is the one its Render gives DrawVectorPath.
    if (m.b == 0 && m.c == 0 && !image_.isNull()) {
      QtOvalSprites::Look look;  // without the path
      look.ellipse = oval.Upright(m);
      oval.Style(look);
      QRect clip;
      if (QtOvalSprites::Fits(look) && tools_->sprites.DrawMade(image_, QSize(width_, height_), look, ClipRect(clip)))
        return;
    }
  }
  Graphics::DrawObject(obj, x, y);
}

void QtGraphics::DrawVectorPath(const VectorPath& vp) {
  if (image_.isNull() || vp.Empty()) return;
  Tools& f = *tools_;
  // Qt's painter is opened only for what the fillers leave to it.
  QRect clip;
  if (QtOvalSprites::Fits(vp)) f.sprites.Draw(image_, vp, ClipRect(clip));
  else if (!DrawStraight(f.raster, vp)) {
    const QPainterPath outline = QtOvalSprites::ToPainterPath(vp);
    if (!DrawCurved(f.curves, outline, vp)) QtOvalSprites::FillAndStroke(Painter(true), outline, vp);
  }
}

bool QtGraphics::OffImage(double left, double top, double right, double bottom) const {
  return right < 0 || bottom < 0 || left > width_ || top > height_;
}

const QRect* QtGraphics::ClipRect(QRect& rect) const {
  const auto& c = Clip();
  if (!c) return nullptr;
  rect = QRect(c->x, c->y, std::max(c->w, 0), std::max(c->h, 0));
  return &rect;
}

bool QtGraphics::DrawStraight(QtPolygonRaster& raster, const VectorPath& vp) {
  // One outline of straight edges, stroked (if at all) as one segment: the
  // faces and the sides of polygons.  (The surface's painter always
  // composes source-over, at full opacity.)
  if (vp.subpaths.size() != 1) return false;
  const VectorPath::Subpath& sp = vp.subpaths.front();
  const bool filled = vp.fillOpacity > 0;
  const bool stroked = vp.strokeOpacity > 0 && vp.strokeWidth > 0;
  if (stroked && (sp.segments.size() != 1 || sp.closed)) return false;
  if (stroked && !filled) {
    if (sp.segments.front().cubic) return false;
    StrokeSide(raster, QPointF(sp.start.x, sp.start.y), QPointF(sp.segments.front().to.x, sp.segments.front().to.y),
               vp.strokeColor, vp.strokeOpacity, vp.strokeWidth);
    return true;
  }
  std::vector<QPointF>& outline = tools_->outline;
  outline.clear();
  outline.emplace_back(sp.start.x, sp.start.y);
  for (const auto& s : sp.segments) {
    if (s.cubic) return false;
    outline.emplace_back(s.to.x, s.to.y);
  }
  // An outline whose antialiasing stays wholly off the image leaves every
  // pixel as it is: large figures hold thousands of shapes beyond the
  // canvas.
  double left = outline[0].x(), right = left, top = outline[0].y(), bottom = top;
  bool finite = true;
  for (const QPointF& q : outline) {
    finite = finite && std::isfinite(q.x()) && std::isfinite(q.y());
    left = std::min(left, q.x());
    right = std::max(right, q.x());
    top = std::min(top, q.y());
    bottom = std::max(bottom, q.y());
  }
  const double reach = (stroked ? vp.strokeWidth / 2 : 0) + 2;
  if (finite && std::isfinite(reach) && OffImage(left - reach, top - reach, right + reach, bottom + reach))
    return true;
  QRect clip;
  if (filled &&
      !raster.FillConvex(image_, outline, tools_->shades.Premultiplied(vp.fillColor, vp.fillOpacity), ClipRect(clip)))
    return false;
  if (stroked) StrokeSide(raster, outline[0], outline[1], vp.strokeColor, vp.strokeOpacity, vp.strokeWidth);
  return true;
}

namespace {
// A cubic cut into lines as Qt's filler cuts it (halved until flat within
// its tolerance of a quarter pixel, at most nine times), its end points
// added to `out`.
void AddFlattened(std::vector<QPointF>& out, QPointF p1, QPointF p2, QPointF p3, QPointF p4) {
  struct Cubic {
    double x1, y1, x2, y2, x3, y3, x4, y4;
  };
  constexpr double kTolerance = 0.25;
  Cubic stack[10];
  int levels[10];
  stack[0] = {p1.x(), p1.y(), p2.x(), p2.y(), p3.x(), p3.y(), p4.x(), p4.y()};
  levels[0] = 9;
  int top = 0;
  while (top >= 0) {
    Cubic& b = stack[top];
    const double y4y1 = b.y4 - b.y1, x4x1 = b.x4 - b.x1;
    double l = std::fabs(x4x1) + std::fabs(y4y1), d;
    if (l > 1.) {
      d = std::fabs(x4x1 * (b.y1 - b.y2) - y4y1 * (b.x1 - b.x2)) + std::fabs(x4x1 * (b.y1 - b.y3) - y4y1 * (b.x1 - b.x3));
    } else {
      d = std::fabs(b.x1 - b.x2) + std::fabs(b.y1 - b.y2) + std::fabs(b.x1 - b.x3) + std::fabs(b.y1 - b.y3);
      l = 1.;
    }
    if (d < kTolerance * l || levels[top] == 0) {
      out.emplace_back(b.x4, b.y4);
      --top;
    } else {
      // The second half goes below the first on the stack.
      const Cubic whole = b;
      Cubic& first = stack[top + 1];
      Cubic& second = stack[top];
      const double cx = (whole.x2 + whole.x3) * .5, cy = (whole.y2 + whole.y3) * .5;
      first.x1 = whole.x1;
      first.y1 = whole.y1;
      first.x2 = (whole.x1 + whole.x2) * .5;
      first.y2 = (whole.y1 + whole.y2) * .5;
      second.x4 = whole.x4;
      second.y4 = whole.y4;
      second.x3 = (whole.x3 + whole.x4) * .5;
      second.y3 = (whole.y3 + whole.y4) * .5;
      first.x3 = (first.x2 + cx) * .5;
      first.y3 = (first.y2 + cy) * .5;
      second.x2 = (second.x3 + cx) * .5;
      second.y2 = (second.y3 + cy) * .5;
      first.x4 = second.x1 = (first.x3 + second.x2) * .5;
      first.y4 = second.y1 = (first.y3 + second.y2) * .5;
      levels[top + 1] = --levels[top];
      ++top;
    }
  }
}

// The outline cut into lines as Qt's filler cuts it, its points rounded
// as that filler rounds them (to 1/64 pixel).
std::vector<std::vector<QPointF>>& Flattened(const QPainterPath& path, std::vector<std::vector<QPointF>>& contours) {
  contours.clear();
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo() || contours.empty()) contours.emplace_back();
    auto& c = contours.back();
    if (e.isCurveTo() && !c.empty() && i + 2 < path.elementCount()) {
      AddFlattened(c, c.back(), e, path.elementAt(i + 1), path.elementAt(i + 2));
      i += 2;
    } else {
      c.emplace_back(e.x, e.y);
    }
  }
  for (auto& c : contours)
    for (QPointF& q : c) q = QPointF(std::floor(q.x() * 64 + 0.5) / 64, std::floor(q.y() * 64 + 0.5) / 64);
  return contours;
}
}  // namespace

bool QtGraphics::DrawCurved(QtCurveRaster& curves, const QPainterPath& outline, const VectorPath& vp) {
  // Curves larger than a marker: their fill, then the outline of their
  // stroke as Qt's stroker makes it, each filled by the curve filler.
  const bool curved = std::any_of(vp.subpaths.begin(), vp.subpaths.end(), [](const VectorPath::Subpath& sp) {
    return std::any_of(sp.segments.begin(), sp.segments.end(), [](const VectorPath::Segment& g) { return g.cubic; });
  });
  const QRectF box = outline.controlPointRect();
  if (!curved || !(std::min(box.width(), box.height()) > 2 * QtOvalSprites::kMaxRadius)) return false;
  QRect clip;
  const QRect* cut = ClipRect(clip);
  if (vp.fillOpacity > 0 &&
      !curves.Fill(image_, Flattened(outline, tools_->contours), true,
                   tools_->shades.Premultiplied(vp.fillColor, vp.fillOpacity), cut))
    return false;
  if (vp.strokeOpacity > 0 && vp.strokeWidth > 0) {
    QPainterPathStroker stroker(QPen(QBrush(Qt::black), vp.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPainterPath stroke = stroker.createStroke(outline);
    if (!curves.Fill(image_, Flattened(stroke, tools_->contours), false,
                     tools_->shades.Premultiplied(vp.strokeColor, vp.strokeOpacity), cut)) {
      VectorPath line = vp;
      line.fillOpacity = 0;
      QtOvalSprites::FillAndStroke(Painter(true), outline, line);
    }
  }
  return true;
}

void QtGraphics::DrawSegment(double ax, double ay, double bx, double by, Color colour, double opacity, double width) {
  // Nothing shows of a side without a pen.
  if (image_.isNull() || !(opacity > 0 && width > 0)) return;
  StrokeSide(tools_->raster, QPointF(ax, ay), QPointF(bx, by), colour, opacity, width);
}

void QtGraphics::StrokeSide(QtPolygonRaster& raster, QPointF a, QPointF b, Color colour, double opacity,
                            double width) {
  // A side whose pen and antialiasing stay wholly off the image leaves
  // every pixel as it is.
  const double left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
  const double top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
  const bool finite = std::isfinite(a.x()) && std::isfinite(a.y()) && std::isfinite(b.x()) && std::isfinite(b.y());
  const double reach = width / 2 + 2;
  if (finite && std::isfinite(reach) && OffImage(left - reach, top - reach, right + reach, bottom + reach))
    return;
  // A side is stroked only as far as it can reach the image: a line is
  // drawn to where it meets the lines of the frame's edges, which for one
  // nearly parallel to an edge lies hundreds of thousands of pixels off.
  // The ends cut away lie beyond the pen and its antialiasing, so the
  // image's pixels are those of the whole side.
  BasicPoint ca(a.x(), a.y()), cb(b.x(), b.y());
  // (Ends within the box are left as they are: most sides need no cut.)
  const double boxRight = width_ + reach, boxBottom = height_ + reach;
  const bool inBox = left >= -reach && top >= -reach && right <= boxRight && bottom <= boxBottom;
  if (finite && !inBox && !ClipRange::ClipToBox(ca, cb, -reach, -reach, boxRight, boxBottom)) return;
  const QPointF from(ca.x, ca.y), to(cb.x, cb.y);
  QRect clip;
  if (!raster.StrokeLine(image_, from, to, width, tools_->shades.Premultiplied(colour, opacity), ClipRect(clip))) {
    VectorPath line;
    line.subpaths.push_back({{from.x(), from.y()}, {{false, {}, {}, {to.x(), to.y()}}}, false});
    line.strokeColor = colour;
    line.strokeOpacity = opacity;
    line.strokeWidth = width;
    line.fillOpacity = 0;
    QtOvalSprites::FillAndStroke(Painter(true), QtOvalSprites::ToPainterPath(line), line);
  }
}

void QtGraphics::DrawTextObject(const StringShape& text, const Affine2D& m) {
  if (image_.isNull() || text.Text().empty()) return;
  Texts& texts = tools_->texts;
  const Texts::Font& font = texts.FontOf(text.TextFont(), text.TextSize(), text.Bold(), text.Italic());
  const Texts::Text& shaped = texts.TextOf(text.Text());
  const double start = AlignedStart(text.HorizontalAlignment(), shaped.width);
  QPainter& p = Painter(false);
  p.setTransform(ToQTransform(m));
  transformed_ = true;
  const double opacity = text.Fill() > 0 ? std::min(text.Fill(), 100.0) / 100.0 : 0.0;
  p.setPen(ToQColor(text.FillColor(), opacity));
  DrawShaped(p, font.font, shaped, QPointF(start, 0));
}

void QtGraphics::DrawPictureObject(const Picture& pic, const Affine2D& m) {
  if (image_.isNull() || pic.Width() == 0 || pic.Height() == 0) return;
  const QImage src = ToImage(pic).copy();
  QPainter& p = Painter(false);
  p.setTransform(ToQTransform(m));
  transformed_ = true;
  p.drawImage(QPointF(0, 0), src);
}
