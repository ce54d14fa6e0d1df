#pragma once
// The exception that carries error traces.  A handler catches, builds a
// Debug trace and calls RethrowWithTrace(trace.getString()) from inside its
// catch block: a TracedException gets the trace appended to its message and
// is raised again as the same object; any other exception is raised again
// nested inside a TracedException whose message is its own message followed
// by the trace (std::rethrow_if_nested gives the original back).
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

class TracedException : public std::exception {
public:
  explicit TracedException(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  void Append(std::string_view trace) { message_ += trace; }

private:
  std::string message_;
};

// Must be called while an exception is being handled.
[[noreturn]] inline void RethrowWithTrace(std::string_view trace) {
  try {
    throw;
  } catch (TracedException& e) {
    e.Append(trace);
    throw;
  } catch (const std::exception& e) {
    std::throw_with_nested(TracedException(std::string(e.what()) + std::string(trace)));
  } catch (...) {
    std::throw_with_nested(TracedException(std::string(trace)));
  }
}
