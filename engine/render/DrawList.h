// Collects the triangles of one frame and hands them to the device in as few calls as the
// texture and blend changes allow, leaving out everything a later opaque quad over the whole
// output hides (a fade at full cover). Its buffers are kept between frames, so drawing
// allocates nothing once they have grown.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// Vertex colour as bytes.
Rgba8 ToRgba8(Color c);

class DrawList {
  public:
    explicit DrawList(RenderDevice& device) : device_(&device) {}

    /// World units to output pixels for the frame being drawn.
    Affine2D view;
    /// Output pixels per world unit along y (for sizes such as text rasters).
    float pixelsPerUnit = 100;
    /// The output's size: quads entirely outside it are dropped. {0, 0}: nothing is dropped.
    PixelSize output;

    /// A quad from four corners in output pixels (bottom-left, bottom-right, top-right,
    /// top-left) with texture coordinates (u0, v0) top-left to (u1, v1) bottom-right. Nothing
    /// is sent for a quad entirely outside the output.
    void Quad(TextureId texture, BlendMode blend, const Vec2 corners[4], float u0, float v0,
              float u1, float v1, Rgba8 color);
    /// The same, with corners in a local space mapped to pixels by `toPixels`.
    void Quad(TextureId texture, BlendMode blend, const Affine2D& toPixels, Rect local, float u0,
              float v0, float u1, float v1, Rgba8 color);
    /// Reserves `vertexCount` vertices and `indexCount` indices of the current batch for the
    /// caller to fill; returns the batch index of the first reserved vertex, which the caller
    /// adds to its indices. Switches batch when the texture or blend differs.
    int Triangles(TextureId texture, BlendMode blend, int vertexCount, int indexCount,
                  Vertex*& vertices, int*& indices);
    /// Sends what is pending to the device, in order, from the last upright quad that covers
    /// the whole output opaquely (drawn unblended, or untextured at full alpha) on: what lies
    /// under it is never seen. Nothing is left out while `output` is {0, 0}.
    void Flush();

    RenderDevice& device() const { return *device_; }

  private:
    // A run of triangles of one texture and blend; indices count from its first vertex.
    struct Batch {
        TextureId texture;
        BlendMode blend = BlendMode::Alpha;
        std::size_t vertex = 0, vertexCount = 0, index = 0, indexCount = 0;
    };
    void Switch(TextureId texture, BlendMode blend);
    void Close();
    // Whether the quad at `index` of batch `b` hides everything drawn before it.
    bool Covers(const Batch& b, std::size_t index) const;
    void Send(const Batch& b, std::size_t fromIndex);
    RenderDevice* device_;
    TextureId texture_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;                  // closed, not yet sent
    std::size_t openVertex_ = 0, openIndex_ = 0;  // where the open batch starts
};

}  // namespace engine
