// Plane maps whose support is a tuple: two points for a translation or a
// reflection, a centre with a start and an end for a rotation, a segment and
// its image for the others.  A tuple too short for its map gives a null map,
// as a missing point does for the map constructors.
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"

Matrix nBpoint::TranslationMatrix() const {
    if (Tab.size() < 2) return Matrix(MatrixKind::Translation);
    return ::Translationmatrix(Tab[1] - Tab[0]);
}

Matrix nBpoint::SymmetryMatrix() const {
    if (Tab.size() < 2) return Matrix(MatrixKind::Symmetry);
    return ::SymmetryMatrix(Tab[0], Tab[1]);
}

// The similarity fixing the centre and taking the start to the end: a
// rotation when both lie on one circle, scaled by the ratio of radii if not.
Matrix nBpoint::RotationMatrix() const {
    if (Tab.size() < 3) return Matrix(MatrixKind::Similarity);
    return ::SimilarityMatrix(Tab[0], Tab[1], Tab[0], Tab[2]);
}

// The image side is T3T2: the tuple runs around the quadrilateral.
Matrix nBpoint::SimilarityMatrix() const {
    if (Tab.size() < 4) return Matrix(MatrixKind::Similarity);
    return ::SimilarityMatrix(Tab[0], Tab[1], Tab[3], Tab[2]);
}

Matrix nBpoint::IsometryMatrix() const {
    if (Tab.size() < 4) return Matrix(MatrixKind::Isometry);
    return ::IsometryMatrix(Tab[0], Tab[1], Tab[3], Tab[2]);
}

Matrix nBpoint::HomothetyMatrix(bool oneCentre) const {
    if (Tab.size() < 4) return Matrix(MatrixKind::Homothety);
    return ::HomothetyMatrix(Tab[0], Tab[1], Tab[3], Tab[2], oneCentre);
}

// Without the caller's word, T3 is a point of its own, even at T0's place.
Matrix nBpoint::HomothetyMatrix() const { return HomothetyMatrix(false); }

// The line T0T1 stays fixed and T2 goes to T3.
Matrix nBpoint::EtirCisailMatrix() const {
    if (Tab.size() < 4) return Matrix(MatrixKind::Affinity);
    return ::AffinityMatrix(Tab[0], Tab[1], Tab[2], Tab[0], Tab[1], Tab[3]);
}
