#pragma once
// The prepared function-graph figures of activity 9, as the movement tools
// reach them.
namespace Data {

// The page shown belongs to activity 9: the first seven characters of its
// name are "Vorlas9", in any case.
bool GraphActivity();

// Moves the composition circuit of the shown graph figure to the abscissa
// x.  The graph figures are not built yet: nothing moves.
void Circuit1(double x);

}  // namespace Data
