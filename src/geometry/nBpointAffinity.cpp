// The affinity of a six-point tuple: the first three points are the sources,
// the last three their images in reverse order.
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"

Matrix nBpoint::AffinityMatrix() const {
    if (Tab.size() < 6) return Matrix(MatrixKind::Affinity);
    return ::AffinityMatrix(Tab[0], Tab[1], Tab[2], Tab[5], Tab[4], Tab[3]);
}
