// Which renderer a window gets: the software one where GL would rasterise on the CPU, unless
// the player asked otherwise.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/RendererChoice.h"

namespace {

using engine::ChooseRenderer;
using engine::RendererRequest;

// Walks a table of requests and GL renderer names, checking for each row both the decision and a
// piece of the reason given with it.
TEST(RendererChoice, CpuRasterisersGetTheSoftwareRendererUnlessGlIsAskedFor) {
    const std::optional<std::string> none;
    struct Case {
        const char* name;
        RendererRequest request;
        // An empty optional means no GL could be had, which differs from a name that is not GL,
        // such as "metal".
        std::optional<std::string> gl;
        bool software;
        const char* why;  // a piece of the reason
    };
    // The same llvmpipe name gives software under Auto but GL under Gl, so the request outranks
    // the name; with no GL at all, even Gl ends in software.
    const Case cases[] = {
        {"llvmpipe", RendererRequest::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", true, "llvmpipe"},
        {"softpipe", RendererRequest::Auto, "softpipe", true, "on the CPU"},
        {"swrast in other case", RendererRequest::Auto, "Mesa SWRast", true, "on the CPU"},
        {"a GPU", RendererRequest::Auto, "Example GPU 3000", false, "Example GPU 3000"},
        {"a renderer that is not GL", RendererRequest::Auto, "metal", false, "metal"},
        {"no GL at all", RendererRequest::Auto, none, true, "no GL"},
        {"GL asked for on llvmpipe", RendererRequest::Gl, "llvmpipe (LLVM 15.0.6, 256 bits)", false,
         "--renderer gl"},
        {"GL asked for, none to be had", RendererRequest::Gl, none, true, "none could be made"},
        {"software asked for on a GPU", RendererRequest::Software, "Example GPU 3000", true,
         "--renderer software"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, since all rows share the same expectations.
        SCOPED_TRACE(c.name);
        const engine::RendererChoice choice = ChooseRenderer(c.request, c.gl);
        EXPECT_EQ(choice.software, c.software);
        EXPECT_NE(choice.why.find(c.why), std::string::npos) << choice.why;
    }
    // Without a GPU device GL is not even asked: software, unless GL is asked for.
    const auto noGpu = ChooseRenderer(RendererRequest::Auto, none, {}, false, false);
    EXPECT_TRUE(noGpu.software);
    // The "no GL at all" row also passes no name but expects another reason, so the trailing
    // arguments matter here.
    EXPECT_NE(noGpu.why.find("no GPU device"), std::string::npos) << noGpu.why;
}

TEST(RendererChoice, SdlRenderDriverIsFollowedOnlyWithoutAnExplicitRequest) {
    // Auto with llvmpipe alone gives software in the table above, so a GL result here shows that
    // the hint was followed.
    const auto hinted = ChooseRenderer(RendererRequest::Auto, "llvmpipe", "opengl", false);
    EXPECT_FALSE(hinted.software);
    EXPECT_NE(hinted.why.find("SDL_RENDER_DRIVER=opengl"), std::string::npos) << hinted.why;
    EXPECT_TRUE(ChooseRenderer(RendererRequest::Auto, std::nullopt, "software", true).software);
    // The hint and the GPU name both point to GL, so only the explicit request can give software.
    EXPECT_TRUE(ChooseRenderer(RendererRequest::Software, "Example GPU", "opengl").software);
}

}  // namespace
