// The languages the device is set to, and which of the game's languages answers them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The device's preferred language tags, most preferred first: on the desktop the locale of
/// messages (LC_ALL, else LC_MESSAGES, else LANG, as the C library chooses it: "pt_BR.UTF-8"),
/// in the browser navigator.languages ("pt-BR"). Empty when nothing is set.
std::vector<std::string> SystemLanguageTags();

/// The first of codes (the game's languages: "en", "pt-BR", "zh-Hans") that answers one of the
/// tags, tried in order: the same language and region or script ("pt_BR" -> "pt-BR"), Chinese
/// written in simplified characters ("zh_CN", "zh-SG", "zh-Hans", a bare "zh") -> "zh-Hans",
/// then the language alone ("es_MX" -> "es", "pt_PT" -> "pt-BR"). The C library's own locales
/// ("C", "POSIX", "C.UTF-8") mean English. Traditional Chinese has no answer. An empty result
/// means no tag has an answer.
std::string MatchLanguage(const std::vector<std::string>& tags,
                          const std::vector<std::string>& codes);

}  // namespace engine
