#include "Synth.h"

#include "../common/Rng.h"

#include <sstream>
#include <stdexcept>

using nlohmann::json;

namespace {

struct Note {
  double beat, beats;
  int midi;  // below zero: a rest
};

struct Song {
  size_t beatLen, length;
  double beatSec;
  std::vector<std::vector<int>> chords;  // MIDI notes of each bar's chord, root first, around C3
  std::vector<Note> melody;
  json mix;
};

std::vector<int> chordNotes(const std::string& symbol) {
  int root = noteNumber(symbol.substr(0, symbol[1] == '#' || symbol[1] == 'b' ? 2 : 1) + "3");
  bool minor = symbol.find('m') != std::string::npos;
  std::vector<int> notes{root, root + (minor ? 3 : 4), root + 7};
  if (symbol.find('7') != std::string::npos) notes.push_back(root + 10);
  return notes;
}

std::vector<Note> parseMelody(const std::string& text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double beat = 0;
  while (in >> token) {
    auto colon = token.find(':');
    if (colon == std::string::npos) throw std::runtime_error("melody note '" + token + "' wants NOTE:BEATS");
    std::string name = token.substr(0, colon);
    double beats = std::stod(token.substr(colon + 1));
    notes.push_back({beat, beats, name == "r" ? -1 : noteNumber(name)});
    beat += beats;
  }
  return notes;
}

Song readSong(const json& p) {
  Song s;
  double bpm = p.at("bpm").get<double>();
  // A whole number of samples per beat keeps every bar, and so the loop point, sample-exact.
  double spb = kRate * 60.0 / bpm;
  if (spb != std::floor(spb)) throw std::runtime_error("theme: bpm must give a whole number of samples per beat");
  s.beatLen = static_cast<size_t>(spb);
  s.beatSec = 60.0 / bpm;
  for (const auto& c : p.at("chords")) s.chords.push_back(chordNotes(c.get<std::string>()));
  s.length = s.beatLen * 4 * s.chords.size();
  s.melody = parseMelody(p.at("melody").get<std::string>());
  double beats = s.melody.back().beat + s.melody.back().beats;
  if (beats != 4.0 * s.chords.size()) throw std::runtime_error("theme: melody length does not match the bars");
  s.mix = p.at("mix");
  return s;
}

template <typename Voice>
Buffer render(double seconds, Voice voice) {
  Buffer b(samplesFor(seconds));
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(voice(static_cast<double>(i) / kRate));
  return b;
}

Buffer lead(double hz, double length) {
  OnePole tone;
  tone.cutoff(3200);
  double step = hz / kRate;
  return render(length + 0.3, [&, phase = 0.0](double t) mutable {
    double vib = 1 + 0.006 * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t / 0.3);
    phase += step * vib;
    double wave = pulse(phase, step, 0.32) * 0.6 + sine(phase * 2) * 0.25;
    return tone.run(wave) * adsr(t, length * 0.9, 0.006, 0.22, 0.55, 0.08);
  });
}

Buffer bass(double hz, double length) {
  return render(length + 0.15, [=](double t) {
    double env = pluck(t, 0.004, 0.28) * (t > length ? std::exp(-(t - length) / 0.04) : 1.0);
    return (triangle(hz * t) * 0.8 + sine(hz * t) * 0.6) * env;
  });
}

Buffer pad(const std::vector<int>& chord, double length) {
  std::vector<OnePole> filters(chord.size() * 2);
  for (auto& f : filters) f.cutoff(1300);
  return render(length + 0.5, [&, phases = std::vector<double>(chord.size() * 2)](double t) mutable {
    double sum = 0;
    for (size_t i = 0; i < phases.size(); ++i) {
      double hz = midiToHz(chord[i / 2] + 12) * (i % 2 ? 1.004 : 0.996);
      phases[i] += hz / kRate;
      sum += filters[i].run(saw(phases[i], hz / kRate));
    }
    return sum * adsr(t, length, 0.3, 0.6, 0.8, 0.35) / phases.size();
  });
}

Buffer kick() {
  return render(0.3, [phase = 0.0](double t) mutable {
    phase += (45 + 110 * std::exp(-t / 0.03)) / kRate;
    return sine(phase) * std::exp(-t / 0.12);
  });
}

Buffer noiseHit(uint64_t seed, double length, double decay, Biquad filter, double tone) {
  Rng rng(seed);
  return render(length, [&](double t) {
    double attack = std::min(1.0, t / 0.001);
    return attack * (filter.run(rng.range(-1, 1)) * std::exp(-t / decay) + sine(190 * t) * tone * std::exp(-t / 0.04));
  });
}

void drums(Buffer& out, const Song& s, float gain) {
  Biquad snareTone, hatTone;
  snareTone.bandpass(1900, 0.7);
  hatTone.highpass(7000, 0.7);
  Buffer k = kick(), sn = noiseHit(11, 0.25, 0.06, snareTone, 0.6), hat = noiseHit(12, 0.06, 0.012, hatTone, 0),
         openHat = noiseHit(13, 0.2, 0.06, hatTone, 0);
  size_t bars = s.chords.size(), eighth = s.beatLen / 2;
  for (size_t bar = 0; bar < bars; ++bar) {
    size_t start = bar * 4 * s.beatLen;
    bool fill = bar % 8 == 7;
    for (int beat = 0; beat < 4; ++beat) {
      size_t at = start + beat * s.beatLen;
      if (beat % 2 == 0) addWrapped(out, k, at, gain);
      if (beat % 2 == 1) addWrapped(out, sn, at, gain * 0.55f);
      addWrapped(out, hat, at, gain * 0.2f);
      addWrapped(out, beat == 3 ? openHat : hat, at + eighth, gain * 0.22f);
    }
    if (fill)
      for (int i = 1; i < 4; ++i)
        addWrapped(out, sn, start + 3 * s.beatLen + i * s.beatLen / 4, gain * (0.2f + 0.1f * i));
  }
}

void bassLine(Buffer& out, const Song& s, float gain) {
  // Root on the beat, a bounce to the fifth and the octave: keeps the tune skipping along.
  const double steps[][3] = {{0, 0, 0.9}, {1.5, 7, 0.45}, {2, 0, 0.9}, {3, 12, 0.45}, {3.5, 7, 0.45}};
  for (size_t bar = 0; bar < s.chords.size(); ++bar)
    for (const auto& st : steps) {
      double hz = midiToHz(s.chords[bar][0] - 12 + st[1]);
      addWrapped(out, bass(hz, st[2] * s.beatSec), bar * 4 * s.beatLen + static_cast<size_t>(st[0] * s.beatLen), gain);
    }
}

void pads(Buffer& out, const Song& s, float gain) {
  for (size_t bar = 0; bar < s.chords.size(); ++bar)
    addWrapped(out, pad(s.chords[bar], 4 * s.beatSec), bar * 4 * s.beatLen, gain);
}

// Bell arpeggios join in for the second half, so the loop builds before it returns to the top.
void arpeggios(Buffer& out, const Song& s, float gain) {
  const int order[] = {0, 1, 2, 3, 2, 1, 0, 2};
  for (size_t bar = s.chords.size() / 2; bar < s.chords.size(); ++bar) {
    const auto& c = s.chords[bar];
    for (int i = 0; i < 8; ++i) {
      int note = order[i] < 3 ? c[order[i]] : c[0] + 12;
      addBell(out, bar * 4 * s.beatLen + i * s.beatLen / 2, midiToHz(note + 24), 0.45, gain, true);
    }
  }
}

void melodyLine(Buffer& out, const Song& s, float gain) {
  Buffer dry(out.size());
  for (const Note& n : s.melody)
    if (n.midi >= 0)
      addWrapped(dry, lead(midiToHz(n.midi), n.beats * s.beatSec), static_cast<size_t>(n.beat * s.beatLen), 1.0f);
  // A dotted-eighth echo, run round the loop until it settles so the tail wraps into the start.
  size_t delay = s.beatLen * 3 / 4;
  Buffer echo(out.size());
  for (int pass = 0; pass < 8; ++pass)
    for (size_t i = 0; i < out.size(); ++i) {
      size_t j = (i + out.size() - delay) % out.size();
      echo[i] = 0.35f * (dry[j] + echo[j]);
    }
  for (size_t i = 0; i < out.size(); ++i) out[i] += gain * (dry[i] + 0.6f * echo[i]);
}

}  // namespace

Buffer theme(const json& p) {
  Song s = readSong(p);
  Buffer out(s.length);
  auto level = [&](const char* part) { return s.mix.at(part).get<float>(); };
  melodyLine(out, s, level("lead"));
  bassLine(out, s, level("bass"));
  pads(out, s, level("pad"));
  arpeggios(out, s, level("arp"));
  drums(out, s, level("drums"));
  for (float& x : out) x = static_cast<float>(std::tanh(x * 1.3));
  normalise(out, 0.85);
  return out;
}
