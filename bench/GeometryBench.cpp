// Costs of the geometric values under every drag step: composing and applying
// maps, cutting lines with lines and circles, and measuring a skeleton.
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/BiBPoint.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"

namespace {

void BM_MatrixProduct(benchmark::State& state)
{
    // Both factors are built before the loop, so only the composition is timed.
    const Matrix a = SimilarityMatrix(BasicPoint(1, 2), 1.5, 0.3);
    const Matrix b = RotationMatrix(BasicPoint(-3, 4), 1.1);
    for (auto _ : state) {
        Matrix m = a * b;
        // Nothing else reads m, so without this the product could be removed as dead code.
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_MatrixProduct);

void BM_MatrixApply(benchmark::State& state)
{
    const Matrix m = SimilarityMatrix(BasicPoint(1, 2), 1.5, 0.3);
    BasicPoint p(0.5, -0.25);
    for (auto _ : state) {
        // Each result feeds the next step, so the applications form a chain; dividing by the ratio
        // 1.5 leaves a rotation with a shift, and p stays bounded.
        p = m * p;
        // Keep the point from running away.
        p = p / 1.5;
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_MatrixApply);

void BM_LineLineIntersection(benchmark::State& state)
{
    // As lines through these pairs of points, the two are not parallel and meet at (1.35, 0.45),
    // between the points of both pairs.
    BiBPoint a(BasicPoint(0, 0), BasicPoint(3, 1));
    BiBPoint b(BasicPoint(1, -2), BasicPoint(2, 5));
    double t1 = 0, t2 = 0;
    for (auto _ : state) {
        auto p = a.BibInterdroites(b, 2, 2, t1, t2);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_LineLineIntersection);

void BM_LineCircleIntersection(benchmark::State& state)
{
    const BiBPoint line(BasicPoint(-6, 1), BasicPoint(6, 2));
    // The radius is 5, the length of (3, 4); the line passes about 1.5 from the centre, so it cuts
    // the circle twice.
    const BiBPoint circle(BasicPoint(0, 0), BasicPoint(3, 4));
    BiBPoint::Crossings pts;
    BasicPoint H, V;
    for (auto _ : state) {
        auto n = line.BibDroiteInterCercle(circle, pts, H, V);
        benchmark::DoNotOptimize(n);
        // Handing over the buffer's address keeps the writes to pts from being dropped.
        benchmark::DoNotOptimize(pts.data());
    }
}
BENCHMARK(BM_LineCircleIntersection);

nBpoint Polygon50()
{
    nBpoint s;
    for (int i = 0; i < 50; ++i) {
        const double a = 2 * 3.141592653589793 * i / 50;
        // The radius stays between 4 and 6 while the angle only grows, so the sides never cross; i
        // = 0 gives (5, 0), which is not repeated at the end.
        const double r = 5 + std::sin(7 * a);
        s.Append(BasicPoint(r * std::cos(a), r * std::sin(a)));
    }
    return s;
}

void BM_AreaOf50VertexSkeleton(benchmark::State& state)
{
    const nBpoint s = Polygon50();
    for (auto _ : state) {
        double a = s.airealgepolygon();
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_AreaOf50VertexSkeleton);

// The arithmetic area first looks for self-crossings among all pairs of sides.
void BM_ArithmeticAreaOf50VertexSkeleton(benchmark::State& state)
{
    nBpoint s = Polygon50();
    for (auto _ : state) {
        double a = s.airearithpolygon();
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_ArithmeticAreaOf50VertexSkeleton);

}  // namespace
