/*
 * Keeps one framebuffer with a colour and a depth renderbuffer, and remembers the size last drawn.
 * Bind comes before the drawing and BlitToWindow after it, since the blit reads the width and
 * height that Bind stored. Construction, use and destruction need the GL context to be current.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

RenderTarget::RenderTarget() {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
}

RenderTarget::~RenderTarget() {
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void RenderTarget::Bind(int storageWidth, int storageHeight, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The stored sizes start at 0, so the first Bind with a real size makes the storage and
    // attaches it.
    if (storageWidth != storageWidth_ || storageHeight != storageHeight_) {
        storageWidth_ = storageWidth;
        storageHeight_ = storageHeight;
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, storageWidth, storageHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, storageWidth, storageHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    width_ = std::min(width, storageWidth);
    height_ = std::min(height, storageHeight);
    glViewport(0, 0, width_, height_);
}

void RenderTarget::BlitToWindow(int windowWidth, int windowHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour alone is copied: GL does not allow linear filtering in a depth blit.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Sets both the read and the draw target back to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
}

}  // namespace engine
