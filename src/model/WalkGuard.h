#pragma once
// The guard of every recursive walk over the construction graph, the figure
// tree and point supports: a cycle read from a document ends, and a walk
// left by an exception leaves no mark behind.
//
// Each kind of walk names a tag type of its own, and the guards of one kind
// share one hashed table of the nodes that walk has entered.  The first
// guard of a kind starts the walk and the nested ones join it; the table is
// emptied when that first guard ends, by a return or by an exception.  A
// guard answers
//   First():   the node is entered for the first time in this walk; a walk
//              that visits each node once returns when it is not;
//   Nesting(): the node's entries still open, this one included; a walk that
//              must not come back into a node it is inside of returns above
//              1, and a bounded rule compares it with its bound.
// For example:
//     struct LabelWalk {};
//     void Shape::enabletoupdatelabel() {
//         WalkGuard<LabelWalk> walk(this);
//         if (!walk.First()) return;
//         ...
//     }
// The model runs on one thread, so the tables are plain statics.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

template <class Kind>
class WalkGuard {
public:
    explicit WalkGuard(const void* node) {
        count_ = walk_.Find(node);
        first_ = count_ == nullptr;
        if (first_) count_ = walk_.Add(node);
        nesting_ = ++*count_;
        ++walk_.depth;
    }
    ~WalkGuard() {
        --*count_;
        if (--walk_.depth == 0) Reset();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

    bool First() const { return first_; }
    std::int64_t Nesting() const { return nesting_; }
    // A walk of this kind is under way.
    static bool Active() { return walk_.depth > 0; }

private:
    // Emptying a table costs its whole bucket array: after a walk that
    // entered many nodes the table is given back, so that the many short
    // walks of a drag step (one for each point updated) stay cheap.
    static void Reset() {
        constexpr std::size_t kKeptBuckets = 64;
        walk_.few = 0;
        if (walk_.open.bucket_count() > kKeptBuckets)
            walk_.open = {};
        else
            walk_.open.clear();
    }

    // Every node the walk entered, with its entries still open.  Most walks
    // enter a handful of nodes: the first ones are kept in a small array,
    // searched in order, so that such a walk allocates nothing; the hashed
    // table takes the nodes after them.  A node is in one of the two.
    struct Walk {
        static constexpr std::size_t kFew = 8;
        struct Entry {
            const void* node = nullptr;
            std::int64_t count = 0;
        };
        Entry first[kFew];
        std::size_t few = 0;
        std::unordered_map<const void*, std::int64_t> open;
        std::int64_t depth = 0;

        // The node's count of open entries, or none when it was not entered.
        std::int64_t* Find(const void* node) {
            for (std::size_t i = 0; i < few; ++i)
                if (first[i].node == node) return &first[i].count;
            if (open.empty()) return nullptr;
            auto it = open.find(node);
            return it == open.end() ? nullptr : &it->second;
        }
        // Enters a node not yet entered.  The counts stay where they are
        // (an array's place, a map's element) until the walk ends.
        std::int64_t* Add(const void* node) {
            if (few < kFew) {
                first[few] = Entry{node, 0};
                return &first[few++].count;
            }
            return &open.try_emplace(node, 0).first->second;
        }
    };
    static inline Walk walk_;
    std::int64_t* count_ = nullptr;
    std::int64_t nesting_ = 0;
    bool first_ = false;
};
