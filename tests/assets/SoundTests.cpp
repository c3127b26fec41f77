/*
 * Checks the sound table in the content folder and the WAV clips its entries name in the assets
 * folder. Table parses the JSON once and shares it between the tests, and Clip loads the samples
 * for one entry. Peak and MeanStep reduce those samples to a loudness and a typical
 * sample-to-sample change. The loop flag decides which clip tests apply: a looping entry is judged
 * by its seam, the others by their quiet ends.
 */
#include "AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace assets;

namespace {

const nlohmann::json& Table() {
  static const nlohmann::json t = ReadJson(ContentDir() / "sounds.json");
  return t;
}

Wav Clip(const nlohmann::json& entry) {
  return LoadWav(AssetsDir() / "sounds" / (entry.at("clip").get<std::string>() + ".wav"));
}

// Works in int because the magnitude of -32768 does not fit in int16_t; it comes out as 32768, so
// a sample at the negative limit fails the clipping check too.
int Peak(const Wav& w) {
  int p = 0;
  for (int16_t s : w.samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

// Averages the absolute change between neighbouring samples in [from, to). A range of 256 samples
// has 255 steps, hence the extra - 1 in the divisor; the range must hold at least two samples.
double MeanStep(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from + 1; i < to; ++i) sum += std::abs(s[i] - s[i - 1]);
  return sum / (to - from - 1);
}

}  // namespace

TEST(SoundTable, HoldsExactlyTheSoundNamesTheGameRequests) {
  ASSERT_TRUE(Table().is_array()) << "sounds.json missing or not a list";
  // A multiset keeps repeats, so a name listed twice in the table fails the comparison. The
  // expected list has 7 fixed names and 12 lettered ones, 19 in all.
  std::multiset<std::string> names;
  for (const auto& e : Table()) names.insert(e.at("name").get<std::string>());
  std::multiset<std::string> expected{"Theme Sound", "Button Sound",  "Merge Sound", "Grab Sound",
                                      "Heart Sound", "Collect Sound", "Random Sound"};
  for (char c = 'A'; c <= 'L'; ++c) expected.insert(std::string("Rawr ") + c + " Sound");
  EXPECT_EQ(names, expected);
}

TEST(SoundTable, EntriesHavePlayableSettings) {
  for (const auto& e : Table()) {
    SCOPED_TRACE(e.value("name", "?"));
    double volume = e.at("volume").get<double>();
    EXPECT_TRUE(volume > 0 && volume <= 1) << volume;
    EXPECT_GT(e.at("pitch").get<double>(), 0);
    EXPECT_TRUE(e.at("loop").is_boolean());
    EXPECT_FALSE(e.at("clip").get<std::string>().empty());
    // Works both ways: the theme must loop and no other entry may.
    EXPECT_EQ(e.at("loop").get<bool>(), e.at("name") == "Theme Sound") << "only the theme loops";
  }
}

TEST(SoundClips, EveryClipIsAnAudible16BitMonoWav) {
  for (const auto& e : Table()) {
    SCOPED_TRACE(e.at("clip").get<std::string>());
    Wav w = Clip(e);
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
    ASSERT_GT(w.samples.size(), 44100u / 50) << "shorter than 20 ms";
    EXPECT_GT(Peak(w), 8000) << "near silent";
    EXPECT_LT(Peak(w), 32767) << "clipped";
  }
}

TEST(SoundClips, TheThemeLoopsSeamlesslyAndLastsTwentyToFortySeconds) {
  for (const auto& e : Table()) {
    if (!e.at("loop").get<bool>()) continue;
    Wav w = Clip(e);
    ASSERT_EQ(w.error, "");
    double seconds = w.samples.size() / 44100.0;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 40.0);
    // Wrapping from the last sample to the first must look like any other step nearby.
    const auto& s = w.samples;
    size_t n = s.size(), window = 256;
    double typical = (MeanStep(s, 0, window) + MeanStep(s, n - window, n)) / 2;
    // The seam may jump four typical steps plus 64: with a mean step of 100, up to 464 passes. The
    // constant leaves room for quiet ends, where the mean step is close to 0.
    EXPECT_LE(std::abs(s.front() - s.back()), 4 * typical + 64);
  }
}

TEST(SoundClips, OneShotsStartAndEndWithoutAClick) {
  for (const auto& e : Table()) {
    if (e.at("loop").get<bool>()) continue;
    SCOPED_TRACE(e.at("clip").get<std::string>());
    Wav w = Clip(e);
    ASSERT_FALSE(w.samples.empty());
    EXPECT_LT(std::abs(w.samples.front()), 600);
    EXPECT_LT(std::abs(w.samples.back()), 600);
  }
}

TEST(SoundClips, TheTwelveRoarsAreDifferentSounds) {
  std::set<std::string> seen;
  for (const auto& e : Table()) {
    std::string name = e.at("name").get<std::string>();
    if (name.rfind("Rawr ", 0) != 0) continue;
    Wav w = Clip(e);
    // The samples are copied as raw bytes, two per sample, so the set compares whole clips and
    // only an exact copy counts as a repeat.
    std::string bytes(reinterpret_cast<const char*>(w.samples.data()), w.samples.size() * 2);
    EXPECT_TRUE(seen.insert(bytes).second) << name << " repeats another roar";
  }
  // Also fails when the table holds fewer than twelve roar entries, which the loop alone would not
  // notice.
  EXPECT_EQ(seen.size(), 12u);
}
