// The larger screens are not part of the main scene: each is built from its template the
// first time it opens, kept, opened and closed through the screen stack, and released (nodes
// and pictures) when it asks.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/app/App.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/screens/CanvasBackStackBase.h"

/// The App's screen templates by address. A template builds its screen as a root of the scene
/// it is given and answers the screen. Main thread only.
class EkranSablonlari final : public engine::AppSystem {
  public:
    using Builder = std::function<CanvasBackStackBase&(engine::Scene&)>;

    static EkranSablonlari& Of(engine::App& app);
    void Register(std::string address, Builder build);
    bool IsRegistered(std::string_view address) const;
    /// Builds the template into `scene` in one build scope (components wake once it is wired);
    /// nullptr for an unknown address (logged).
    CanvasBackStackBase* Instantiate(std::string_view address, engine::Scene& scene) const;

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

/// One per main scene, reached through erisim().
class AdressableKontrol : public engine::Component {
  public:
    static AdressableKontrol* erisim() { return erisim_.Get(); }

    std::string ShopPanelCanvasPrefAdress = "ShopCanvas";
    std::string DailyMissionCanvasPrefAdress = "DailyMissionCanvas";
    std::string AyarlarCanvasPrefAdress = "AyarlarCanvas";
    std::string ChestCanvasPrefAdress = "ChestCanvas";
    std::string HediyeCoinCanvasPrefAdress = "HediyeCoinCanvas";
    std::string LeaderboardCanvasPrefAdress = "LeaderboardCanvas";
    std::string PowerShopCanvasPrefAdress = "PowerShopCanvas";

    /// Keep the settings screen when it closes instead of releasing it.
    bool YokEtmeAyarlarCanvas = true;
    bool YokEtmeShopCanvas = false;
    bool YokEtmeDailyMissionCanvas = false;

    /// Each creates its screen when it does not exist (or was released), then opens (true) or
    /// closes (false) it.
    void ShopCanvasREF_OlusturSil(bool acilsinMi);
    void DailyMissionCanvasREF_OlusturSil(bool acilsinMi);
    void AyarlarCanvasREF_OlusturSil(bool acilsinMi);
    void ChestCanvasREF_OlusturSil(bool acilsinMi);
    void HediyeCoinCanvasREF_OlusturSil(bool acilsinMi);
    void LeaderboardCanvasREF_OlusturSil(bool acilsinMi);
    void PowerShopCanvasREF_OlusturSil(bool acilsinMi);

    /// Release (or, when kept, only close) a screen; its next opening builds it again.
    void ShopCanvasREF_Sil();
    void DailyMissionCanvasREF_SIL();
    void AyarlarCanvasREF_SIL();
    void ChestCanvasREF_Sil();
    void HediyeCoinCanvasREF_Sil();
    void LeaderboardCanvasREF_Sil();
    void PowerShopCanvasREF_Sil();

    engine::Handle<CanvasBackStackBase> shopManagerUI, dailyMissionsManager, ayarlarCanvasKod,
        chestManager, hediyeCoinManager, leaderboardManager, powerShop;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OlusturAcKapat(engine::Handle<CanvasBackStackBase>& ref, const std::string& address,
                        bool acilsinMi);
    void Sil(engine::Handle<CanvasBackStackBase>& ref);

    static inline engine::Handle<AdressableKontrol> erisim_;
};

/// Registers the templates of the on-demand screens (settings, shop, missions, chest, gift,
/// boards) under their addresses.
void RegisterScreenTemplates(engine::App& app);
