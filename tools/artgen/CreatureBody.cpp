/*
 * Paints a creature's far legs, torso, arm and head from the measurements in Ctx's Anatomy and the
 * colours in its Look. Functions collect outlines as Shape callbacks, then hand them over with a
 * gradient and an outline colour derived from the same fill. The belly patch and chin are laid
 * over parts painted earlier and rely on a clip to stay inside them.
 */
#include "Creature.h"

#include <cmath>

namespace {

// Leg and foot stay separate shapes: one path holding both could cancel out where they overlap.
void AddLimb(std::vector<Shape>& shapes, const Limb& l) {
  // The limb is copied into the closure, so the shape does not depend on the caller's reference.
  // The foot ellipse overlaps the tube's end and reaches 0.06 of the thickness below the foot
  // point (0.34 - 0.28).
  shapes.push_back([l](cairo_t* cr) {
    Tube(cr, {l.top, Lerp(l.top, l.foot, 0.5), l.foot + Pt{0, -l.thick * 0.3}}, l.thick, l.thick * 0.92);
  });
  shapes.push_back([l](cairo_t* cr) {
    Ellipse(cr, l.foot + Pt{l.thick * 0.12, -l.thick * 0.28}, l.thick * 0.62, l.thick * 0.34);
  });
}

// Little claws on a paw.
void Nails(Ctx& c, Pt from, Pt step, int count, double r) {
  Color nail = c.look.colors.horn;
  for (int i = 0; i < count; ++i)
    FillShape(
        c.cr, [&](cairo_t* cr) { Ellipse(cr, from + step * i, r, r * 0.8); }, nail.Alpha(0.9));
}

cairo_pattern_t* BodyFill(const Ctx& c, Color base) {
  const Anatomy& a = c.a;
  // With rx 1, ry 0.8 and a tail 0.4 wide at its root, the reach is 2.3 + 0.4 = 2.7.
  double reach = std::max(a.rx, a.ry) * 2.3 + (a.hasTail ? a.tailW0 : 0);
  return RadialShade(base, a.Local(0.25 * a.rx, -0.85 * a.ry), reach);
}

}  // namespace

void DrawFarLimbs(Ctx& c) {
  std::vector<Shape> shapes;
  for (const Limb& l : c.a.farLegs) AddLimb(shapes, l);
  // Leaving here, before BodyFill, means no pattern is created for a creature without far legs.
  if (shapes.empty()) return;
  Color far = c.look.colors.body.Darker(0.22);
  PaintGroup(c.cr, shapes, BodyFill(c, far), c.look.Outline(far), c.LineWidth());
}

void DrawMainBody(Ctx& c) {
  const Anatomy& a = c.a;
  std::vector<Shape> shapes;
  if (a.hasTail) shapes.push_back([&a](cairo_t* cr) { Tube(cr, a.tailSpine, a.tailW0, a.tailW1); });
  shapes.push_back([&a](cairo_t* cr) { BodyPath(cr, a); });
  if (a.hasNeck)
    shapes.push_back([&a](cairo_t* cr) {
      // The spine runs on to the head's centre, so the neck ends inside the skull ellipse instead
      // of at its edge.
      Tube(cr,
           Bezier(a.neckBase, Lerp(a.neckBase, a.head, 0.4) + Pt{0.1, 0}, Lerp(a.neckBase, a.head, 0.75), a.head, 12),
           a.neckW0, a.neckW1);
    });
  for (const Limb& l : a.nearLegs) AddLimb(shapes, l);
  Color body = c.look.colors.body;
  PaintGroup(c.cr, shapes, BodyFill(c, body), c.look.Outline(body), c.LineWidth());
}

// Belly patch and a soft gloss, kept inside the body outline.
void DrawBodyShading(Ctx& c) {
  const Anatomy& a = c.a;
  cairo_t* cr = c.cr;
  if (a.plan != "egg") {
    cairo_save(cr);
    // cairo_save does not save the path, so anything left in it would otherwise become part of the
    // clip.
    cairo_new_path(cr);
    BodyPath(cr, a);
    cairo_clip(cr);
    Pt centre = a.Local(0.22 * a.rx, 0.62 * a.ry);
    Color belly = c.look.colors.belly;
    cairo_pattern_t* p = RadialShade(belly, centre + Pt{0, -a.ry * 0.3}, a.rx * 0.9);
    cairo_new_path(cr);
    Ellipse(cr, centre, a.rx * 0.72, a.ry * 0.55, a.tilt);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source, so ours can be dropped once the fill is
    // done.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
  // Eggs get the gloss too. The clip has been lifted by now, so only its position and size decide
  // where it lands.
  Highlight(cr, a.Local(0.05 * a.rx, -0.6 * a.ry), a.rx * 0.45, a.ry * 0.2, a.tilt - 0.15, 0.45);
}

void DrawArm(Ctx& c) {
  if (!c.a.hasArms) return;
  const Limb& l = c.a.arm;
  // Serving as both control points, the elbow pulls the curve's middle three quarters of the way
  // to it: 0.225 of the thickness forward.
  Pt elbow = Lerp(l.top, l.foot, 0.5) + Pt{l.thick * 0.3, -l.thick * 0.1};
  Shape arm = [&l, elbow](cairo_t* cr) { Tube(cr, Bezier(l.top, elbow, elbow, l.foot, 8), l.thick, l.thick * 0.75); };
  Color body = c.look.colors.body;
  PaintShape(c.cr, arm, BodyFill(c, body), c.look.Outline(body), c.LineWidth());
  Nails(c, l.foot + Pt{l.thick * 0.3, l.thick * 0.05}, Pt{-l.thick * 0.1, l.thick * 0.2}, 2, l.thick * 0.13);
}

void DrawHead(Ctx& c) {
  const Anatomy& a = c.a;
  if (!a.hasHead) return;
  cairo_t* cr = c.cr;
  Shape skull = [&a](cairo_t* k) { Ellipse(k, a.head, a.headR, a.headR * 0.94); };
  Shape muzzle = [&a](cairo_t* k) { Ellipse(k, a.snout, a.snoutRx, a.snoutRy, -0.08); };
  Color body = c.look.colors.body;
  PaintGroup(cr, {skull, muzzle},
             RadialShade(body, a.head + Pt{-a.headR * 0.1, -a.headR * 0.55}, a.headR * 2.2 + a.snoutRx),
             c.look.Outline(body), c.LineWidth());
  // Lighter chin under the muzzle, the same tone as the belly.
  cairo_save(cr);
  cairo_new_path(cr);
  // The chin ellipse is wider than the muzzle and centred near its lower edge, so this clip cuts
  // off what spills over.
  muzzle(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  Ellipse(cr, a.snout + Pt{-a.snoutRx * 0.1, a.snoutRy * 0.85}, a.snoutRx * 1.1, a.snoutRy * 0.62);
  SetColor(cr, c.look.colors.belly.Alpha(0.9));
  cairo_fill(cr);
  cairo_restore(cr);
  Highlight(cr, a.head + Pt{-a.headR * 0.15, -a.headR * 0.55}, a.headR * 0.45, a.headR * 0.22, -0.2, 0.55);
}
