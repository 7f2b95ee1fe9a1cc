/*
 * Bind directs drawing into an off-screen framebuffer and remembers how much of it is used;
 * BlitToWindow then smooths that part into a second framebuffer and stretches it over the window.
 * Bind has to come first in each frame, since the blit relies on the sizes it stored.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

// Only names are made here. The stored sizes start at 0, so the first Bind with a real size
// allocates the storage.
RenderTarget::RenderTarget() {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glGenFramebuffers(1, &smoothed_);
    glGenRenderbuffers(1, &smoothedColor_);
}

RenderTarget::~RenderTarget() {
    glDeleteRenderbuffers(1, &smoothedColor_);
    glDeleteFramebuffers(1, &smoothed_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void RenderTarget::Bind(int storageWidth, int storageHeight, int width, int height) {
    if (storageWidth != storageWidth_ || storageHeight != storageHeight_) {
        storageWidth_ = storageWidth;
        storageHeight_ = storageHeight;
        glBindFramebuffer(GL_FRAMEBUFFER, smoothed_);
        glBindRenderbuffer(GL_RENDERBUFFER, smoothedColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, storageWidth, storageHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, smoothedColor_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, storageWidth, storageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, and with level 0 alone the texture would
        // be incomplete and could not be sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, storageWidth, storageHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // A request larger than the storage is cut to it: 700 wide in a storage of 640 draws 640.
    width_ = std::min(width, storageWidth);
    height_ = std::min(height, storageHeight);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    // Smoothed at the lit size, where its edges are one pixel wide, then scaled up filtered.
    glBindFramebuffer(GL_FRAMEBUFFER, smoothed_);
    glViewport(0, 0, width_, height_);
    // Both sizes are passed because the picture may fill only part of the texture: 320 pixels in a
    // storage of 640 end at texture coordinate 0.5.
    smoother_.Apply(color_, width_, height_, storageWidth_, storageHeight_);
    // Reading and drawing are bound apart here, with the window (framebuffer 0) as the blit's
    // destination.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, smoothed_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binds both targets again, so later reads no longer come from the smoothed picture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
}

}  // namespace engine
