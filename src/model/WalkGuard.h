#pragma once
// The guard of every recursive walk over the construction graph, the figure
// tree and point supports: a cycle read from a document ends, and a walk
// left by an exception leaves no mark behind.
//
// Each kind of walk names a tag type of its own, and the guards of one kind
// share one table of the nodes that walk has entered.  The first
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
#include <vector>

#include "model/KeyTable.h"

template <class Kind>
class WalkGuard {
public:
    explicit WalkGuard(const void* node) {
        entry_ = walk_.Find(node);
        first_ = entry_ == Walk::kNone;
        if (first_) entry_ = walk_.Add(node);
        nesting_ = ++walk_.counts[entry_];
        ++walk_.depth;
    }
    ~WalkGuard() {
        --walk_.counts[entry_];
        if (--walk_.depth == 0) walk_.Reset();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

    bool First() const { return first_; }
    std::int64_t Nesting() const { return nesting_; }
    // A walk of this kind is under way.
    static bool Active() { return walk_.depth > 0; }

private:
    // Every node the walk entered, with its entries still open, by the
    // node's place in counts.  Most walks enter a handful of nodes: the
    // first ones are searched in a small array, in the order entered (their
    // places), so that such a walk touches no table; the open-addressed
    // table takes the nodes after them.
    struct Walk {
        static constexpr std::size_t kFew = 8;
        static constexpr std::size_t kNone = ~std::size_t{0};
        const void* first[kFew] = {};
        std::size_t few = 0;
        KeyTable<std::size_t> open;
        // The nodes in open, so that a short walk empties a large table by
        // its own entries.
        std::vector<const void*> opened;
        std::vector<std::int64_t> counts;
        std::int64_t depth = 0;

        // The node's place, or kNone when it was not entered.
        std::size_t Find(const void* node) const {
            for (std::size_t i = 0; i < few; ++i)
                if (first[i] == node) return i;
            if (open.size() == 0) return kNone;
            const std::size_t* at = open.find(reinterpret_cast<std::uintptr_t>(node));
            return at ? *at : kNone;
        }
        // Enters a node not yet entered; its place in counts.
        std::size_t Add(const void* node) {
            const std::size_t at = counts.size();
            counts.push_back(0);
            if (few < kFew) {
                first[few++] = node;
            } else {
                Spill(node, at);
            }
            return at;
        }
        [[gnu::noinline]] void Spill(const void* node, std::size_t at) {
            open.try_emplace(reinterpret_cast<std::uintptr_t>(node), at);
            opened.push_back(node);
        }
        // A table of moderate size is kept, so that the long walks of every
        // drag step (one over all sub-figures) do not grow it again each
        // time; it is emptied by its entries when they are few beside its
        // slots, so that the many short walks of a step (one for each point
        // updated) stay cheap.  A larger one is given back.
        void Reset() {
            few = 0;
            counts.clear();
            if (open.size() != 0) EmptyTable();
        }
        // Out of line, so that the end of a short walk stays a few
        // instructions where it is inlined.
        [[gnu::noinline]] void EmptyTable() {
            constexpr std::size_t kKeptSlots = std::size_t{1} << 13;
            if (open.capacity() > kKeptSlots)
                KeyTable<std::size_t>().swap(open);
            else if (opened.size() * 8 < open.capacity())
                for (const void* node : opened) open.erase(reinterpret_cast<std::uintptr_t>(node));
            else
                open.clear();
            opened.clear();
            if (opened.capacity() > kKeptSlots) std::vector<const void*>().swap(opened);
        }
    };
    static inline Walk walk_;
    std::size_t entry_ = 0;
    std::int64_t nesting_ = 0;
    bool first_ = false;
};

// A walk that visits each node once, whose nodes keep the mark of the last
// walk that entered them (a std::uint64_t of their own, zero at first): a
// walk over thousands of nodes enters each without a table.  Each walk of
// a kind has a new mark, so a node was entered in this walk exactly when
// it holds this walk's mark.  Only for walks that make and free no node.
template <class Kind>
class MarkedWalk {
public:
    explicit MarkedWalk(std::uint64_t& mark) {
        if (depth_++ == 0) ++walks_;
        first_ = mark != walks_;
        mark = walks_;
    }
    ~MarkedWalk() { --depth_; }
    MarkedWalk(const MarkedWalk&) = delete;
    MarkedWalk& operator=(const MarkedWalk&) = delete;

    bool First() const { return first_; }

private:
    static inline std::uint64_t walks_ = 0;
    static inline std::int64_t depth_ = 0;
    bool first_ = false;
};
