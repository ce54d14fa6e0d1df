// Moving a whole shape by a map and finishing a move of its points; the
// change of user coordinates; putting the vertices on the skeleton's
// positions; and the attraction of a dragged shape by the other shapes of
// its list.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "app/Globals.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/ReachGrid.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "render/CustomCanvas1.h"
#include "transform/Transformation.h"

// --- Moves.  The point lists are read again before each step: a point's
// move may add points to the shape.

void Shape::Move(const Matrix& M) {
    for (std::size_t i = 0; i < Childs.size(); ++i)
        if (Point* p = Childs[i]) p->Move(M);
    EditRare().Mmove = M;
    EndMove();
}

void Shape::Transform(const Matrix& M) {
    if (M.Null()) return;
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Childs.size()); ++i)
        if (Point* p = Childs[static_cast<std::size_t>(i)]) p->Transform(M);
    EndMove();
}

void Shape::EndMove() {
    updatecoord();
    if (tsfi())
        for (std::int64_t i = 0; i < tsfi()->count(); ++i)
            if (Transformation* t = tsfi()->item(i)) t->Update();
    updatelab();
}

// Lines, bands and sectors clip their drawn ends to the view after this,
// in their own versions.
void Shape::UpdateUserCoord(const Matrix& M) {
    for (std::size_t i = 0; i < Childs.size(); ++i)
        if (Point* p = Childs[i]) {
            WalkGuard<UserCoordWalk> walk(p);
            if (walk.First()) p->Transform(M);
        }
}

void Shape::repositionnerpoints() {
    if (!coord) return;
    if (auto* self = dynamic_cast<Point*>(this)) {
        if (!coord->Tab.empty()) self->MoveTo(coord->Tab[0]);
        return;
    }
    // A skeleton shorter than the vertices stops the walk at its end.
    for (std::int64_t i = 0; i < npts && i < static_cast<std::int64_t>(Points.size()); ++i) {
        if (static_cast<std::size_t>(i) >= coord->Tab.size()) return;
        if (Point* p = Points[static_cast<std::size_t>(i)]) p->MoveTo(coord->Tab[static_cast<std::size_t>(i)]);
    }
}

// --- Magnetism of a dragged shape.

namespace {

// The centre and reach of the shape whose attractions are searched: it
// stays where it is while every other shape is compared with it, so that a
// large polygon is measured once, not once for each other shape.
struct Reach {
    const Shape* shape;
    std::optional<BasicPoint> centre;
    std::optional<double> radius;
};
Reach* gReach = nullptr;

class ReachScope {
public:
    explicit ReachScope(Shape& s) : reach_{&s, s.GetGravityCenter(), std::nullopt}, outer_(gReach) { gReach = &reach_; }
    ~ReachScope() { gReach = outer_; }
    ReachScope(const ReachScope&) = delete;
    ReachScope& operator=(const ReachScope&) = delete;

private:
    Reach reach_;
    Reach* outer_;
};

}  // namespace

namespace {

// What a candidate of a dragged shape's search gives: its score and what
// it names.  It counts when the walk over the list would take it, its
// score being no less than the best so far (it names a shape that may
// attract).
struct Answer {
    std::int64_t at = 0;
    bool counts = false;
    std::int64_t score = 0;
    BasicPoint position;
    Shape* vertex = nullptr;
    Shape* attracting = nullptr;
};

constexpr std::int64_t kOutline = ReachGrid::kOutline;

// The shapes read in turn before the grid of reaches is made.
constexpr std::int64_t kReadInTurn = 1024;

void SortedOnce(std::vector<std::int64_t>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// The walk over the whole list, asking only the candidates the grid finds
// near the shape's vertices.  The walk takes each candidate that counts
// with a score no less than the best so far, so it ends on the last of
// the highest score, having taken before it the last of the highest score
// before it (whose attracting shape becomes the second).  The shapes with a
// point near a vertex are asked from the one whose nearest point would
// score most, the last first, until no other could score as much as the
// best found from a later place.  The others can only answer an outline's
// score, and are asked from the last back, as far as finding those two
// needs.  False, nothing written, when one of them answered otherwise: the
// whole walk decides then.
template <class Ask>
bool WalkAskingFew(const Shape& s, const ReachGrid& grid, Ask& ask, BasicPoint& position, Shape*& attracted,
                   Shape*& attracting, Shape*& second, std::int64_t& best) {
    // A shape with a point near a vertex, the most it may score and its
    // answer once asked (an index in answers).
    struct Near {
        std::int64_t at;
        std::int64_t most;
        std::int32_t answer;
    };
    // Each vertex's near shapes, a list of the grid's, and how far it was
    // read.
    struct List {
        std::uint32_t list;
        std::uint32_t read, count;
    };
    thread_local std::vector<List> lists;
    thread_local std::vector<Near> near;
    thread_local std::vector<Answer> answers;
    thread_local std::vector<std::int64_t> pulling, reaching, kept;
    // By list position, 1 while that shape is in near; 0 between searches.
    thread_local std::vector<std::uint8_t> given;
    const ObjectsList& objects = grid.List();
    const auto positions = static_cast<std::size_t>(objects.count());
    if (given.size() < positions) given.resize(positions, 0);
    lists.clear();
    std::size_t listed = 0;
    for (Point* v : s.Points)
        if (v) {
            const std::uint32_t list = grid.Nearest(*v);
            const auto count = static_cast<std::uint32_t>(grid.NearCount(list));
            lists.push_back({list, 0, count});
            listed += count;
        }
    // No vertex: none attracts, as the walk finds every shape unable to.
    if (lists.empty()) return true;
    near.clear();
    struct Given {
        ~Given() {
            for (const Near& x : near) given[static_cast<std::size_t>(x.at)] = 0;
        }
    } const reset;
    // The list positions of the near shapes, sorted, once the others are
    // asked.
    bool pullingMade = false;
    auto sortedPulling = [&]() -> const std::vector<std::int64_t>& {
        if (pullingMade) return pulling;
        pullingMade = true;
        pulling.clear();
        for (const List& l : lists) {
            const std::uint64_t* keys = grid.NearKeys(l.list);
            for (std::size_t k = 0; k < l.count; ++k) pulling.push_back(ReachGrid::KeyAt(keys[k]));
        }
        SortedOnce(pulling);
        return pulling;
    };
    answers.clear();
    answers.reserve(listed);
    // The order of asking, the most first, then the last place (the order
    // of the grid's keys): near's entries merged from the vertices' lists
    // only as far as the searches read it (often one or two of many), a
    // shape near by several points or vertices by the first it comes from,
    // which scores its nearest point.
    auto nth = [&](std::size_t k) -> Near* {
        while (near.size() <= k) {
            std::uint64_t top = 0;
            List* from = nullptr;
            for (List& l : lists) {
                for (; l.read < l.count; ++l.read) {
                    const std::uint64_t key = grid.NearKey(l.list, l.read);
                    if (given[static_cast<std::size_t>(ReachGrid::KeyAt(key))]) continue;
                    if (!from || key > top) {
                        top = key;
                        from = &l;
                    }
                    break;
                }
            }
            if (!from) return nullptr;
            ++from->read;
            const std::int64_t at = ReachGrid::KeyAt(top);
            near.push_back({at, ReachGrid::KeyScore(top), -1});
            given[static_cast<std::size_t>(at)] = 1;
        }
        return &near[k];
    };
    // The last of the highest score among the near ones before position
    // limit; none when none counts.
    auto lastNear = [&](std::int64_t limit) -> const Answer* {
        const Answer* p = nullptr;
        for (std::size_t i = 0; Near* k = nth(i); ++i) {
            Near& x = *k;
            if (x.at >= limit) continue;
            // None after it can score more, nor as much from a later place.
            if (p && (x.most < p->score || (x.most == p->score && x.at < p->at))) break;
            if (x.answer < 0) {
                answers.push_back(ask(x.at));
                x.answer = static_cast<std::int32_t>(answers.size() - 1);
            }
            const Answer& a = answers[static_cast<std::size_t>(x.answer)];
            if (a.counts && (!p || a.score > p->score || (a.score == p->score && a.at > p->at))) p = &a;
        }
        return p;
    };
    // The others, once needed.
    bool outlines = false;
    auto others = [&] {
        if (outlines) return;
        outlines = true;
        reaching.clear();
        for (Point* v : s.Points)
            if (v) grid.Reaching(v->Bpt, reaching);
        SortedOnce(reaching);
        kept.clear();
        const std::vector<std::int64_t>& sorted = sortedPulling();
        std::set_difference(reaching.begin(), reaching.end(), sorted.begin(), sorted.end(), std::back_inserter(kept));
    };
    bool odd = false;
    // The one that counts last among those of the highest score before
    // position limit; none when none counts.  The two searches below ask no
    // other shape twice: the second looks only before the first's answer.
    auto last = [&](std::int64_t limit) -> std::optional<Answer> {
        const Answer* p = lastNear(limit);
        if (p && p->score > kOutline) return *p;
        // An outline's score beats p's, or ties it when later.
        const std::int64_t after = p && p->score == kOutline ? p->at : -1;
        // A few of the list's shapes before limit are read in turn, from the
        // last: one of them often answers.  The grid of reaches is made only
        // when they do not.  (Points answer no outline's score.)
        std::int64_t from = std::min(limit, objects.count());
        // Points are passed over, and each shape's reach is worked out once
        // for all the searches of the step: the shapes among the positions
        // read, from the one before from down to the lowest that the count
        // of positions read and the best so far leave.
        const std::int64_t lowest = std::max(after + 1, from - 16 * kReadInTurn);
        if (!outlines && !grid.ReachesMade() && from > lowest) {
            // The box of the vertices: most shapes' reaches miss it, and
            // then every vertex.
            const double far = std::numeric_limits<double>::infinity();
            BasicPoint lo(far, far), hi(-far, -far);
            for (Point* v : s.Points)
                if (v) {
                    lo = BasicPoint(std::min(lo.x, v->Bpt.x), std::min(lo.y, v->Bpt.y));
                    hi = BasicPoint(std::max(hi.x, v->Bpt.x), std::max(hi.y, v->Bpt.y));
                }
            const std::vector<std::int64_t>& shapes = grid.Shapes();
            const std::vector<std::int64_t>& pulled = sortedPulling();
            auto k = std::lower_bound(shapes.begin(), shapes.end(), from);
            // The near ones are passed over, read down along with the shapes.
            auto passed = pulled.end();
            std::int64_t tried = 0;
            for (; k != shapes.begin() && *std::prev(k) >= lowest && tried < kReadInTurn;) {
                const std::int64_t i = *--k;
                while (passed != pulled.begin() && *std::prev(passed) > i) --passed;
                if (passed != pulled.begin() && *std::prev(passed) == i) continue;
                ++tried;
                if (!grid.MayMeet(i, lo, hi)) continue;
                bool reached = false;
                for (Point* v : s.Points) reached = reached || (v && grid.MayReach(i, v->Bpt));
                if (!reached) continue;
                const Answer o = ask(i);
                if (!o.counts) continue;
                odd = o.score != kOutline;
                return o;
            }
            from = tried < kReadInTurn ? lowest : *k;
        }
        if (from <= after + 1) return p ? std::optional<Answer>(*p) : std::nullopt;
        others();
        for (auto k = static_cast<std::size_t>(std::lower_bound(kept.begin(), kept.end(), from) - kept.begin());
             k > 0 && kept[k - 1] > after;) {
            const Answer o = ask(kept[--k]);
            if (!o.counts) continue;
            odd = o.score != kOutline;
            return o;
        }
        return p ? std::optional<Answer>(*p) : std::nullopt;
    };
    const std::optional<Answer> f = last(std::numeric_limits<std::int64_t>::max());
    if (odd) return false;
    if (!f) return true;
    const std::optional<Answer> q = last(f->at);
    if (odd) return false;
    second = q ? q->attracting : attracting;
    position = f->position;
    attracted = f->vertex;
    attracting = f->attracting;
    best = f->score;
    if (best > 0 && attracting == second) second = nullptr;
    return true;
}

}  // namespace

std::int64_t Shape::Magnetisme(BasicPoint& position, Shape*& attracted, Shape*& attracting, Shape*& second) {
    std::int64_t best = 0;
    if (!objects || ReachGrid::LeavesOut(*this)) return 0;
    const ReachScope reach(*this);
    auto answer = [&](std::int64_t i) {
        Answer a;
        a.at = i;
        Shape* e = objects->item(i);
        if (!e || e == this || e->Hidden) return a;
        if (IDGroupe != -1 && e->IDGroupe == IDGroupe) return a;
        Shape* watt = nullptr;
        const std::int64_t score = Magnetism2(e, a.position, a.vertex, watt);
        a.score = score;
        a.attracting = watt;
        a.counts = watt && watt->Attracting && !watt->Invalid && !watt->deleted && score >= 0;
        return a;
    };
    const ReachGrid* grid = Globals::can ? ReachGrid::During(*objects, Globals::can->MagneticDist) : nullptr;
    if (grid && WalkAskingFew(*this, *grid, answer, position, attracted, attracting, second, best)) return best;
    // Entry 0 of the document's list is the coordinate axes.
    for (std::int64_t i = 1; i < objects->count(); ++i) {
        const Answer a = answer(i);
        if (!a.counts || a.score < best) continue;
        position = a.position;
        second = attracting;
        attracted = a.vertex;
        attracting = a.attracting;
        best = a.score;
    }
    if (best > 0 && attracting == second) second = nullptr;
    return best;
}

std::int64_t Shape::Magnetism2(Shape* other, BasicPoint& position, Shape*& vertex, Shape*& attracting) {
    if (!PossibleAttractionWith(other) || other == this) return 0;
    std::int64_t max = 0;
    for (Point* v : Points) {
        if (!v) continue;
        BasicPoint pos;
        Shape* att = nullptr;
        const std::int64_t s = v->Magnetism2(other, pos, att);
        if (s > max) {
            max = s;
            position = pos;
            vertex = v;
            attracting = att;
        }
    }
    return max;
}

// Without a canvas there is no attraction distance, and nothing attracts.
bool Shape::PossibleAttractionWith(Shape* other) {
    if (!other || !Globals::can) return false;
    Reach* own = gReach && gReach->shape == this ? gReach : nullptr;
    const std::optional<BasicPoint> c1 = own ? own->centre : GetGravityCenter();
    const std::optional<BasicPoint> c2 = other->GetGravityCenter();
    if (!c1 || !c2) return false;
    if (own && !own->radius) own->radius = GetBoundingRadius();
    const double r1 = own ? *own->radius : GetBoundingRadius();
    return c1->Distance(*c2) < r1 + other->GetBoundingRadius() + Globals::can->MagneticDist;
}
