// Keeps a label's text in the selected language: looks its key up on enable and whenever the
// language changes, and hands the text to the label.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/scene/Component.h"

namespace engine {

/// setText is the label's text setter (the UI label is wired here by whoever owns it); without
/// it the binder only keeps text() current. Uses Localization::Current() unless told otherwise.
class LocalizedTextBinder : public Component {
  public:
    /// Changes what is shown and refreshes at once.
    void SetEntry(std::string tableName, std::string keyName,
                  std::vector<std::string> arguments = {});
    void SetArguments(std::vector<std::string> arguments);
    /// Looks the text up again and hands it to setText.
    void Refresh();

    const std::string& text() const { return text_; }

    std::function<void(const std::string&)> setText;
    /// nullptr: Localization::Current() at enable time.
    Localization* localization = nullptr;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string table_;
    std::string key_;
    std::vector<std::string> args_;
    std::string text_;
    Localization* subscribedTo_ = nullptr;
    Localization::ListenerId listener_ = 0;
};

}  // namespace engine
