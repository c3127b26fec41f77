/*
 * Synthesises the short effects: pop, grab, chime, blips and click. Each recipe reads its
 * parameters from JSON, mostly with defaults, fills a mono buffer sample by sample or with
 * AddBell, then normalises and fades it. Fades come after Normalise and only lower samples, so the
 * chosen peak is never exceeded. Noise comes from seeded generators, so equal parameters repeat
 * the same sound.
 */
#include "Synth.h"

#include "../common/Rng.h"

#include <algorithm>

using nlohmann::json;

// Renders the bell on its own, then mixes it in. The envelope's time constant is 0.28 of the
// length, so about 3% is left when the note ends; the partial at 2.76 times the pitch fades far
// sooner, which gives the strike.
void AddBell(Buffer& out, size_t at, double hz, double length, float gain, bool wrap) {
  Buffer note(SamplesFor(length));
  for (size_t i = 0; i < note.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double env = Pluck(t, 0.004, length * 0.28);
    double partial = Sine(hz * 2.76 * t) * std::exp(-t / (length * 0.08)) * 0.35;
    note[i] = static_cast<float>(env * (Sine(hz * t) + 0.25 * Sine(hz * 2 * t) + partial));
  }
  // With wrap the tail continues at the start of the loop; without it, whatever passes the end of
  // out is dropped.
  if (wrap) return AddWrapped(out, note, at, gain);
  for (size_t i = 0; i < note.size() && at + i < out.size(); ++i) out[at + i] += note[i] * gain;
}

// A bubble pop: a fast upward sweep with a click at the front and a glint on top.
Buffer Pop(const json& p) {
  double from = p.value("from", 300.0), to = p.value("to", 950.0), length = p.value("length", 0.3);
  Buffer out(SamplesFor(length));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // The sweep finishes after 35% of the length and eases out. It moves by ratio, not by Hz:
    // halfway, k = 0.5 gives an exponent of 0.75, so 300 to 950 stands at about 712 Hz.
    double t = static_cast<double>(i) / kRate, k = std::min(1.0, t / (length * 0.35));
    double hz = from * std::pow(to / from, 1 - (1 - k) * (1 - k));
    // Phase is accumulated because the pitch changes; computing hz * t would make it jump.
    phase += hz / kRate;
    double body = Sine(phase) * Pluck(t, 0.003, length * 0.25);
    double tick = t < 0.004 ? (1 - t / 0.004) * 0.6 : 0;
    out[i] = static_cast<float>(body + tick);
  }
  // Starting at 0.22 and lasting 0.75 of the length, the glint ends at 0.97, inside the buffer.
  AddBell(out, SamplesFor(length * 0.22), p.value("sparkle", 1800.0), length * 0.75, 0.35f, false);
  Normalise(out, 0.9);
  FadeIn(out, 0.001);
  FadeOut(out, 0.01);
  return out;
}

// A quick rising "bloop" with a puff of air, for the automatic merger's hands.
Buffer Grab(const json& p) {
  double from = p.value("from", 250.0), to = p.value("to", 620.0), length = p.value("length", 0.22);
  Buffer out(SamplesFor(length));
  Rng rng(SeedFrom("grab"));
  Biquad air;
  air.Bandpass(2500, 0.8);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate, k = t / length;
    // The square root makes the glide fastest at the start: a quarter of the way in, 250 to 620 is
    // already at 435 Hz.
    phase += (from + (to - from) * std::sqrt(k)) / kRate;
    double tone = Triangle(phase) * Pluck(t, 0.01, length * 0.35);
    // The sine arch brings the air to zero at both ends of the sound.
    double whoosh = air.Run(rng.Range(-1, 1)) * std::sin(M_PI * k) * 0.5;
    out[i] = static_cast<float>(tone + whoosh);
  }
  Normalise(out, 0.85);
  FadeOut(out, 0.01);
  return out;
}

// Bell notes one after another: the heart chime and the collect jingle.
Buffer Chime(const json& p) {
  const json& notes = p.at("notes");
  double spacing = p.value("spacing", 0.08), ring = p.value("ring", 0.6);
  Buffer out(SamplesFor(spacing * notes.size() + ring));
  // Each bell is 0.08 quieter than the one before, so the third plays at 0.84.
  for (size_t i = 0; i < notes.size(); ++i)
    AddBell(out, SamplesFor(spacing * i), MidiToHz(NoteNumber(notes[i].get<std::string>())), ring,
            static_cast<float>(1.0 - 0.08 * i), false);
  Normalise(out, 0.85);
  FadeOut(out, 0.02);
  return out;
}

// A roulette of short blips that slows down, landing on a high note.
Buffer Blips(const json& p) {
  int count = p.value("count", 14);
  double length = p.value("length", 1.3), base = NoteNumber(p.value("base", std::string("C5")));
  std::vector<int> scale = p.at("scale").get<std::vector<int>>();
  Rng rng(p.value("seed", 1u));
  Buffer out(SamplesFor(length + 0.3));
  for (int i = 0; i < count; ++i) {
    // The power of 1.6 widens the gaps. With 14 blips over 1.3 s, the first gap is about 0.02 s
    // and the last about 0.14 s.
    double t = length * std::pow(static_cast<double>(i) / count, 1.6);
    int degree = scale[rng.Below(0, static_cast<int>(scale.size()))] + 12 * rng.Below(0, 2);
    bool last = i == count - 1;
    // The last blip ignores its random degree and rings an octave above base. Its 0.3 s fits the
    // extra room in the buffer, since it starts before length.
    AddBell(out, SamplesFor(t), MidiToHz(base + (last ? 12 : degree)), last ? 0.3 : 0.09, last ? 1.0f : 0.6f, false);
  }
  Normalise(out, 0.85);
  FadeOut(out, 0.02);
  return out;
}

// A short, soft tick: a tiny noise burst over a pitched blip.
Buffer Click(const json& p) {
  double hz = p.value("freq", 1400.0), length = p.value("length", 0.07);
  Buffer out(SamplesFor(length));
  Rng rng(SeedFrom("click"));
  Biquad hp;
  hp.Highpass(3000, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The bracket makes the blip start at 1.5 times hz and settle to hz within a few hundredths of
    // a second.
    double blip = Sine(hz * t * (1 + 0.5 * std::exp(-t / 0.01))) * Pluck(t, 0.001, 0.015);
    double tick = hp.Run(rng.Range(-1, 1)) * std::exp(-t / 0.003);
    out[i] = static_cast<float>(blip + 0.6 * tick);
  }
  Normalise(out, 0.8);
  FadeIn(out, 0.001);
  FadeOut(out, 0.005);
  return out;
}
