#pragma once
// The error trace that exception handlers build before raising the caught
// exception again (see TracedException.h): the method where the handler
// stands, the variables worth showing, and a closing line.
//
// Kept header-only: handlers in every engine folder, the rendering code
// included, use it.
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/NumberText.h"

class Debug {
public:
  static constexpr std::string_view EOL = "\n";
  static constexpr std::string_view NoTextForm =
      "la donnée n'implémente pas encore StringProvider";

  std::string s;

  // Frames the trace (an end of line before it, the closing line after it),
  // keeps the framed text and returns it.  Each call frames again.
  std::string getString() {
    s = std::string(EOL) + s + "------" + std::string(EOL);
    return s;
  }

  void reset() { s.clear(); }

  void setMessage(std::string_view message) {
    s += "   /*";
    s += message;
    s += "*/";
    s += EOL;
  }

  void setMethod(std::string_view className, std::string_view method) {
    s += className;
    s += "_";
    s += method;
    s += EOL;
  }

  // Any value: none (nullptr, nullopt, an empty pointer) is "nil"; numbers,
  // Booleans and texts give their text; an object gives what its
  // getString() says of it, or NoTextForm when it has none.  An exception
  // raised by getString() leaves setVariable.
  template <class T>
  void setVariable(std::string_view name, T&& value) {
    s += "  $";
    s += name;
    s += " :  ";
    std::string text = ValueText(std::forward<T>(value));
    s += text;
    s += EOL;
  }

  template <class T>
  static std::string ValueText(T&& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t> || std::is_same_v<U, std::nullopt_t>) {
      return "nil";
    } else if constexpr (std::is_same_v<U, bool>) {
      return v ? "true" : "false";
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
      return v ? std::string(v) : std::string("nil");
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
      return std::string(std::string_view(v));
    } else if constexpr (std::is_floating_point_v<U>) {
      return Str(static_cast<double>(v));
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
      return Str(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_pointer_v<U>) {
      if (!v) return "nil";
      return ValueText(*v);
    } else if constexpr (requires { v.has_value(); *v; }) {  // optionals
      if (!v.has_value()) return "nil";
      return ValueText(*v);
    } else if constexpr (requires { v == nullptr; *v; }) {  // smart pointers
      if (v == nullptr) return "nil";
      return ValueText(*v);
    } else if constexpr (requires { { v.getString() } -> std::convertible_to<std::string>; }) {
      return std::string(v.getString());
    } else {
      return std::string(NoTextForm);
    }
  }
};
