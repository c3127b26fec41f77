// Text laid out from cached glyphs against the same text rendered whole by SDL_ttf: same size, same pixels, one page.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/sdl/SdlText.h"

namespace qt {
namespace {

constexpr int kCanvas = 1024;

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string font = FindFont("");
    if (font.empty() || !std::filesystem::exists(font)) GTEST_SKIP() << "no font installed";
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvas, kCanvas, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(canvas_, nullptr);
    std::string error;
    context_ = SdlContext::Offscreen(canvas_, error);
    ASSERT_NE(context_, nullptr) << error;
    text_ = std::make_unique<SdlText>(context_, font);
  }
  void TearDown() override {
    text_.reset();
    context_.reset();
    if (canvas_) SDL_FreeSurface(canvas_);
  }

  // The alpha of the canvas's top-left w x h after `draw` on a cleared canvas.
  std::vector<int> Coverage(int w, int h, const std::function<void()>& draw) {
    SDL_Renderer* r = context_->renderer;
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    draw();
    SDL_RenderFlush(r);
    std::vector<int> alpha(static_cast<size_t>(w) * h);
    auto* px = static_cast<const Uint32*>(canvas_->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) alpha[y * w + x] = static_cast<int>(px[y * (canvas_->pitch / 4) + x] >> 24);
    return alpha;
  }
  std::vector<int> TextureCoverage(SDL_Texture* tex, int w, int h) {
    return Coverage(w, h, [&] {
      const SDL_Rect dst{0, 0, w, h};
      SDL_RenderCopy(context_->renderer, tex, nullptr, &dst);
    });
  }
  // The layout drawn as the batched renderer draws it: every quad in one geometry call on its page.
  std::vector<int> LayoutCoverage(const TextLayout& l) {
    return Coverage(l.w, l.h, [&] {
      int pw = 0, ph = 0;
      SDL_QueryTexture(l.page, nullptr, nullptr, &pw, &ph);
      std::vector<SDL_Vertex> v;
      for (const TextQuad& q : l.quads) {
        const float u0 = static_cast<float>(q.src.x) / pw, v0 = static_cast<float>(q.src.y) / ph;
        const float u1 = static_cast<float>(q.src.x + q.src.w) / pw, v1 = static_cast<float>(q.src.y + q.src.h) / ph;
        const float x0 = q.dst.x, y0 = q.dst.y, x1 = q.dst.x + q.dst.w, y1 = q.dst.y + q.dst.h;
        for (auto [x, y, u, t] : {std::array<float, 4>{x0, y0, u0, v0},
                                  {x1, y0, u1, v0},
                                  {x1, y1, u1, v1},
                                  {x0, y0, u0, v0},
                                  {x1, y1, u1, v1},
                                  {x0, y1, u0, v1}})
          v.push_back({{x, y}, q.color, {u, t}});
      }
      SDL_RenderGeometry(context_->renderer, l.page, v.data(), static_cast<int>(v.size()), nullptr, 0);
    });
  }

  SDL_Surface* canvas_ = nullptr;
  std::shared_ptr<SdlContext> context_;
  std::unique_ptr<SdlText> text_;
};

struct Case {
  const char* text;
  int px;
  bool outline;
  int wrap;
  Align align;
};
const Case kCases[] = {
    {"1,234,567", 24, false, 0, Align::Center},
    {"1,234,567", 40, true, 0, Align::Center},
    {"Quarrytail", 48, true, 0, Align::Center},
    {"Café é Mutaçöes", 32, true, 0, Align::Center},
    {"AVAVAV To Wavy fjord", 28, false, 0, Align::Center},
    {"(Wow!) 99% ×2 — ok?", 16, true, 0, Align::Center},
    {"Supercalifragilisticexpialidocious", 20, false, 0, Align::Center},
    {"Hatch an egg to meet a new creature", 24, false, 160, Align::Left},
    {"Hatch an egg to meet a new creature", 24, false, 160, Align::Center},
    {"Hatch an egg to meet a new creature", 24, true, 160, Align::Right},
    {"Line one\nLine two, longer", 22, true, 300, Align::Center},
    {"Supercalifragilisticexpialidocious", 24, false, 120, Align::Left},
    {"Éclair café déjà vu à la carte", 30, true, 200, Align::Right},
};

std::string Name(const Case& c) {
  return std::string(c.text) + " @" + std::to_string(c.px) + (c.outline ? " outlined" : "") + " wrap " +
         std::to_string(c.wrap) + " align " + std::to_string(static_cast<int>(c.align));
}

TEST_F(TextLayoutTest, SizeAndPixelsMatchTheWholeRendering) {
  const Color c{0.9f, 0.8f, 0.2f, 1};
  for (const Case& k : kCases) {
    SCOPED_TRACE(Name(k));
    // SDL_ttf wraps the outline on its own, and its lines then sit off centre round the body's: the layout keeps the
    // outline round the body instead, which the next test checks.
    if (k.outline && k.wrap > 0) continue;
    int tw = 0, th = 0;
    SDL_Texture* tex = text_->Texture(k.text, k.px, c, k.outline, tw, th, k.wrap, k.align);
    ASSERT_NE(tex, nullptr);
    const TextLayout* l = text_->Layout(k.text, k.px, c, k.outline, k.wrap, k.align);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->page, nullptr);
    EXPECT_NEAR(l->w, tw, 1);
    EXPECT_NEAR(l->h, th, 1);
    const std::vector<int> want = TextureCoverage(tex, tw, th);
    const std::vector<int> got = LayoutCoverage(*l);
    // Compared over the whole rendering's area: the ink's edges and its mean coverage.
    double diff = 0, ink = 0;
    int wantL = tw, wantR = -1, gotL = tw, gotR = -1;
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        const int a = want[y * tw + x];
        const int b = x < l->w && y < l->h ? got[y * l->w + x] : 0;
        diff += std::abs(a - b);
        ink += a;
        if (a > 128) wantL = std::min(wantL, x), wantR = std::max(wantR, x);
        if (b > 128) gotL = std::min(gotL, x), gotR = std::max(gotR, x);
      }
    EXPECT_NEAR(gotL, wantL, 1);
    EXPECT_NEAR(gotR, wantR, 1);
    // The difference as a share of the ink: a glyph off by a pixel on a thin stroke costs about 0.1.
    EXPECT_LT(diff / ink, 0.25) << "mean |alpha difference| " << diff / (tw * th);
  }
}

// The outline goes round the body evenly, on one line as on several: its ink reaches the outline's width past the
// body's on the left and on the right.
TEST_F(TextLayoutTest, TheOutlineSurroundsTheBodyEvenly) {
  const Color c{0.9f, 0.8f, 0.2f, 1};
  for (const Case& k : kCases) {
    if (!k.outline) continue;
    SCOPED_TRACE(Name(k));
    const TextLayout* l = text_->Layout(k.text, k.px, c, k.outline, k.wrap, k.align);
    ASSERT_NE(l, nullptr);
    const int o = std::max(1, k.px / 14), w = l->w + 2 * o, h = l->h;
    auto edges = [&](bool outlineLayer) {
      TextLayout layer{l->page, {}, w, h};
      for (const TextQuad& q : l->quads)
        if ((q.color.r == 40 && q.color.g == 30 && q.color.b == 60) == outlineLayer) layer.quads.push_back(q);
      const std::vector<int> a = LayoutCoverage(layer);
      int left = w, right = -1;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (a[y * w + x] > 128) left = std::min(left, x), right = std::max(right, x);
      return std::pair{left, right};
    };
    const auto [bodyL, bodyR] = edges(false);
    const auto [outL, outR] = edges(true);
    EXPECT_NEAR(bodyL - outL, o, 1);
    EXPECT_NEAR(outR - bodyR, o, 1);
  }
}

TEST_F(TextLayoutTest, WrappedLinesStayWithinTheWidth) {
  for (const Case& k : kCases) {
    if (k.wrap == 0) continue;
    SCOPED_TRACE(Name(k));
    const TextLayout* l = text_->Layout(k.text, k.px, Color{1, 1, 1, 1}, false, k.wrap, k.align);
    ASSERT_NE(l, nullptr);
    EXPECT_LE(l->w, k.wrap);
    for (const TextQuad& q : l->quads) {
      EXPECT_GE(q.dst.x, 0);
      EXPECT_LE(q.dst.x + q.dst.w, static_cast<float>(k.wrap));
    }
  }
}

TEST_F(TextLayoutTest, InvalidUtf8ReadsAsReplacementCharacters) {
  struct Bad {
    std::string bytes;
    std::vector<Uint32> codepoints;
  };
  const Bad bad[] = {
      {"\xff", {0xFFFD}},
      {"ab\xe2\x82", {'a', 'b', 0xFFFD}},        // cut short at the end
      {"\xe2\x82x", {0xFFFD, 'x'}},              // cut short by a plain byte
      {"\xc0\xaf!", {0xFFFD, 0xFFFD, '!'}},      // overlong
      {"\xed\xa0\x80", {0xFFFD}},                // a surrogate
      {"\xf4\x90\x80\x80", {0xFFFD}},            // past U+10FFFF
      {"\x80\x80", {0xFFFD, 0xFFFD}},            // continuations alone
      {std::string("a\0b", 3), {'a'}},           // stops at NUL as SDL_ttf does
      {"\xc3\xa9\xe2\x82\xac", {0xE9, 0x20AC}},  // "é€"
      {"\xf0\x9f\x90\xa3", {0x1F423}},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(testing::PrintToString(b.bytes));
    // Copied into a buffer of exactly its size, so a read past the end shows under the sanitizers.
    const std::string exact(b.bytes.data(), b.bytes.size());
    EXPECT_EQ(DecodeUtf8(exact), b.codepoints);
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(b.codepoints)), b.codepoints);
    const TextLayout* l = text_->Layout(exact, 24, Color{1, 1, 1, 1}, true);
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->quads.empty());
  }
}

TEST_F(TextLayoutTest, ACachedLabelRendersNothingNewAndACounterOnlyItsLayout) {
  const Color gold{1, 0.85f, 0.2f, 1};
  const TextLayout* first = text_->Layout("1,234,567", 30, gold, true);
  ASSERT_NE(first, nullptr);
  const SdlGlyphAtlas::Counters before = text_->GlyphCounters();
  EXPECT_EQ(text_->Layout("1,234,567", 30, gold, true), first);
  EXPECT_EQ(text_->GlyphCounters().glyphsRendered, before.glyphsRendered);
  EXPECT_EQ(text_->GlyphCounters().uploads, before.uploads);

  // Counting up through digits already seen: new layouts, no glyph rendered or uploaded.
  for (const char* next : {"1,234,566", "1,234,576", "7,654,321"}) {
    const TextLayout* l = text_->Layout(next, 30, gold, true);
    ASSERT_NE(l, nullptr);
    EXPECT_NE(l, first);
    EXPECT_EQ(l->quads.size(), first->quads.size());
  }
  EXPECT_EQ(text_->GlyphCounters().glyphsRendered, before.glyphsRendered);
  EXPECT_EQ(text_->GlyphCounters().uploads, before.uploads);
  // A colour of its own shares the white glyphs too.
  ASSERT_NE(text_->Layout("1,234,567", 30, Color{1, 0, 0, 1}, true), nullptr);
  EXPECT_EQ(text_->GlyphCounters().glyphsRendered, before.glyphsRendered);
}

TEST_F(TextLayoutTest, EveryLayoutKeepsToOnePageWhenPagesFill) {
  // Big glyphs of many letters fill pages: each text still lies on a single page, and a text whose page was
  // reused for others is laid out afresh rather than drawn from stale places.
  std::vector<std::string> texts;
  for (Uint32 base = 0x41; base < 0x41 + 6 * 30; base += 6) {
    std::vector<Uint32> cps;
    for (Uint32 c = base; c < base + 6; ++c) cps.push_back(c < 0x7F ? c : c + 0x60);
    texts.push_back(EncodeUtf8(cps));
  }
  for (int round = 0; round < 2; ++round)
    for (const std::string& t : texts) {
      SCOPED_TRACE(t);
      const TextLayout* l = text_->Layout(t, 140, Color{1, 1, 1, 1}, true);
      ASSERT_NE(l, nullptr);
      int pw = 0, ph = 0;
      ASSERT_EQ(SDL_QueryTexture(l->page, nullptr, nullptr, &pw, &ph), 0);
      for (const TextQuad& q : l->quads) {
        EXPECT_LE(q.src.x + q.src.w, pw);
        EXPECT_LE(q.src.y + q.src.h, ph);
      }
      // Drawn from its page, it matches the whole rendering: a quad read from a stale or wrong place costs far more
      // than the odd glyph (brackets, accents above capitals) placed a pixel off.
      int tw = 0, th = 0;
      SDL_Texture* tex = text_->Texture(t, 140, Color{1, 1, 1, 1}, true, tw, th);
      ASSERT_NE(tex, nullptr);
      ASSERT_EQ(l->w, tw);
      ASSERT_LE(tw, kCanvas);
      const std::vector<int> want = TextureCoverage(tex, tw, th);
      const std::vector<int> got = LayoutCoverage(*l);
      double diff = 0, ink = 0;
      for (size_t i = 0; i < want.size(); ++i) diff += std::abs(want[i] - got[i]), ink += want[i];
      EXPECT_LT(diff / ink, 0.4);
    }
  EXPECT_GT(text_->GlyphPages(), 1u);
}

}  // namespace
}  // namespace qt
