// Opening a web page in the user's browser, behind an interface so tests can watch it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Only absolute http:// and https:// addresses without spaces or control characters are
/// accepted; anything else is refused before it reaches the platform.
bool IsOpenableWebAddress(std::string_view url);

/// Opens pages; main thread only.
class WebPage {
  public:
    virtual ~WebPage() = default;
    /// True when the platform accepted the request (not that a page was shown).
    virtual bool Open(std::string_view url) = 0;
};

/// SDL_OpenURL behind the address check.
class WebPageSdl final : public WebPage {
  public:
    bool Open(std::string_view url) override;
};

/// Records accepted addresses for tests; applies the same check as the real one.
class WebPageRecorder final : public WebPage {
  public:
    bool Open(std::string_view url) override {
        if (!IsOpenableWebAddress(url)) return false;
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace engine
