// The atlas pages the window draws sprites from: every small sprite is on one, at the place the index gives, with
// its pixels unchanged, clear of its neighbours, and grouped with what is on screen at the same time.
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace assets;
using nlohmann::json;

namespace {

// Pixels kept free between two rectangles and between a rectangle and the page edge.
constexpr int kGutter = 2;
constexpr int kMaxPage = 2048;
// Longest side of a sprite that still goes on a page; 320 itself is packed, 321 is not.
constexpr int kMaxPacked = 320;

// Parsed on the first call and shared by the tests after that. An unreadable file leaves a value
// without "sprites", which the first atlas test asserts on.
const json& Manifest() {
  static const json m = ReadJson(AssetsDir() / "sprites" / "manifest.json");
  return m;
}

const json& Atlases() {
  static const json a = ReadJson(AssetsDir() / "atlases" / "atlases.json");
  return a;
}

// A rectangle on a page when it comes from the index, or within the sprite's own canvas when
// KeptRect returns it, in which case the name stays empty.
struct Rect {
  std::string sprite;
  int x = 0, y = 0, w = 0, h = 0;
};

// Here w and h are the trimmed size on the page; the index keeps the untrimmed canvas size apart,
// as width and height. A missing key throws and so fails the test.
Rect RectOf(const std::string& name, const json& e) {
  return {name, e.at("x").get<int>(), e.at("y").get<int>(), e.at("w").get<int>(), e.at("h").get<int>()};
}

// The sprites of each page, by page index.
std::vector<std::vector<Rect>> RectsByPage() {
  std::vector<std::vector<Rect>> pages(Atlases().at("pages").size());
  for (const auto& [name, e] : Atlases().at("sprites").items()) {
    const size_t page = e.at("page").get<size_t>();
    // An entry with a page number past the end is left out to keep the indexing in range. The page
    // size test checks those numbers itself, so such an entry does not go unnoticed.
    if (page < pages.size()) pages[page].push_back(RectOf(name, e));
  }
  return pages;
}

bool Small(const json& entry) {
  return entry.at("width").get<int>() <= kMaxPacked && entry.at("height").get<int>() <= kMaxPacked;
}

// A creature's painted looks stay single files: the window gathers those on screen itself.
bool Painted(const std::string& name) { return name.starts_with("dino_") && name.find("_color_") != std::string::npos; }

// The group a sprite belongs in: the nine-sliced pieces together, a creature's still looks and faces with its
// environment's, their walk and breath frames on that environment's frame pages, what shows only while something
// happens with the effects, the rest with the UI.
std::string ExpectedGroup(const std::string& name, const std::vector<std::string>& envOfLevel) {
  // Asked first, so a sprite with a border goes to the border pages whatever its name starts with.
  // A name the manifest lacks throws here.
  if (Manifest().at("sprites").at(name).contains("border")) return "ui_borders";
  // Both prefixes are five characters long, so index 5 is where a level number would start.
  // face_egg_shiny has a letter there and falls through to the UI group.
  if ((name.starts_with("dino_") || name.starts_with("face_")) && std::isdigit(static_cast<unsigned char>(name[5]))) {
    // stoi stops at the first character that is not a digit: dino_12_walk_3 gives level 12. A
    // level beyond the creature list throws.
    const std::string env = envOfLevel.at(static_cast<size_t>(std::stoi(name.substr(5))));
    const bool frame = name.find("_walk_") != std::string::npos || name.find("_breath") != std::string::npos;
    return frame ? env + "_frames" : env;
  }
  for (const char* effect : {"fx_", "tut_", "hand_", "heart", "nest"})
    if (name.starts_with(effect)) return "effects";
  return "ui";
}

// The position in the creature list serves as the level, so the list must start at level 0 and
// have no gaps. Names are lowercased to match the page names.
std::vector<std::string> EnvOfLevel() {
  std::vector<std::string> envs;
  const json creatures = ReadJson(ContentDir() / "art" / "creatures.json");
  for (const json& c : creatures.at("creatures")) {
    std::string env = c.at("env").get<std::string>();
    std::transform(env.begin(), env.end(), env.begin(), [](unsigned char ch) { return std::tolower(ch); });
    envs.push_back(env);
  }
  return envs;
}

// The bounding box of pixels with any alpha grown by one and clamped; the whole canvas for a nine-sliced piece; a
// single pixel at the corner for one with nothing visible.
Rect KeptRect(const Pixels& sprite, bool sliced) {
  // A nine-sliced piece stays whole because its borders are measured from the canvas edges.
  if (sliced) return {"", 0, 0, sprite.width, sprite.height};
  int x0 = sprite.width, y0 = sprite.height, x1 = -1, y1 = -1;
  for (int y = 0; y < sprite.height; ++y)
    for (int x = 0; x < sprite.width; ++x)
      if (sprite.At(x, y) >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  if (x1 < 0) return {"", 0, 0, 1, 1};
  // The extra pixel keeps a transparent rim where the canvas has room. Visible columns 10 to 20 of
  // a canvas 64 wide become 9 to 21, a width of 13; a sprite touching column 0 stays at 0.
  x0 = std::max(x0 - 1, 0), y0 = std::max(y0 - 1, 0);
  x1 = std::min(x1 + 1, sprite.width - 1), y1 = std::min(y1 + 1, sprite.height - 1);
  return {"", x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

// Checks manifest and index against each other in both directions. Size is tested before the
// painted names, so a large sprite is counted as large whatever it is called. A missing file stops
// the test at the start, before the lookups that would throw.
TEST(Atlas, PacksEverySmallSpriteButThePaintedLooksAndLeavesLargerOnesSingle) {
  ASSERT_TRUE(Manifest().contains("sprites")) << "manifest.json missing or unreadable";
  ASSERT_TRUE(Atlases().contains("sprites") && Atlases().contains("pages")) << "atlases.json missing or unreadable";
  const json& packed = Atlases().at("sprites");
  int large = 0, painted = 0;
  for (const auto& [name, entry] : Manifest().at("sprites").items()) {
    SCOPED_TRACE(name);
    if (!Small(entry)) {
      ++large;
      EXPECT_FALSE(packed.contains(name)) << "a full-screen picture was packed";
      continue;
    }
    if (Painted(name)) {
      ++painted;
      EXPECT_FALSE(packed.contains(name)) << "a painted look was packed";
      continue;
    }
    ASSERT_TRUE(packed.contains(name)) << "not on any page";
    // The index must repeat the untrimmed canvas size, which trimming would otherwise lose.
    EXPECT_EQ(packed.at(name).at("width"), entry.at("width"));
    EXPECT_EQ(packed.at(name).at("height"), entry.at("height"));
  }
  // Both counts guard against a pass that proves nothing: if no sprite took one of those branches,
  // its rule was never tried.
  EXPECT_GT(large, 0) << "the backgrounds should stay single files";
  EXPECT_GT(painted, 0) << "the painted looks should stay single files";
  // The way back: a packed name that the manifest does not know is a leftover.
  for (const auto& [name, entry] : packed.items()) EXPECT_TRUE(Manifest().at("sprites").contains(name)) << name;
}

// Checks each page's index entry against its decoded file, then its rectangles against the edges
// and against each other in pairs. The sides must be multiples of 4 and at most kMaxPage.
TEST(Atlas, PagesHaveTheirStatedSizesAndRectanglesKeepAGutterInside) {
  const json& pages = Atlases().at("pages");
  const auto byPage = RectsByPage();
  for (size_t i = 0; i < pages.size(); ++i) {
    const json& page = pages[i];
    SCOPED_TRACE(page.dump());
    const int width = page.at("width").get<int>(), height = page.at("height").get<int>();
    EXPECT_EQ(page.at("file").get<std::string>(), page.at("name").get<std::string>() + ".png");
    EXPECT_TRUE(width <= kMaxPage && height <= kMaxPage && width % 4 == 0 && height % 4 == 0);
    const Pixels file = LoadPixels(AssetsDir() / "atlases" / page.at("file").get<std::string>());
    ASSERT_TRUE(file.loaded);
    EXPECT_EQ(file.width, width);
    EXPECT_EQ(file.height, height);
    EXPECT_FALSE(byPage[i].empty()) << "a page holds nothing";
    const auto& rects = byPage[i];
    for (size_t a = 0; a < rects.size(); ++a) {
      const Rect& r = rects[a];
      // On a page 64 wide, a rectangle 20 wide may start anywhere from x = 2 to x = 42, since 42 +
      // 20 + 2 = 64.
      EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= kGutter && r.y >= kGutter && r.x + r.w + kGutter <= width &&
                  r.y + r.h + kGutter <= height)
          << r.sprite << " runs into the page edge";
      // Starting at a + 1 compares each pair once and never a rectangle with itself.
      for (size_t b = a + 1; b < rects.size(); ++b) {
        const Rect& o = rects[b];
        // A gap along one axis is enough. After a rectangle at x = 2 with width 20, a neighbour in
        // the same rows may start at x = 24 or later.
        const bool apart = r.x + r.w + kGutter <= o.x || o.x + o.w + kGutter <= r.x || r.y + r.h + kGutter <= o.y ||
                           o.y + o.h + kGutter <= r.y;
        EXPECT_TRUE(apart) << r.sprite << " and " << o.sprite << " touch or overlap";
      }
    }
  }
  // Needed because RectsByPage silently drops entries whose page does not exist.
  for (const auto& [name, e] : Atlases().at("sprites").items()) EXPECT_LT(e.at("page").get<size_t>(), pages.size());
}

// Takes the group from each page's name and compares it with the group expected for each sprite on
// it. The page names are checked first, as the group is cut out of them.
TEST(Atlas, SpritesShareAPageWithWhatIsOnScreenWithThem) {
  const std::vector<std::string> envOfLevel = EnvOfLevel();
  const json& pages = Atlases().at("pages");
  std::map<std::string, int> pagesOfGroup;
  for (const json& page : pages) {
    const std::string name = page.at("name").get<std::string>();
    // The last underscore parts group from number, so zoo_frames_0 is page 0 of zoo_frames and not
    // part of zoo.
    const size_t cut = name.rfind('_');
    ASSERT_NE(cut, std::string::npos) << name;
    // The map entry starts at 0 and grows with each page seen, so the pages of one group must be
    // listed in rising order without gaps.
    EXPECT_EQ(name.substr(cut + 1), std::to_string(pagesOfGroup[name.substr(0, cut)]++)) << "pages count from 0";
  }
  for (const auto& [name, e] : Atlases().at("sprites").items()) {
    const std::string page = pages.at(e.at("page").get<size_t>()).at("name").get<std::string>();
    EXPECT_EQ(page.substr(0, page.rfind('_')), ExpectedGroup(name, envOfLevel)) << name;
  }
  // A sample of the groups, so that one whose pages vanished altogether is noticed.
  for (const char* group : {"zoo", "zoo_frames", "country", "divine_frames", "effects", "ui", "ui_borders"})
    EXPECT_TRUE(pagesOfGroup.contains(group)) << group;
}

// Works out each sprite's kept rectangle from its own file, then compares position, size and
// pixels with the page. Pixels no rectangle claims must be fully transparent.
TEST(Atlas, PagesHoldEachSpriteTrimmedToItsVisiblePixels) {
  const json& pages = Atlases().at("pages");
  const json& manifest = Manifest().at("sprites");
  const auto byPage = RectsByPage();
  long kept = 0, canvas = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    const Pixels page = LoadPixels(AssetsDir() / "atlases" / pages[i].at("file").get<std::string>());
    ASSERT_TRUE(page.loaded) << pages[i].dump();
    std::vector<bool> covered(page.argb.size(), false);
    for (const Rect& r : byPage[i]) {
      SCOPED_TRACE(r.sprite);
      const json& e = Atlases().at("sprites").at(r.sprite);
      const Pixels sprite = LoadPixels(AssetsDir() / "sprites" / (r.sprite + ".png"));
      ASSERT_TRUE(sprite.loaded);
      const Rect want = KeptRect(sprite, manifest.at(r.sprite).contains("border"));
      // left and top say where the kept rectangle sat in the full canvas, while r.x and r.y say
      // where it lies on the page.
      const int left = e.at("left").get<int>(), top = e.at("top").get<int>();
      // Must hold before the pixel loop, which uses r.w and r.h to step through both pictures and
      // would otherwise read outside the sprite.
      ASSERT_TRUE(std::tie(want.x, want.y, want.w, want.h) == std::tie(left, top, r.w, r.h))
          << "kept rectangle at " << left << "," << top << " " << r.w << "x" << r.h << ", want " << want.x << ","
          << want.y << " " << want.w << "x" << want.h;
      int differing = 0;
      for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
          // The same offset is applied from both corners, and the whole premultiplied word has to
          // match, alpha included.
          differing += page.At(r.x + x, r.y + y) != sprite.At(want.x + x, want.y + y);
          covered[static_cast<size_t>(r.y + y) * page.width + r.x + x] = true;
        }
      EXPECT_EQ(differing, 0) << "pixels differ from the sprite's own file";
      kept += static_cast<long>(r.w) * r.h;
      canvas += static_cast<long>(sprite.width) * sprite.height;
    }
    long strays = 0;
    // Catches colour bleeding into the gutters as well as pictures that have no index entry.
    for (size_t p = 0; p < page.argb.size(); ++p) strays += !covered[p] && (page.argb[p] >> 24) != 0;
    EXPECT_EQ(strays, 0) << pages[i].at("name") << ": visible pixels outside every rectangle";
  }
  // Compares summed areas, so a single sprite that fills its canvas is fine as long as others
  // shrink.
  EXPECT_LT(kept, canvas) << "trimming kept every canvas whole";
}

// Every page but the nine-sliced pieces' comes at half resolution too, for sprites drawn at half their size or less:
// each pixel the mean of the four under it (colours weighted by their alpha), every rectangle on whole texels,
// nothing visible outside them.
TEST(Atlas, HalfPagesAreTheFullPagesAtHalfResolution) {
  const json& pages = Atlases().at("pages");
  const auto byPage = RectsByPage();
  int halves = 0;
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string name = pages[i].at("name").get<std::string>();
    SCOPED_TRACE(name);
    // The rule is checked both ways: a page without a half must belong to ui_borders, and a page
    // with one must not.
    if (!pages[i].contains("half")) {
      EXPECT_TRUE(name.starts_with("ui_borders_")) << "only the nine-sliced pieces come whole alone";
      continue;
    }
    EXPECT_FALSE(name.starts_with("ui_borders_"));
    ++halves;
    const Pixels full = LoadPixels(AssetsDir() / "atlases" / pages[i].at("file").get<std::string>());
    const Pixels half = LoadPixels(AssetsDir() / "atlases" / pages[i].at("half").get<std::string>());
    ASSERT_TRUE(full.loaded && half.loaded);
    // Exact doubling lets the loops below read full pixels at 2 * x + 1 and 2 * y + 1 without
    // leaving the page.
    ASSERT_EQ(half.width * 2, full.width);
    ASSERT_EQ(half.height * 2, full.height);
    std::vector<bool> inside(half.argb.size(), false);
    for (const Rect& r : byPage[i]) {
      // An odd start would make one half texel mix the sprite with the gutter beside it.
      EXPECT_TRUE(r.x % 2 == 0 && r.y % 2 == 0) << r.sprite << " starts between two texels of the half page";
      // The end is rounded up so that an odd size keeps its last column. With x = 10 and w = 13
      // the half page uses texels 5 to 11, the last one covering columns 22 and 23.
      for (int y = r.y / 2; y < (r.y + r.h + 1) / 2; ++y)
        for (int x = r.x / 2; x < (r.x + r.w + 1) / 2; ++x) inside[static_cast<size_t>(y) * half.width + x] = true;
    }
    // cairo keeps colours premultiplied: the alpha-weighted mean is then the plain mean of the four.
    int wrong = 0;
    long strays = 0;
    for (int y = 0; y < half.height; ++y)
      for (int x = 0; x < half.width; ++x) {
        const uint32_t got = half.At(x, y);
        strays += !inside[static_cast<size_t>(y) * half.width + x] && (got >> 24) != 0;
        // Takes the four bytes of the word one by one, so alpha is checked like the colours.
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          // k % 2 and k / 2 visit the offsets (0,0), (1,0), (0,1) and (1,1).
          for (int k = 0; k < 4; ++k) sum += static_cast<int>((full.At(2 * x + k % 2, 2 * y + k / 2) >> (8 * c)) & 255);
          // Allows a rounding difference of 3 steps per channel. Values 255, 255, 0 and 0 sum to
          // 510, and 510 / 4 is cut to 127, so 124 to 130 pass.
          wrong += std::abs(static_cast<int>((got >> (8 * c)) & 255) - sum / 4) > 3;
        }
      }
    EXPECT_EQ(wrong, 0) << "channels not the mean of the four under them";
    EXPECT_EQ(strays, 0) << "visible texels outside every rectangle";
  }
  // Makes sure enough pages took the comparison above rather than being skipped.
  EXPECT_GT(halves, 10);
}

// The manifest calls a picture opaque (the window then draws nothing under it) only when every pixel is.
TEST(Manifest, MarksOpaqueOnlyThePicturesWithoutATransparentPixel) {
  int marked = 0;
  for (const auto& [name, entry] : Manifest().at("sprites").items()) {
    // An entry without the flag reads as not opaque and is skipped, so an unmarked picture that
    // happens to be opaque does not fail here.
    if (!entry.value("opaque", false)) continue;
    SCOPED_TRACE(name);
    ++marked;
    const Pixels p = LoadPixels(AssetsDir() / "sprites" / (name + ".png"));
    ASSERT_TRUE(p.loaded);
    EXPECT_TRUE(std::all_of(p.argb.begin(), p.argb.end(), [](uint32_t v) { return (v >> 24) == 255; }));
  }
  // The backdrops must carry the flag, since the loop above would accept a manifest that marks
  // nothing.
  for (const char* backdrop : {"bg_zoo", "bg_country", "bg_planet", "bg_space", "bg_divine"})
    EXPECT_TRUE(Manifest().at("sprites").at(backdrop).value("opaque", false)) << backdrop;
  EXPECT_FALSE(Manifest().at("sprites").at("dino_1").value("opaque", false));
  EXPECT_GE(marked, 5);
}
