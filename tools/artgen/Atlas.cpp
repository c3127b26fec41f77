#include "Atlas.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace {

constexpr int kGutter = 2;       // transparent pixels between rectangles and at the page edges
constexpr int kMaxPage = 2048;   // the largest texture side every renderer we target takes
constexpr int kMaxPacked = 320;  // a canvas larger than this on either side stays a single file
constexpr int kShelfStep = 64;   // shelf widths tried when sizing a group's pages

struct Sprite {
  std::string name;
  int width = 0, height = 0;            // the canvas
  int left = 0, top = 0, w = 1, h = 1;  // the kept rectangle within the canvas
  bool sliced = false;
  std::vector<png_byte> rgba;  // the kept rectangle's pixels, rows packed
  int page = 0, x = 0, y = 0;  // where it landed: the group's page and the rectangle's corner there
};

struct PageSize {
  int width = 0, height = 0;
};

struct Group {
  std::string name;
  std::vector<Sprite> sprites;
  std::vector<PageSize> pages;
  // Whether each page also comes at half resolution: creatures, effects and icons are drawn at a third to a half of
  // their pixels in a laptop's window.
  bool half = false;
};

int RoundUp2(int v) { return (v + 1) / 2 * 2; }
int RoundUp4(int v) { return (v + 3) / 4 * 4; }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The group a sprite is packed with, or "" for one left a single file. What lists and cards show of a creature (its
// still look, its shiny and their faces) shares a page with the rest of its environment's; their walk and breath
// frames, drawn only when such a creature walks a pen, have pages of their own. The painted looks every creature in
// a pen wears stay single: twelve looks of six frames for every level would make pages too large to hold for the few
// on screen, so the window gathers those it draws onto pages of its own. The special and shiny eggs and their faces
// can show on any screen, like the nest and the merge burst, so they stay with the UI pieces every screen keeps.
// What shows only while something happens (a merge, the merger's hands and nest, a hatch's heart, a shower, the
// tutorial): kept off the page every screen holds.
bool EffectPiece(const std::string& name) {
  for (std::string_view kind : {"fx_", "tut_", "hand_", "heart", "nest"})
    if (name.starts_with(kind)) return true;
  return false;
}

// The nine-sliced pieces (buttons, panels, bars, the tutorial's bubble) are drawn with their corners at their own size
// whatever the size of the whole, so they are never drawn from a half-resolution page: they get pages of their own,
// which come only at full resolution.
constexpr const char* kBorders = "ui_borders";

std::string GroupOf(const Content& content, const SpriteJob& job) {
  if (job.width > kMaxPacked || job.height > kMaxPacked) return "";
  if (job.NineSliced()) return kBorders;
  const std::string& name = job.name;
  std::string_view rest;
  for (std::string_view kind : {"dino_", "face_"})
    if (name.starts_with(kind)) rest = std::string_view(name).substr(kind.size());
  size_t level = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), level);
  const std::string_view tail(end, static_cast<size_t>(rest.data() + rest.size() - end));
  if (rest.empty() || error != std::errc{} || level >= content.creatures.size() || (!tail.empty() && tail[0] != '_'))
    return EffectPiece(name) ? "effects" : "ui";
  if (tail.starts_with("_color_")) return "";
  const std::string env = Lower(content.creatures[level].env);
  const bool frame = tail.find("_walk_") != std::string_view::npos || tail.find("_breath") != std::string_view::npos;
  return frame ? env + "_frames" : env;
}

// Every group, in the order their pages are listed: each environment and its frames, the effects, then the rest.
std::vector<Group> EmptyGroups(const Content& content) {
  std::vector<std::string> names;
  for (const CreatureDesign& c : content.creatures)
    if (std::find(names.begin(), names.end(), Lower(c.env)) == names.end()) {
      names.push_back(Lower(c.env));
      names.push_back(Lower(c.env) + "_frames");
    }
  names.push_back("effects");
  names.push_back("ui");
  names.push_back(kBorders);
  std::vector<Group> groups;
  for (std::string& n : names) {
    const bool half = n != kBorders;
    groups.push_back({std::move(n), {}, {}, half});
  }
  return groups;
}

std::vector<png_byte> ReadRgba(const std::string& path, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error("cannot read " + path);
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
  png_image_free(&image);
  if (!ok) throw std::runtime_error("cannot decode " + path);
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height)
    throw std::runtime_error(path + ": size differs from the manifest");
  return rgba;
}

// Keeps the box of pixels with any alpha, grown by one so edges filter against transparency; nine-sliced pieces
// keep their whole canvas, since their insets are measured from its edges.
void Trim(Sprite& s, const std::vector<png_byte>& canvas) {
  int x0 = s.width, y0 = s.height, x1 = -1, y1 = -1;
  if (s.sliced) {
    x0 = 0, y0 = 0, x1 = s.width - 1, y1 = s.height - 1;
  } else {
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        if (canvas[(static_cast<size_t>(y) * s.width + x) * 4 + 3] != 0)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 < 0)
      x0 = x1 = y0 = y1 = 0;
    else
      x0 = std::max(x0 - 1, 0), y0 = std::max(y0 - 1, 0), x1 = std::min(x1 + 1, s.width - 1),
      y1 = std::min(y1 + 1, s.height - 1);
  }
  s.left = x0, s.top = y0, s.w = x1 - x0 + 1, s.h = y1 - y0 + 1;
  s.rgba.resize(static_cast<size_t>(s.w) * s.h * 4);
  for (int y = 0; y < s.h; ++y)
    std::memcpy(s.rgba.data() + static_cast<size_t>(y) * s.w * 4,
                canvas.data() + ((static_cast<size_t>(s.top + y) * s.width) + s.left) * 4,
                static_cast<size_t>(s.w) * 4);
}

// Shelves no wider than `shelfWidth`, filled left to right in the sprites' order (tallest first), a new page when a
// shelf would run past the bottom. Returns each page's size; the sprites get their places. Every place starts on an
// even pixel and takes an even size, so at half resolution each rectangle is whole texels with a gutter of one.
std::vector<PageSize> Shelves(std::vector<Sprite>& sprites, int shelfWidth) {
  std::vector<PageSize> pages{{}};
  int x = kGutter, y = kGutter, shelfHeight = 0;
  for (Sprite& s : sprites) {
    const int w = RoundUp2(s.w), h = RoundUp2(s.h);
    if (x > kGutter && x + w + kGutter > shelfWidth) x = kGutter, y += shelfHeight + kGutter, shelfHeight = 0;
    if (y + h + kGutter > kMaxPage) pages.push_back({}), x = kGutter, y = kGutter, shelfHeight = 0;
    s.page = static_cast<int>(pages.size()) - 1, s.x = x, s.y = y;
    pages.back().width = std::max(pages.back().width, RoundUp4(x + w + kGutter));
    pages.back().height = std::max(pages.back().height, RoundUp4(y + h + kGutter));
    x += w + kGutter;
    shelfHeight = std::max(shelfHeight, h);
  }
  return pages;
}

// Fewer pages first, since each page is a draw call and a texture to bind; then fewer pixels.
std::pair<size_t, long> Cost(const std::vector<PageSize>& pages) {
  long area = 0;
  for (const PageSize& p : pages) area += static_cast<long>(p.width) * p.height;
  return {pages.size(), area};
}

// Tries a range of shelf widths and keeps the cheapest.
void Pack(Group& g) {
  std::sort(g.sprites.begin(), g.sprites.end(),
            [](const Sprite& a, const Sprite& b) { return std::tie(b.h, b.w, a.name) < std::tie(a.h, a.w, b.name); });
  int best = kMaxPage;
  auto bestCost = Cost(Shelves(g.sprites, kMaxPage));
  for (int width = kMaxPacked + 2 * kGutter; width < kMaxPage; width += kShelfStep) {
    const auto cost = Cost(Shelves(g.sprites, width));
    if (cost < bestCost) best = width, bestCost = cost;
  }
  g.pages = Shelves(g.sprites, best);
}

std::string PageName(const Group& g, size_t page) { return g.name + "_" + std::to_string(page); }
std::string HalfName(const Group& g, size_t page) { return PageName(g, page) + "_half"; }

// `rgba` (straight alpha, even sides) at half its size, each pixel the mean of four weighted by their alpha, so the
// transparent gutter does not darken the edges.
std::vector<png_byte> Halved(const std::vector<png_byte>& rgba, int width, int height) {
  const int w = width / 2, h = height / 2;
  std::vector<png_byte> out(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const png_byte* p = &rgba[(static_cast<size_t>(2 * y + k / 2) * width + 2 * x + k % 2) * 4];
        for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
        sum[3] += p[3];
      }
      png_byte* o = &out[(static_cast<size_t>(y) * w + x) * 4];
      o[3] = static_cast<png_byte>((sum[3] + 2) / 4);
      if (sum[3] > 0)
        for (int c = 0; c < 3; ++c) o[c] = static_cast<png_byte>((sum[c] + sum[3] / 2) / sum[3]);
    }
  return out;
}

void WritePages(const Group& g, const std::string& outDir) {
  for (size_t p = 0; p < g.pages.size(); ++p) {
    const PageSize size = g.pages[p];
    std::vector<png_byte> rgba(static_cast<size_t>(size.width) * size.height * 4, 0);
    for (const Sprite& s : g.sprites) {
      if (s.page != static_cast<int>(p)) continue;
      for (int y = 0; y < s.h; ++y)
        std::memcpy(rgba.data() + (static_cast<size_t>(s.y + y) * size.width + s.x) * 4,
                    s.rgba.data() + static_cast<size_t>(y) * s.w * 4, static_cast<size_t>(s.w) * 4);
    }
    WriteRgbaPng(rgba.data(), size.width, size.height, outDir + "/" + PageName(g, p) + ".png");
    if (g.half)
      WriteRgbaPng(Halved(rgba, size.width, size.height).data(), size.width / 2, size.height / 2,
                   outDir + "/" + HalfName(g, p) + ".png");
  }
}

void BuildGroup(Group& g, const std::string& spritesDir, const std::string& outDir) {
  for (Sprite& s : g.sprites) Trim(s, ReadRgba(spritesDir + "/" + s.name + ".png", s.width, s.height));
  Pack(g);
  WritePages(g, outDir);
  for (Sprite& s : g.sprites) std::vector<png_byte>().swap(s.rgba);
}

void WriteIndex(const std::vector<Group>& groups, const std::string& outDir) {
  using ordered = nlohmann::ordered_json;
  ordered pages = ordered::array();
  std::map<std::string, ordered> sprites;
  for (const Group& g : groups) {
    const int first = static_cast<int>(pages.size());
    for (size_t p = 0; p < g.pages.size(); ++p) {
      ordered page{{"name", PageName(g, p)},
                   {"file", PageName(g, p) + ".png"},
                   {"width", g.pages[p].width},
                   {"height", g.pages[p].height}};
      if (g.half) page["half"] = HalfName(g, p) + ".png";
      pages.push_back(std::move(page));
    }
    for (const Sprite& s : g.sprites)
      sprites[s.name] = {{"page", first + s.page}, {"x", s.x},     {"y", s.y},         {"w", s.w},          {"h", s.h},
                         {"left", s.left},         {"top", s.top}, {"width", s.width}, {"height", s.height}};
  }
  ordered index{{"pages", std::move(pages)}, {"sprites", ordered::object()}};
  for (auto& [name, entry] : sprites) index["sprites"][name] = std::move(entry);
  const std::string path = outDir + "/atlases.json";
  std::ofstream out(path);
  out << index.dump(2) << "\n";
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteAtlases(const Content& content, const std::vector<SpriteJob>& jobs, const std::string& spritesDir,
                  const std::string& outDir) {
  std::filesystem::create_directories(outDir);
  std::vector<Group> groups = EmptyGroups(content);
  for (const SpriteJob& job : jobs) {
    const std::string group = GroupOf(content, job);
    if (group.empty()) continue;
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.name == group; });
    Sprite s;
    s.name = job.name, s.width = job.width, s.height = job.height;
    s.sliced = job.NineSliced();
    g->sprites.push_back(std::move(s));
  }
  std::erase_if(groups, [](const Group& g) { return g.sprites.empty(); });
  // Largest first, so the last groups to start are short ones and every thread finishes at about the same time.
  std::vector<size_t> order(groups.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return groups[a].sprites.size() > groups[b].sprites.size(); });
  ParallelFor(order.size(), [&](size_t i) { BuildGroup(groups[order[i]], spritesDir, outDir); });
  WriteIndex(groups, outDir);
}
