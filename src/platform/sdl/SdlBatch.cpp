/*
 * Quads and triangles append to one pending run, which is flushed first when the next draw brings
 * another texture or blend mode. Flush draws the run, sets blending back to the default, copies
 * the run to the log if one is set, and empties it. Whatever is still pending stays undrawn until
 * then.
 */
#include "platform/sdl/SdlBatch.h"

namespace qt {

void SdlBatch::Begin(SDL_Texture* tex, SDL_BlendMode mode) {
  if (!run_.vertices.empty() && (tex != run_.tex || mode != run_.mode)) Flush();
  run_.tex = tex;
  run_.mode = mode;
}

void SdlBatch::Quad(SDL_Texture* tex, SDL_BlendMode mode, const SDL_Vertex (&corners)[4]) {
  Begin(tex, mode);
  const int base = static_cast<int>(run_.vertices.size());
  run_.vertices.insert(run_.vertices.end(), corners, corners + 4);
  // Indices count from the start of the run, not of the quad: the second quad in a run has base 4
  // and adds 4, 5, 6 and 4, 6, 7, two triangles sharing the top-left to bottom-right diagonal.
  for (int i : {0, 1, 2, 0, 2, 3}) run_.indices.push_back(base + i);
}

void SdlBatch::Triangles(SDL_Texture* tex, SDL_BlendMode mode, const std::vector<SDL_Vertex>& v) {
  Begin(tex, mode);
  const int base = static_cast<int>(run_.vertices.size());
  run_.vertices.insert(run_.vertices.end(), v.begin(), v.end());
  for (int i = 0; i < static_cast<int>(v.size()); ++i) run_.indices.push_back(base + i);
}

void SdlBatch::Flush() {
  if (run_.vertices.empty()) return;
  // A textured run blends as its texture says, a flat one as the renderer's draw mode.
  if (run_.tex)
    SDL_SetTextureBlendMode(run_.tex, run_.mode);
  else
    SDL_SetRenderDrawBlendMode(renderer_, run_.mode);
  SDL_RenderGeometry(renderer_, run_.tex, run_.vertices.data(), static_cast<int>(run_.vertices.size()),
                     run_.indices.data(), static_cast<int>(run_.indices.size()));
  ++calls_;
  if (run_.tex)
    SDL_SetTextureBlendMode(run_.tex, SDL_BLENDMODE_BLEND);
  else
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (record_) {
    if (recorded_ == record_->size()) record_->emplace_back();
    DrawnBatch& logged = (*record_)[recorded_++];
    logged.tex = run_.tex;
    logged.mode = run_.mode;
    logged.vertices.assign(run_.vertices.begin(), run_.vertices.end());
    logged.indices.assign(run_.indices.begin(), run_.indices.end());
  }
  run_.vertices.clear();
  run_.indices.clear();
}

}  // namespace qt
