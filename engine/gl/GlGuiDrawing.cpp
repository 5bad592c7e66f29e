// The renderer's drawing of Dear ImGui's frames (the retained UI and the immediate GUI both end up in them):
// with the surface program, unlit, over the 3D frame. Sharing the one program spares a second compile and
// the driver's first-draw work for another program at start-up. Every list goes into one dynamic buffer of
// the surface layout per frame, its indices rebased to it; each command is one draw with its texture and
// its clip rectangle as the scissor.

#include <imgui.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <cstring>

#include "engine/gl/GlRenderer.h"

namespace engine {

namespace {

// Whether the command's clip rectangle, in frame buffer pixels, leaves anything to draw; `box` is
// x, y (from the bottom), width, height for glScissor.
bool ScissorBox(const ImDrawData& data, const ImDrawCmd& cmd, int frameHeight, int box[4]) {
    const ImVec2 origin = data.DisplayPos;
    const ImVec2 scale = data.FramebufferScale;
    const float x0 = (cmd.ClipRect.x - origin.x) * scale.x;
    const float y0 = (cmd.ClipRect.y - origin.y) * scale.y;
    const float x1 = (cmd.ClipRect.z - origin.x) * scale.x;
    const float y1 = (cmd.ClipRect.w - origin.y) * scale.y;
    if (x1 <= x0 || y1 <= y0) return false;
    box[0] = static_cast<int>(x0);
    box[1] = static_cast<int>(static_cast<float>(frameHeight) - y1);
    box[2] = static_cast<int>(x1 - x0);
    box[3] = static_cast<int>(y1 - y0);
    return true;
}

}  // namespace

void GlRenderer::DrawGui(const ImDrawData& data) {
    if (!attached) return;
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width <= 0 || height <= 0 || data.TotalVtxCount <= 0) return;

    // Every list into one buffer; a command's indices are rebased by its list's start and its own offset.
    guiVertices.clear();
    guiIndices.clear();
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        const auto base = static_cast<std::uint32_t>(guiVertices.size());
        for (const ImDrawVert& source : list.VtxBuffer) {
            GpuVertex& v = guiVertices.emplace_back();
            v.position[0] = source.pos.x;
            v.position[1] = source.pos.y;
            v.position[2] = 0.0f;
            v.normal[0] = v.normal[1] = v.normal[2] = 0.0f;
            v.uv[0] = source.uv.x;
            v.uv[1] = source.uv.y;
            std::memcpy(v.color, &source.col, sizeof v.color);  // ImGui's colours are RGBA in memory
        }
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) continue;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                guiIndices.push_back(base + cmd.VtxOffset +
                                     list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
            }
        }
    }
    if (guiIndices.empty()) return;
    gui.Upload(guiVertices.data(), guiVertices.size(), guiIndices.data(), guiIndices.size(), true);

    // Over the frame: blended, no depth, no culling, each command clipped; ImGui's points (origin top left)
    // to clip space.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    Matrix4x4 projection = Matrix4x4::Identity();
    projection.m[0][0] = 2.0f / (r - l);
    projection.m[1][1] = 2.0f / (t - b);
    projection.m[2][2] = -1.0f;
    projection.m[3][0] = (r + l) / (l - r);
    projection.m[3][1] = (t + b) / (b - t);
    DrawItem plain;
    plain.model = Matrix4x4::Identity();
    plain.gloss = 0.0f;
    InstanceData values;
    FillInstance(values, plain);
    const GLuint program = programs.Get(kSurfaceProgram).Name();
    // Set again after a callback of the list's own, which may have drawn with something else.
    const auto prepare = [&] {
        glViewport(0, 0, width, height);
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_SCISSOR_TEST);
        glUseProgram(program);
        glUniformMatrix4fv(surfaceUniforms.viewProj, 1, GL_FALSE, &projection.m[0][0]);
        glUniform1i(surfaceUniforms.texture, 0);
        glUniform1f(surfaceUniforms.lit, 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(gui.vao);
        SetConstantInstance(values);
    };
    prepare();

    std::size_t first = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
                prepare();
                continue;
            }
            const std::size_t count = cmd.ElemCount;
            int box[4];
            if (count > 0 && ScissorBox(data, cmd, height, box)) {
                glScissor(box[0], box[1], box[2], box[3]);
                const auto texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.TextureId));
                glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture);
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
                ++stats.guiDraws;
            }
            first += count;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
