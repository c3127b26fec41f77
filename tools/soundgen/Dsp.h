#pragma once
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

inline size_t SamplesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
double MidiToHz(double note);
// "C5", "F#4", "Bb3" to a MIDI note number.
int NoteNumber(const std::string& name);

// Oscillators take a phase in cycles; the band-limited ones need the phase step to smooth their edges.
double Sine(double phase);
double Triangle(double phase);
double Saw(double phase, double step);
double Pulse(double phase, double step, double width);

// Envelope: attack, hold to `hold` seconds, then exponential decay with the given time constant.
double Pluck(double t, double attack, double decay);
double Adsr(double t, double length, double attack, double decay, double sustain, double release);

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  void Bandpass(double hz, double q);
  void Lowpass(double hz, double q);
  void Highpass(double hz, double q);
  double Run(double x);
};

struct OnePole {
  double k = 1, y = 0;
  void Cutoff(double hz);
  double Run(double x) { return y += k * (x - y); }
};

// Mixes src into dst starting at `at`, wrapping round the end so looping material stays seamless.
void AddWrapped(Buffer& dst, const Buffer& src, size_t at, float gain);
void Normalise(Buffer& b, double peak);
void FadeOut(Buffer& b, double seconds);
// A millisecond or two of fade-in keeps a hard first sample from clicking.
void FadeIn(Buffer& b, double seconds);
