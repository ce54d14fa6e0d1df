/*
 * Turns the text into code points, then reads them from front to back. Problem runs the stages in
 * order: Decode, a check of each character against Allowed, then a Reader for the declaration, the
 * comments and instructions round the root, and the root element. The Reader's parsing methods
 * share one position and one error text; they return false on a failure and callers pass that
 * straight up, so the first complaint is the one reported. Since characters are checked
 * beforehand, the Reader looks only at markup and the values of references.
 */
#pragma once
// A strict check that a text is a well-formed XML 1.0 document in UTF-8, as
// a conforming parser reads it: every byte part of a UTF-8 character XML
// allows, every reference to such a character (or one of the five named
// ones), names, quoted attribute values without '<', each attribute once,
// tags that close in order, one root element, comments without "--", no
// "]]>" in text.  Document types are refused: the program writes none.
// Independent of the program's own reader, which is lenient.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace xmlcheck {

namespace detail {

// The character set of XML 1.0: tab, line feed and carriage return are the only controls below
// 0x20, and the surrogates 0xD800 to 0xDFFF, 0xFFFE and 0xFFFF are left out.
inline bool Allowed(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Strict UTF-8 into code points; false at the first bad sequence.
inline bool Decode(std::string_view s, std::vector<std::uint32_t>& out, std::size_t& bad) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length; 0 marks a byte that cannot start a character, such as a
    // continuation byte (0x80 to 0xBF) or 0xF8 and above.
    std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      bad = i;
      return false;
    }
    // Keeps the payload bits of the lead byte: for n = 2 the mask is 0xFF >> 3 = 0x1F, so C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    std::uint32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) {
        bad = i;
        return false;
      }
      c = (c << 6) | (t & 0x3F);
    }
    // The least value that needs each length, indexed by n. It refuses overlong forms: C0 80
    // decodes to 0, below 0x80.
    static constexpr std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if ((n > 1 && c < least[n]) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      bad = i;
      return false;
    }
    out.push_back(c);
    i += n;
  }
  return true;
}

inline bool NameStart(std::uint32_t c) {
  return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

inline bool NameChar(std::uint32_t c) {
  return NameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x203F && c <= 0x2040);
}

inline bool Space(std::uint32_t c) { return c == 0x20 || c == 0x9 || c == 0xA || c == 0xD; }

struct Reader {
  // Held by reference, so the vector must outlive the Reader; i counts code points, not bytes.
  const std::vector<std::uint32_t>& c;
  std::size_t i = 0;
  std::string error;

  bool End() const { return i >= c.size(); }
  bool At(std::string_view s) const {
    if (i + s.size() > c.size()) return false;
    for (std::size_t k = 0; k < s.size(); ++k)
      if (c[i + k] != static_cast<unsigned char>(s[k])) return false;
    return true;
  }
  bool Fail(const std::string& what) {
    // Keeps the first message only, with the position where it arose; the constant false lets a
    // caller fail and return in one statement.
    if (error.empty()) error = what + " at character " + std::to_string(i);
    return false;
  }
  void Spaces() {
    while (!End() && Space(c[i])) ++i;
  }
  bool Name(std::u32string& name) {
    name.clear();
    if (End() || !NameStart(c[i])) return Fail("a name expected");
    while (!End() && NameChar(c[i])) name.push_back(c[i++]);
    return true;
  }
  // At '&': a reference to an allowed character or a named one.
  bool Reference() {
    ++i;
    if (!End() && c[i] == '#') {
      ++i;
      const bool hex = !End() && c[i] == 'x';
      if (hex) ++i;
      std::uint64_t v = 0;
      std::size_t digits = 0;
      while (!End()) {
        const std::uint32_t d = c[i];
        std::uint32_t k;
        if (d >= '0' && d <= '9')
          k = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
          k = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
          k = d - 'A' + 10;
        else
          break;
        // Capping at 0x110000, one past the last code point, stops a long run of digits from
        // wrapping round to an allowed value; Allowed then refuses it.
        v = std::min<std::uint64_t>(v * (hex ? 16 : 10) + k, 0x110000);
        ++digits;
        ++i;
      }
      if (digits == 0 || End() || c[i] != ';') return Fail("a malformed character reference");
      ++i;
      if (!Allowed(static_cast<std::uint32_t>(v))) return Fail("a reference to a character XML does not allow");
      return true;
    }
    std::u32string name;
    if (!Name(name)) return false;
    if (End() || c[i] != ';') return Fail("a malformed entity reference");
    ++i;
    static const std::u32string named[] = {U"amp", U"lt", U"gt", U"quot", U"apos"};
    for (const auto& n : named)
      if (name == n) return true;
    return Fail("an undeclared entity");
  }
  bool Until(std::string_view close, std::string_view forbidden) {
    while (!End() && !At(close)) {
      if (!forbidden.empty() && At(forbidden)) return Fail("\"" + std::string(forbidden) + "\" inside markup");
      ++i;
    }
    if (End()) return Fail("markup not closed");
    i += close.size();
    return true;
  }
  bool Misc() {
    // Stops with true at the first thing that is neither space, comment nor instruction; the
    // caller judges whether that may stand there.
    for (;;) {
      Spaces();
      if (At("<!--")) {
        i += 4;
        if (!Comment()) return false;
      } else if (At("<?")) {
        if (!Instruction()) return false;
      } else {
        return true;
      }
    }
  }
  bool Comment() {
    while (!End() && !At("--")) ++i;
    // The first double hyphen must already belong to the closing mark: with "a -- b" as the body
    // the scan stops before b and fails.
    if (!At("-->")) return Fail("\"--\" inside a comment");
    i += 3;
    return true;
  }
  bool Instruction() {
    i += 2;
    std::u32string target;
    if (!Name(target)) return false;
    return Until("?>", "");
  }
  bool Element() {
    // Names of the elements still open, innermost last. This stack takes the place of recursion,
    // so deep nesting costs no call depth; each turn of the outer loop reads one start tag.
    std::vector<std::u32string> open;
    for (;;) {
      if (!At("<")) return Fail("an element expected");
      ++i;
      std::u32string name;
      if (!Name(name)) return false;
      std::unordered_set<std::u32string> attributes;
      for (;;) {
        // An unmoved position means no space came before the next name, so x="1"y="2" is refused;
        // a tag that ends here needs no space.
        const std::size_t before = i;
        Spaces();
        if (At("/>") || At(">")) break;
        if (i == before) return Fail("attributes not apart");
        std::u32string a;
        if (!Name(a)) return false;
        if (!attributes.insert(a).second) return Fail("an attribute repeated");
        Spaces();
        if (End() || c[i] != '=') return Fail("'=' expected");
        ++i;
        Spaces();
        if (End() || (c[i] != '"' && c[i] != '\'')) return Fail("a quote expected");
        const std::uint32_t q = c[i++];
        while (!End() && c[i] != q) {
          if (c[i] == '<') return Fail("'<' inside an attribute value");
          if (c[i] == '&') {
            if (!Reference()) return false;
          } else {
            ++i;
          }
        }
        if (End()) return Fail("an attribute value not closed");
        ++i;
      }
      if (At("/>")) {
        i += 2;
      } else {
        ++i;
        open.push_back(name);
      }
      // Content up to the next start tag, or the end tags that come.
      for (;;) {
        // Tested before End, since a text may stop right after its root; a root that closes itself
        // is never pushed and returns here at once.
        if (open.empty()) return true;
        if (End()) return Fail("elements not closed");
        // The longer openings are tested before the bare '<', which would otherwise send an end
        // tag or a comment to the start tag reader.
        if (At("</")) {
          i += 2;
          std::u32string closing;
          if (!Name(closing)) return false;
          if (closing != open.back()) return Fail("an end tag of another element");
          Spaces();
          if (End() || c[i] != '>') return Fail("'>' expected");
          ++i;
          open.pop_back();
        } else if (At("<!--")) {
          i += 4;
          if (!Comment()) return false;
        } else if (At("<![CDATA[")) {
          i += 9;
          if (!Until("]]>", "")) return false;
        } else if (At("<?")) {
          if (!Instruction()) return false;
        } else if (At("<")) {
          break;
        } else if (c[i] == '&') {
          if (!Reference()) return false;
        } else {
          if (At("]]>")) return Fail("\"]]>\" in text");
          ++i;
        }
      }
    }
  }
};

}  // namespace detail

// Empty when text is well-formed; otherwise what is wrong and where.
inline std::string Problem(std::string_view text) {
  std::vector<std::uint32_t> chars;
  std::size_t bad = 0;
  if (!detail::Decode(text, chars, bad)) return "not UTF-8 at byte " + std::to_string(bad);
  for (std::size_t k = 0; k < chars.size(); ++k)
    if (!detail::Allowed(chars[k])) return "a character XML does not allow at character " + std::to_string(k);
  detail::Reader r{chars, 0, {}};
  // Needs a space after xml, so an instruction whose name merely begins with it, like
  // xml-stylesheet, is left to Misc. The length test guards chars[5].
  if (r.At("<?xml") && r.i + 5 < chars.size() && detail::Space(chars[5])) {
    if (!r.Until("?>", "")) return r.error;
  }
  if (!r.Misc()) return r.error;
  if (r.At("<!DOCTYPE")) return "a document type";
  if (!r.Element()) return r.error;
  if (!r.Misc()) return r.error;
  if (!r.End()) return "content after the root element at character " + std::to_string(r.i);
  return {};
}

}  // namespace xmlcheck
