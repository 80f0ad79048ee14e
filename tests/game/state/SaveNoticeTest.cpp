// What the player is told on the menu about this start's progress: restored from a backup,
// reset, or not being saved, in the chosen language, once per start.
#include <gtest/gtest.h>

#include "engine/i18n/Localization.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Label.h"
#include "game/state/AESsifreleme.h"
#include "game/state/BuildSettings.h"
#include "game/state/SaveLoad.h"
#include "tests/game/state/StateFixture.h"
#include "tests/support/DataFiles.h"
#include "tests/support/GameRun.h"

namespace {

// Two real saves in `data` (so that the backup holds the first), as an earlier start left them.
void TwoSaves(const std::filesystem::path& data) {
    // This store lives just as long as the function; the game started later opens the same file
    // with its own.
    engine::KeyValueStore store(data / "prefs.json");
    // The third argument names the side copy of the vector, so the folder looks the way a real
    // start leaves it.
    AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, store,
                            data / AESsifreleme::kIvFileName);
    SaveLoad::Configure({.dataFolder = data, .store = &store});
    GameData g = statetest::FullRecord();
    g.highscore = 40;
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    // The second save pushes the first into the backup: gData.txt holds 55 and the backup 40,
    // which the cases below rely on.
    g.highscore = 55;
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    // Both configurations refer to the local store, so they are dropped before it is destroyed.
    SaveLoad::Configure({});
    AESsifreleme::Unconfigure();
}

// Returns null if any step on the way is missing, whether the manager, the menu or the notice. A
// null therefore means "no notice" only once the menu is known to be up.
const engine::Label* Notice() {
    engine::Node* menu = Manager::instance ? Manager::instance->anaMenuCanvas : nullptr;
    engine::Node* n = menu ? menu->Find("kayitBildirimi") : nullptr;
    return n ? n->GetComponentInChildren<engine::Label>() : nullptr;
}

// Each case starts a game of its own on a folder with two real saves and one kind of damage, then
// compares the high score and the text on the menu. Null texts mean that nothing may be shown.
TEST(SaveNotice, TheMenuSaysWhenProgressWasRestoredResetOrIsNotSaved) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        int best;
        const char* turkish;
        const char* english;
    } cases[] = {
        {"all good", [](const auto&) {}, 55, nullptr, nullptr},
        {"main damaged, backup good",
         [](const auto& d) { testutil::WriteText(d / "gData.txt", "garbage"); }, 40,
         "İlerlemen bir yedekten geri yüklendi", "Your progress was restored from a backup"},
        {"both damaged",
         [](const auto& d) {
             testutil::WriteText(d / "gData.txt", "garbage");
             testutil::WriteText(d / "gData.txt.backup", "junk");
         },
         0, "İlerlemen okunamadı, baştan başlıyor",
         "Your progress could not be read and starts over"},
        {"main cannot be read now",
         [](const auto& d) {
             std::filesystem::remove(d / "gData.txt");
             std::filesystem::create_directory(d / "gData.txt");
         },
         0, "Bu sefer ilerleme kaydedilmiyor; kaydetmek için yeniden başlat",
         "Progress is not saved this time; restart to save again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is prepared through this hook because the damage has to be in place before
        // the game loads its save.
        runtest::GameRun game({.prepareData = [&c](const std::filesystem::path& data) {
            TwoSaves(data);
            c.damage(data);
        }});
        game.WaitMenu();
        // A fatal assertion inside a helper ends just that helper, so the test has to ask for it
        // before it uses the game's objects.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // In the last case the result is 0 although the backup holds 40: a main file that cannot
        // be read now is not replaced by the backup.
        EXPECT_EQ(GameManager::instance()->gData.highscore, c.best);
        const engine::Label* notice = Notice();
        if (!c.turkish) {
            EXPECT_EQ(notice, nullptr);
            continue;
        }
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->node().activeInHierarchy());
        EXPECT_EQ(notice->text(), c.turkish);
        // The same label is read again without rebuilding the menu, so its text has to follow a
        // change of language.
        engine::Localization::Current()->SelectCode("en");
        EXPECT_EQ(notice->text(), c.english);
        // Once per start: the menu built again after a run does not say it again.
        game.StartRun();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Kept just for comparing addresses; a different manager shows that the scene was really
        // built again.
        const Manager* before = Manager::instance;
        GameManager::instance()->SahneyiYukle("anaSahne", MenuState::MainMenu);
        ASSERT_TRUE(game.FramesUntil([before] { return Manager::instance != before; }, 600));
        game.WaitMenu();
        EXPECT_EQ(Notice(), nullptr);
    }
}

}  // namespace
