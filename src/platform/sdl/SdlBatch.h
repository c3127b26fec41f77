#pragma once
#include <vector>

#include "platform/sdl/SdlContext.h"

namespace qt {

// Geometry drawn in one call: what a run of draws on the same texture and blend became.
struct DrawnBatch {
  SDL_Texture* tex = nullptr;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// Collects triangles and draws each run that shares a texture and a blend mode with one SDL_RenderGeometry call,
// so a screen of sprites from one atlas page costs one call. Draw order is kept: a new texture or mode ends the run.
class SdlBatch {
 public:
  explicit SdlBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

  // A quad of corners top-left, top-right, bottom-right, bottom-left.
  void Quad(SDL_Texture* tex, SDL_BlendMode mode, const SDL_Vertex (&corners)[4]);
  // Triangles, three vertices each.
  void Triangles(SDL_Texture* tex, SDL_BlendMode mode, const std::vector<SDL_Vertex>& v);
  // Draws what is collected; call before anything that draws around the batch and before presenting.
  void Flush();

  // Draw calls made since the last call of this.
  int TakeCalls() {
    const int n = calls_;
    calls_ = 0;
    return n;
  }
  // While set, every flushed run is also written to `log`, from its first entry on (the benchmark replays them). The
  // entries are overwritten, not made anew, so recording a frame allocates nothing once it has seen one like it.
  void Record(std::vector<DrawnBatch>* log) {
    record_ = log;
    recorded_ = 0;
  }
  // The runs written to the log since Record.
  size_t Recorded() const { return recorded_; }

 private:
  void Begin(SDL_Texture* tex, SDL_BlendMode mode);

  SDL_Renderer* renderer_;
  DrawnBatch run_;
  std::vector<DrawnBatch>* record_ = nullptr;
  size_t recorded_ = 0;
  int calls_ = 0;
};

}  // namespace qt
