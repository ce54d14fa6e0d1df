#include "platform/XmlNodeData.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <new>
#include <utility>

#include "platform/LargePages.h"
#include "platform/Utf8.h"

namespace {

constexpr std::size_t kFirstBlock = 1024;
constexpr std::size_t kLargestBlock = std::size_t{8} << 20;

}  // namespace


namespace {

// Extra characters each byte takes once escaped, by escaping mode; zero for
// the bytes written as they are.
struct EscapeTable {
  unsigned char attribute[256] = {};
  unsigned char text[256] = {};
  constexpr EscapeTable() {
    // The control characters XML does not allow become U+FFFD, three
    // bytes; tab, line feed and carriage return are kept by reference
    // where a reader would change them ("&#9;" "&#10;" "&#13;").
    for (int c = 0; c < 0x20; ++c) attribute[c] = text[c] = 2;
    attribute['\t'] = 3;
    attribute['\n'] = 4;
    attribute['\r'] = text['\r'] = 4;
    text['\t'] = text['\n'] = 0;
    attribute['&'] = text['&'] = 4;
    attribute['<'] = text['<'] = 3;
    attribute['>'] = text['>'] = 3;
    attribute['"'] = 5;
  }
};
constexpr EscapeTable kEscape;

}  // namespace

std::size_t XmlWrittenLength(std::string_view s, XmlEscape esc) {
  if (esc == XmlEscape::None) return s.size();
  const unsigned char* extra = esc == XmlEscape::Attribute ? kEscape.attribute : kEscape.text;
  std::size_t n = s.size();
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      n += extra[c];
      continue;
    }
    // A byte that starts no character is written as the character of its
    // code, in two bytes; a sequence XML does not allow as U+FFFD, in three.
    std::size_t len = 1;
    const std::uint32_t code = utf8::Decode(s, i, len);
    if (utf8::Stray(code, len))
      ++n;
    else if (!utf8::XmlSequence(code, len))
      n = n + 3 - len;
    i += len - 1;
  }
  return n;
}

bool XmlPlain(std::string_view s, XmlEscape esc) {
  if (esc == XmlEscape::None) return true;
  const unsigned char* extra = esc == XmlEscape::Attribute ? kEscape.attribute : kEscape.text;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (extra[c]) return false;
      continue;
    }
    std::size_t len = 1;
    if (!utf8::XmlSequence(utf8::Decode(s, i, len), len)) return false;
    i += len - 1;
  }
  return true;
}

XmlArena::XmlArena() {
  document.type = XmlNodeType::Document;
  document.arena = this;
}

void* XmlArena::NewBlock(std::size_t n, std::size_t align) {
  // Blocks grow with the arena, so a large tree takes few of them and a
  // small one wastes little.
  const std::size_t size = std::max({n + align, std::clamp(total_, kFirstBlock, kLargestBlock), expected_});
  expected_ = 0;
  blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size});
  total_ += size;
  cur_ = blocks_.back().data.get();
  if (size >= kLargestBlock / 2) PreferLargePages(cur_, size);
  end_ = cur_ + size;
  const auto aligned = (reinterpret_cast<std::uintptr_t>(cur_) + align - 1) & ~(std::uintptr_t{align} - 1);
  cur_ = reinterpret_cast<char*>(aligned + n);
  return reinterpret_cast<void*>(aligned);
}

void XmlArena::Rewind(const Mark& m) {
  while (blocks_.size() > m.blocks) {
    total_ -= blocks_.back().size;
    blocks_.pop_back();
  }
  cur_ = m.cur;
  end_ = m.end;
  setting_ = nullptr;
  lastSet_ = nullptr;
  lastTag_ = nullptr;
  if (stored_.size() > m.names) {
    stored_.resize(m.names);
    // A kept name may lead to one dropped now.
    for (const XmlName* n : stored_) n->follower = n->nextTag = nullptr;
    std::fill(table_.begin(), table_.end(), nullptr);
    for (const XmlName* n : stored_) Index(n);
  }
}

XmlNodeData* XmlArena::NewNode(XmlNodeType type) {
  auto* n = new (Raw(sizeof(XmlNodeData), alignof(XmlNodeData))) XmlNodeData();
  n->type = type;
  n->arena = this;
  return n;
}

namespace {

std::uint32_t Size32(std::string_view s) {
  // Texts this long never come from a file (the reader refuses them first).
  if (s.size() > UINT32_MAX) throw std::length_error("XML text too long");
  return static_cast<std::uint32_t>(s.size());
}

}  // namespace

void XmlArena::Index(const XmlName* n) {
  const std::size_t mask = table_.size() - 1;
  std::size_t i = XmlKeyHash(n->key, n->size) & mask;
  while (table_[i]) i = (i + 1) & mask;
  table_[i] = n;
}

const XmlName* XmlArena::StoreName(std::string_view s, bool checked) {
  if (checked) {
    if (const XmlName* known = KnownName(s)) return known;
  }
  const std::uint32_t size = Size32(s);
  auto* n = static_cast<XmlName*>(Raw(sizeof(XmlName) + size, alignof(XmlName)));
  n->size = size;
  n->key = XmlKeyOf(s);
  n->seenOn = 0;
  n->follower = nullptr;
  n->nextTag = nullptr;
  if (size) std::memcpy(n + 1, s.data(), size);
  if (!checked) return n;
  stored_.push_back(n);
  if (stored_.size() * 4 > table_.size()) {
    table_.assign(std::max<std::size_t>(64, table_.size() * 2), nullptr);
    for (const XmlName* m : stored_) Index(m);
  } else {
    Index(n);
  }
  return n;
}

void XmlArena::BeginSetting(XmlNodeData* e) {
  settingStamp_ = Serial();
  setting_ = e;
  lastSet_ = e->name;
  XmlAttr** tail = &e->attributes;
  for (XmlAttr* a = *tail; a; a = a->next) {
    a->name->seenOn = settingStamp_;
    tail = &a->next;
  }
  settingTail_ = tail;
}

void XmlArena::ReplaceAttr(XmlNodeData* e, const XmlName* name, std::string_view value, bool plain) {
  for (XmlAttr** link = &e->attributes; *link; link = &(*link)->next) {
    if ((*link)->name != name) continue;
    AssignAttr(link, value, plain);
    // A new record for the last attribute moves the end of the list.
    if (!(*link)->next) settingTail_ = &(*link)->next;
    return;
  }
  // Not there after all: start the stamps again rather than lose the value.
  setting_ = nullptr;
  SetAttr(e, name, value, plain);
}

void XmlArena::TooLong() { throw std::length_error("XML text too long"); }

void XmlArena::AssignAttr(XmlAttr** link, std::string_view value, bool plain) {
  XmlAttr* a = *link;
  // The old characters stay put when the new ones fit over them.
  if (value.size() > a->size()) {
    XmlAttr* b = NewAttr(a->name, value, plain);
    b->next = a->next;
    *link = b;
    return;
  }
  if (!value.empty()) std::memmove(a->chars(), value.data(), value.size());
  a->bits = static_cast<std::uint32_t>(value.size()) | (plain ? XmlAttr::kPlain : 0);
}

void XmlArena::SetText(XmlNodeData& n, std::string_view s, XmlEscape esc) {
  const std::uint32_t size = Size32(s);
  if (size > XmlAttr::kMaxSize) throw std::length_error("XML text too long");
  // The old characters stay put when the new ones fit over them.
  if (size > (n.textBits & XmlAttr::kMaxSize) || !n.text) {
    n.text = size ? static_cast<char*>(Raw(size, 1)) : nullptr;
  }
  if (size) std::memmove(n.text, s.data(), size);
  n.textBits = size | (XmlPlain(s, esc) ? XmlNodeData::kPlain : 0);
}

XmlArena* XmlArena::FindRoot() {
  XmlArena* r = this;
  while (r->up_ != r) r = r->up_;
  // Shorten the path for the next time.
  for (XmlArena* a = this; a != r;) std::exchange(a, a->up_)->up_ = r;
  return r;
}

void XmlArena::Free(XmlArena* root) {
  std::vector<XmlArena*> members = std::move(root->members_);
  for (XmlArena* m : members) delete m;
  delete root;
}

void XmlArena::Join(XmlArena* a, XmlArena* b) {
  XmlArena* ra = a->Root();
  XmlArena* rb = b->Root();
  if (ra == rb) return;
  if (ra->members_.size() < rb->members_.size()) std::swap(ra, rb);
  rb->up_ = ra;
  ra->refs_ += rb->refs_;
  rb->refs_ = 0;
  ra->members_.push_back(rb);
  ra->members_.insert(ra->members_.end(), rb->members_.begin(), rb->members_.end());
  rb->members_.clear();
  rb->members_.shrink_to_fit();
}
