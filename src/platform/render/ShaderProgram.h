#pragma once
// The renderer's GLSL programs are written in the subset that desktop GL 3.3 core and GL ES 3.0 both
// accept, so a phone build changes only the version line, which is added here.
#include <epoxy/gl.h>

namespace engine {

// Compiles and links a program from a vertex and a fragment body (without the version line). A failure
// is logged naming `what` ("UI", "World") with the driver's own message, and clears `ok`.
GLuint LinkShaderProgram(const char* what, const char* vertexBody, const char* fragmentBody, bool& ok);

}  // namespace engine
