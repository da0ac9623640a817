#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace snack {

// A rendered sound: signed 16-bit samples, interleaved by channel.
struct PcmClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 2;
  std::vector<int16_t> samples;
  // Looping clips (music, the fryer) wrap from the last frame straight back
  // to the first, so they are rendered to be continuous across that seam.
  bool loop = false;

  int64_t Frames() const;
  double Seconds() const;
  // Writes a 16-bit PCM WAV file, for listening checks and tests.
  bool WriteWav(const std::filesystem::path& path, std::string* error) const;
};

}  // namespace snack
