#pragma once
// Small axis-aligned ovals (the markers of points) come back thousands of
// times a paint.  Each look is drawn once per sub-pixel offset into a small
// image, then copied: a copy costs a fraction of flattening, filling and
// stroking the curves.  Drawn onto transparent pixels and copied over the
// surface, a sprite gives what drawing the oval there gives (source-over is
// associative), up to the rounding of the channels and the offset, which is
// snapped to 1/kPhases pixel.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/VectorPath.h"

class QPainter;
class QPainterPath;

class QtOvalSprites {
public:
  static constexpr int kPhases = 8;
  // Larger ovals are drawn as curves: their sprites would be many and big.
  static constexpr double kMaxRadius = 12;

  // At most `capacity` sprites are kept: past it, all are dropped.
  explicit QtOvalSprites(std::size_t capacity = kMaxSprites) : capacity_(capacity) {}

  // What an oval path draws: its ellipse, pen and fill.
  struct Look {
    VectorPath::Ellipse ellipse;
    Color strokeColor;
    double strokeOpacity = 0, strokeWidth = 0;
    Color fillColor;
    double fillOpacity = 0;
  };
  static Look LookOf(const VectorPath& path);  // path.ellipse is set

  // Whether the path (the look) is an oval this cache draws.
  static bool Fits(const VectorPath& path);
  static bool Fits(const Look& look);
  // Draws the oval path (Fits is true) on the image, a 32-bit RGB one,
  // within the clip when there is one.
  void Draw(QImage& image, const VectorPath& path, const QRect* clip);
  // The same for an oval of that look (Fits is true) whose sprite is made
  // already, so that its path need not be: false, with nothing drawn, when
  // the sprite is still to make.
  // (`size` is the image's.)
  bool DrawMade(QImage& image, QSize size, const Look& look, const QRect* clip);

  // The outline of a path in Qt's form, and its fill and stroke as the
  // surface draws them: shared with the sprites so that both look the same.
  static QPainterPath ToPainterPath(const VectorPath& path, double dx = 0, double dy = 0);
  static void FillAndStroke(QPainter& p, const QPainterPath& outline, const VectorPath& path);

private:
  struct Key {
    std::uint32_t stroke = 0, fill = 0;  // colours (0 with no opacity)
    double strokeOpacity = 0, fillOpacity = 0;
    double strokeWidth = 0, rx = 0, ry = 0;
    int phaseX = 0, phaseY = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  // Bounded: a figure whose every marker differs would otherwise grow it
  // without end.
  static constexpr std::size_t kMaxSprites = 4096;
  std::size_t capacity_;

  struct Sprite {
    QImage image;
    // Per row, the first and last pixel that is not transparent (first >
    // last for none): the copy skips the rest.
    std::vector<std::pair<int, int>> rows;
    // The image's, read once: markers are copied by the thousand a paint.
    QSize size;
    const uchar* bits = nullptr;
    int stride = 0;
  };
  std::unordered_map<Key, Sprite, KeyHash> sprites_;
  // The look drawn last (the markers of a figure mostly share one): its key
  // (phases 0), its sprites' margin round the centre and, by phase, those
  // of its sprites looked up so far (null: not yet).
  struct LastLook {
    Key key{~0u, ~0u, -1, -1, -1, -1, -1, 0, 0};  // no look's: opacities are never negative
    int pad = 0;
    std::array<const Sprite*, kPhases * kPhases> sprites{};
  } look_;

  // The key of the look's sprites, its phases 0.
  static Key KeyOf(const Look& look);
  // Makes the look of that key the last one.
  void UseLook(const Key& key);
  // The phases of the last look's centre in the key and where its sprite's
  // top left goes; false when it lies wholly off an image of that size.
  bool Place(QSize image, const Look& look, Key& key, QPoint& at) const;
  // The slot of the last look's sprite for the key's phases: the sprite
  // made for it, or null.
  const Sprite*& Made(const Key& key);
  // Blends the sprite with its top left at `at` on what of it lies within
  // the image (of that size) and the clip.
  static void Blit(QImage& image, QSize size, QPoint at, const Sprite& sprite, const QRect* clip);
};
