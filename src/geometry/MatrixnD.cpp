/*
 * Computes on a sparse square matrix whose rows list the entries that are not 0 by increasing
 * column. Lookups search a row by halving, sums merge two rows and products gather one result row
 * at a time, so all of them depend on that order. Every change to a row must also keep entries_
 * equal to the number of entries held, since Null reads nothing else. The closure and the longest
 * chain read an entry at (i, j) as an edge from i to j.
 */
#include "geometry/MatrixnD.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// One shared empty row lets Row return a reference even for an index outside the matrix.
const std::vector<MatrixnD::Entry>& NoRow() {
    static const std::vector<MatrixnD::Entry> none;
    return none;
}

}  // namespace

MatrixnD::MatrixnD(std::int64_t n) {
    nc = n > 0 ? n : 0;
    rows_.resize(static_cast<std::size_t>(nc));
}

MatrixnD::MatrixnD(std::int64_t n, double x) : MatrixnD(n) {
    for (std::int64_t i = 0; i < nc; ++i) Set(i, i, x);
}

double MatrixnD::At(std::int64_t i, std::int64_t j) const {
    if (i < 0 || j < 0 || i >= nc || j >= nc) return 0;
    const std::vector<Entry>& row = rows_[static_cast<std::size_t>(i)];
    auto at = std::lower_bound(row.begin(), row.end(), j, [](const Entry& e, std::int64_t c) { return e.column < c; });
    // lower_bound stops at the first column not below j, which may be a later one, so the column
    // must be compared before the value is used.
    return at != row.end() && at->column == j ? at->value : 0;
}

void MatrixnD::Set(std::int64_t i, std::int64_t j, double v) {
    if (i < 0 || j < 0 || i >= nc || j >= nc) throw std::out_of_range("MatrixnD::Set: no such entry");
    std::vector<Entry>& row = rows_[static_cast<std::size_t>(i)];
    auto at = std::lower_bound(row.begin(), row.end(), j, [](const Entry& e, std::int64_t c) { return e.column < c; });
    const bool held = at != row.end() && at->column == j;
    // Storing 0 means removing the entry, or Null would see a matrix that is not empty. NaN does
    // not equal 0 and is held.
    if (v == 0) {
        if (held) {
            row.erase(at);
            --entries_;
        }
    } else if (held) {
        at->value = v;
    } else {
        // at is the place where j belongs, so inserting there keeps the row sorted.
        row.insert(at, Entry{j, v});
        ++entries_;
    }
}

const std::vector<MatrixnD::Entry>& MatrixnD::Row(std::int64_t i) const {
    if (i < 0 || i >= nc) return NoRow();
    return rows_[static_cast<std::size_t>(i)];
}

void MatrixnD::AssignRow(std::int64_t i, std::vector<Entry> row) {
    if (i < 0 || i >= nc) throw std::out_of_range("MatrixnD::AssignRow: no such row");
    std::vector<Entry>& into = rows_[static_cast<std::size_t>(i)];
    // The sizes are counted before the move below, which empties row. The order, range and
    // non-zero values of row are taken on the caller's word.
    entries_ = entries_ - into.size() + row.size();
    into = std::move(row);
}

double MatrixnD::Trace() const {
    double s = 0;
    for (std::int64_t i = 0; i < nc; ++i) s += At(i, i);
    return s;
}

double MatrixnD::SommCol(std::int64_t column) const {
    if (column < 0 || column >= nc) throw std::out_of_range("MatrixnD::SommCol: no such column");
    double s = 0;
    for (std::int64_t i = 0; i < nc; ++i) s += At(i, column);
    return s;
}

std::vector<double> MatrixnD::ColumnSums() const {
    std::vector<double> sums(static_cast<std::size_t>(nc), 0.0);
    // Row by row: each column's terms are added in the order of SommCol.
    for (const std::vector<Entry>& row : rows_)
        for (const Entry& e : row) sums[static_cast<std::size_t>(e.column)] += e.value;
    return sums;
}

MatrixnD MatrixnD::operator+(const MatrixnD& n) const {
    // A larger n is accepted, and its rows and columns from nc on are left out.
    if (n.nc < nc) throw std::out_of_range("MatrixnD::operator+: smaller order");
    MatrixnD r(nc);
    for (std::int64_t i = 0; i < nc; ++i) {
        const std::vector<Entry>& a = rows_[static_cast<std::size_t>(i)];
        const std::vector<Entry>& b = n.rows_[static_cast<std::size_t>(i)];
        std::vector<Entry>& out = r.rows_[static_cast<std::size_t>(i)];
        std::size_t x = 0, y = 0;
        while (x < a.size() || (y < b.size() && b[y].column < nc)) {
            // A finished side reports nc, above every valid column, so min picks the other side.
            // Columns {0, 3} and {3, 5} in order 6 give 0 from a, 3 from both, then 5 from b.
            const std::int64_t ca = x < a.size() ? a[x].column : nc;
            const std::int64_t cb = y < b.size() && b[y].column < nc ? b[y].column : nc;
            const std::int64_t c = std::min(ca, cb);
            double v = 0;
            if (ca == c) v += a[x++].value;
            if (cb == c) v += b[y++].value;
            // Opposite values such as 2 and -2 cancel, and the 0 must not be stored.
            if (v != 0) out.push_back(Entry{c, v});
        }
        r.entries_ += out.size();
    }
    return r;
}

bool MatrixnD::Finite() const {
    for (const std::vector<Entry>& row : rows_)
        for (const Entry& e : row)
            if (!std::isfinite(e.value)) return false;
    return true;
}

std::optional<MatrixnD> MatrixnD::FullProduct(const MatrixnD& n) const {
    // Every term, as 0 times an infinite or undefined entry is undefined.
    MatrixnD r(nc);
    for (std::int64_t i = 0; i < nc; ++i)
        for (std::int64_t j = 0; j < nc; ++j) {
            double s = 0;
            for (std::int64_t k = 0; k < nc; ++k) s += At(i, k) * n.At(k, j);
            r.Set(i, j, s);
        }
    return r;
}

std::optional<MatrixnD> MatrixnD::operator*(const MatrixnD& n) const {
    if (n.nc != nc) return std::nullopt;
    // The sparse loop skips absent entries, which would lose the NaN of 0 times infinity; such
    // operands go through every term instead.
    if (!Finite() || !n.Finite()) return FullProduct(n);
    MatrixnD r(nc);
    std::vector<double> sum(static_cast<std::size_t>(nc), 0.0);
    std::vector<bool> touched(static_cast<std::size_t>(nc), false);
    std::vector<std::int64_t> columns;
    for (std::int64_t i = 0; i < nc; ++i) {
        columns.clear();
        // The row of a runs by increasing inner index, so the terms reach each sum in the same
        // order as in FullProduct.
        for (const Entry& a : rows_[static_cast<std::size_t>(i)])
            for (const Entry& b : n.rows_[static_cast<std::size_t>(a.column)]) {
                const auto j = static_cast<std::size_t>(b.column);
                // A sum can return to 0 by cancelling, so a separate flag tells whether a column
                // is already listed.
                if (!touched[j]) {
                    touched[j] = true;
                    columns.push_back(b.column);
                }
                sum[j] += a.value * b.value;
            }
        // Columns are met in the order of the inner rows. If row 0 of n holds column 1 and row 2
        // holds columns 0 and 1, the list is 1, 0 until sorted.
        std::sort(columns.begin(), columns.end());
        std::vector<Entry>& out = r.rows_[static_cast<std::size_t>(i)];
        for (std::int64_t c : columns) {
            const auto j = static_cast<std::size_t>(c);
            if (sum[j] != 0) out.push_back(Entry{c, sum[j]});
            // Clearing just the columns used makes the buffers ready for the next row without a
            // pass over all nc of them.
            sum[j] = 0;
            touched[j] = false;
        }
        r.entries_ += out.size();
    }
    return r;
}

std::optional<std::int64_t> MatrixnD::LongestChain() const {
    // The rows taken in an order where every entry points forwards, each
    // column's chain the longest of those reaching it.
    std::vector<std::int64_t> into(static_cast<std::size_t>(nc), 0);
    for (const std::vector<Entry>& row : rows_)
        for (const Entry& e : row) {
            // The negated test also catches NaN, for which every comparison is false.
            if (!(e.value >= 1)) return std::nullopt;
            ++into[static_cast<std::size_t>(e.column)];
        }
    std::vector<std::int64_t> ready;
    // Rows that no entry points to start the chains. An entry on the diagonal keeps its own row
    // out for good, so it counts as a cycle.
    for (std::int64_t i = 0; i < nc; ++i)
        if (into[static_cast<std::size_t>(i)] == 0) ready.push_back(i);
    std::vector<std::int64_t> chain(static_cast<std::size_t>(nc), 0);
    std::int64_t taken = 0;
    std::int64_t longest = 0;
    while (!ready.empty()) {
        const std::int64_t i = ready.back();
        ready.pop_back();
        ++taken;
        const std::int64_t here = chain[static_cast<std::size_t>(i)];
        longest = std::max(longest, here);
        for (const Entry& e : rows_[static_cast<std::size_t>(i)]) {
            const auto j = static_cast<std::size_t>(e.column);
            chain[j] = std::max(chain[j], here + 1);
            // A row becomes ready when its last incoming entry is used, so its chain is final by
            // then. For 0->1, 1->2 and 0->2, row 2 first gets 1 from row 0, then 2 from row 1, and
            // the result is 2.
            if (--into[j] == 0) ready.push_back(e.column);
        }
    }
    // A row never taken lies on a cycle or after one.
    if (taken < nc) return std::nullopt;
    return longest;
}

// Adds the powers 1 to nc of the matrix, then flattens positive sums to 1. An order below 2
// returns the matrix unchanged, value included.
MatrixnD MatrixnD::FermetureTransitive() const {
    if (nc < 2) return *this;
    MatrixnD p = *this;
    MatrixnD s = *this;
    for (std::int64_t i = 1; i < nc; ++i) {
        // Once a power is null every later one is, when no entry is
        // infinite or undefined.
        if (p.Null() && Finite()) break;
        // Both factors have order nc, so the product always exists and can be dereferenced.
        p = *(*this * p);
        s = s + p;
    }
    for (std::vector<Entry>& row : s.rows_)
        for (Entry& e : row)
            if (e.value > 0) e.value = 1;
    return s;
}
