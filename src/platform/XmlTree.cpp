#include "platform/XmlTree.h"

#include <initializer_list>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/NumberText.h"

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

using Ptr = XmlTree::Ptr;

// Indentation stops growing here, so output stays linear in the tree size.
constexpr int kMaxIndentedDepth = 32;

Ptr NewNode(XmlNodeType type, std::string name, std::string value) {
  auto p = std::make_shared<XmlNodeData>(type);
  p->name = std::move(name);
  p->value = std::move(value);
  return p;
}

void Attach(const Ptr& parent, Ptr child) {
  child->parent = parent;
  parent->children.push_back(std::move(child));
}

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

}  // namespace

bool XmlTree::IsName(std::string_view s) {
  if (s.empty()) return false;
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

Ptr XmlTree::Copy(const XmlNodeData& from, bool deep) {
  auto root = NewNode(from.type, from.name, from.value);
  root->attributes = from.attributes;
  if (!deep) return root;
  std::vector<std::pair<const XmlNodeData*, Ptr>> pending{{&from, root}};
  while (!pending.empty()) {
    auto [src, dst] = pending.back();
    pending.pop_back();
    for (const auto& c : src->children) {
      auto copy = NewNode(c->type, c->name, c->value);
      copy->attributes = c->attributes;
      Attach(dst, copy);
      pending.emplace_back(c.get(), copy);
    }
  }
  return root;
}

namespace {

void Escape(std::string& out, std::string_view s, bool attribute) {
  // Most values hold nothing to escape: copy them whole.
  const bool plain = std::none_of(s.begin(), s.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || ch == '&' || ch == '<' || ch == '>' || ch == '"';
  });
  if (plain) {
    out += s;
    return;
  }
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      // A raw CR would read back as LF, and raw TAB or LF in an attribute
      // as a space: write them as references so they survive.
      case '\r': out += "&#13;"; break;
      case '\n': out += attribute ? "&#10;" : "\n"; break;
      case '\t': out += attribute ? "&#9;" : "\t"; break;
      default:
        if (c < 0x20) {
          out += "&#";
          out += Str(static_cast<int>(c));
          out += ';';
        } else {
          out += ch;
        }
    }
  }
}

void OpenTag(std::string& out, const XmlNodeData& e, bool empty) {
  out += '<';
  out += e.name;
  for (const auto& [k, v] : e.attributes) {
    out += ' ';
    out += k;
    out += "=\"";
    Escape(out, v, true);
    out += '"';
  }
  out += empty ? "/>" : ">";
}

void Leaf(std::string& out, const XmlNodeData& n) {
  switch (n.type) {
    case XmlNodeType::Text:
      Escape(out, n.value, false);
      break;
    case XmlNodeType::Comment:
      out += "<!--";
      out += n.value;
      out += "-->";
      break;
    case XmlNodeType::ProcessingInstruction:
      out += "<?";
      out += n.name;
      if (!n.value.empty()) {
        out += ' ';
        out += n.value;
      }
      out += "?>";
      break;
    default:
      break;
  }
}

bool HasText(const XmlNodeData& e) {
  for (const auto& c : e.children) {
    if (c->type == XmlNodeType::Text) return true;
  }
  return false;
}

}  // namespace

std::string XmlTree::Serialise(const XmlNodeData& node) {
  std::string out;
  if (node.type != XmlNodeType::Document && node.type != XmlNodeType::Element) {
    Leaf(out, node);
    return out;
  }
  // One line per node, indented by depth, except inside an element that
  // holds text: there any added blank would become part of the text.
  struct Frame {
    const XmlNodeData* node;
    std::size_t next;  // index of the next child to write
    int depth;
    bool inlined;
  };
  auto newline = [&](int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(std::min(depth, kMaxIndentedDepth)), '\t');
  };
  std::vector<Frame> stack;
  if (node.type == XmlNodeType::Document) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    stack.push_back({&node, 0, -1, false});
  } else {
    const bool empty = node.children.empty();
    OpenTag(out, node, empty);
    if (empty) return out;
    stack.push_back({&node, 0, 0, HasText(node)});
  }
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == f.node->children.size()) {
      if (f.node->type == XmlNodeType::Element) {
        if (!f.inlined) newline(f.depth);
        out += "</";
        out += f.node->name;
        out += '>';
      }
      stack.pop_back();
      continue;
    }
    const XmlNodeData& c = *f.node->children[f.next++];
    const int depth = f.depth + 1;
    const bool inlined = f.inlined;
    if (!inlined) newline(depth);
    if (c.type != XmlNodeType::Element) {
      Leaf(out, c);
      continue;
    }
    const bool empty = c.children.empty();
    OpenTag(out, c, empty);
    if (!empty) stack.push_back({&c, 0, depth, inlined || HasText(c)});
  }
  if (node.type == XmlNodeType::Document) out += '\n';
  return out;
}

XmlResult XmlTree::Parse(const std::string& text, bool fromFile, Ptr& document) {
  pugi::xml_document doc;
  // Fragment mode keeps stray top-level text, so it can be refused below.
  const unsigned options =
      pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_fragment;
  auto r = doc.load_buffer(text.data(), text.size(), options,
                           fromFile ? pugi::encoding_auto : pugi::encoding_utf8);
  if (r.status == pugi::status_out_of_memory) {
    return Bad(XmlStatus::Unreadable, "not enough memory to read the XML text");
  }
  if (!r) return Bad(XmlStatus::Malformed, Join({Where(text, r.offset), ": ", r.description()}));

  auto root = NewNode(XmlNodeType::Document, "", "");
  int elements = 0;
  std::vector<std::pair<pugi::xml_node, Ptr>> pending{{doc, root}};
  while (!pending.empty()) {
    auto [src, dst] = pending.back();
    pending.pop_back();
    for (auto c : src.children()) {
      const bool top = dst == root;
      Ptr n;
      switch (c.type()) {
        case pugi::node_element: {
          if (top && ++elements > 1) return Bad(XmlStatus::Malformed, "more than one root element");
          n = NewNode(XmlNodeType::Element, c.name(), "");
          if (!IsName(n->name)) {
            return Bad(XmlStatus::Malformed, Join({"invalid element name \"", n->name, "\""}));
          }
          std::set<std::string> seen;
          for (auto a : c.attributes()) {
            std::string name = a.name();
            if (!IsName(name)) {
              return Bad(XmlStatus::Malformed, Join({"invalid attribute name \"", name, "\""}));
            }
            if (!seen.insert(name).second) {
              return Bad(XmlStatus::Malformed,
                         Join({"attribute \"", name, "\" repeated on \"", n->name, "\""}));
            }
            n->attributes.emplace_back(std::move(name), a.value());
          }
          pending.emplace_back(c, n);
          break;
        }
        case pugi::node_pcdata:
        case pugi::node_cdata:
          if (top) return Bad(XmlStatus::Malformed, "text outside the root element");
          // Adjacent text (around a CDATA section) is one text node, as it
          // would read back after writing.
          if (!dst->children.empty() && dst->children.back()->type == XmlNodeType::Text) {
            dst->children.back()->value += c.value();
            continue;
          }
          n = NewNode(XmlNodeType::Text, "", c.value());
          break;
        case pugi::node_comment:
          n = NewNode(XmlNodeType::Comment, "", c.value());
          break;
        case pugi::node_pi:
          n = NewNode(XmlNodeType::ProcessingInstruction, c.name(), c.value());
          break;
        default:
          continue;  // declaration, doctype
      }
      Attach(dst, n);
    }
  }
  if (elements == 0) return Bad(XmlStatus::Malformed, "no root element");
  document = std::move(root);
  return {};
}
