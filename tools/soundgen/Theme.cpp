/*
 * Renders the looping theme from a JSON song. ReadSong turns chords and melody into a Song whose
 * timing is in whole samples, and Theme then adds melody, bass, pads, arpeggios and drums to one
 * buffer exactly one loop long. Parts mix with wrap-around, so tails that pass the end sound at
 * the start. Small instrument functions render single notes or hits, and the part functions place
 * them by bar and beat.
 */
#include "Synth.h"

#include "../common/Rng.h"

#include <sstream>
#include <stdexcept>

using nlohmann::json;

namespace {

// Start and duration in beats, counted from the top of the loop.
struct Note {
  double beat, beats;
  int midi;  // below zero: a rest
};

// beatLen and length are in samples, and a bar is four beats throughout. chords holds one entry
// per bar, so its size is the number of bars.
struct Song {
  size_t beatLen, length;
  double beatSec;
  std::vector<std::vector<int>> chords;  // MIDI notes of each bar's chord, root first, around C3
  std::vector<Note> melody;
  json mix;
};

std::vector<int> ChordNotes(const std::string& symbol) {
  // For a one-letter symbol, symbol[1] is the string's terminating null, so only the letter is
  // taken. "F#m7" gives root 54 and the notes 54, 57, 61 and 64.
  int root = NoteNumber(symbol.substr(0, symbol[1] == '#' || symbol[1] == 'b' ? 2 : 1) + "3");
  bool minor = symbol.find('m') != std::string::npos;
  std::vector<int> notes{root, root + (minor ? 3 : 4), root + 7};
  if (symbol.find('7') != std::string::npos) notes.push_back(root + 10);
  return notes;
}

std::vector<Note> ParseMelody(const std::string& text) {
  std::vector<Note> notes;
  std::istringstream in(text);
  std::string token;
  double beat = 0;
  while (in >> token) {
    auto colon = token.find(':');
    if (colon == std::string::npos) throw std::runtime_error("melody note '" + token + "' wants NOTE:BEATS");
    std::string name = token.substr(0, colon);
    double beats = std::stod(token.substr(colon + 1));
    // A rest is stored with midi -1 and still advances the beat: "C5:1.5 r:0.5 E5:1" starts at
    // beats 0, 1.5 and 2.
    notes.push_back({beat, beats, name == "r" ? -1 : NoteNumber(name)});
    beat += beats;
  }
  return notes;
}

Song ReadSong(const json& p) {
  Song s;
  double bpm = p.at("bpm").get<double>();
  // A whole number of samples per beat keeps every bar, and so the loop point, sample-exact.
  double spb = kRate * 60.0 / bpm;
  // At 120 bpm a beat is 22050 samples and is accepted; 128 bpm gives 20671.875 and is refused.
  if (spb != std::floor(spb)) throw std::runtime_error("theme: bpm must give a whole number of samples per beat");
  s.beatLen = static_cast<size_t>(spb);
  s.beatSec = 60.0 / bpm;
  for (const auto& c : p.at("chords")) s.chords.push_back(ChordNotes(c.get<std::string>()));
  s.length = s.beatLen * 4 * s.chords.size();
  s.melody = ParseMelody(p.at("melody").get<std::string>());
  double beats = s.melody.back().beat + s.melody.back().beats;
  // The comparison is exact. Halves, quarters and other binary fractions add up without rounding
  // error, so such melodies compare reliably.
  if (beats != 4.0 * s.chords.size()) throw std::runtime_error("theme: melody length does not match the bars");
  s.mix = p.at("mix");
  return s;
}

// Calls voice once per sample in rising time, which is what lets the voices keep phases and filter
// state between calls.
template <typename Voice>
Buffer Render(double seconds, Voice voice) {
  Buffer b(SamplesFor(seconds));
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(voice(static_cast<double>(i) / kRate));
  return b;
}

Buffer Lead(double hz, double length) {
  OnePole tone;
  tone.Cutoff(3200);
  double step = hz / kRate;
  // The extra 0.3 s leaves room for the release after the gate closes at 90% of the length.
  // Capturing tone by reference works because Render finishes before Lead returns.
  return Render(length + 0.3, [&, phase = 0.0](double t) mutable {
    // Vibrato deepens over the first 0.3 s, so short notes stay almost steady.
    double vib = 1 + 0.006 * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t / 0.3);
    phase += step * vib;
    double wave = Pulse(phase, step, 0.32) * 0.6 + Sine(phase * 2) * 0.25;
    return tone.Run(wave) * Adsr(t, length * 0.9, 0.006, 0.22, 0.55, 0.08);
  });
}

Buffer Bass(double hz, double length) {
  // The pitch is constant, so hz * t serves as the phase. Past length a fast extra decay silences
  // the note within the 0.15 s tail.
  return Render(length + 0.15, [=](double t) {
    double env = Pluck(t, 0.004, 0.28) * (t > length ? std::exp(-(t - length) / 0.04) : 1.0);
    return (Triangle(hz * t) * 0.8 + Sine(hz * t) * 0.6) * env;
  });
}

Buffer Pad(const std::vector<int>& chord, double length) {
  // Two oscillators per chord note, each with its own filter because a filter holds state.
  std::vector<OnePole> filters(chord.size() * 2);
  for (auto& f : filters) f.Cutoff(1300);
  return Render(length + 0.5, [&, phases = std::vector<double>(chord.size() * 2)](double t) mutable {
    double sum = 0;
    for (size_t i = 0; i < phases.size(); ++i) {
      // i / 2 picks the note and i % 2 the side of the detuning: 440 Hz becomes 438.24 and 441.76,
      // whose slow beating widens the sound.
      double hz = MidiToHz(chord[i / 2] + 12) * (i % 2 ? 1.004 : 0.996);
      phases[i] += hz / kRate;
      sum += filters[i].Run(Saw(phases[i], hz / kRate));
    }
    // Dividing by the oscillator count keeps three-note and four-note chords at a similar level.
    return sum * Adsr(t, length, 0.3, 0.6, 0.8, 0.35) / phases.size();
  });
}

Buffer Kick() {
  return Render(0.3, [phase = 0.0](double t) mutable {
    // The pitch drops from 155 Hz towards 45 Hz, which gives the thump its punch.
    phase += (45 + 110 * std::exp(-t / 0.03)) / kRate;
    return Sine(phase) * std::exp(-t / 0.12);
  });
}

// filter is taken by value, so each hit starts from clean filter state even when two hits share a
// setting. A tone of 0 leaves only noise.
Buffer NoiseHit(uint64_t seed, double length, double decay, Biquad filter, double tone) {
  Rng rng(seed);
  return Render(length, [&](double t) {
    double attack = std::min(1.0, t / 0.001);
    return attack * (filter.Run(rng.Range(-1, 1)) * std::exp(-t / decay) + Sine(190 * t) * tone * std::exp(-t / 0.04));
  });
}

void Drums(Buffer& out, const Song& s, float gain) {
  Biquad snareTone, hatTone;
  snareTone.Bandpass(1900, 0.7);
  hatTone.Highpass(7000, 0.7);
  // Each drum is rendered once and mixed in at every hit, so all hits of one kind are identical.
  Buffer k = Kick(), sn = NoiseHit(11, 0.25, 0.06, snareTone, 0.6), hat = NoiseHit(12, 0.06, 0.012, hatTone, 0),
         openHat = NoiseHit(13, 0.2, 0.06, hatTone, 0);
  size_t bars = s.chords.size(), eighth = s.beatLen / 2;
  for (size_t bar = 0; bar < bars; ++bar) {
    size_t start = bar * 4 * s.beatLen;
    // The last bar of each group of eight gets the fill: bars 7, 15 and so on, counting from 0.
    bool fill = bar % 8 == 7;
    for (int beat = 0; beat < 4; ++beat) {
      size_t at = start + beat * s.beatLen;
      if (beat % 2 == 0) AddWrapped(out, k, at, gain);
      if (beat % 2 == 1) AddWrapped(out, sn, at, gain * 0.55f);
      AddWrapped(out, hat, at, gain * 0.2f);
      AddWrapped(out, beat == 3 ? openHat : hat, at + eighth, gain * 0.22f);
    }
    // Three extra snares on the later quarters of the last beat rise in level, 0.3, 0.4 and 0.5 of
    // gain, and lead into the next bar.
    if (fill)
      for (int i = 1; i < 4; ++i)
        AddWrapped(out, sn, start + 3 * s.beatLen + i * s.beatLen / 4, gain * (0.2f + 0.1f * i));
  }
}

void BassLine(Buffer& out, const Song& s, float gain) {
  // Root on the beat, a bounce to the fifth and the octave: keeps the tune skipping along.
  const double steps[][3] = {{0, 0, 0.9}, {1.5, 7, 0.45}, {2, 0, 0.9}, {3, 12, 0.45}, {3.5, 7, 0.45}};
  for (size_t bar = 0; bar < s.chords.size(); ++bar)
    for (const auto& st : steps) {
      // A step holds the start beat, semitones above the root and length in beats. The root drops
      // an octave, so a C bar with root 48 plays 36, 43 and 48.
      double hz = MidiToHz(s.chords[bar][0] - 12 + st[1]);
      AddWrapped(out, Bass(hz, st[2] * s.beatSec), bar * 4 * s.beatLen + static_cast<size_t>(st[0] * s.beatLen), gain);
    }
}

void Pads(Buffer& out, const Song& s, float gain) {
  // Each pad rings half a second past its bar and overlaps the next; the last one wraps into the
  // first.
  for (size_t bar = 0; bar < s.chords.size(); ++bar)
    AddWrapped(out, Pad(s.chords[bar], 4 * s.beatSec), bar * 4 * s.beatLen, gain);
}

// Bell arpeggios join in for the second half, so the loop builds before it returns to the top.
void Arpeggios(Buffer& out, const Song& s, float gain) {
  const int order[] = {0, 1, 2, 3, 2, 1, 0, 2};
  for (size_t bar = s.chords.size() / 2; bar < s.chords.size(); ++bar) {
    const auto& c = s.chords[bar];
    for (int i = 0; i < 8; ++i) {
      // Index 3 is the root an octave up, even for seventh chords, so three-note chords are never
      // read out of range. A C chord climbs 72, 76, 79, 84 in eighth notes.
      int note = order[i] < 3 ? c[order[i]] : c[0] + 12;
      AddBell(out, bar * 4 * s.beatLen + i * s.beatLen / 2, MidiToHz(note + 24), 0.45, gain, true);
    }
  }
}

void MelodyLine(Buffer& out, const Song& s, float gain) {
  // The melody gets its own buffer so that the echo repeats only the lead.
  Buffer dry(out.size());
  for (const Note& n : s.melody)
    if (n.midi >= 0)
      AddWrapped(dry, Lead(MidiToHz(n.midi), n.beats * s.beatSec), static_cast<size_t>(n.beat * s.beatLen), 1.0f);
  // A dotted-eighth echo, run round the loop until it settles so the tail wraps into the start.
  size_t delay = s.beatLen * 3 / 4;
  Buffer echo(out.size());
  for (int pass = 0; pass < 8; ++pass)
    for (size_t i = 0; i < out.size(); ++i) {
      // Adding out.size() first keeps the unsigned subtraction from dropping below zero when i is
      // smaller than delay.
      size_t j = (i + out.size() - delay) % out.size();
      // Each repeat is 0.35 of the one before. With the 0.6 mix below, the first echo sounds at
      // 0.21 of the lead. Later passes carry the end of the buffer round into its start.
      echo[i] = 0.35f * (dry[j] + echo[j]);
    }
  for (size_t i = 0; i < out.size(); ++i) out[i] += gain * (dry[i] + 0.6f * echo[i]);
}

}  // namespace

Buffer Theme(const json& p) {
  Song s = ReadSong(p);
  Buffer out(s.length);
  // A level missing from mix throws, so each of the five parts must be listed.
  auto level = [&](const char* part) { return s.mix.at(part).get<float>(); };
  MelodyLine(out, s, level("lead"));
  BassLine(out, s, level("bass"));
  Pads(out, s, level("pad"));
  Arpeggios(out, s, level("arp"));
  Drums(out, s, level("drums"));
  // Soft limiting acts on the full mix, so loud moments are rounded instead of clipped. It works
  // sample by sample and leaves the loop point continuous.
  for (float& x : out) x = static_cast<float>(std::tanh(x * 1.3));
  // No fade follows, unlike in the one-shot sounds, because a fade would leave a dip at the loop
  // point.
  Normalise(out, 0.85);
  return out;
}
