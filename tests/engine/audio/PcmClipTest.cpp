#include "engine/audio/PcmClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/TestEngine.h"
#include "support/TestFiles.h"

namespace snack {
namespace {

// WAV numbers are little-endian: bytes 22 56 00 00 in hex read as 0x5622, which is 22050. Going
// through uint8_t stops a negative char from smearing its sign over the higher bytes.
uint32_t U32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 | static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}
uint16_t U16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8);
}

TEST(PcmClipTest, SecondsCountFrames) {
  PcmClip clip;
  clip.samples.assign(44100, 0);  // stereo: half a second
  EXPECT_EQ(clip.Frames(), 22050);
  EXPECT_DOUBLE_EQ(clip.Seconds(), 0.5);
  clip.channels = 1;
  EXPECT_DOUBLE_EQ(clip.Seconds(), 1.0);
}

TEST(PcmClipTest, WritesAPlayableWavFile) {
  PcmClip clip;
  clip.name = "beep";
  clip.sampleRate = 22050;
  // Three stereo frames that include both ends of the 16-bit range, where a sign or rounding slip
  // would show.
  clip.samples = {0, 1, -1, 32767, -32768, 1000};
  test::TempDir dir;
  auto path = dir.path() / "clip.wav";
  std::string error;
  ASSERT_TRUE(clip.WriteWav(path, &error)) << error;

  std::string bytes = test::ReadFile(path);
  ASSERT_EQ(bytes.size(), 44u + 12u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 56 - 8 = 48.
  EXPECT_EQ(U32(bytes, 4), 36u + 12u);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(U16(bytes, 20), 1);  // PCM
  EXPECT_EQ(U16(bytes, 22), 2);
  EXPECT_EQ(U32(bytes, 24), 22050u);
  // Bytes per second: each frame is 2 channels of 2 bytes.
  EXPECT_EQ(U32(bytes, 28), 22050u * 4);
  EXPECT_EQ(U16(bytes, 32), 4);
  EXPECT_EQ(U16(bytes, 34), 16);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(U32(bytes, 40), 12u);
  for (size_t i = 0; i < clip.samples.size(); ++i)
    EXPECT_EQ(static_cast<int16_t>(U16(bytes, 44 + 2 * i)), clip.samples[i]);
}

TEST(PcmClipTest, UnwritablePathIsReported) {
  PcmClip clip;
  clip.samples = {1, 2};
  std::string error;
  auto path = std::filesystem::path("/nonexistent-folder-for-snack") / "clip.wav";
  EXPECT_FALSE(clip.WriteWav(path, &error));
  EXPECT_THAT(error, ::testing::HasSubstr(path.string()));
  EXPECT_THAT(error, ::testing::HasSubstr("cannot create"));
}

}  // namespace
}  // namespace snack
