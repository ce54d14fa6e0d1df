#pragma once
// A square matrix of numbers: the precedence graph of the sub-figures of a
// figure, studied by products, traces, null tests and column sums.  Such a
// graph has few edges: only the entries that are not 0 are held, row by
// row, so that a figure of many sub-figures costs its edges, not the square
// of its size.
#include <cstdint>
#include <optional>
#include <vector>

class MatrixnD {
public:
    struct Entry {
        std::int64_t column;
        double value;
    };

    std::int64_t nc = 0;

    MatrixnD() = default;
    // Order n, every entry 0; a negative order gives an empty matrix.
    explicit MatrixnD(std::int64_t n);
    // x times the identity of order n.
    MatrixnD(std::int64_t n, double x);

    // Row i, column j; 0 outside the matrix.
    double At(std::int64_t i, std::int64_t j) const;
    // Throws std::out_of_range for an entry outside the matrix.
    void Set(std::int64_t i, std::int64_t j, double v);
    // The entries of row i that are not 0, by column; none outside.
    const std::vector<Entry>& Row(std::int64_t i) const;
    // Row i becomes row, whose entries are not 0, by increasing column,
    // each within the matrix.  Throws std::out_of_range for a row outside.
    void AssignRow(std::int64_t i, std::vector<Entry> row);

    // True when every entry is exactly 0 (an empty matrix too).
    bool Null() const { return entries_ == 0; }
    double Trace() const;
    // Throws std::out_of_range for a column outside 0 .. nc - 1.
    double SommCol(std::int64_t column) const;
    // SommCol of every column.
    std::vector<double> ColumnSums() const;
    // Throws std::out_of_range when n is of a smaller order.
    MatrixnD operator+(const MatrixnD& n) const;
    // None when the orders differ.  Each entry's terms are added in the
    // order of the inner index; a term with a factor 0 adds nothing unless
    // the other factor is infinite or undefined, as in a full product.
    std::optional<MatrixnD> operator*(const MatrixnD& n) const;
    // 1 at (i, j) when a chain of 1 to nc precedences leads from i to j.
    MatrixnD FermetureTransitive() const;
    // The length of the longest chain i0 -> i1 -> ... -> ik of entries not
    // 0, that is the last power not null; none when such a chain closes on
    // itself, or when an entry is below 1 or undefined (its products could
    // then vanish without a cycle).
    std::optional<std::int64_t> LongestChain() const;

private:
    bool Finite() const;
    std::optional<MatrixnD> FullProduct(const MatrixnD& n) const;

    std::vector<std::vector<Entry>> rows_;
    std::size_t entries_ = 0;
};
