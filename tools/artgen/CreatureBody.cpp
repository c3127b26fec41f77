#include "Creature.h"

#include <cmath>

namespace {

// Leg and foot stay separate shapes: one path holding both could cancel out where they overlap.
void addLimb(std::vector<Shape>& shapes, const Limb& l) {
  shapes.push_back([l](cairo_t* cr) {
    tube(cr, {l.top, lerp(l.top, l.foot, 0.5), l.foot + Pt{0, -l.thick * 0.3}}, l.thick, l.thick * 0.92);
  });
  shapes.push_back([l](cairo_t* cr) {
    ellipse(cr, l.foot + Pt{l.thick * 0.12, -l.thick * 0.28}, l.thick * 0.62, l.thick * 0.34);
  });
}

// Little claws on a paw.
void nails(Ctx& c, Pt from, Pt step, int count, double r) {
  Color nail = c.look.colors.horn;
  for (int i = 0; i < count; ++i)
    fillShape(
        c.cr, [&](cairo_t* cr) { ellipse(cr, from + step * i, r, r * 0.8); }, nail.alpha(0.9));
}

cairo_pattern_t* bodyFill(const Ctx& c, Color base) {
  const Anatomy& a = c.a;
  double reach = std::max(a.rx, a.ry) * 2.3 + (a.hasTail ? a.tailW0 : 0);
  return radialShade(base, a.local(0.25 * a.rx, -0.85 * a.ry), reach);
}

}  // namespace

void drawFarLimbs(Ctx& c) {
  std::vector<Shape> shapes;
  for (const Limb& l : c.a.farLegs) addLimb(shapes, l);
  if (shapes.empty()) return;
  Color far = c.look.colors.body.darker(0.22);
  paintGroup(c.cr, shapes, bodyFill(c, far), c.look.outline(far), c.lw());
}

void drawMainBody(Ctx& c) {
  const Anatomy& a = c.a;
  std::vector<Shape> shapes;
  if (a.hasTail) shapes.push_back([&a](cairo_t* cr) { tube(cr, a.tailSpine, a.tailW0, a.tailW1); });
  shapes.push_back([&a](cairo_t* cr) { bodyPath(cr, a); });
  if (a.hasNeck)
    shapes.push_back([&a](cairo_t* cr) {
      tube(cr,
           bezier(a.neckBase, lerp(a.neckBase, a.head, 0.4) + Pt{0.1, 0}, lerp(a.neckBase, a.head, 0.75), a.head, 12),
           a.neckW0, a.neckW1);
    });
  for (const Limb& l : a.nearLegs) addLimb(shapes, l);
  Color body = c.look.colors.body;
  paintGroup(c.cr, shapes, bodyFill(c, body), c.look.outline(body), c.lw());
}

// Belly patch and a soft gloss, kept inside the body outline.
void drawBodyShading(Ctx& c) {
  const Anatomy& a = c.a;
  cairo_t* cr = c.cr;
  if (a.plan != "egg") {
    cairo_save(cr);
    cairo_new_path(cr);
    bodyPath(cr, a);
    cairo_clip(cr);
    Pt centre = a.local(0.22 * a.rx, 0.62 * a.ry);
    Color belly = c.look.colors.belly;
    cairo_pattern_t* p = radialShade(belly, centre + Pt{0, -a.ry * 0.3}, a.rx * 0.9);
    cairo_new_path(cr);
    ellipse(cr, centre, a.rx * 0.72, a.ry * 0.55, a.tilt);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  highlight(cr, a.local(0.05 * a.rx, -0.6 * a.ry), a.rx * 0.45, a.ry * 0.2, a.tilt - 0.15, 0.45);
}

void drawArm(Ctx& c) {
  if (!c.a.hasArms) return;
  const Limb& l = c.a.arm;
  Pt elbow = lerp(l.top, l.foot, 0.5) + Pt{l.thick * 0.3, -l.thick * 0.1};
  Shape arm = [&l, elbow](cairo_t* cr) { tube(cr, bezier(l.top, elbow, elbow, l.foot, 8), l.thick, l.thick * 0.75); };
  Color body = c.look.colors.body;
  paintShape(c.cr, arm, bodyFill(c, body), c.look.outline(body), c.lw());
  nails(c, l.foot + Pt{l.thick * 0.3, l.thick * 0.05}, Pt{-l.thick * 0.1, l.thick * 0.2}, 2, l.thick * 0.13);
}

void drawHead(Ctx& c) {
  const Anatomy& a = c.a;
  if (!a.hasHead) return;
  cairo_t* cr = c.cr;
  Shape skull = [&a](cairo_t* k) { ellipse(k, a.head, a.headR, a.headR * 0.94); };
  Shape muzzle = [&a](cairo_t* k) { ellipse(k, a.snout, a.snoutRx, a.snoutRy, -0.08); };
  Color body = c.look.colors.body;
  paintGroup(cr, {skull, muzzle},
             radialShade(body, a.head + Pt{-a.headR * 0.1, -a.headR * 0.55}, a.headR * 2.2 + a.snoutRx),
             c.look.outline(body), c.lw());
  // Lighter chin under the muzzle, the same tone as the belly.
  cairo_save(cr);
  cairo_new_path(cr);
  muzzle(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  ellipse(cr, a.snout + Pt{-a.snoutRx * 0.1, a.snoutRy * 0.85}, a.snoutRx * 1.1, a.snoutRy * 0.62);
  setColor(cr, c.look.colors.belly.alpha(0.9));
  cairo_fill(cr);
  cairo_restore(cr);
  highlight(cr, a.head + Pt{-a.headR * 0.15, -a.headR * 0.55}, a.headR * 0.45, a.headR * 0.22, -0.2, 0.55);
}
