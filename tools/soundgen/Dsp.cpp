/*
 * Signal building blocks for the sound recipes: note names to frequencies, oscillators, envelopes,
 * filters and whole-buffer operations. Oscillators and envelopes are pure functions of phase or
 * time, while the filters carry state and must be run once per sample in order.
 */
#include "Dsp.h"

#include <string>

#include <algorithm>
#include <stdexcept>

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

int NoteNumber(const std::string& name) {
  // Semitones above C, indexed from A. "Bb3" gives 11 - 1 + 12 * 4 = 58, and "C5" gives 0 + 12 * 6
  // = 72. Without an octave number, stoi throws.
  static const int semis[] = {9, 11, 0, 2, 4, 5, 7};
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::runtime_error("bad note '" + name + "'");
  int n = semis[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#')
    n++, i++;
  else if (name[i] == 'b')
    n--, i++;
  return n + 12 * (std::stoi(name.substr(i)) + 1);
}

double Sine(double phase) { return std::sin(2 * M_PI * phase); }

double Triangle(double phase) {
  double p = phase - std::floor(phase);
  // Starts at its peak: 1 at phase 0, -1 at half a cycle.
  return 4 * std::abs(p - 0.5) - 1;
}

namespace {
// PolyBLEP: rounds off a hard step so it does not alias.
double Blep(double p, double dt) {
  // Only the samples within one step of the jump are corrected, running from -1 back to 0 after it
  // and from 0 up to 1 before it.
  if (p < dt) {
    p /= dt;
    return p + p - p * p - 1;
  }
  if (p > 1 - dt) {
    p = (p - 1) / dt;
    return p * p + p + p + 1;
  }
  return 0;
}
}  // namespace

double Saw(double phase, double step) {
  double p = phase - std::floor(phase);
  // At the wrap the correction brings both sides of the jump to 0, its midpoint.
  return 2 * p - 1 - Blep(p, step);
}

double Pulse(double phase, double step, double width) {
  // q is the phase measured from the falling edge, so it reaches 0 when p equals width.
  double p = phase - std::floor(phase), q = p + (1 - width);
  q -= std::floor(q);
  return (p < width ? 1.0 : -1.0) + Blep(p, step) - Blep(q, step);
}

double Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double Adsr(double t, double length, double attack, double decay, double sustain, double release) {
  if (t < 0) return 0;
  double level = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
  // Release scales whatever level was reached, so a note ending early does not jump. The tail only
  // approaches zero, so the caller's buffer needs room for it.
  if (t > length) level *= std::exp(-(t - length) / release);
  return level;
}

// Setters divide by a0 so Run needs no division. They leave z1 and z2 alone, which lets a filter
// be retuned while it is running.
void Biquad::Bandpass(double hz, double q) {
  double w = 2 * M_PI * hz / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
  b0 = alpha / a0, b1 = 0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
}

void Biquad::Lowpass(double hz, double q) {
  double w = 2 * M_PI * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
}

void Biquad::Highpass(double hz, double q) {
  double w = 2 * M_PI * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
  b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
}

double Biquad::Run(double x) {
  double y = b0 * x + z1;
  // z1 must be updated before z2, because it needs the previous z2.
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

void OnePole::Cutoff(double hz) { k = 1 - std::exp(-2 * M_PI * hz / kRate); }

void AddWrapped(Buffer& dst, const Buffer& src, size_t at, float gain) {
  for (size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
}

void Normalise(Buffer& b, double peak) {
  float top = 0;
  for (float s : b) top = std::max(top, std::abs(s));
  // Silence is left as it is; scaling it would divide by zero.
  if (top <= 0) return;
  float k = static_cast<float>(peak / top);
  for (float& s : b) s *= k;
}

void FadeOut(Buffer& b, double seconds) {
  size_t n = std::min(b.size(), SamplesFor(seconds));
  // i counts back from the end, so the very last sample becomes 0.
  for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / n;
}

void FadeIn(Buffer& b, double seconds) {
  size_t n = std::min(b.size(), SamplesFor(seconds));
  for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / n;
}
