/*
 * Gives a label its text through Refresh, which the setters, enabling and the language listener
 * all call. While subscribed, it keeps using the Localization it subscribed to, even if another
 * becomes current.
 */
#include "engine/i18n/LocalizedTextBinder.h"

namespace engine {

void LocalizedTextBinder::SetEntry(std::string tableName, std::string keyName,
                                   std::vector<std::string> arguments) {
    table_ = std::move(tableName);
    key_ = std::move(keyName);
    args_ = std::move(arguments);
    Refresh();
}

void LocalizedTextBinder::SetArguments(std::vector<std::string> arguments) {
    args_ = std::move(arguments);
    Refresh();
}

void LocalizedTextBinder::Refresh() {
    Localization* loc =
        subscribedTo_ ? subscribedTo_ : (localization ? localization : Localization::Current());
    // Returning here keeps the previous text and does not call setText.
    if (!loc || key_.empty()) return;
    text_ = loc->Text(table_, key_, args_);
    if (setText) setText(text_);
}

void LocalizedTextBinder::OnEnable() {
    Localization* loc = localization ? localization : Localization::Current();
    if (!loc) return;
    subscribedTo_ = loc;
    listener_ = loc->AddChangeListener([this] { Refresh(); });
    Refresh();
}

void LocalizedTextBinder::OnDisable() {
    // Ids are counted per Localization, so this one must go back to its issuer.
    if (subscribedTo_) subscribedTo_->RemoveChangeListener(listener_);
    subscribedTo_ = nullptr;
}

}  // namespace engine
