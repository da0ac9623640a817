#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/audio/PcmClip.h"
#include "engine/audio/Synth.h"

namespace snack::audiotest {

inline PcmClip Render(const std::string& recipe) { return Synth().Render(ParseJson(recipe), "test"); }

inline std::vector<double> Channel(const PcmClip& clip, int channel, int64_t from = 0, int64_t to = -1) {
  if (to < 0 || to > clip.Frames()) to = clip.Frames();
  std::vector<double> out;
  for (int64_t i = from; i < to; ++i)
    out.push_back(clip.samples[static_cast<size_t>(i * clip.channels + channel)] / 32768.0);
  return out;
}

// Frequency from the rising zero crossings, interpolated between samples.
inline double MeasureFrequency(const std::vector<double>& x, int sampleRate) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = 1; i < x.size(); ++i) {
    if (x[i - 1] < 0 && x[i] >= 0) {
      double t = (i - 1) + x[i - 1] / (x[i - 1] - x[i]);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * sampleRate / (last - first);
}

// Energy at one frequency (Goertzel), normalised by the window length.
inline double PowerAt(const std::vector<double>& x, int sampleRate, double hz) {
  double c = 2 * std::cos(2 * 3.14159265358979323846 * hz / sampleRate);
  double s1 = 0, s2 = 0;
  for (double v : x) {
    double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - c * s1 * s2) / (static_cast<double>(x.size()) * x.size());
}

inline int PeakSample(const PcmClip& clip) {
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// RMS of the loudest 0.3 s of the clip (all of it when shorter), in dBFS.
inline double LoudnessDb(const PcmClip& clip) {
  size_t frames = static_cast<size_t>(clip.Frames());
  size_t window = std::min(frames, static_cast<size_t>(0.3 * clip.sampleRate));
  std::vector<double> energy(frames);
  for (size_t i = 0; i < frames; ++i) {
    double l = clip.samples[2 * i] / 32768.0, r = clip.samples[2 * i + 1] / 32768.0;
    energy[i] = 0.5 * (l * l + r * r);
  }
  double sum = 0, best = 0;
  for (size_t i = 0; i < frames; ++i) {
    sum += energy[i];
    if (i >= window) sum -= energy[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return 10 * std::log10(best / static_cast<double>(window));
}

// The jump across the loop seam compared with the jumps inside the clip: a
// click is a step far larger than the sound makes anywhere else.
inline double SeamJumpOverTypicalJump(const PcmClip& clip) {
  double worst = 0;
  for (int c = 0; c < clip.channels; ++c) {
    std::vector<double> x = Channel(clip, c);
    std::vector<double> steps;
    for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
    std::sort(steps.begin(), steps.end());
    double typical = steps[steps.size() * 99 / 100] + 1e-6;
    worst = std::max(worst, std::fabs(x.front() - x.back()) / typical);
  }
  return worst;
}

}  // namespace snack::audiotest
