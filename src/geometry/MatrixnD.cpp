#include "geometry/MatrixnD.h"

#include <stdexcept>

MatrixnD::MatrixnD(std::int64_t n) {
    nc = n > 0 ? n : 0;
    const auto size = static_cast<std::size_t>(nc);
    Col.assign(size, std::vector<double>(size, 0.0));
}

MatrixnD::MatrixnD(std::int64_t n, double x) : MatrixnD(n) {
    for (std::size_t i = 0; i < Col.size(); ++i) Col[i][i] = x;
}

bool MatrixnD::Null() const {
    for (const auto& row : Col)
        for (double v : row)
            if (v != 0) return false;
    return true;
}

double MatrixnD::Trace() const {
    double s = 0;
    for (std::size_t i = 0; i < Col.size(); ++i) s += Col[i].at(i);
    return s;
}

double MatrixnD::SommCol(std::int64_t column) const {
    if (column < 0 || column >= nc) throw std::out_of_range("MatrixnD::SommCol: no such column");
    double s = 0;
    for (const auto& row : Col) s += row.at(static_cast<std::size_t>(column));
    return s;
}

MatrixnD MatrixnD::operator+(const MatrixnD& n) const {
    MatrixnD r(nc);
    for (std::size_t i = 0; i < Col.size(); ++i)
        for (std::size_t j = 0; j < Col.size(); ++j) r.Col[i][j] = Col[i][j] + n.Col.at(i).at(j);
    return r;
}

std::optional<MatrixnD> MatrixnD::operator*(const MatrixnD& n) const {
    if (n.nc != nc) return std::nullopt;
    MatrixnD r(nc);
    const std::size_t size = Col.size();
    for (std::size_t i = 0; i < size; ++i)
        for (std::size_t j = 0; j < size; ++j)
            for (std::size_t k = 0; k < size; ++k) r.Col[i][j] += Col[i][k] * n.Col[k][j];
    return r;
}

MatrixnD MatrixnD::FermetureTransitive() const {
    if (nc < 2) return *this;
    MatrixnD p = *this;
    MatrixnD s = *this;
    for (std::int64_t i = 1; i < nc; ++i) {
        p = *(*this * p);
        s = s + p;
    }
    for (auto& row : s.Col)
        for (double& v : row)
            if (v > 0) v = 1;
    return s;
}
