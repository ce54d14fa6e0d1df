#pragma once
// A square matrix of numbers: the precedence graph of the sub-figures of a
// figure, studied by products, traces, null tests and column sums.
#include <cstdint>
#include <optional>
#include <vector>

class MatrixnD {
public:
    // Col[i][j]: row i, column j.
    std::vector<std::vector<double>> Col;
    std::int64_t nc = 0;

    MatrixnD() = default;
    // Order n, every entry 0; a negative order gives an empty matrix.
    explicit MatrixnD(std::int64_t n);
    // x times the identity of order n.
    MatrixnD(std::int64_t n, double x);

    // True when every entry is exactly 0 (an empty matrix too).
    bool Null() const;
    double Trace() const;
    // Throws std::out_of_range for a column outside 0 .. nc - 1.
    double SommCol(std::int64_t column) const;
    // Throws std::out_of_range when n is of a smaller order.
    MatrixnD operator+(const MatrixnD& n) const;
    // None when the orders differ.
    std::optional<MatrixnD> operator*(const MatrixnD& n) const;
    // 1 at (i, j) when a chain of 1 to nc precedences leads from i to j.
    MatrixnD FermetureTransitive() const;
};
