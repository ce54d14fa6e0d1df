#include "platform/XmlTree.h"

#include <initializer_list>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/NumberText.h"
#include "platform/PlainFile.h"
#include "platform/TextOutputStream.h"
#include "platform/Utf8.h"

namespace {

// Joins message parts (one append each; "a" + b trips a false warning).
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s += p;
  return s;
}

// Decodes one UTF-8 sequence at s[i]; false for a malformed one.
bool NextCodePoint(std::string_view s, std::size_t& i, std::uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  if (b0 < 0x80) {
    cp = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    cp = b0 & 0x1F;
    extra = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    cp = b0 & 0x0F;
    extra = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    cp = b0 & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (extra > 0 && i + extra >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
  if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += 1 + extra;
  return true;
}

bool IsNameStart(std::uint32_t c) {
  return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(std::uint32_t c) {
  return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Indentation stops growing here, so output stays linear in the tree size.
constexpr int kMaxIndentedDepth = 32;

XmlEscape EscapeOf(XmlNodeType type) {
  return type == XmlNodeType::Text ? XmlEscape::Text : XmlEscape::None;
}

// Names are almost always plain ASCII: a table answers for those.
struct AsciiNames {
  bool start[128] = {};
  bool inner[128] = {};
  constexpr AsciiNames() {
    for (int c = 0; c < 128; ++c) {
      start[c] = c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      inner[c] = start[c] || c == '-' || c == '.' || (c >= '0' && c <= '9');
    }
  }
};
constexpr AsciiNames kAsciiNames;

// Line and column (from 1) of a byte offset, for messages.
std::string Where(const std::string& text, std::ptrdiff_t offset) {
  std::size_t end = offset < 0 ? 0 : static_cast<std::size_t>(offset);
  if (end > text.size()) end = text.size();
  std::int64_t line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return Join({"line ", Str(line), ", column ", Str(column)});
}

XmlResult Bad(XmlStatus s, std::string message) { return XmlResult{s, std::move(message)}; }

constexpr std::string_view kReplacementChars = "\xEF\xBF\xBD";  // U+FFFD

// The code of the character reference at the start of s ("&#233;",
// "&#xE9;") and its length; false for any other text.  A code past
// U+10FFFF is given as 0x110000.
bool NumericReference(std::string_view s, std::uint32_t& code, std::size_t& length) {
  if (s.size() < 4 || s[0] != '&' || s[1] != '#') return false;
  const bool hex = s[2] == 'x';
  std::size_t i = hex ? 3 : 2;
  const std::size_t first = i;
  std::uint32_t v = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    std::uint32_t d;
    if (c >= '0' && c <= '9')
      d = static_cast<std::uint32_t>(c - '0');
    else if (hex && c >= 'a' && c <= 'f')
      d = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (hex && c >= 'A' && c <= 'F')
      d = static_cast<std::uint32_t>(c - 'A' + 10);
    else
      break;
    v = std::min<std::uint32_t>(v * (hex ? 16 : 10) + d, 0x110000);
  }
  if (i == first || i >= s.size() || s[i] != ';') return false;
  code = v;
  length = i + 1;
  return true;
}

}  // namespace

// The five named references and the character references are decoded
// (others, which no figure document holds, stay as they are, as the parser
// leaves them), and every character is taken as a writer writes it back
// (utf8::XmlCode): a reference to a character XML does not allow ("&#1;",
// "&#0;", "&#xD800;") is read as U+FFFD, as is such a character itself.
void XmlTree::View(std::string_view s, bool references, std::string& out) {
  out.clear();
  out.reserve(s.size());
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::size_t run = 0;
  auto flush = [&](std::size_t i) {
    out.append(s.substr(run, i - run));
  };
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '&' && references) {
      const std::string_view rest = s.substr(i);
      std::uint32_t code = 0;
      std::size_t length = 0;
      bool known = NumericReference(rest, code, length);
      if (known) {
        flush(i);
        out += utf8::Encode(utf8::XmlAllowed(code) ? code : utf8::kReplacement);
      } else {
        for (const auto& [ref, ch] : kNamed)
          if (rest.substr(0, ref.size()) == ref) {
            flush(i);
            out.push_back(ch);
            length = ref.size();
            known = true;
            break;
          }
      }
      if (known) {
        i += length;
        run = i;
        continue;
      }
      ++i;
      continue;
    }
    if (c < 0x80) {
      if (!utf8::XmlAllowed(c)) {
        flush(i);
        out.append(kReplacementChars);
        run = i + 1;
      }
      ++i;
      continue;
    }
    std::size_t n = 1;
    const std::uint32_t code = utf8::Decode(s, i, n);
    if (!utf8::XmlSequence(code, n)) {
      flush(i);
      out += utf8::Encode(utf8::XmlCode(code, n));
      run = i + n;
    }
    i += n;
  }
  flush(s.size());
}

bool XmlTree::InView(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c == '&' || !utf8::XmlAllowed(c)) return false;
      ++i;
      continue;
    }
    std::size_t n = 1;
    if (!utf8::XmlSequence(utf8::Decode(s, i, n), n)) return false;
    i += n;
  }
  return true;
}

bool XmlTree::IsName(std::string_view s) {
  if (s.empty()) return false;
  bool ascii = true;
  for (std::size_t i = 0; i < s.size() && ascii; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      ascii = false;
    } else if (!(i == 0 ? kAsciiNames.start[c] : kAsciiNames.inner[c])) {
      return false;
    }
  }
  if (ascii) return true;
  std::size_t i = 0;
  bool first = true;
  while (i < s.size()) {
    std::uint32_t cp = 0;
    if (!NextCodePoint(s, i, cp)) return false;
    if (first ? !IsNameStart(cp) : !IsNameChar(cp)) return false;
    first = false;
  }
  return true;
}

bool XmlTree::IsCommentText(std::string_view s) {
  return s.find("--") == std::string_view::npos && (s.empty() || s.back() != '-');
}

bool XmlTree::IsInstructionText(std::string_view s) { return s.find("?>") == std::string_view::npos; }

namespace {

// A copy of one node in arena, without its children.
XmlNodeData* CopyOne(XmlArena& arena, const XmlNodeData& from) {
  XmlNodeData* n = arena.NewNode(from.type);
  if (from.name) {
    n->name = arena.StoreName(from.name->view(), from.type == XmlNodeType::Element);
  }
  if (from.HoldsText()) arena.SetText(*n, from.Text(), EscapeOf(from.type));
  if (from.type != XmlNodeType::Element) return n;
  XmlAttr** tail = &n->attributes;
  for (const XmlAttr* a = from.attributes; a; a = a->next) {
    XmlAttr* c = arena.NewAttr(arena.StoreName(a->name->view()), a->value(), a->plain());
    *tail = c;
    tail = &c->next;
  }
  return n;
}

}  // namespace

XmlNodeData* XmlTree::Copy(XmlArena& arena, const XmlNodeData& from, bool deep) {
  XmlNodeData* root = CopyOne(arena, from);
  if (!deep) return root;
  std::vector<std::pair<const XmlNodeData*, XmlNodeData*>> pending{{&from, root}};
  while (!pending.empty()) {
    auto [src, dst] = pending.back();
    pending.pop_back();
    for (const XmlNodeData* c = src->first; c; c = c->next) {
      XmlNodeData* copy = CopyOne(arena, *c);
      Link(dst, copy, nullptr);
      if (c->first) pending.emplace_back(c, copy);
    }
  }
  return root;
}

namespace {

// The writer runs twice over the same code: once to count the characters,
// once to write them into a string reserved to that size.
struct Counter {
  std::size_t size = 0;
  void Put(char) { ++size; }
  void Put(std::string_view s) { size += s.size(); }
  void Step() {}
  void Escaped(std::string_view s, bool plain, bool attribute) {
    size += plain ? s.size() : XmlWrittenLength(s, attribute ? XmlEscape::Attribute : XmlEscape::Text);
  }
  void Attribute(std::string_view name, std::string_view value, bool plain) {
    size += name.size() + 4;
    Escaped(value, plain, true);
  }
  void Chars(std::string_view s) {
    if (XmlTree::InView(s)) {
      size += s.size();
      return;
    }
    std::string clean;
    XmlTree::View(s, false, clean);
    size += clean.size();
  }
};

// Writes straight into the characters of a buffer, making room once for
// each attribute or name rather than for every character.
struct Writer {
  std::string& out;
  TextOutputStream* sink = nullptr;  // takes the text piece by piece
  static constexpr std::size_t kPiece = std::size_t{1} << 16;
  char* at = out.data();
  char* end = out.data() + out.size();

  std::size_t Used() const { return static_cast<std::size_t>(at - out.data()); }
  void Room(std::size_t n) {
    if (static_cast<std::size_t>(end - at) < n) [[unlikely]] Grow(n);
  }
  [[gnu::noinline]] void Grow(std::size_t n) {
    const std::size_t used = Used();
    out.resize(std::max(out.size() * 2, used + n + kPiece / 4));
    at = out.data() + used;
    end = out.data() + out.size();
  }
  void Copy(std::string_view s) {
    char* p = at;
    ShortCopy(p, s.data(), s.size());
    at = p + s.size();
  }
  // Between nodes: hands a full piece on.
  void Step() {
    if (sink && Used() >= kPiece) Flush();
  }
  void Flush() {
    sink->Write(std::string_view(out.data(), Used()));
    at = out.data();
  }
  // The text written, as the buffer's whole content.
  void Finish() { out.resize(Used()); }
  void Put(char c) {
    Room(1);
    *at++ = c;
  }
  void Put(std::string_view s) {
    Room(s.size());
    Copy(s);
  }
  void Attribute(std::string_view name, std::string_view value, bool plain) {
    if (!plain) {
      Put(' ');
      Put(name);
      Put("=\"");
      Escaped(value, false, true);
      Put('"');
      return;
    }
    Room(name.size() + value.size() + 4);
    // Through a local: stores of characters could alias the member.
    char* p = at;
    *p = ' ';
    ShortCopy(p + 1, name.data(), name.size());
    p += 1 + name.size();
    p[0] = '=';
    p[1] = '"';
    ShortCopy(p + 2, value.data(), value.size());
    p += 2 + value.size();
    *p = '"';
    at = p + 1;
  }
  void Escaped(std::string_view s, bool plain, bool attribute) {
    if (plain) {
      Put(s);
      return;
    }
    // Copy the runs between the characters that need a reference whole.
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char ch = s[i];
      const auto c = static_cast<unsigned char>(ch);
      std::string_view with;
      std::size_t taken = 1;
      std::string encoded;  // a stray byte written as its character
      switch (ch) {
        case '&': with = "&amp;"; break;
        case '<': with = "&lt;"; break;
        case '>': with = "&gt;"; break;
        case '"': if (attribute) with = "&quot;"; break;
        // A raw CR would read back as LF, and raw TAB or LF in an attribute
        // as a space: write them as references so they survive.
        case '\r': with = "&#13;"; break;
        case '\n': if (attribute) with = "&#10;"; break;
        case '\t': if (attribute) with = "&#9;"; break;
        default:
          // XML allows no other control character, even by reference.
          if (c < 0x20) {
            with = kReplacementChars;
          } else if (c >= 0x80) {
            // The file says UTF-8: a byte that starts no character is
            // written as the character the lenient reader takes it for,
            // and what XML does not allow as U+FFFD.
            const std::uint32_t code = utf8::Decode(s, i, taken);
            if (utf8::XmlSequence(code, taken)) {
              i += taken - 1;
              continue;
            }
            encoded = utf8::Encode(utf8::XmlCode(code, taken));
            with = encoded;
          }
      }
      if (with.empty()) continue;
      Put(s.substr(run, i - run));
      Put(with);
      run = i + taken;
      i += taken - 1;
    }
    Put(s.substr(run));
  }
  // Text that takes no reference (comments, instructions): only what XML
  // does not allow is replaced.
  void Chars(std::string_view s) {
    if (XmlTree::InView(s)) {
      Put(s);
      return;
    }
    std::string clean;
    XmlTree::View(s, false, clean);
    Put(clean);
  }
};

template <class Out>
void OpenTag(Out& out, const XmlNodeData& e, bool empty) {
  out.Put('<');
  out.Put(e.Name());
  for (const XmlAttr* a = e.attributes; a; a = a->next) out.Attribute(a->name->view(), a->value(), a->plain());
  out.Put(empty ? std::string_view("/>") : std::string_view(">"));
}

template <class Out>
void Leaf(Out& out, const XmlNodeData& n) {
  switch (n.type) {
    case XmlNodeType::Text:
      out.Escaped(n.Text(), n.PlainText(), false);
      break;
    case XmlNodeType::Comment:
      out.Put("<!--");
      out.Chars(n.Text());
      out.Put("-->");
      break;
    case XmlNodeType::ProcessingInstruction:
      out.Put("<?");
      out.Put(n.Name());
      if (!n.Text().empty()) {
        out.Put(' ');
        out.Chars(n.Text());
      }
      out.Put("?>");
      break;
    default:
      break;
  }
}

bool HasText(const XmlNodeData& e) {
  for (const XmlNodeData* c = e.first; c; c = c->next) {
    if (c->type == XmlNodeType::Text) return true;
  }
  return false;
}

template <class Out>
void Write(Out& out, const XmlNodeData& node) {
  if (node.type != XmlNodeType::Document && node.type != XmlNodeType::Element) {
    Leaf(out, node);
    return;
  }
  // One line per node, indented by depth, except inside an element that
  // holds text: there any added blank would become part of the text.
  struct Frame {
    const XmlNodeData* node;
    const XmlNodeData* next;  // the next child to write
    int depth;
    bool inlined;
  };
  // A line break and its tabs, copied as one piece.
  static constexpr char kBreak[] = "\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
  static_assert(sizeof kBreak == kMaxIndentedDepth + 2);
  auto newline = [&](int depth) {
    out.Put(std::string_view(kBreak, 1 + static_cast<std::size_t>(std::clamp(depth, 0, kMaxIndentedDepth))));
  };
  std::vector<Frame> stack;
  if (node.type == XmlNodeType::Document) {
    out.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    stack.push_back({&node, node.first, -1, false});
  } else {
    const bool empty = !node.first;
    OpenTag(out, node, empty);
    if (empty) return;
    stack.push_back({&node, node.first, 0, HasText(node)});
  }
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (!f.next) {
      if (f.node->type == XmlNodeType::Element) {
        if (!f.inlined) newline(f.depth);
        out.Put("</");
        out.Put(f.node->Name());
        out.Put('>');
      }
      stack.pop_back();
      continue;
    }
    out.Step();
    const XmlNodeData& c = *f.next;
    f.next = c.next;
    const int depth = f.depth + 1;
    const bool inlined = f.inlined;
    if (!inlined) newline(depth);
    if (c.type != XmlNodeType::Element) {
      Leaf(out, c);
      continue;
    }
    const bool empty = !c.first;
    OpenTag(out, c, empty);
    if (!empty) stack.push_back({&c, c.first, depth, inlined || HasText(c)});
  }
  if (node.type == XmlNodeType::Document) out.Put('\n');
}

}  // namespace

std::string XmlTree::Serialise(const XmlNodeData& node) {
  Counter count;
  Write(count, node);
  std::string out(count.size, '\0');
  Writer writer{out};
  Write(writer, node);
  writer.Finish();
  return out;
}

void XmlTree::Serialise(const XmlNodeData& node, TextOutputStream& sink) {
  std::string piece(Writer::kPiece + Writer::kPiece / 4, '\0');
  Writer writer{piece, &sink};
  Write(writer, node);
  writer.Flush();
}

namespace {

// Fragment mode keeps stray top-level text, so it can be refused below.
// References are decoded by XmlTree::View, as the plain reading decodes
// them.
constexpr unsigned kParseOptions = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_comments |
                                   pugi::parse_pi | pugi::parse_fragment;

}  // namespace

XmlResult XmlTree::Parse(const std::string& text, bool fromFile, XmlNodeData& document) {
  // Node texts keep 31-bit sizes.
  if (text.size() > XmlAttr::kMaxSize) return Bad(XmlStatus::Unreadable, "the XML text is too long");
  pugi::xml_document doc;
  auto r = doc.load_buffer(text.data(), text.size(), kParseOptions,
                           fromFile ? pugi::encoding_auto : pugi::encoding_utf8);
  if (r.status == pugi::status_out_of_memory) {
    return Bad(XmlStatus::Unreadable, "not enough memory to read the XML text");
  }
  if (!r) return Bad(XmlStatus::Malformed, Join({Where(text, r.offset), ": ", r.description()}));
  return Adopt(doc, document);
}

XmlResult XmlTree::ParseFile(std::string& text, const std::filesystem::path& path, XmlNodeData& document) {
  if (text.size() > XmlAttr::kMaxSize) return Bad(XmlStatus::Unreadable, "the XML text is too long");
  if (ReadPlain(text, document)) return {};
  pugi::xml_document doc;
  // The text is decoded where it lies, saving a copy of a large file.
  auto r = doc.load_buffer_inplace(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
  if (r.status == pugi::status_out_of_memory) {
    return Bad(XmlStatus::Unreadable, "not enough memory to read the XML text");
  }
  if (!r) {
    // The text has been worked on: tell the place from the file as it is.
    std::string original;
    if (ReadPlainFile(path, original) != FileKind::Plain) original.clear();
    return Bad(XmlStatus::Malformed, Join({Where(original, r.offset), ": ", r.description()}));
  }
  return Adopt(doc, document);
}

XmlResult XmlTree::Adopt(const pugi::xml_document& doc, XmlNodeData& document) {
  // The new nodes gather under a holder until the whole text has proved
  // sound; otherwise the arena drops them again.
  XmlArena& arena = *document.arena;
  const XmlArena::Mark mark = arena.Here();
  XmlNodeData* root = arena.NewNode(XmlNodeType::Document);
  auto fail = [&](std::string message) {
    arena.Rewind(mark);
    return Bad(XmlStatus::Malformed, std::move(message));
  };
  int elements = 0;
  std::string viewed;
  auto view = [&viewed](std::string_view text, bool references) {
    XmlTree::View(text, references, viewed);
    return std::string_view(viewed);
  };
  std::vector<std::pair<pugi::xml_node, XmlNodeData*>> pending{{doc, root}};
  while (!pending.empty()) {
    auto [src, dst] = pending.back();
    pending.pop_back();
    for (auto c : src.children()) {
      const bool top = dst == root;
      XmlNodeData* n = nullptr;
      switch (c.type()) {
        case pugi::node_element: {
          if (top && ++elements > 1) return fail("more than one root element");
          const std::string_view name = c.name();
          // A name the arena holds already was checked when first met.
          const XmlName* stored = arena.KnownName(name);
          if (!stored) {
            if (!IsName(name)) return fail(Join({"invalid element name \"", name, "\""}));
            stored = arena.StoreName(name);
          }
          n = arena.NewNode(XmlNodeType::Element);
          n->name = stored;
          const std::uint32_t serial = arena.Serial();
          XmlAttr** tail = &n->attributes;
          for (auto a : c.attributes()) {
            const std::string_view attr = a.name();
            const XmlName* key = arena.KnownName(attr);
            if (!key) {
              if (!IsName(attr)) return fail(Join({"invalid attribute name \"", attr, "\""}));
              key = arena.StoreName(attr);
            }
            // Names are stored once, so a repeat is the same record again.
            if (key->seenOn == serial) {
              return fail(Join({"attribute \"", attr, "\" repeated on \"", name, "\""}));
            }
            key->seenOn = serial;
            XmlAttr* added = arena.NewAttr(key, view(a.value(), true));
            *tail = added;
            tail = &added->next;
          }
          if (c.first_child()) pending.emplace_back(c, n);
          break;
        }
        case pugi::node_pcdata:
        case pugi::node_cdata: {
          if (top) return fail("text outside the root element");
          // A section holds its characters as they are, references too.
          const std::string_view text = view(c.value(), c.type() == pugi::node_pcdata);
          // Adjacent text (around a CDATA section) is one text node, as it
          // would read back after writing.
          if (dst->last && dst->last->type == XmlNodeType::Text) {
            XmlNodeData& t = *dst->last;
            arena.SetText(t, Join({t.Text(), text}), XmlEscape::Text);
            continue;
          }
          n = arena.NewNode(XmlNodeType::Text);
          arena.SetText(*n, text, XmlEscape::Text);
          break;
        }
        case pugi::node_comment:
          n = arena.NewNode(XmlNodeType::Comment);
          arena.SetText(*n, view(c.value(), false), XmlEscape::None);
          break;
        case pugi::node_pi:
          // Its target is written back as it is: it must be a name.
          if (!IsName(c.name())) return fail(Join({"invalid instruction name \"", c.name(), "\""}));
          n = arena.NewNode(XmlNodeType::ProcessingInstruction);
          n->name = arena.StoreName(c.name(), false);
          arena.SetText(*n, view(c.value(), false), XmlEscape::None);
          break;
        default:
          continue;  // declaration, doctype
      }
      Link(dst, n, nullptr);
    }
  }
  if (elements == 0) return fail("no root element");

  // The document takes the parsed content in place of its own; handles to
  // the old nodes stay valid, detached.
  while (document.first) Detach(document.first);
  while (root->first) {
    XmlNodeData* c = root->first;
    Detach(c);
    Link(&document, c, nullptr);
  }
  return {};
}

namespace {

bool PlainSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool NameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 128 && kAsciiNames.start[u];
}

bool NameInner(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 128 && kAsciiNames.inner[u];
}

// The characters of an attribute value that the plain reading looks at:
// the quotes and the NUL after the text (which holds no other), and those
// a value is written back with a reference for.
struct ValueMarks {
  bool marks[256] = {};
  constexpr ValueMarks() {
    for (int c = 0; c < 0x20; ++c) marks[c] = true;
    for (int c = 0x80; c < 0x100; ++c) marks[c] = true;
    for (char c : {'&', '<', '>', '"', '\''}) marks[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool operator[](unsigned char c) const { return marks[c]; }
};
constexpr ValueMarks kValueMarks;

// The blanks between markup, by table: the NUL after the text is none.
struct SpaceMarks {
  bool marks[256] = {};
  constexpr SpaceMarks() {
    for (char c : {' ', '\t', '\n'}) marks[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool operator[](char c) const { return marks[static_cast<unsigned char>(c)]; }
};
constexpr SpaceMarks kSpaceMarks;

// The characters a plain name goes on with, by table: the NUL after the
// text is none.
struct InnerNameMarks {
  bool marks[256] = {};
  constexpr InnerNameMarks() {
    for (int c = 0; c < 128; ++c) marks[c] = kAsciiNames.inner[c];
  }
  constexpr bool operator[](char c) const { return marks[static_cast<unsigned char>(c)]; }
};
constexpr InnerNameMarks kInnerNameMarks;

// The attribute names an element of each tag had last, in their order:
// elements of one tag mostly repeat them, and a name that comes as
// foretold is taken without being scanned and looked up.
class AttributeOrders {
 public:
  std::vector<const XmlName*>& Of(const XmlName* tag) {
    // A document has a few tags, met in turn: each is mostly found at once
    // in the slot its record picks.
    Slot& slot = slots_[(reinterpret_cast<std::uintptr_t>(tag) >> 4) % kSlots];
    if (slot.tag == tag) return orders_[slot.at].second;
    std::size_t at = 0;
    while (at < orders_.size() && orders_[at].first != tag) ++at;
    if (at == orders_.size()) orders_.emplace_back(tag, std::vector<const XmlName*>());
    slot = {tag, at};
    return orders_[at].second;
  }

 private:
  struct Slot {
    const XmlName* tag = nullptr;
    std::size_t at = 0;
  };
  static constexpr std::size_t kSlots = 64;
  Slot slots_[kSlots];
  std::vector<std::pair<const XmlName*, std::vector<const XmlName*>>> orders_;
};
// Longer lists are not kept.
constexpr std::size_t kMaxForetold = 64;

// Whether the text at p holds the stored name f whole (no name character
// after it).  Equal keys make names of up to eight bytes equal; longer
// ones have their middles compared too.  Asked at every name the reading
// meets: inline.
[[gnu::always_inline]] inline bool Foretold(const char* p, const char* end, const XmlName& f) {
  return static_cast<std::size_t>(end - p) > f.size && XmlKeyOf(std::string_view(p, f.size)) == f.key &&
         (f.size <= 8 || XmlSameChars(p, f.chars(), f.size)) && !NameInner(p[f.size]);
}

// The declaration's encoding is UTF-8 or unsaid.
bool Utf8Declaration(std::string_view decl) {
  const std::size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return true;
  std::size_t i = at + 8;
  while (i < decl.size() && PlainSpace(decl[i])) ++i;
  if (i >= decl.size() || decl[i] != '=') return false;
  ++i;
  while (i < decl.size() && PlainSpace(decl[i])) ++i;
  if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return false;
  const char quote = decl[i++];
  const std::size_t close = decl.find(quote, i);
  if (close == std::string_view::npos) return false;
  std::string_view name = decl.substr(i, close - i);
  if (name.size() != 5) return false;
  static constexpr std::string_view kUtf8 = "utf-8";
  for (std::size_t k = 0; k < 5; ++k) {
    const char c = name[k] >= 'A' && name[k] <= 'Z' ? static_cast<char>(name[k] - 'A' + 'a') : name[k];
    if (c != kUtf8[k]) return false;
  }
  return true;
}

}  // namespace

bool XmlTree::ReadPlain(const std::string& text, XmlNodeData& document) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // Carriage returns are turned into line feeds and NULs end the text for
  // the parser: such texts go to it.
  if (std::memchr(p, '\0', text.size()) || std::memchr(p, '\r', text.size())) return false;
  XmlArena& arena = *document.arena;
  const XmlArena::Mark mark = arena.Here();
  auto fail = [&] {
    arena.Rewind(mark);
    arena.Expect(0);
    return false;
  };
  // The tree takes some three times the bytes of its text.
  arena.Expect(text.size() / 2 * 7);
  if (end - p >= 6 && std::string_view(p, 5) == "<?xml" && PlainSpace(p[5])) {
    const std::string_view rest(p, static_cast<std::size_t>(end - p));
    const std::size_t close = rest.find("?>");
    if (close == std::string_view::npos || !Utf8Declaration(rest.substr(0, close))) return false;
    p += close + 2;
  }
  XmlNodeData* root = arena.NewNode(XmlNodeType::Document);
  std::vector<XmlNodeData*> open{root};
  bool rooted = false;
  std::string decoded;
  AttributeOrders orders;
  const XmlName* lastTag = nullptr;
  auto name = [&]() -> std::string_view {
    const char* from = p;
    if (p == end || !NameStart(*p)) return {};
    while (kInnerNameMarks[*p]) ++p;
    return std::string_view(from, static_cast<std::size_t>(p - from));
  };
  // The text ends with a NUL (it holds no other), which stops the scans.
  auto skipSpace = [&] {
    while (kSpaceMarks[*p]) ++p;
  };
  while (p != end) {
    XmlNodeData* parent = open.back();
    if (*p != '<') {
      const char* from = p;
      skipSpace();
      // Blank text between elements is dropped, as the parser drops it.
      if (p == end || *p == '<') continue;
      const char* lt = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
      p = lt ? lt : end;
      const std::string_view run(from, static_cast<std::size_t>(p - from));
      if (parent == root) return fail();
      XmlNodeData* t = arena.NewNode(XmlNodeType::Text);
      if (InView(run)) {
        arena.SetText(*t, run, XmlEscape::Text);
      } else {
        View(run, true, decoded);
        arena.SetText(*t, decoded, XmlEscape::Text);
      }
      Link(parent, t, nullptr);
      continue;
    }
    ++p;
    if (p == end || *p == '!' || *p == '?') return fail();
    if (*p == '/') {
      ++p;
      // The name of the element it closes, whole (no name character after).
      if (parent == root) return fail();
      const XmlName& opened = *parent->name;
      if (static_cast<std::size_t>(end - p) <= opened.size || !XmlSameChars(p, opened.chars(), opened.size) ||
          NameInner(p[opened.size]))
        return fail();
      p += opened.size;
      skipSpace();
      if (p == end || *p != '>') return fail();
      ++p;
      open.pop_back();
      continue;
    }
    if (parent == root && rooted) return fail();
    if (parent == root) rooted = true;
    // The tag that came after the last one the previous time, when the
    // text holds it whole: a document repeats a few runs of tags, and the
    // name need then be neither scanned nor looked up.
    const XmlName* stored = lastTag ? lastTag->nextTag : nullptr;
    if (stored && Foretold(p, end, *stored)) {
      p += stored->size;
    } else {
      const std::string_view tag = name();
      if (tag.empty()) return fail();
      stored = arena.KnownName(tag);
      if (!stored) stored = arena.StoreName(tag);
      if (lastTag) lastTag->nextTag = stored;
    }
    lastTag = stored;
    XmlNodeData* n = arena.NewNode(XmlNodeType::Element);
    n->name = stored;
    Link(parent, n, nullptr);
    const std::uint32_t serial = arena.Serial();
    XmlAttr** tail = &n->attributes;
    // Held only while this element's attributes are read.
    std::vector<const XmlName*>& foretold = orders.Of(stored);
    for (std::size_t k = 0;; ++k) {
      const char* before = p;
      skipSpace();
      if (p == end) return fail();
      if (*p == '>') {
        ++p;
        open.push_back(n);
        break;
      }
      if (*p == '/') {
        if (++p == end || *p != '>') return fail();
        ++p;
        break;
      }
      // Attributes stand apart from the name and from each other.
      if (p == before) return fail();
      // The name foretold, when the text holds it whole (what follows can
      // be no name character): names are what name() read before.
      const XmlName* key = nullptr;
      if (k < foretold.size() && Foretold(p, end, *foretold[k])) {
        key = foretold[k];
        p += key->size;
      }
      if (!key) {
        const std::string_view attr = name();
        if (attr.empty()) return fail();
        key = arena.KnownName(attr);
        if (!key) key = arena.StoreName(attr);
        if (k < foretold.size())
          foretold[k] = key;
        else if (k < kMaxForetold)
          foretold.push_back(key);
      }
      skipSpace();
      if (p == end || *p != '=') return fail();
      ++p;
      skipSpace();
      if (p == end || (*p != '"' && *p != '\'')) return fail();
      const char quote = *p++;
      const char* from = p;
      // Whether the value holds references or characters read as others
      // (XmlTree::View), and whether it is written back as it is
      // (XmlPlain), found on the way.
      bool viewed = false;
      bool plain = true;
      for (;; ++p) {
        while (!kValueMarks[static_cast<unsigned char>(*p)]) ++p;
        const char c = *p;
        if (c == quote || p == end) break;
        if (c == '&') {
          viewed = true;
          continue;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
          // Well-formed UTF-8 of characters XML allows is written back as
          // it is; a stray byte or anything else is not.
          std::size_t len = 1;
          const std::uint32_t code = utf8::Decode(std::string_view(p, static_cast<std::size_t>(end - p)), 0, len);
          if (!utf8::XmlSequence(code, len)) viewed = true;
          p += len - 1;
          continue;
        }
        // White space inside a value is turned into blanks by the parser.
        if (c == '<' || c == '\t' || c == '\n') return fail();
        // The other control characters are no characters of XML.
        if (static_cast<unsigned char>(c) < 0x20) viewed = true;
        // An apostrophe is written as it is; a double quote and '>' take a
        // reference.
        if (c != '\'') plain = false;
      }
      if (p == end) return fail();
      const std::string_view raw(from, static_cast<std::size_t>(p - from));
      ++p;
      std::string_view value = raw;
      if (viewed) {
        View(raw, true, decoded);
        value = decoded;
        plain = XmlPlain(value, XmlEscape::Attribute);
      }
      if (key->seenOn == serial) return fail();
      key->seenOn = serial;
      XmlAttr* added = arena.NewAttr(key, value, plain);
      *tail = added;
      tail = &added->next;
    }
  }
  if (!rooted || open.size() != 1) return fail();
  while (document.first) Detach(document.first);
  while (root->first) {
    XmlNodeData* c = root->first;
    Detach(c);
    Link(&document, c, nullptr);
  }
  return true;
}
