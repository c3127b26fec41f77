#include "Synth.h"

#include "../common/Rng.h"

#include <algorithm>

using nlohmann::json;

void addBell(Buffer& out, size_t at, double hz, double length, float gain, bool wrap) {
  Buffer note(samplesFor(length));
  for (size_t i = 0; i < note.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = pluck(t, 0.004, length * 0.28);
    double partial = sine(hz * 2.76 * t) * std::exp(-t / (length * 0.08)) * 0.35;
    note[i] = static_cast<float>(env * (sine(hz * t) + 0.25 * sine(hz * 2 * t) + partial));
  }
  if (wrap) return addWrapped(out, note, at, gain);
  for (size_t i = 0; i < note.size() && at + i < out.size(); ++i) out[at + i] += note[i] * gain;
}

// A bubble pop: a fast upward sweep with a click at the front and a glint on top.
Buffer pop(const json& p) {
  double from = p.value("from", 300.0), to = p.value("to", 950.0), length = p.value("length", 0.3);
  Buffer out(samplesFor(length));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate, k = std::min(1.0, t / (length * 0.35));
    double hz = from * std::pow(to / from, 1 - (1 - k) * (1 - k));
    phase += hz / kRate;
    double body = sine(phase) * pluck(t, 0.003, length * 0.25);
    double tick = t < 0.004 ? (1 - t / 0.004) * 0.6 : 0;
    out[i] = static_cast<float>(body + tick);
  }
  addBell(out, samplesFor(length * 0.22), p.value("sparkle", 1800.0), length * 0.75, 0.35f, false);
  normalise(out, 0.9);
  fadeIn(out, 0.001);
  fadeOut(out, 0.01);
  return out;
}

// A quick rising "bloop" with a puff of air, for the automatic merger's hands.
Buffer grab(const json& p) {
  double from = p.value("from", 250.0), to = p.value("to", 620.0), length = p.value("length", 0.22);
  Buffer out(samplesFor(length));
  Rng rng(seedFrom("grab"));
  Biquad air;
  air.bandpass(2500, 0.8);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate, k = t / length;
    phase += (from + (to - from) * std::sqrt(k)) / kRate;
    double tone = triangle(phase) * pluck(t, 0.01, length * 0.35);
    double whoosh = air.run(rng.range(-1, 1)) * std::sin(M_PI * k) * 0.5;
    out[i] = static_cast<float>(tone + whoosh);
  }
  normalise(out, 0.85);
  fadeOut(out, 0.01);
  return out;
}

// Bell notes one after another: the heart chime and the collect jingle.
Buffer chime(const json& p) {
  const json& notes = p.at("notes");
  double spacing = p.value("spacing", 0.08), ring = p.value("ring", 0.6);
  Buffer out(samplesFor(spacing * notes.size() + ring));
  for (size_t i = 0; i < notes.size(); ++i)
    addBell(out, samplesFor(spacing * i), midiToHz(noteNumber(notes[i].get<std::string>())), ring,
            static_cast<float>(1.0 - 0.08 * i), false);
  normalise(out, 0.85);
  fadeOut(out, 0.02);
  return out;
}

// A roulette of short blips that slows down, landing on a high note.
Buffer blips(const json& p) {
  int count = p.value("count", 14);
  double length = p.value("length", 1.3), base = noteNumber(p.value("base", std::string("C5")));
  std::vector<int> scale = p.at("scale").get<std::vector<int>>();
  Rng rng(p.value("seed", 1u));
  Buffer out(samplesFor(length + 0.3));
  for (int i = 0; i < count; ++i) {
    double t = length * std::pow(static_cast<double>(i) / count, 1.6);
    int degree = scale[rng.below(0, static_cast<int>(scale.size()))] + 12 * rng.below(0, 2);
    bool last = i == count - 1;
    addBell(out, samplesFor(t), midiToHz(base + (last ? 12 : degree)), last ? 0.3 : 0.09, last ? 1.0f : 0.6f, false);
  }
  normalise(out, 0.85);
  fadeOut(out, 0.02);
  return out;
}

// A short, soft tick: a tiny noise burst over a pitched blip.
Buffer click(const json& p) {
  double hz = p.value("freq", 1400.0), length = p.value("length", 0.07);
  Buffer out(samplesFor(length));
  Rng rng(seedFrom("click"));
  Biquad hp;
  hp.highpass(3000, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double blip = sine(hz * t * (1 + 0.5 * std::exp(-t / 0.01))) * pluck(t, 0.001, 0.015);
    double tick = hp.run(rng.range(-1, 1)) * std::exp(-t / 0.003);
    out[i] = static_cast<float>(blip + 0.6 * tick);
  }
  normalise(out, 0.8);
  fadeIn(out, 0.001);
  fadeOut(out, 0.005);
  return out;
}
