#pragma once
// The drawing canvas without its widget: the view transform between document
// coordinates and canvas pixels, the scale, the magnetic distance (the hit
// and attraction radius in document units) and the document corners of the
// canvas.  The Qt widget owns one, passes its size on and shows what it
// paints.
#include <cstdint>
#include <optional>

#include "geometry/BasicPoint.h"
#include "geometry/Matrix.h"

class Repere;

class CustomCanvas1 {
public:
  CustomCanvas1() = default;
  CustomCanvas1(int width, int height) : Width(width), Height(height) {}

  // The control's size in whole pixels.
  int Width = 0;
  int Height = 0;

  // The axes installed last; none before the first installation.  The
  // document that owns them outlives their installation.
  Repere* Rep = nullptr;
  // Installs axes as the view: keeps them, then the view of their origin
  // and unit vectors.
  void Setrepere(Repere& R);
  Repere* GetRepere() const { return Rep; }

  // Document-to-pixel map; none before a view is installed.
  std::optional<Matrix> CTM;
  // Pixel-to-document map; none when CTM is singular or absent.
  std::optional<Matrix> INVCTM;
  // Pixels per document unit.
  double scaling = 0;
  // Hit distance in document units, never negative.
  double MagneticDist = 0;
  // Document coordinates of the canvas corners: top left, top right, bottom
  // left, bottom right, as of the last installation.
  BasicPoint csg, csd, cig, cid;

  // Installs the view of a frame given in canvas pixels: its origin and its
  // two unit vectors.  The axes' own installation calls this.
  void SetView(const BasicPoint& origine, const BasicPoint& Idx, const BasicPoint& Idy);

  // Document point to pixel point; none before a view is installed.
  std::optional<BasicPoint> transform(const BasicPoint& p) const;
  // Pixel point to document point; none without an inverse.
  std::optional<BasicPoint> itransform(const BasicPoint& p) const;
  // Document vector to pixel vector, each component first rounded to
  // thousandths; the translation is not applied.
  std::optional<BasicPoint> dtransform(const BasicPoint& v) const;
  // Pixel vector to document vector, without rounding.
  std::optional<BasicPoint> idtransform(const BasicPoint& v) const;

  // The attraction zone, at the canvas position where the last painting
  // put it; none when no zone was drawn.
  std::optional<BasicPoint> zone;
  // Draws the attraction zone at canvas position q when the current
  // document has an operation running.
  void drawzone(const BasicPoint& q);

  void computescaling();
  // |Config.MagneticDist / scaling|; the configured 8 pixels without a
  // configuration.
  void SetMagneticDist();
  void calculcoins();
};
