/*
 * Draws a simulated run as one page of three stacked charts sharing a logarithmic time axis, and
 * saves it as a PNG. Write computes each chart's box and vertical range from the samples, lets
 * Frame paint the ground and time grid, then lays bands, decade lines and curves over it, so the
 * order of calls decides what stays visible. Chart and TimeAxis turn values and seconds into page
 * coordinates, and the drawing helpers share one cairo context whose colour, dash and font carry
 * over from call to call. Log charts hold exponents, so their values go through Log before they
 * reach Curve.
 */
#include "app/BalancePlot.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/Content.h"

namespace qt {

namespace {

constexpr double kWidth = 1600, kHeight = 1500;
constexpr double kLeft = 150, kRight = 60, kTop = 130;
constexpr double kGap = 70, kBottom = 90;

struct Rgb {
  double r, g, b;
};
constexpr Rgb kCoin{0.86, 0.58, 0.02}, kCosmodon{0.50, 0.28, 0.86}, kDinochron{0.05, 0.58, 0.62};
constexpr Rgb kInk{0.18, 0.16, 0.24}, kGrid{0.86, 0.86, 0.90};
// Behind the best-dino curve, one band per environment.
constexpr Rgb kBands[kEnvironmentCount] = {
    {0.85, 0.95, 0.80}, {0.98, 0.94, 0.78}, {0.82, 0.90, 0.98}, {0.88, 0.84, 0.97}, {0.98, 0.85, 0.92}};
// Indexed by AreaOf's result, as kBands is, so both lists must keep the same order.
constexpr const char* kBandNames[kEnvironmentCount] = {"Zoo", "Country", "Planet", "Space", "Divine"};

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void SetColor(cairo_t* c, Rgb k, double a = 1) { cairo_set_source_rgba(c, k.r, k.g, k.b, a); }

// Here y is the text's baseline and alignX the share of its width that lies left of x: 0 starts at
// x, 0.5 centres, 1 ends there. The font face and size stay set in the context afterwards.
void Label(cairo_t* c, double x, double y, const std::string& s, double size, double alignX = 0, bool bold = false) {
  cairo_select_font_face(c, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(c, size);
  cairo_text_extents_t e;
  cairo_text_extents(c, s.c_str(), &e);
  cairo_move_to(c, x - alignX * e.x_advance, y);
  cairo_show_text(c, s.c_str());
}

// A chart: its box on the page and its vertical scale (log10 or linear).
struct Chart {
  double x0, y0, x1, y1;
  // In the units of the scale: on a log chart these are exponents, so -1 stands for 0.1.
  double lo, hi;
  // Page y grows downwards, so lo lands on y1 and hi on y0. Nothing is clamped here, and hi must
  // differ from lo.
  double Y(double v) const { return y1 - (v - lo) / (hi - lo) * (y1 - y0); }
};

// Simulated time, log scale.
struct TimeAxis {
  double from, to;
  double x0, x1;
  // Times outside the axis land on its nearer edge. With from 60 and to 6000, 600 seconds falls
  // exactly halfway.
  double X(double seconds) const {
    const double t = std::clamp(seconds, from, to);
    return x0 + (std::log10(t) - std::log10(from)) / (std::log10(to) - std::log10(from)) * (x1 - x0);
  }
};

// 10 to the power `e` as an axis reads it: 0.1, 1, 10, 1K, 100M, 1T.
std::string Power(int e) {
  // Negative exponents share one label, which fits because the log charts start at -1.
  if (e < 0) return "0.1";
  static const char* kUnits[] = {"", "K", "M", "B", "T"};
  // The unit list ends at T, index 4, and 15 / 3 would read past it. Below that, 4 splits into 10
  // and K and gives 10K.
  if (e >= 15) return "1e" + std::to_string(e);
  return std::to_string(static_cast<long>(std::lround(std::pow(10, e % 3)))) + kUnits[e / 3];
}

void Frame(cairo_t* c, const Chart& p, const TimeAxis& t, const std::string& title) {
  SetColor(c, {1, 1, 1});
  cairo_rectangle(c, p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
  cairo_fill(c);
  struct Tick {
    double seconds;
    const char* label;
  };
  static constexpr Tick kTicks[] = {{60, "1 min"},           {300, "5 min"},          {600, "10 min"},
                                    {1800, "30 min"},        {3600, "1 h"},           {3 * 3600, "3 h"},
                                    {6 * 3600, "6 h"},       {12 * 3600, "12 h"},     {86400, "1 day"},
                                    {2 * 86400, "2 d"},      {4 * 86400, "4 d"},      {7 * 86400, "1 week"},
                                    {14 * 86400, "2 weeks"}, {30 * 86400, "30 days"}, {60 * 86400, "60 days"}};
  cairo_set_line_width(c, 1);
  for (const Tick& k : kTicks) {
    // X would clamp an outside tick to an edge, and all the later ones would pile up on the right
    // border.
    if (k.seconds < t.from || k.seconds > t.to) continue;
    const double x = t.X(k.seconds);
    SetColor(c, kGrid);
    cairo_move_to(c, x, p.y0);
    cairo_line_to(c, x, p.y1);
    cairo_stroke(c);
    SetColor(c, kInk);
    Label(c, x, p.y1 + 26, k.label, 18, 0.5);
  }
  SetColor(c, kInk);
  Label(c, p.x0, p.y0 - 14, title, 24, 0, true);
  // The border comes after the grid lines, so they do not cut into it.
  cairo_set_line_width(c, 2);
  cairo_rectangle(c, p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
  cairo_stroke(c);
}

// One curve through the samples that have a value; breaks where a sample has none.
void Curve(cairo_t* c, const Chart& p, const TimeAxis& t, const std::vector<BalanceSample>& samples,
           const std::function<std::optional<double>(const BalanceSample&)>& value, Rgb color, double width,
           bool dashed = false) {
  SetColor(c, color);
  cairo_set_line_width(c, width);
  const double dash[] = {8, 6};
  // A dash count of 0 means a solid line.
  cairo_set_dash(c, dash, dashed ? 2 : 0, 0);
  bool drawing = false;
  for (const BalanceSample& s : samples) {
    // Samples before the axis starts count as gaps. X would otherwise squeeze them all onto the
    // left edge.
    const auto v = s.seconds >= t.from ? value(s) : std::nullopt;
    if (!v) {
      drawing = false;
      continue;
    }
    // Values beyond the scale run along the chart's edge instead of leaving its box.
    const double x = t.X(s.seconds), y = p.Y(std::clamp(*v, p.lo, p.hi));
    if (drawing)
      cairo_line_to(c, x, y);
    else
      cairo_move_to(c, x, y);
    drawing = true;
  }
  // All pieces are stroked as one path. A sample with gaps on both sides is only a move and leaves
  // no mark.
  cairo_stroke(c);
  // The dash pattern would otherwise carry over to whatever is stroked next.
  cairo_set_dash(c, dash, 0, 0);
}

// Zero and negative values have no logarithm, so they become gaps in the curve.
std::optional<double> Log(double v) { return v > 0 ? std::optional<double>(std::log10(v)) : std::nullopt; }

void Legend(cairo_t* c, double x, double y, Rgb color, const std::string& label, bool dashed) {
  SetColor(c, color);
  cairo_set_line_width(c, 4);
  const double dash[] = {8, 6};
  cairo_set_dash(c, dash, dashed ? 2 : 0, 0);
  cairo_move_to(c, x, y - 7);
  cairo_line_to(c, x + 44, y - 7);
  cairo_stroke(c);
  cairo_set_dash(c, dash, 0, 0);
  SetColor(c, kInk);
  Label(c, x + 54, y, label, 19);
}

// A decade grid on a log chart: a line at every power of ten, a label at every `labelEvery`-th from 1 up (and at
// the bottom when it is below 1).
void Decades(cairo_t* c, const Chart& p, int labelEvery) {
  for (int e = static_cast<int>(std::ceil(p.lo)); e <= p.hi; ++e) {
    SetColor(c, kGrid);
    cairo_set_line_width(c, e % labelEvery == 0 ? 1.5 : 0.8);
    cairo_move_to(c, p.x0, p.Y(e));
    cairo_line_to(c, p.x1, p.Y(e));
    cairo_stroke(c);
    // With labelEvery 3 and a bottom of -1 the labels fall on -1, 0, 3 and 6, read as 0.1, 1, 1K
    // and 1M. The remaining lines stay bare.
    if (e % labelEvery != 0 && e >= 0) continue;
    SetColor(c, kInk);
    Label(c, p.x0 - 12, p.Y(e) + 6, Power(e), 18, 1);
  }
}

}  // namespace

void BalancePlot::Write(const std::string& path) const {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kWidth), static_cast<int>(kHeight)),
                  cairo_surface_destroy);
  Context ctx(cairo_create(surface.get()), cairo_destroy);
  cairo_t* c = ctx.get();
  SetColor(c, {0.96, 0.96, 0.98});
  cairo_paint(c);

  // At least 120 seconds keeps the end above the axis start of 60; equal ends would make X divide
  // by zero.
  const double end = std::max(run_.hours * 3600, 120.0);
  const TimeAxis t{60, end, kLeft, kWidth - kRight};
  SetColor(c, kInk);
  Label(c, kLeft, 50,
        "Quarrytail balance: " + run_.bot + " bot, " + BalanceReport::Duration(run_.hours * 3600) + " (seed " +
            std::to_string(run_.seed) + ")",
        32, 0, true);
  Label(c, kWidth - kRight, 50, "simulated time, log scale", 20, 1);
  // The reach times of the environments, as the table gives them.
  std::string reached;
  const auto& rows = catalogue_.dinoMaster;
  for (const BalanceMilestone& m : run_.milestones) {
    // An environment opens at the row whose env differs from the row before. The final level's
    // number is tested first because it is not a row index, and n > 0 keeps n - 1 inside the
    // catalogue.
    const bool first = m.dinoNumber == kFinalLevelMilestone ||
                       (m.dinoNumber > 0 && m.dinoNumber < static_cast<int>(rows.size()) &&
                        rows[static_cast<size_t>(m.dinoNumber)].env != rows[static_cast<size_t>(m.dinoNumber - 1)].env);
    if (!first) continue;
    reached += std::string(reached.empty() ? "" : ",   ") +
               (m.dinoNumber == kFinalLevelMilestone ? "final level 1"
                                                     : kBandNames[AreaOf(rows[static_cast<size_t>(m.dinoNumber)].env)]) +
               " " + BalanceReport::Duration(m.seconds);
  }
  Label(c, kLeft, 88, "Reached:   " + (reached.empty() ? std::string("no new environment") : reached), 20);

  // What margins and gaps leave is split in three: (1500 - 130 - 90 - 140) / 3 = 380 pixels a
  // chart.
  const double h = (kHeight - kTop - kBottom - 2 * kGap) / 3;
  // Money: income and balances of the three currencies.
  double top = 0;
  for (const BalanceSample& s : run_.samples)
    for (double v : {s.coins, s.cosmodons, s.dinochrons, s.coinsPerSec, s.cosmodonsPerMin, s.dinochronsPerMin})
      top = std::max(top, v);
  // Adding 1 to top keeps the logarithm defined for a run without money. A top of 2,500,000 gives
  // 6.4, rounded up to 7, plus 1 is 8, so at least one decade stays free above the highest value.
  // The scale reaches 1K or more in any case.
  const Chart money{kLeft, kTop, kWidth - kRight, kTop + h, -1, std::max(3.0, std::ceil(std::log10(top + 1)) + 1)};
  Frame(c, money, t, "Money (log scale): income solid, balance dashed");
  Decades(c, money, 3);
  const auto& s = run_.samples;
  // Balances are drawn first and thinner, so the income curves lie over them.
  Curve(
      c, money, t, s, [](const BalanceSample& x) { return Log(x.coins); }, kCoin, 2, true);
  Curve(
      c, money, t, s, [](const BalanceSample& x) { return Log(x.cosmodons); }, kCosmodon, 2, true);
  Curve(
      c, money, t, s, [](const BalanceSample& x) { return Log(x.dinochrons); }, kDinochron, 2, true);
  Curve(
      c, money, t, s, [](const BalanceSample& x) { return Log(x.coinsPerSec); }, kCoin, 4);
  Curve(
      c, money, t, s, [](const BalanceSample& x) { return Log(x.cosmodonsPerMin); }, kCosmodon, 4);
  Curve(
      c, money, t, s, [](const BalanceSample& x) { return Log(x.dinochronsPerMin); }, kDinochron, 4);
  Legend(c, money.x0 + 20, money.y0 + 34, kCoin, "coins a second", false);
  Legend(c, money.x0 + 300, money.y0 + 34, kCosmodon, "cosmodons a minute", false);
  Legend(c, money.x0 + 620, money.y0 + 34, kDinochron, "dinochrons a minute", false);
  Legend(c, money.x0 + 940, money.y0 + 34, kInk, "balances", true);

  // Progress: the best dino over the environments' bands, and where each environment opened.
  const auto& master = catalogue_.dinoMaster;
  // A minimum of 2 keeps the scale's height above zero when the catalogue is empty.
  const double levels = static_cast<double>(std::max<size_t>(master.size(), 2));
  const Chart best{kLeft, kTop + h + kGap, kWidth - kRight, kTop + 2 * h + kGap, 0, levels};
  Frame(c, best, t, "Best dino (the final dino's level counts on top)");
  for (int e = 0; e < kEnvironmentCount; ++e) {
    // Finds the span of rows in this environment: rows 8 to 15 give lo 8 and hi 16, since row n
    // fills the strip from n to n + 1. This expects an environment's rows to be contiguous, as a
    // band also covers whatever lies between its first and last row.
    double lo = -1, hi = -1;
    for (size_t n = 0; n < master.size(); ++n)
      if (AreaOf(master[n].env) == e) {
        if (lo < 0) lo = static_cast<double>(n);
        hi = static_cast<double>(n) + 1;
      }
    if (lo < 0) continue;
    SetColor(c, kBands[e]);
    // The rectangle starts at Y(hi), the smaller page y. One pixel is left free at each side
    // because the border, 2 wide, reaches that far into the box. The bands are opaque and hide the
    // time grid beneath them.
    cairo_rectangle(c, best.x0 + 1, best.Y(hi), best.x1 - best.x0 - 2, best.Y(lo) - best.Y(hi));
    cairo_fill(c);
    SetColor(c, kInk, 0.7);
    Label(c, best.x1 - 10, (best.Y(lo) + best.Y(hi)) / 2 + 7, kBandNames[e], 19, 1);
    SetColor(c, kInk);
    Label(c, best.x0 - 12, best.Y(lo) + 6, std::to_string(static_cast<int>(lo)), 18, 1);
  }
  // The added 0.5 puts the curve in the middle of a dino's strip. The final dino's levels add one
  // step at most: best 36 with finalLevel 3 gives 37.5, which Curve cuts to the top of a chart of
  // 37 rows.
  Curve(
      c, best, t, s,
      [](const BalanceSample& x) { return std::optional<double>(x.best + std::min(x.finalLevel, 1) + 0.5); }, kInk, 4);
  // Each label takes the lowest line above the bottom where it meets no other.
  std::vector<std::vector<std::pair<double, double>>> lines;
  // Each entry of lines holds the horizontal spans already taken on one text line, counted upwards
  // from the chart's bottom.
  for (const BalanceMilestone& m : run_.milestones) {
    const bool opens =
        m.dinoNumber == kFinalLevelMilestone ||
        (m.dinoNumber < static_cast<int>(master.size()) && m.dinoNumber > 0 &&
         master[static_cast<size_t>(m.dinoNumber)].env != master[static_cast<size_t>(m.dinoNumber - 1)].env);
    // Milestones before the axis starts would all be clamped to its left edge, so they appear only
    // in the heading above the charts.
    if (!opens || m.seconds < t.from) continue;
    const double x = t.X(m.seconds);
    SetColor(c, kInk, 0.6);
    cairo_set_line_width(c, 1.5);
    const double dash[] = {4, 4};
    cairo_set_dash(c, dash, 2, 0);
    cairo_move_to(c, x, best.y0);
    cairo_line_to(c, x, best.y1);
    cairo_stroke(c);
    cairo_set_dash(c, dash, 0, 0);
    const std::string label = m.dinoNumber == kFinalLevelMilestone
                                  ? "final level 1"
                                  : kBandNames[AreaOf(master[static_cast<size_t>(m.dinoNumber)].env)];
    const std::string text = label + " " + BalanceReport::Duration(m.seconds);
    // The width is measured with the face left by the latest Label call, so only the size is set,
    // to the 17 used for drawing below.
    cairo_set_font_size(c, 17);
    cairo_text_extents_t e;
    cairo_text_extents(c, text.c_str(), &e);
    // Right of its line, or left of it where the chart ends.
    const bool left = x + 6 + e.x_advance > best.x1 - 4;
    const double from = left ? x - 6 - e.x_advance : x + 6, to = from + e.x_advance;
    size_t line = 0;
    for (; line < lines.size(); ++line) {
      bool free = true;
      // Spans need more than 8 pixels between them. Beside a label from 400 to 520, one starting
      // at 525 does not fit and tries the next line up.
      for (const auto& [a, b] : lines[line]) free = free && (to < a - 8 || from > b + 8);
      if (free) break;
    }
    // The search ran through every line without finding room, so a new one is opened on top.
    if (line == lines.size()) lines.emplace_back();
    lines[line].push_back({from, to});
    SetColor(c, {1, 1, 1}, 0.8);
    // Lines are 24 pixels apart, and the pale box keeps text readable over bands and curve.
    cairo_rectangle(c, from - 3, best.y1 - 28 - 24 * static_cast<double>(line), e.x_advance + 6, 22);
    cairo_fill(c);
    SetColor(c, kInk);
    Label(c, from, best.y1 - 12 - 24 * static_cast<double>(line), text, 17);
  }

  // Pace: how far away the next useful purchase is, against the two-to-ten-minute band.
  double slowest = 1;
  for (const BalanceSample& x : run_.samples)
    if (x.nextPurchaseMinutes) slowest = std::max(slowest, *x.nextPurchaseMinutes);
  // The scale runs from 0.1 minutes to between 100 and 100,000. A slowest purchase of 450 minutes
  // gives 2.65, rounded up to 3, so the top is 1,000.
  const Chart pace{kLeft,
                   kTop + 2 * (h + kGap),
                   kWidth - kRight,
                   kTop + 3 * h + 2 * kGap,
                   -1,
                   std::clamp(std::ceil(std::log10(slowest)), 2.0, 5.0)};
  Frame(c, pace, t, "Minutes of income the next useful purchase costs (log scale; aim: 2 to 10)");
  SetColor(c, {0.80, 0.94, 0.80});
  // Exponent 1 is 10 minutes, the upper edge of the band, and log10(2) the lower. Decades follows
  // so that its lines lie over the band.
  cairo_rectangle(c, pace.x0 + 1, pace.Y(1), pace.x1 - pace.x0 - 2, pace.Y(std::log10(2)) - pace.Y(1));
  cairo_fill(c);
  Decades(c, pace, 1);
  Curve(
      c, pace, t, s,
      [](const BalanceSample& x) { return x.nextPurchaseMinutes ? Log(*x.nextPurchaseMinutes) : std::nullopt; },
      {0.85, 0.25, 0.2}, 3);

  // A surface that could not be created also ends up here: cairo hands out an inert object in an
  // error state, drawing on it does nothing, and the write returns that error.
  if (cairo_surface_write_to_png(surface.get(), path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

}  // namespace qt
