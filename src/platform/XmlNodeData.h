#pragma once
// Internal: the storage behind XmlNode handles.
//
// Every node lives in the arena of the document that made it, and every
// string of a node lives there too, so building, copying and dropping a
// large tree costs a few block allocations rather than several per node.
// An arena is freed as a whole once no handle reaches any node of it.
//
// Arenas whose nodes have been linked into each other's trees form one
// group that lives and dies together (a union of arenas, counted at its
// root), so such links can never make a reference cycle.
//
// A node stays in its arena until the arena goes, even once detached.  A
// node is reachable while a handle holds it or one of its ancestors; the
// queries that walk up or sideways (Parent, siblings) stop at nodes that no
// handle can reach any more, so a tree whose last handle went looks gone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ShortCopy.h"
#include "platform/XmlKey.h"
#include "platform/XmlNode.h"

struct XmlArena;

// A name (tag, attribute, instruction target); its characters follow it.
// An arena stores each checked name once, so that within an arena equal
// names are one record and compare by address.
struct XmlName {
  std::uint32_t size;
  // The last element (by XmlArena::Serial) that used the name for an
  // attribute, for finding repeated attributes while parsing.
  mutable std::uint32_t seenOn;
  std::uint64_t key;  // XmlKeyOf the characters
  // The attribute name last set right after this one (after the first
  // attribute for an element's tag), one of the same arena's names: writers
  // set an element's attributes in the same order every time, so this is
  // mostly the next name asked for.  Only a guess, checked before use.
  mutable const XmlName* follower;
  // Likewise the tag of the element made right after one of this tag.
  mutable const XmlName* nextTag;
  const char* chars() const { return reinterpret_cast<const char*>(this + 1); }
  std::string_view view() const { return {chars(), size}; }
};

// An attribute; its value's characters follow the record, which thus takes
// 24 bytes for most values.
struct XmlAttr {
  // Set in bits when the value needs no reference in an attribute.
  static constexpr std::uint32_t kPlain = std::uint32_t{1} << 31;
  static constexpr std::uint32_t kMaxSize = kPlain - 1;

  XmlAttr* next;
  const XmlName* name;
  std::uint32_t bits;  // the value's size, and kPlain

  std::uint32_t size() const { return bits & kMaxSize; }
  bool plain() const { return (bits & kPlain) != 0; }
  char* chars() { return reinterpret_cast<char*>(&bits + 1); }
  const char* chars() const { return reinterpret_cast<const char*>(&bits + 1); }
  std::string_view value() const { return {chars(), size()}; }
};

struct XmlNodeData {
  static constexpr std::uint32_t kPlain = XmlAttr::kPlain;

  XmlNodeType type = XmlNodeType::Document;
  std::uint32_t handles = 0;  // XmlNode handles on this very node
  XmlArena* arena = nullptr;  // where the node and its strings live
  const XmlName* name = nullptr;  // element tag, instruction target
  union {
    XmlAttr* attributes = nullptr;  // of an element
    char* text;                     // of a text, comment or instruction
  };
  std::uint32_t textBits = 0;  // the text's size, and kPlain when it needs no reference
  std::uint32_t count = 0;     // children
  XmlNodeData* parent = nullptr;
  XmlNodeData* first = nullptr;
  XmlNodeData* last = nullptr;
  XmlNodeData* next = nullptr;
  XmlNodeData* prev = nullptr;
  // The child last reached by index, so that walking the children by index
  // costs one step each, however the walks of several lists interleave.
  XmlNodeData* cursor = nullptr;
  std::uint32_t cursorAt = 0;
  // One bit for each tag its element children have had (XmlTagBit): a
  // reader asking for a child the element lacks, as most do of most
  // elements, learns it here without walking the children, which a large
  // tree holds out of the cache.  A child taken away leaves its bit.
  std::uint32_t childTags = 0;

  bool HoldsText() const { return type != XmlNodeType::Element && type != XmlNodeType::Document; }
  std::string_view Name() const { return name ? name->view() : std::string_view(); }
  std::string_view Text() const {
    return HoldsText() && text ? std::string_view(text, textBits & XmlAttr::kMaxSize) : std::string_view();
  }
  bool PlainText() const { return (textBits & kPlain) != 0; }
};

enum class XmlEscape { None, Attribute, Text };

// Whether the first and the last word of n bytes at a and b are the same:
// for n from one word's size to two words', whether all n bytes are.
template <class Word>
bool XmlSameEnds(const char* a, const char* b, std::size_t n) {
  Word a0, a1, b0, b1;
  std::memcpy(&a0, a, sizeof(Word));
  std::memcpy(&b0, b, sizeof(Word));
  std::memcpy(&a1, a + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b1, b + n - sizeof(Word), sizeof(Word));
  return a0 == b0 && a1 == b1;
}

// Whether n bytes at a and b are the same.  Names are a few bytes, which a
// call to memcmp costs more than.
inline bool XmlSameChars(const char* a, const char* b, std::size_t n) {
  if (n >= 8 && n <= 16) return XmlSameEnds<std::uint64_t>(a, b, n);
  if (n >= 4 && n < 8) return XmlSameEnds<std::uint32_t>(a, b, n);
  return std::memcmp(a, b, n) == 0;
}

// Whether the stored name n is s, whose XmlKeyOf is key: for names of at
// most eight bytes the key and the size say it all.
inline bool XmlNameIs(const XmlName& n, std::uint64_t key, std::string_view s) {
  return n.key == key && n.size == s.size() && (s.size() <= 8 || XmlSameChars(n.chars(), s.data(), s.size()));
}


// The bit of XmlNodeData::childTags for a tag of that key and size.
inline std::uint32_t XmlTagBit(std::uint64_t key, std::size_t size) {
  return std::uint32_t{1} << (XmlKeyHash(key, size) >> 27);
}

// The written length of s escaped for esc.
std::size_t XmlWrittenLength(std::string_view s, XmlEscape esc);
// Whether s is written as it is.
bool XmlPlain(std::string_view s, XmlEscape esc);

struct XmlArena {
  XmlArena();
  XmlArena(const XmlArena&) = delete;
  XmlArena& operator=(const XmlArena&) = delete;
  ~XmlArena() = default;

  XmlNodeData document;  // the document node of this arena

  XmlNodeData* NewNode(XmlNodeType type);
  // The next block holds at least bytes: a large tree about to be read
  // goes into one block rather than into many that double in turn.
  void Expect(std::size_t bytes) { expected_ = std::min(bytes, kMaxExpected); }
  // The stored name equal to s when the arena has one (it was checked as
  // an XML name when stored); null otherwise.  Every name of an element or
  // attribute made in this arena is one of these.
  const XmlName* KnownName(std::string_view s) const {
    if (table_.empty()) return nullptr;
    const std::uint64_t key = XmlKeyOf(s);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = XmlKeyHash(key, s.size()) & mask;; i = (i + 1) & mask) {
      const XmlName* n = table_[i];
      if (!n) return nullptr;
      if (XmlNameIs(*n, key, s)) return n;
    }
  }
  // s stored as a name.  Only names checked as XML names are kept for
  // KnownName; others are stored anew each time.
  const XmlName* StoreName(std::string_view s, bool checked = true);
  // A new number each time, for XmlName::seenOn.  Whoever stamps names
  // with it ends the stamps SetAttr relies on.
  std::uint32_t Serial() {
    setting_ = nullptr;
    return ++serial_;
  }
  // Sets attribute name of element e to value: replaces the value of the
  // attribute e has by that name, or adds one at the end.  name must be
  // one of this arena's names.
  void SetAttr(XmlNodeData* e, const XmlName* name, std::string_view value, bool plain) {
    if (e != setting_) BeginSetting(e);
    if (lastSet_) lastSet_->follower = name;
    lastSet_ = name;
    if (name->seenOn == settingStamp_) {
      ReplaceAttr(e, name, value, plain);
      return;
    }
    name->seenOn = settingStamp_;
    XmlAttr* a = NewAttr(name, value, plain);
    *settingTail_ = a;
    settingTail_ = &a->next;
  }
  // The name that SetAttr on e would most likely be given next, when it is
  // s (whose XmlKeyOf is key); null otherwise.
  const XmlName* NextName(const XmlNodeData* e, std::uint64_t key, std::string_view s) const {
    const XmlName* prev = e == setting_ ? lastSet_ : e->name;
    const XmlName* guess = prev ? prev->follower : nullptr;
    return guess && XmlNameIs(*guess, key, s) ? guess : nullptr;
  }
  // The tag most likely asked for next by CreateElement, when it is s;
  // null otherwise.
  const XmlName* NextTag(std::string_view s) const {
    const XmlName* guess = lastTag_ ? lastTag_->nextTag : nullptr;
    return guess && XmlNameIs(*guess, XmlKeyOf(s), s) ? guess : nullptr;
  }
  // An element of tag name was made.
  void Made(const XmlName* name) {
    if (lastTag_) lastTag_->nextTag = name;
    lastTag_ = name;
  }
  // An attribute list changed other than through SetAttr.
  void AttributesChanged(const XmlNodeData* e) {
    if (e == setting_) setting_ = nullptr;
  }
  XmlAttr* NewAttr(const XmlName* name, std::string_view value) {
    return NewAttr(name, value, XmlPlain(value, XmlEscape::Attribute));
  }
  // For a value known to need no reference (or known not to be plain).
  XmlAttr* NewAttr(const XmlName* name, std::string_view value, bool plain) {
    if (value.size() > XmlAttr::kMaxSize) TooLong();
    const auto size = static_cast<std::uint32_t>(value.size());
    constexpr std::size_t header = offsetof(XmlAttr, bits) + sizeof(std::uint32_t);
    auto* a = static_cast<XmlAttr*>(Raw(header + size < sizeof(XmlAttr) ? sizeof(XmlAttr) : header + size,
                                        alignof(XmlAttr)));
    a->next = nullptr;
    a->name = name;
    a->bits = size | (plain ? XmlAttr::kPlain : 0);
    ShortCopy(a->chars(), value.data(), size);
    return a;
  }
  // Sets the value of the attribute at *link, replacing the record when the
  // new value does not fit.
  void AssignAttr(XmlAttr** link, std::string_view value, bool plain);
  // Sets the text of a text, comment or instruction node, to be escaped as
  // esc says; in place when it fits.
  void SetText(XmlNodeData& n, std::string_view s, XmlEscape esc);

  // Everything allocated after a mark can be dropped again (a parse that
  // failed half way).
  struct Mark {
    std::size_t blocks;
    char* cur;
    char* end;
    std::size_t names;
  };
  Mark Here() const { return {blocks_.size(), cur_, end_, stored_.size()}; }
  // Also forgets the names stored since the mark.
  void Rewind(const Mark& m);

  // Handle counting, at the group's root.
  static void Retain(XmlNodeData* n) {
    if (!n) return;
    ++n->handles;
    ++n->arena->Root()->refs_;
  }
  static void Release(XmlNodeData* n) {
    if (!n) return;
    --n->handles;
    XmlArena* root = n->arena->Root();
    if (--root->refs_ == 0) Free(root);
  }
  // Makes the arenas of a and b one group.
  static void Join(XmlArena* a, XmlArena* b);
  // Most arenas are a group of their own: they are their root.
  XmlArena* Root() { return up_ == this ? this : FindRoot(); }
  // Whether the arena is a group of its own: then every node linked below
  // one of its nodes is one of its own (linking joins the groups).
  bool Alone() const { return up_ == this && members_.empty(); }

 private:
  XmlArena* FindRoot();
  static void Free(XmlArena* root);
  void BeginSetting(XmlNodeData* e);
  void ReplaceAttr(XmlNodeData* e, const XmlName* name, std::string_view value, bool plain);
  [[noreturn]] static void TooLong();
  void Index(const XmlName* n);
  void* Raw(std::size_t n, std::size_t align) {
    const auto aligned = (reinterpret_cast<std::uintptr_t>(cur_) + align - 1) & ~(std::uintptr_t{align} - 1);
    if (!cur_ || aligned + n > reinterpret_cast<std::uintptr_t>(end_)) return NewBlock(n, align);
    cur_ = reinterpret_cast<char*>(aligned + n);
    return reinterpret_cast<void*>(aligned);
  }
  // Raw, once the current block is full.
  void* NewBlock(std::size_t n, std::size_t align);

  struct Block {
    std::unique_ptr<char[]> data;
    std::size_t size;
  };
  std::vector<Block> blocks_;
  char* cur_ = nullptr;
  char* end_ = nullptr;
  std::size_t total_ = 0;
  std::size_t expected_ = 0;
  static constexpr std::size_t kMaxExpected = std::size_t{1} << 30;
  // The checked names, by hash (open addressing, a power of two in size,
  // at most a quarter full), and in the order stored, for Rewind.
  std::vector<const XmlName*> table_;
  std::vector<const XmlName*> stored_;
  std::uint32_t serial_ = 0;
  // The element whose attributes were set last: while they are set on one
  // element, the names it has carry settingStamp_, so adding one needs no
  // walk through the others.  settingTail_ is the end of its list.
  XmlNodeData* setting_ = nullptr;
  XmlAttr** settingTail_ = nullptr;
  std::uint32_t settingStamp_ = 0;
  // The name set last on setting_ (its tag before the first).
  const XmlName* lastSet_ = nullptr;
  // The tag of the element made last.
  const XmlName* lastTag_ = nullptr;

  XmlArena* up_ = this;  // towards the group's root
  std::size_t refs_ = 0;  // at the root: handles on all the group's nodes
  std::vector<XmlArena*> members_;  // at the root: the other arenas of the group
};
