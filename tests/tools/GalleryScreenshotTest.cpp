// The gallery drawn by SDL's software renderer at a fixed size, compared with a stored PNG.
// Set YORUNGE_UPDATE_REFERENCES=1 to rewrite the reference after an intended change of look.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/ReferenceImage.h"
#include "tools/game/GalleryScene.h"

namespace {

using namespace engine;

TEST(GalleryScreenshot, MatchesTheReferenceWithinTolerance) {
    const std::string reference = std::string(YORUNGE_TEST_DATA) + "/render/gallery_270x480.png";
    const std::string actualPath = testutil::KeptFramePath(reference).string();
    const AppOptions o = testutil::PictureOptions(270, 480, actualPath);
    {
        App app(o);
        InstallPlatform(app, o);
        RenderSystem& rs = *app.GetSystem<RenderSystem>();
        ASSERT_TRUE(rs.device().draws());
        yorunge::RegisterGalleryScene(app);
        app.scenes().LoadSceneAsync(yorunge::kGallerySceneName);
        for (int i = 0; i < 30; ++i) app.RunFrame();
        EXPECT_EQ(rs.framesDrawn(), 0) << "headless runs draw only the screenshot";
        ASSERT_TRUE(rs.SaveScreenshot(actualPath));
        EXPECT_GT(rs.drawOrder().size(), 20u);
    }
    // A differing frame stays in the build folder's test-output/.
    testutil::ExpectMatchesReference(actualPath, reference, actualPath);
}

}  // namespace
