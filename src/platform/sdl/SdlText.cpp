#include "platform/sdl/SdlText.h"

#include <cmath>
#include <cstdio>

namespace qt {

namespace {
constexpr size_t kCachedLabels = 600;
constexpr size_t kMeasuredLabels = 4000;
// Layouts are small (a few quads each): enough for every label on screen plus the recent values of counters.
constexpr size_t kCachedLayouts = 4000;
constexpr Uint32 kReplacement = 0xFFFD;
const SDL_Color kOutlineColor{40, 30, 60, 255};

// Where TTF_RenderUTF8_Blended_Wrapped may break a line.
bool IsDelimiter(Uint32 c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The codepoint at `pos` of valid UTF-8, `pos` moved past it.
Uint32 NextCodepoint(const std::string& s, size_t& pos) {
  const auto b = static_cast<unsigned char>(s[pos]);
  const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  Uint32 c = n == 1 ? b : b & (0x3F >> (n - 1));
  for (int i = 1; i < n; ++i) c = c << 6 | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
  pos += n;
  return c;
}
}  // namespace

std::vector<Uint32> DecodeUtf8(const std::string& text) {
  std::vector<Uint32> out;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && text[i] != '\0') {
    const auto b = static_cast<unsigned char>(text[i]);
    int len = 0;
    Uint32 c = 0, least = 0;
    if (b < 0x80) {
      len = 1, c = b;
    } else if (b >= 0xC2 && b < 0xE0) {
      len = 2, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b < 0xF0) {
      len = 3, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b < 0xF5) {
      len = 4, c = b & 0x07, least = 0x10000;
    }
    if (len == 0) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    int got = 1;
    while (got < len && i + got < n && (static_cast<unsigned char>(text[i + got]) & 0xC0) == 0x80) {
      c = c << 6 | (static_cast<unsigned char>(text[i + got]) & 0x3F);
      ++got;
    }
    // A cut-short sequence stands for one bad character; its continuation bytes are not read again.
    const bool bad = got < len || c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000);
    out.push_back(bad ? kReplacement : c);
    i += got;
  }
  return out;
}

std::string EncodeUtf8(const std::vector<Uint32>& codepoints) {
  std::string s;
  for (Uint32 c : codepoints) {
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | c >> 6);
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | c >> 12);
      s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | c >> 18);
      s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

SdlText::SdlText(std::shared_ptr<SdlContext> context, std::string fontPath)
    : context_(std::move(context)), fontPath_(std::move(fontPath)), atlas_(context_->renderer) {}

SdlText::~SdlText() {
  for (auto& c : cache_) SDL_DestroyTexture(c.tex);
  for (auto& [s, f] : fonts_)
    if (f) TTF_CloseFont(f);
  for (auto& [s, f] : glyphFonts_)
    if (f) TTF_CloseFont(f);
}

std::string SdlText::Key(const std::string& text, int px, Color c, bool outline, int wrap, Align align) {
  char key[80];
  std::snprintf(key, sizeof key, "%d|%02x%02x%02x|%d|%d|%d|", px, ToByte(c.r), ToByte(c.g), ToByte(c.b), outline, wrap,
                static_cast<int>(align));
  return key + text;
}

TTF_Font* SdlText::Font(int px) {
  px = std::clamp(px, 6, 256);
  auto it = fonts_.find(px);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = fontPath_.empty() ? nullptr : TTF_OpenFont(fontPath_.c_str(), px);
  fonts_[px] = f;
  return f;
}

SDL_Texture* SdlText::Texture(const std::string& text, int px, Color c, bool outline, int& w, int& h, int wrap,
                              Align align) {
  const std::string k = Key(text, px, c, outline, wrap, align);
  if (auto it = index_.find(k); it != index_.end()) {
    cache_.splice(cache_.begin(), cache_, it->second);
    w = it->second->w;
    h = it->second->h;
    return it->second->tex;
  }
  TTF_Font* font = Font(px);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER);
  auto render = [&](SDL_Color col) {
    return wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), col, static_cast<Uint32>(wrap))
                    : TTF_RenderUTF8_Blended(font, text.c_str(), col);
  };
  const SDL_Color fg{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
  SDL_Surface* body = render(fg);
  if (!body) return nullptr;
  SDL_Surface* out = body;
  if (outline) {
    const int o = OutlineWidth(px);
    TTF_SetFontOutline(font, o);
    SDL_Surface* back = render(SDL_Color{40, 30, 60, 255});
    TTF_SetFontOutline(font, 0);
    if (back) {
      SDL_Rect at{o, o, body->w, body->h};
      SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(body, nullptr, back, &at);
      SDL_FreeSurface(body);
      out = back;
    }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(context_->renderer, out);
  w = out->w;
  h = out->h;
  SDL_FreeSurface(out);
  cache_.push_front({k, tex, w, h});
  index_[k] = cache_.begin();
  if (cache_.size() > kCachedLabels) {
    SDL_DestroyTexture(cache_.back().tex);
    index_.erase(cache_.back().key);
    cache_.pop_back();
  }
  return tex;
}

TTF_Font* SdlText::GlyphFont(int px, int outline) {
  auto it = glyphFonts_.find({px, outline});
  if (it != glyphFonts_.end()) return it->second;
  TTF_Font* f = fontPath_.empty() ? nullptr : TTF_OpenFont(fontPath_.c_str(), px);
  if (f) TTF_SetFontOutline(f, outline);
  glyphFonts_[{px, outline}] = f;
  return f;
}

int SdlText::Kerning(int px, Uint32 a, Uint32 b) {
  const uint64_t key = a | static_cast<uint64_t>(b) << 21 | static_cast<uint64_t>(px) << 42;
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  // SDL_ttf shapes with the font's positioning tables, which its kerning query does not read: the pair's kerning is
  // what its shaped width differs from the plain advances by.
  TTF_Font* f = GlyphFont(px, 0);
  int aMin = 0, aMax = 0, aAdv = 0, bMin = 0, bMax = 0, bAdv = 0, w = 0;
  TTF_GlyphMetrics32(f, a, &aMin, &aMax, nullptr, nullptr, &aAdv);
  TTF_GlyphMetrics32(f, b, &bMin, &bMax, nullptr, nullptr, &bAdv);
  int k = 0;
  if (TTF_SizeUTF8(f, EncodeUtf8({a, b}).c_str(), &w, nullptr) == 0) {
    const int left = std::min({0, aMin, aAdv + bMin});
    const int right = std::max({aMax, aAdv + bMax, aAdv + bAdv});
    // Only when the second glyph holds the right edge does its shift show in the width.
    if (aAdv + std::max(bMax, bAdv) >= aMax) k = w - (right - left);
  }
  return kerning_[key] = k;
}

void SdlText::Pens(TTF_Font* font, int px, int measured, Line& line) {
  const size_t n = line.codepoints.size();
  line.pens.assign(n, 0);
  int pen = 0, left = 0, right = 0, top = TTF_FontAscent(font);
  for (size_t j = 0; j < n; ++j) {
    int minx = 0, maxx = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(font, line.codepoints[j], &minx, &maxx, nullptr, &maxy, &adv);
    top = std::max(top, maxy);
    if (j > 0) pen += Kerning(px, line.codepoints[j - 1], line.codepoints[j]);
    line.pens[j] = pen;
    left = std::min(left, pen + minx);
    right = std::max({right, pen + maxx, pen + adv});
    pen += adv;
  }
  // Pair kerning rounds each pair to whole pixels while SDL_ttf keeps fractions: what that leaves over the line is
  // spread along it.
  if (n > 1 && measured > 0) {
    const int off = measured - (right - left);
    for (size_t j = 1; j < n; ++j)
      line.pens[j] += static_cast<int>(std::lround(static_cast<double>(off) * j / static_cast<double>(n - 1)));
  }
  // The line's pen starts past any ink left of it (the outline is in the metrics' right edge already); ink above the
  // ascent (a capital's accent) lowers the whole line.
  line.x += std::max(0, -left);
  line.y += top - TTF_FontAscent(font);
}

bool SdlText::Lines(const std::string& text, int px, int outline, int wrap, Align align, std::vector<Line>& lines,
                    int& w, int& h) {
  TTF_Font* font = GlyphFont(px, outline);
  int tw = 0, th = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &tw, &th) != 0 || tw == 0) return false;
  lines.clear();
  if (wrap <= 0) {
    lines.push_back({DecodeUtf8(text), {}, 0, 0});
    Pens(font, px, tw, lines.back());
    w = tw;
    h = th;
    return true;
  }
  // Lines break as TTF_RenderUTF8_Blended_Wrapped breaks them: after as many characters as fit the width, back at
  // the last space when there is one, and at every newline.
  std::vector<std::string> texts;
  size_t pos = 0;
  do {
    const size_t start = pos;
    int extent = 0, fit = 0;
    TTF_MeasureUTF8(font, text.c_str() + start, wrap, &extent, &fit);
    fit = std::max(fit, 1);
    size_t cut = std::string::npos;
    for (int count = 1; pos < text.size(); ++count) {
      const Uint32 c = NextCodepoint(text, pos);
      if (IsDelimiter(c)) {
        cut = pos;
        if (c == '\n' || (c == '\r' && text[pos] != '\n')) break;
      }
      if (count == fit) break;
    }
    if (cut != std::string::npos && pos < text.size()) pos = cut;
    texts.push_back(text.substr(start, pos - start));
  } while (pos < text.size());

  const int lineskip = TTF_FontLineSkip(font);
  w = texts.size() > 1 ? wrap : std::min(tw, wrap);
  h = std::max(th, lineskip) + lineskip * static_cast<int>(texts.size() - 1);
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string& t = texts[i];
    // A line aligns by its width with the space it broke at but without its line break, as SDL_ttf aligns it.
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    Line line{DecodeUtf8(t), {}, 0, static_cast<int>(i) * lineskip};
    int lw = 0;
    if (!t.empty() && TTF_SizeUTF8(font, t.c_str(), &lw, nullptr) == 0) {
      if (align == Align::Right) line.x = std::max(0, w - lw);
      if (align == Align::Center) line.x = std::max(0, w / 2 - lw / 2);
    }
    Pens(font, px, lw, line);
    lines.push_back(std::move(line));
  }
  return true;
}

const TextLayout* SdlText::Layout(const std::string& text, int px, Color c, bool outline, int wrap, Align align) {
  const std::string k = Key(text, px, c, outline, wrap, align);
  if (auto it = layoutIndex_.find(k); it != layoutIndex_.end()) {
    CachedLayout& cached = *it->second;
    if (atlas_.Generation(cached.page) == cached.generation) {
      layouts_.splice(layouts_.begin(), layouts_, it->second);
      return &cached.layout;
    }
    // Its glyph page was cleared for other texts: laid out afresh.
    layouts_.erase(it->second);
    layoutIndex_.erase(it);
  }
  const int size = std::clamp(px, 6, 256);
  const int o = outline ? OutlineWidth(px) : 0;
  const std::string clean = EncodeUtf8(DecodeUtf8(text));
  struct Layer {
    std::vector<Line> lines;
    int outline;
    SDL_Color color;
    int offset;
  };
  std::vector<Layer> layers;
  TextLayout layout;
  Layer body{{}, 0, {ToByte(c.r), ToByte(c.g), ToByte(c.b), 255}, 0};
  if (!Lines(clean, size, 0, wrap, align, body.lines, layout.w, layout.h)) return nullptr;
  Layer back{{}, o, kOutlineColor, 0};
  if (outline && Lines(clean, size, o, wrap, align, back.lines, layout.w, layout.h)) {
    // The outline goes round the body's glyphs where they stand: measured in its own font the line is wider, and
    // spreading that along it would stretch the outline past the body's last letters.
    back.lines = body.lines;
    body.offset = o;
    layers.push_back(std::move(back));
  }
  layers.push_back(std::move(body));

  std::vector<SdlGlyphAtlas::Want> wants;
  for (const Layer& l : layers)
    for (const Line& line : l.lines)
      for (Uint32 cp : line.codepoints)
        wants.push_back({GlyphFont(size, l.outline), cp, SdlGlyphAtlas::Key(cp, size, l.outline)});
  const int page = atlas_.Gather(wants);
  if (page < 0) return nullptr;
  layout.page = atlas_.PageTexture(page);
  for (const Layer& l : layers)
    for (const Line& line : l.lines)
      for (size_t j = 0; j < line.codepoints.size(); ++j) {
        const SdlGlyphAtlas::Glyph& g = atlas_.At(page, SdlGlyphAtlas::Key(line.codepoints[j], size, l.outline));
        if (g.src.w == 0) continue;
        const SDL_FRect dst{static_cast<float>(l.offset + line.x + line.pens[j] + g.left),
                            static_cast<float>(l.offset + line.y + g.top), static_cast<float>(g.src.w),
                            static_cast<float>(g.src.h)};
        layout.quads.push_back({g.src, dst, l.color});
      }
  layouts_.push_front({k, std::move(layout), page, atlas_.Generation(page)});
  layoutIndex_[k] = layouts_.begin();
  if (layouts_.size() > kCachedLayouts) {
    layoutIndex_.erase(layouts_.back().key);
    layouts_.pop_back();
  }
  return &layouts_.front().layout;
}

Vec2 SdlText::Size(const std::string& text, int px, bool outline) {
  const std::string key = std::to_string(px) + (outline ? "|o|" : "||") + text;
  if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
  TTF_Font* font = Font(px);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
  // The outline widens the drawn text by its width on every side.
  const int o = outline ? 2 * OutlineWidth(px) : 0;
  // Labels that count up make new texts every frame: the measures start afresh rather than grow without end.
  if (sizes_.size() >= kMeasuredLabels) sizes_.clear();
  return sizes_[key] = {static_cast<float>(w + o), static_cast<float>(h + o)};
}

std::string FindFont(const std::string& setting) {
  if (!setting.empty()) return setting;
  // A fixed query: nothing from outside reaches the command.
  FILE* p = popen("fc-match -f '%{file}' 'Comfortaa:bold' 2>/dev/null", "r");
  if (!p) return {};
  char buf[1024] = {};
  const size_t n = fread(buf, 1, sizeof buf - 1, p);
  pclose(p);
  return std::string(buf, n);
}

}  // namespace qt
