// Every label of the screens a player meets fits its box, in every language, at a tall phone,
// a 16:9 phone and a tablet, and in a pseudo-language 40 % longer than English with accented
// letters, so a layout that only just holds English fails here before a real language finds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/screens/UIManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GameRun.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;
using namespace runtest;

// English made 40 % longer: vowels and a few consonants accented, then more letters, with the
// {n} places kept whole.
std::string Longer(const std::string& text) {
    // Keyed by one ASCII byte, while the replacements are strings because an accented letter takes
    // more than one byte in UTF-8.
    static const std::pair<char, const char*> accents[] = {
        {'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ö"}, {'u', "ü"}, {'c', "ç"}, {'n', "ñ"},
        {'s', "ş"}, {'A', "Å"}, {'E', "É"}, {'O', "Ö"}, {'U', "Ü"}, {'S', "Ş"}};
    std::string out;
    int letters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{') {
            // A closed place such as {0} is copied whole and not counted as letters; i moves to
            // the closing brace and the loop's own step passes it. A brace that is never closed
            // falls through and is copied like any other character.
            const std::size_t close = text.find('}', i);
            if (close != std::string::npos) {
                out += text.substr(i, close - i + 1);
                i = close;
                continue;
            }
        }
        const char* to = nullptr;
        for (const auto& [from, accented] : accents)
            if (from == c) to = accented;
        if (to)
            out += to;
        else
            out.push_back(c);
        // Counts bytes other than spaces, so digits and punctuation add to the length too, and a
        // character of several bytes counts once for each.
        if (c != ' ') ++letters;
    }
    // Forty per cent rounded up, so even a single letter grows: 1 gives 13 / 10 = 1, 5 gives 29 /
    // 10 = 2, and 0 stays 0. "Play {0}" has 4 letters, gives 25 / 10 = 2 and becomes "Pláy {0}éö".
    // The added letters hold no space, so they lengthen the end of the text without offering a
    // place to wrap.
    const int more = (letters * 4 + 9) / 10;
    for (int i = 0; i < more; ++i) out += (i % 2 ? "ö" : "é");
    return out;
}

// Walks the tables recursively: strings are lengthened and objects rebuilt key by key, with the
// keys untouched so lookups still find them. Anything else, arrays included, is returned as it
// was, so a string inside an array would stay in English.
nlohmann::json LongerAll(const nlohmann::json& node) {
    if (node.is_string()) return Longer(node.get<std::string>());
    nlohmann::json out = node;
    if (node.is_object())
        for (auto it = node.begin(); it != node.end(); ++it) out[it.key()] = LongerAll(it.value());
    return out;
}

// The shipped string files and the pseudo-language "qps" beside them.
void WriteLanguages(const fs::path& to) {
    const fs::path from = fs::path(YORUNGE_ASSET_DIR) / "lang";
    // The whole folder is copied before the two writes below, since a later copy would put the
    // shipped languages.json back over the extended one. The shipped folder itself is only read.
    for (const auto& e : fs::directory_iterator(from))
        fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
    std::ifstream en(from / "en.json");
    nlohmann::json doc = nlohmann::json::parse(en);
    doc["name"] = "Pseudo";
    doc["tables"] = LongerAll(doc["tables"]);
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before a game starts and reads it.
    std::ofstream(to / "qps.json") << doc.dump();
    std::ifstream list(from / "languages.json");
    nlohmann::json languages = nlohmann::json::parse(list);
    // The pseudo-language is added to the list as well as written as a file, so it can be selected
    // by its code like a real one.
    languages["languages"].push_back("qps");
    std::ofstream(to / "languages.json") << languages.dump();
}

void Collect(Node& n, std::vector<Label*>& out) {
    // An inactive node ends the walk for everything below it. Whether a label itself is enabled is
    // not asked here; ExpectLabelsFit filters that.
    if (!n.activeSelf()) return;
    if (Label* l = n.GetComponent<Label>()) out.push_back(l);
    for (std::size_t i = 0; i < n.childCount(); ++i) Collect(n.child(i), out);
}

// Draws the frame, then checks every label shown on an enabled canvas: its text lies inside
// its rectangle (a label that shrinks to fit has shrunk far enough).
void ExpectLabelsFit(GameRun& g, const std::string& where) {
    g.app().GetSystem<RenderSystem>()->Draw();
    std::vector<Label*> labels;
    SceneManager& scenes = g.app().scenes();
    for (std::size_t s = 0; s < scenes.loadedCount(); ++s) {
        Scene& scene = scenes.loaded(s);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) {
            // Only a canvas on a root node counts: labels under a root without one, or under a
            // disabled one, are not measured.
            const Canvas* canvas = scene.root(r).GetComponent<Canvas>();
            if (!canvas || !canvas->isActiveAndEnabled()) continue;
            Collect(scene.root(r), labels);
        }
    }
    for (Label* l : labels) {
        // Labels the player cannot see are left out: disabled, empty, or with an alpha of 0.01 or
        // less.
        if (!l->enabled() || l->text().empty() || l->color().a <= 0.01f) continue;
        const RectTransform* rt = RectOf(l->node());
        // Without a laid-out rectangle there is no box to compare with, so such a label is passed
        // over rather than failed.
        if (!rt || !rt->laidOut()) continue;
        const Vec2 box = rt->size(), text = l->textSize();
        // Each axis has 1.5 units of slack: in a box 200 wide, a text 201.5 wide passes and one of
        // 202 fails. An EXPECT lets one run report all the labels that overflow on a screen
        // instead of stopping at the first.
        EXPECT_TRUE(text.x <= box.x + 1.5f && text.y <= box.y + 1.5f)
            << where << ": \"" << l->text() << "\" (" << l->node().name() << ") is " << text.x
            << " x " << text.y << " in a box of " << box.x << " x " << box.y;
    }
}

struct Size {
    int w, h;
};

class LabelFit : public ::testing::TestWithParam<Size> {};

TEST_P(LabelFit, EveryLabelOfTheFirstScreensFitsInEveryLanguage) {
    const Size size = GetParam();
    // Declared outside the loop because each run reads its strings from this folder, so it has to
    // outlive them all; the lambda below captures it by reference.
    testutil::TempFolder langs;
    WriteLanguages(langs.path());
    const std::vector<std::string> codes = {"tr", "en", "es",      "pt-BR", "ru", "de",
                                            "fr", "ja", "zh-Hans", "ar",    "qps"};
    // Each language gets a new game, so no screen, setting or progress carries over from the one
    // before.
    for (const std::string& code : codes) {
        const std::string where =
            code + " " + std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(where);
        GameRunDef def{.seed = 12, .width = size.w, .height = size.h, .pictures = true};
        def.services = [&langs](StateServicesDef& s) { s.langFolder = langs.path(); };
        // The language is chosen through the saved preferences, as for a returning player, so the
        // screens are built in it from the start rather than switched later.
        def.prepareData = [code](const fs::path& d) {
            std::ofstream(d / "prefs.json") << nlohmann::json{{"selectedLocale", code}}.dump();
        };
        GameRun g(WithAdNetwork(def, 0));
        ASSERT_TRUE(g.ReachMenu());
        // Without this check, a code the game did not accept would leave another language on
        // screen and the test would measure that one under the wrong name.
        ASSERT_EQ(Localization::Current()->selected()->code, code);
        g.Seconds(1.0f);
        ExpectLabelsFit(g, where + " menu");
        g.Tap(UIManager::instance()->ayarlarAcButon->node());
        g.Frames(30);
        ExpectLabelsFit(g, where + " settings");
        // Each screen is closed before the next is opened, so the next tap does not land on the
        // one still on top, and its labels are not measured again under another name.
        g.PressBack();
        g.Frames(30);
        Node* missions = FindDeep(UIManager::instance()->node(), "GorevlerButton");
        ASSERT_NE(missions, nullptr);
        g.Tap(*missions);
        g.Frames(30);
        ExpectLabelsFit(g, where + " missions");
        g.PressBack();
        g.Frames(30);
        OpenStockedShop(g);
        ExpectLabelsFit(g, where + " shop");
        g.PressBack();
        g.Frames(30);
        // The run comes last because it leaves the menu that the steps above start from.
        Die(g, 37, 24);
        g.Seconds(1.5f);
        ExpectLabelsFit(g, where + " game over");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelFit,
                         ::testing::Values(Size{1080, 2340}, Size{1080, 1920}, Size{1536, 2048}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain "1080x2340".
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

}  // namespace
