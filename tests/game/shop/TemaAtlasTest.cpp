// Theme atlases in the real game, headless: a change rasters the new theme while the field
// keeps drawing the old one, then releases the old atlas's textures and tells the switchers
// once; a theme whose atlas cannot be made leaves the current theme on the field and selected;
// the shop's covers are loaded with its theme list and released with the screen; after a change
// no picture of the field, shown or hidden, still points at the released atlas.
#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/ShopManagerUI.h"
#include "game/screens/UIManager.h"
#include "game/shop/TemaData.h"
#include "game/shop/TemaSwitcher.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;

struct Sayac final : ITemaSticher {
    using ObserverMessages = Kivra::ObserverMessages<void>;
    void OnNotify() override { ++n; }
    int n = 0;
};

void UntilLoaded(GameRun& g, TemaData& t) {
    ASSERT_TRUE(g.FramesUntilWorker([&t] { return !t.yukleniyor(); }));
}

TEST(TemaAtlas, AChangeReleasesTheOldAtlasOnceTheNewOneIsIn) {
    GameRun g;
    g.WaitMenu();
    TemaData& t = *TemaData::Current();
    engine::RenderDevice& device = g.app().GetSystem<engine::RenderSystem>()->device();
    const int first = t.TData[0].id, second = t.TData[1].id;
    ASSERT_EQ(t.yukluTemaId(), first);
    const std::size_t texturesAtStart = device.liveTextureCount();
    const engine::Sprite oldSky = t.GetBgBackgroundSprite();
    const engine::Sprite oldBall = t.GetTopEngelSprite();
    Sayac sayac;
    t.temaSwitcherTEST.AddObserver(&sayac);

    ASSERT_TRUE(t.TemaDegistir(second));
    EXPECT_TRUE(t.yukleniyor());
    EXPECT_EQ(t.canliAtlasSayisi(), 1);
    EXPECT_TRUE(device.IsAlive(t.GetBgBackgroundSprite().texture))
        << "while the new theme rasters, the field draws the old one";
    EXPECT_EQ(t.yukluTemaId(), first);
    UntilLoaded(g, t);
    EXPECT_EQ(t.yukluTemaId(), second);
    EXPECT_EQ(sayac.n, 1);
    EXPECT_EQ(t.canliAtlasSayisi(), 1) << "one theme atlas at a time";
    EXPECT_FALSE(device.IsAlive(oldSky.texture)) << "the old theme's textures are released";
    EXPECT_FALSE(device.IsAlive(oldBall.texture));
    EXPECT_TRUE(device.IsAlive(t.GetBgBackgroundSprite().texture));
    EXPECT_TRUE(device.IsAlive(t.GetTopEngelSprite().texture));

    // Back to the first theme, twice asked while rastering: one load, one notice, and the
    // live textures are what they were at the start.
    ASSERT_TRUE(t.TemaDegistir(first));
    ASSERT_TRUE(t.TemaDegistir(first));
    UntilLoaded(g, t);
    g.Frames(2);
    EXPECT_EQ(sayac.n, 2);
    EXPECT_EQ(t.yukluTemaId(), first);
    EXPECT_EQ(device.liveTextureCount(), texturesAtStart);
    EXPECT_FALSE(t.TemaDegistir(first)) << "the theme on the field is not loaded again";
    t.temaSwitcherTEST.RemoveObserver(&sayac);
}

// Headless, a raster lands at a frame fixed by the run, never by how fast its worker was: in
// the frame it was asked for, however long the raster takes, so a seeded replay that changes
// the theme or opens the shop repeats.
TEST(TemaAtlas, HeadlessTheThemeAndTheCoversLandInTheFrameTheyAreAskedFor) {
    GameRun g;
    g.WaitMenu();
    TemaData& t = *TemaData::Current();
    const int second = t.TData[1].id;
    ASSERT_TRUE(t.TemaDegistir(second));
    t.TemaKapaklariBaslat();
    g.Frames(1);
    EXPECT_FALSE(t.yukleniyor());
    EXPECT_EQ(t.yukluTemaId(), second);
    EXPECT_TRUE(t.kapaklarYuklu());
}

TEST(TemaAtlas, AThemeWhoseAtlasCannotBeMadeLeavesTheCurrentOne) {
    GameRun g;
    g.WaitMenu();
    TemaData& t = *TemaData::Current();
    engine::RenderDevice& device = g.app().GetSystem<engine::RenderSystem>()->device();
    const int first = t.TData[0].id;
    ThemeSO& broken = t.TData[1];
    const int kept = broken.TemaNoSiralamasi;
    broken.TemaNoSiralamasi = 9999;  // no such folder of pictures
    const engine::Sprite sky = t.GetBgBackgroundSprite();
    const std::size_t textures = device.liveTextureCount();
    Sayac sayac;
    t.temaSwitcherTEST.AddObserver(&sayac);

    ASSERT_TRUE(t.TemaDegistir(broken.id));
    UntilLoaded(g, t);
    t.temaSwitcherTEST.RemoveObserver(&sayac);
    broken.TemaNoSiralamasi = kept;
    EXPECT_EQ(sayac.n, 0) << "nothing changed on the field";
    EXPECT_EQ(t.yukluTemaId(), first);
    EXPECT_EQ(t.selectedId(), first) << "the theme on the field is the selection again";
    EXPECT_EQ(t.TData[0].ItemDurum, SO_ItemDurum::secildi);
    EXPECT_EQ(broken.ItemDurum, SO_ItemDurum::satinAlindi) << "bought stays bought";
    EXPECT_TRUE(device.IsAlive(sky.texture));
    EXPECT_EQ(t.GetBgBackgroundSprite().texture, sky.texture);
    EXPECT_EQ(device.liveTextureCount(), textures);
}

}  // namespace

namespace {

TEST(TemaAtlas, TheCoversLiveOnlyWhileTheShopIsOpen) {
    GameRun g;
    g.WaitMenu();
    TemaData& t = *TemaData::Current();
    engine::RenderDevice& device = g.app().GetSystem<engine::RenderSystem>()->device();
    EXPECT_FALSE(t.kapaklarYuklu());
    EXPECT_EQ(t.canliAtlasSayisi(), 1);
    auto shop = [] {
        return dynamic_cast<ShopManagerUI*>(AdressableKontrol::erisim()->shopManagerUI.Get());
    };
    g.Tap(*runtest::FindDeep(UIManager::instance()->node(), "ShopButton"));
    ASSERT_NE(shop(), nullptr);
    g.Frames(30);
    EXPECT_FALSE(t.kapaklarYuklu()) << "the character tab needs no covers";
    g.Tap(*runtest::FindDeep(shop()->node(), "TemaSekmesi"));
    ASSERT_TRUE(g.FramesUntilWorker([&shop] { return shop()->shopManager->temaListesiBitti(); }));
    ASSERT_TRUE(t.kapaklarYuklu());
    EXPECT_EQ(t.canliAtlasSayisi(), 2);
    std::vector<engine::TextureId> covers;
    for (const ThemeSO& theme : t.TData) {
        EXPECT_TRUE(device.IsAlive(theme.IconSprite.texture)) << theme.temaName;
        covers.push_back(theme.IconSprite.texture);
    }
    engine::Node& back = *runtest::FindDeep(shop()->node(), "Kapat");
    g.Tap(back);
    g.Tap(back);
    ASSERT_TRUE(g.FramesUntil([&shop] { return shop() == nullptr; }, 120));
    g.Frames(1);
    EXPECT_FALSE(t.kapaklarYuklu());
    EXPECT_EQ(t.canliAtlasSayisi(), 1);
    for (const ThemeSO& theme : t.TData) EXPECT_FALSE(theme.IconSprite) << theme.temaName;
    for (engine::TextureId id : covers) EXPECT_FALSE(device.IsAlive(id));
}

}  // namespace

namespace {

// After a change nothing on the field, shown or waiting hidden, still points at the released
// atlas: every themed picture was redrawn from the new theme.
TEST(TemaAtlas, NoPictureKeepsTheOldThemesTexturesAfterAChange) {
    GameRun g;
    g.StartRun();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    engine::RenderDevice& device = g.app().GetSystem<engine::RenderSystem>()->device();
    for (int theme : {2, 3, 1}) {
        SCOPED_TRACE(theme);
        g.Theme(theme);
        std::vector<engine::SpriteRenderer*> all;
        engine::SceneManager& scenes = g.app().scenes();
        auto walk = [&all](engine::Scene& s) {
            for (std::size_t r = 0; r < s.rootCount(); ++r)
                s.root(r).GetComponentsInChildren<engine::SpriteRenderer>(all, true);
        };
        for (std::size_t i = 0; i < scenes.loadedCount(); ++i) walk(scenes.loaded(i));
        walk(scenes.PersistentScene());
        ASSERT_GT(all.size(), 20u);
        for (engine::SpriteRenderer* r : all)
            if (r->sprite().texture) {
                EXPECT_TRUE(device.IsAlive(r->sprite().texture)) << r->node().name();
            }
    }
}

}  // namespace
