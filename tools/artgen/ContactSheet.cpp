/*
 * Draws three PNG sheets of the creatures: each design in its own colours, a few designs in
 * palette and shiny looks, and a few in their moving poses. Each sheet works out a grid from fixed
 * cell sizes, creates a canvas, paints background and title, then fills the grid through one
 * shared cell helper that places and draws the creature and writes a caption. The loaded content
 * is only read, and its creature list must be ordered by number because two of the sheets index it
 * directly.
 */
#include "Content.h"
#include "Creature.h"
#include "Sprites.h"

#include <string>
#include <vector>

namespace {

constexpr int kCell = 200;
constexpr int kLabel = 44;
const Color kInk = Color::Hex("#4A3A5E");

void SheetBackground(cairo_t* cr, int w, int h) {
  cairo_pattern_t* p = LinearShade(Color::Hex("#FFF8EC"), Color::Hex("#EEF6FF"), {0, 0}, {0, static_cast<double>(h)});
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Label(cairo_t* cr, const std::string& text, double cx, double y, double size, bool bold) {
  cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Ink starts x_bearing away from the pen point, so both are taken off: width 80 and bearing 2
  // around cx 100 start at 58, and the ink covers 60 to 140.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, y);
  SetColor(cr, kInk);
  cairo_show_text(cr, text.c_str());
}

void Cell(cairo_t* cr, double x, double y, const CreatureDesign& design, const Look& look, const std::string& caption,
          const Pose& pose = {}) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // cairo_save does not cover the path, so anything left by earlier drawing, such as the current
  // point after text, is dropped before the card is outlined.
  cairo_new_path(cr);
  RoundRect(cr, 4, 4, kCell - 8, kCell - 8, 18);
  SetColor(cr, Color{1, 1, 1, 0.75});
  cairo_fill(cr);
  cairo_translate(cr, 4, 4);
  // The creature gets the 192 by 192 pixels inside the 4 pixel margin; the translation above makes
  // the card corner its canvas origin.
  DrawCreature(cr, design, look, Place(design, kCell - 8, kCell - 8, Framing::Pen), kCell - 8, kCell - 8, Framing::Pen,
               pose);
  cairo_restore(cr);
  Label(cr, caption, x + kCell / 2.0, y + kCell + 18, 15, true);
}

void CreatureSheet(const Content& c, const std::string& path) {
  // Rounds up to whole rows: 37 creatures give (37 + 7) / 8 = 5.
  const int cols = 8, rows = (static_cast<int>(c.creatures.size()) + cols - 1) / cols;
  int w = cols * kCell, h = rows * (kCell + kLabel) + 60;
  cairo_surface_t* s = NewCanvas(w, h);
  cairo_t* cr = cairo_create(s);
  SheetBackground(cr, w, h);
  Label(cr, "Quarrytail creatures", w / 2.0, 40, 26, true);
  for (const CreatureDesign& design : c.creatures) {
    // The number picks the cell: 10 lands in column 2, row 1, at x 400 and y 60 + 244 = 304.
    int i = design.number;
    Cell(cr, (i % cols) * kCell, 60 + (i / cols) * (kCell + kLabel), design, OwnLook(design),
         std::to_string(i) + "  " + design.name);
  }
  cairo_destroy(cr);
  WritePng(s, path);
  cairo_surface_destroy(s);
}

void VariantSheet(const Content& c, const std::string& path) {
  // Indexes into the creature list, which must hold at least 35 entries; LoadContent insists on
  // 37. Changing how many are listed means changing the fives below.
  const int levels[] = {1, 8, 20, 28, 34};
  // One column for own colours and one for the shiny stand either side of the palette: 10 colours
  // give 12 columns.
  const int cols = static_cast<int>(c.palette.size()) + 2;
  int w = cols * kCell, h = 5 * (kCell + kLabel) + 60;
  cairo_surface_t* s = NewCanvas(w, h);
  cairo_t* cr = cairo_create(s);
  SheetBackground(cr, w, h);
  Label(cr, "Paint variants and shinies", w / 2.0, 40, 26, true);
  for (int row = 0; row < 5; ++row) {
    const CreatureDesign& design = c.creatures[levels[row]];
    double y = 60 + row * (kCell + kLabel);
    Cell(cr, 0, y, design, OwnLook(design), design.name);
    for (size_t k = 0; k < c.palette.size(); ++k)
      Cell(cr, (k + 1) * kCell, y, design, PaintLook(design, c.palette[k].color), c.palette[k].name);
    Cell(cr, (cols - 1) * kCell, y, design, ShinyLook(design), "Shiny");
  }
  cairo_destroy(cr);
  WritePng(s, path);
  cairo_surface_destroy(s);
}

// Each row one creature: its rest pose, the steps of its walk cycle and its breath, side by side.
void WalkSheet(const Content& c, const std::string& path) {
  struct Row {
    int level;
    int paint;  // palette colour, -1 for its own colours
    bool shiny;
  };
  const Row rows[] = {{1, -1, false},  {5, -1, false},  {6, -1, false},  {8, -1, false},  {13, -1, false},
                      {15, -1, false}, {20, -1, false}, {23, -1, false}, {27, -1, false}, {31, -1, false},
                      {36, -1, false}, {24, 3, false},  {12, -1, true}};
  const std::vector<Pose> poses = MovingPoses();
  const int cols = static_cast<int>(poses.size()) + 1, count = static_cast<int>(std::size(rows));
  int w = cols * kCell, h = count * (kCell + kLabel) + 60;
  cairo_surface_t* s = NewCanvas(w, h);
  cairo_t* cr = cairo_create(s);
  SheetBackground(cr, w, h);
  Label(cr, "Walk cycles and breath", w / 2.0, 40, 26, true);
  for (int r = 0; r < count; ++r) {
    const CreatureDesign& design = c.creatures[rows[r].level];
    const Look look = rows[r].shiny        ? ShinyLook(design)
                      : rows[r].paint >= 0 ? PaintLook(design, c.palette[rows[r].paint].color)
                                           : OwnLook(design);
    const std::string name = design.name + (rows[r].shiny ? " shiny" : rows[r].paint >= 0 ? " painted" : "");
    double y = 60 + r * (kCell + kLabel);
    Cell(cr, 0, y, design, look, name);
    for (size_t k = 0; k < poses.size(); ++k) {
      // Relies on MovingPoses listing the walk steps first; poses from kWalkFrames on are
      // captioned as breath.
      const std::string caption = k < kWalkFrames ? "step " + std::to_string(k + 1) : "breath";
      Cell(cr, (k + 1) * kCell, y, design, look, caption, poses[k]);
    }
  }
  cairo_destroy(cr);
  WritePng(s, path);
  cairo_surface_destroy(s);
}

}  // namespace

void WriteContactSheets(const Content& content, const std::string& outDir) {
  CreatureSheet(content, outDir + "/creatures.png");
  VariantSheet(content, outDir + "/variants.png");
  WalkSheet(content, outDir + "/walk.png");
}
