/*
 * Writes lines to stderr and, while a capture lives, copies them into one buffer, with a single
 * mutex guarding both.
 */
#include "engine/app/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::string* captured = nullptr;
int captureDepth = 0;
}  // namespace

void LogLine(std::string_view line) {
    std::lock_guard lock(LogMutex());
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (captured) {
        captured->append(line);
        captured->push_back('\n');
    }
}

// Captures nest by depth: an inner one shares the outer's buffer, so its Text() also holds lines
// logged before it began. The last one destroyed frees the buffer.
LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    if (captureDepth++ == 0) captured = new std::string();
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    if (--captureDepth == 0) {
        delete captured;
        captured = nullptr;
    }
}

std::string LogCapture::Text() const {
    std::lock_guard lock(LogMutex());
    return captured ? *captured : std::string();
}

}  // namespace engine
