#pragma once
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

constexpr int kRate = 44100;
using Buffer = std::vector<float>;

inline size_t samplesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
double midiToHz(double note);
// "C5", "F#4", "Bb3" to a MIDI note number.
int noteNumber(const std::string& name);

// Oscillators take a phase in cycles; the band-limited ones need the phase step to smooth their edges.
double sine(double phase);
double triangle(double phase);
double saw(double phase, double step);
double pulse(double phase, double step, double width);

// Envelope: attack, hold to `hold` seconds, then exponential decay with the given time constant.
double pluck(double t, double attack, double decay);
double adsr(double t, double length, double attack, double decay, double sustain, double release);

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  void bandpass(double hz, double q);
  void lowpass(double hz, double q);
  void highpass(double hz, double q);
  double run(double x);
};

struct OnePole {
  double k = 1, y = 0;
  void cutoff(double hz);
  double run(double x) { return y += k * (x - y); }
};

// Mixes src into dst starting at `at`, wrapping round the end so looping material stays seamless.
void addWrapped(Buffer& dst, const Buffer& src, size_t at, float gain);
void normalise(Buffer& b, double peak);
void fadeOut(Buffer& b, double seconds);
// A millisecond or two of fade-in keeps a hard first sample from clicking.
void fadeIn(Buffer& b, double seconds);
