#pragma once
// The function-graph figures of activity 9: the state of the figure shown
// (its frame, its three graphs, the points and arrows of the composition
// circuit) and the routines that build the figures and keep them in step
// with the pupil's drags.  The circuit carries an abscissa x through f and
// then g: from (x, 0) up to (x, f(x)), across to (0, f(x)), over to
// (f(x), 0), up to (f(x), g(f(x))) and back to (x, g(f(x))), on the graph
// of g∘f.
#include <memory>
#include <vector>

#include "activities/Axes.h"
#include "activities/Fonction.h"

class Droite;
class Point;

namespace Data {

// The frame of the figure shown.
inline std::unique_ptr<AN::Axes> AxesCarte;
// The graphs: f at 0, g at 1, g∘f at 2.
inline std::vector<std::unique_ptr<AN::Fonction>> Fonc;
// The circuit's six corners and its five arrows, Seg[i] from Pt[i] to
// Pt[i + 1]; shapes of the figure's document.
inline std::vector<Point*> Pt;
inline std::vector<Droite*> Seg;

// The page shown belongs to activity 9: the first seven characters of its
// name are "Vorlas9", in any case.
bool GraphActivity();

// Moves the circuit to the abscissa x (document units) and updates its
// arrows; it does not repaint.  Abscissas where f or g of f(x) is not
// finite, and a page without a circuit, move nothing.
void Circuit1(double x);
// Builds every graph again for the canvas's current view.
void RecreerGraphs();
// Forgets the figure shown: its graphs, and the circuit and frame of a
// document about to be dropped.
void Clear();

// The three figures, built into the current (new, empty) document for the
// canvas's size: logarithm (page "Vorlas9_1"), exponential ("Vorlas9_2")
// and sine ("Vorlas9_3").
void Vorlas9_1();
void Vorlas9_2();
void Vorlas9_4();
// The twelve captions of each figure: its title, the axes' numbers, "x"
// under the circuit's foot and a letter for each graph.
void Etiquettes1();
void Etiquettes2();
void Etiquettes5();

}  // namespace Data
