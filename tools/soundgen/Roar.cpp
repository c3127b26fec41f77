/*
 * Synthesises a creature's call from a JSON voice description. For each sample, Roar finds the
 * syllable and the position u within it, derives pitch and loudness from Contour and
 * SyllableEnvelope, and sends sawtooths plus noise through three parallel band-pass filters.
 * Phases and filter states run on across syllables.
 */
#include "Synth.h"

#include "../common/Rng.h"

#include <algorithm>
#include <array>

using nlohmann::json;

namespace {

using Formants = std::array<double, 3>;

// peakAt is a fraction of a syllable, while length is in seconds for the whole call. pitch needs
// three entries and syllables must be at least 1, as the length is divided by it.
struct RoarVoice {
  double length, peakAt, growl, rate, breath, vibrato, grit, drop;
  std::vector<double> pitch;  // start, peak, end in Hz
  Formants from, to;
  int syllables;
};

RoarVoice ReadVoice(const json& p) {
  RoarVoice v;
  v.length = p.value("length", 0.8);
  v.peakAt = p.value("peak", 0.3);
  v.growl = p.value("growl", 0.3);
  v.rate = p.value("rate", 30.0);
  v.breath = p.value("breath", 0.2);
  v.vibrato = p.value("vibrato", 0.02);
  v.grit = p.value("grit", 0.3);
  v.drop = p.value("drop", 0.9);
  v.pitch = p.at("pitch").get<std::vector<double>>();
  v.from = p.at("formants").at(0).get<Formants>();
  v.to = p.at("formants").at(1).get<Formants>();
  v.syllables = p.value("syllables", 1);
  return v;
}

// Maps 0..1 to 0..1 with flat ends, so glides start and stop without a kink; 0.25 gives about
// 0.16.
double Smooth(double u) { return u * u * (3 - 2 * u); }

// Pitch within one syllable: rise to the peak, then fall away.
double Contour(const RoarVoice& v, double u) {
  if (u < v.peakAt) return v.pitch[0] + (v.pitch[1] - v.pitch[0]) * Smooth(u / v.peakAt);
  return v.pitch[1] + (v.pitch[2] - v.pitch[1]) * Smooth((u - v.peakAt) / (1 - v.peakAt));
}

// Loudness within one syllable; all but the last leave a short breath before the next.
double SyllableEnvelope(double u, bool last) {
  // Earlier syllables start fading at 0.67, reach zero at 0.82 and stay silent to the end; the
  // last one fades from 0.65 to 1.
  double end = last ? 1.0 : 0.82;
  if (u > end) return 0;
  double attack = std::min(1.0, u / 0.1);
  double release = std::min(1.0, (end - u) / (last ? 0.35 : 0.15));
  return Smooth(attack) * Smooth(std::max(0.0, release));
}

}  // namespace

// A creature's call: a buzzy voice through three moving vocal-tract resonances, with growl and breath.
Buffer Roar(const json& p) {
  RoarVoice v = ReadVoice(p);
  Rng rng(p.value("seed", 1u));
  Buffer out(SamplesFor(v.length));
  std::array<Biquad, 3> tract;
  const double gains[] = {1.0, 0.7, 0.35}, qs[] = {5, 8, 11};
  OnePole wobble, dry;
  wobble.Cutoff(7);
  dry.Cutoff(900);
  Biquad dc;
  dc.Highpass(70, 0.7);
  double phase = 0, sub = 0;
  double span = v.length / v.syllables;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // The clamp keeps a time that rounds up to the end inside the last syllable.
    int s = std::min(v.syllables - 1, static_cast<int>(t / span));
    double u = (t - s * span) / span;
    // Retuning every 32 samples, about 0.7 ms, saves work while the glide still sounds continuous.
    // Sample 0 qualifies, so the filters are set before their first use.
    if (i % 32 == 0)
      for (int f = 0; f < 3; ++f) tract[f].Bandpass(v.from[f] + (v.to[f] - v.from[f]) * Smooth(u), qs[f]);
    // Noise slowed by a 7 Hz low-pass drifts both the pitch and the growl's phase. Each sample
    // draws this number first and the breath second; changing that order changes every seeded
    // call.
    double jitter = wobble.Run(rng.Range(-1, 1)) * 4;
    // Each further syllable is scaled by drop: at 0.9 the third sits at 0.81 of the pitch.
    double hz = Contour(v, u) * std::pow(v.drop, s) * (1 + v.vibrato * std::sin(2 * M_PI * 5.5 * t) + 0.02 * jitter);
    phase += hz / kRate;
    sub += hz * 0.5 / kRate;
    // Swings between 1 and 1 - growl, so 0.3 dips the voice to 0.7.
    double growlAm = 1 - v.growl * 0.5 * (1 + std::sin(2 * M_PI * v.rate * t + jitter));
    double source =
        (Saw(phase, hz / kRate) + v.growl * 0.5 * Saw(sub, hz * 0.5 / kRate)) * growlAm + rng.Range(-1, 1) * v.breath;
    double voiced = 0;
    for (int f = 0; f < 3; ++f) voiced += tract[f].Run(source) * gains[f];
    voiced += dry.Run(source) * 0.15;
    // The envelope is applied after tanh, so distortion does not flatten the fades.
    double shaped = std::tanh(voiced * (1 + v.grit * 4)) * SyllableEnvelope(u, s == v.syllables - 1);
    out[i] = static_cast<float>(dc.Run(shaped));
  }
  Normalise(out, 0.9);
  FadeOut(out, 0.01);
  return out;
}
