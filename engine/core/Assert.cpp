#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* file, int line, const char* condition, const std::string& message) {
    // One write, so that a line from another thread cannot land inside the block; stderr is
    // unbuffered, so nothing is lost to the abort.
    std::string text = "assertion failed: ";
    text += file;
    text += ':';
    text += std::to_string(line);
    text += ": ";
    text += condition;
    text += "\n  ";
    text += message;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
