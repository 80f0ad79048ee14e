// The plain log: one line per call on stderr, no levels. Never pass secrets to it.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace engine {

/// Writes one line. Thread-safe; lines from different threads never interleave.
void LogLine(std::string_view line);

/// Streams every argument into one line and writes it with LogLine.
template <class... Args>
void Log(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    LogLine(out.str());
}

/// Captures log lines for tests while it lives; lines still reach stderr.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::string Text() const;
    bool Contains(std::string_view part) const { return Text().find(part) != std::string::npos; }
};

}  // namespace engine
