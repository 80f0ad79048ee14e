// The gallery's UI page drawn by SDL's software renderer at a fixed size, compared with a
// stored PNG. Set YORUNGE_UPDATE_REFERENCES=1 to rewrite the reference after an intended
// change of look. The page is drawn in plain colours, so the sprites being redrawn does not
// move the reference.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/ReferenceImage.h"
#include "tools/game/GalleryUi.h"

namespace {

using namespace engine;

TEST(GalleryUiScreenshot, MatchesTheReferenceWithinTolerance) {
    const std::string reference = std::string(YORUNGE_TEST_DATA) + "/ui/gallery_ui_360x640.png";
    const std::string actualPath = testutil::KeptFramePath(reference).string();
    const AppOptions o = testutil::PictureOptions(360, 640, actualPath);
    {
        App app(o);
        InstallPlatform(app, o);
        RenderSystem& rs = *app.GetSystem<RenderSystem>();
        ASSERT_TRUE(rs.device().draws());
        Scene& scene = app.scenes().CreateScene("gallery-ui");
        scene.CreateNode("Main Camera")
            .AddComponent<Camera>()
            .SetBackgroundColor(Color::Hex(0x1B1F3B));
        Node& page = yorunge::BuildGalleryUiPage(scene);
        for (int i = 0; i < 5; ++i) app.RunFrame();
        // The list is scrolled part way so that its clipping shows at both edges.
        ScrollView* scroll = page.GetComponentInChildren<ScrollView>();
        ASSERT_NE(scroll, nullptr);
        scroll->SetNormalizedPosition(0.7f);
        app.RunFrame();
        ASSERT_TRUE(rs.SaveScreenshot(actualPath));
    }
    // A differing frame stays in the build folder's test-output/.
    testutil::ExpectMatchesReference(actualPath, reference, actualPath);
}

}  // namespace
