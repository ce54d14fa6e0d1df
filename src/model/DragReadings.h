#pragma once
// What a drag step keeps of what it read for the next steps of the same
// drag (the short way's readings of its sub-figures, a figure's order of
// sub-figures) serves only while nothing but the steps writes the
// document: a drag's start and every edit forget it.
#include <cstdint>
#include <memory>

class Figure;

namespace drag {

namespace detail {
inline std::uint64_t readingsGeneration = 1;
// The saves put off (below) not written yet are written.
void MaterializePending();
}  // namespace detail

// What the steps kept no longer serves.  A save put off is written first,
// while its figures are as the step left them.
inline void ForgetReadings() {
  ++detail::readingsGeneration;
  detail::MaterializePending();
}
// Changes whenever the readings are forgotten.
inline std::uint64_t ReadingsGeneration() { return detail::readingsGeneration; }

// A figure's order of sub-figures for the dragged point is kept from step
// to step unless turned off; only the test that compares it with the order
// made anew turns it off.
void SetOrderKept(bool on);
// The steps that took a kept order since the program started.
std::int64_t OrdersKept();

// A step whose walk a sub-figure's rule refuses, or that leaves a promise
// broken, is walked again from the snapshot with a sub-figure placed
// earlier in its figure's order (Figure::PlaceEarlier), a few times at
// most; the orders found serve that step only.  A walk that watches
// (Watch) finds the sub-figure: the first whose rule refuses, placed before
// the first one that shares a vertex with it (in a step walked again
// already, the first that only held one of its vertices where it stood),
// or else the first that moves a vertex an earlier one placed (which then
// no longer follows it), placed before that one.  BeginWalk forgets what the last
// walk found; Reordered places what it found, false when nothing can move;
// EndStep drops the orders.
void BeginWalk();
// Whether another order may serve: the last walk went through a figure of
// several sub-figures, or with `refused` a rule of such a figure refused.
bool MayReorder(bool refused);
void Watch(bool on);
bool Reordered();
void EndStep();

// A constructed point's own figure (the point and one sub-figure of it) is
// snapshotted without the walk of its sub-figures (Figure::Save), unless
// turned off; only the tests that compare it with the whole walk do.
void SetPointPairsKept(bool on);

}  // namespace drag

namespace drag {

// The saves of a large figure's sub-figures that the step puts off
// (FigureUnmoved.cpp): those that replayed their kept reading at the last
// step of the drag and are found as that reading holds them.  A snapshot
// put off is written as the save would have written it before anything
// reads it; one never read is never written, nor dropped.
struct SnapshotPlan;
// Only a figure of this many sub-figures or more has a plan.
inline constexpr std::int64_t kPlannedSubs = 8;
// The plan of parent's sub-figures; null when it has none.
SnapshotPlan* PlannedSnapshots(const Figure& parent);
// The saves of parent's sub-figures, those planned put off; the drop of
// their snapshots, none for a save put off and never written.
void SaveSubs(Figure& parent, SnapshotPlan& plan);
void CancelSubs(Figure& parent, SnapshotPlan& plan);
// Writes every snapshot put off, before a restore.
void WriteSnapshotsPutOff(SnapshotPlan* plan);
// The update of parent's sub-figures: the plan, made when there is none,
// and the update of sub-figure k, sub (its snapshot written unless the
// similarity short way runs, which writes it unless it replays), which the
// next step's plan follows.
// A figure whose last walk planned nothing walks without the plan until a
// walk sees replays.
std::shared_ptr<SnapshotPlan> PlanTurns(const Figure& parent);
bool PlannedTurn(SnapshotPlan& plan, std::int64_t k, Figure& sub);
void EndWalk(SnapshotPlan& plan);
void ReplaysSeen(const Figure& parent);
// On unless turned off; only the test that compares the short way with the
// whole update turns it off.
void SetSavesPutOff(bool on);
// The saves put off since the program started.
std::int64_t SavesPutOff();

}  // namespace drag
