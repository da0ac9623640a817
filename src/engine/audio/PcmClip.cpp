#include "engine/audio/PcmClip.h"

#include "engine/FileWriter.h"

namespace snack {

namespace {

void PutU16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>((v >> 8) & 0xff);
}

void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xffff);
  PutU16(out, v >> 16);
}

}  // namespace

int64_t PcmClip::Frames() const {
  if (channels <= 0) return 0;
  // Integer division leaves an incomplete last frame out of the count.
  return static_cast<int64_t>(samples.size()) / channels;
}

double PcmClip::Seconds() const {
  if (sampleRate <= 0) return 0;
  return static_cast<double>(Frames()) / sampleRate;
}

bool PcmClip::WriteWav(const std::filesystem::path& path, std::string* error) const {
  auto fail = [&](const std::string& problem) {
    if (error) *error = path.string() + ": " + problem;
    return false;
  };
  if (channels <= 0 || sampleRate <= 0) return fail("clip '" + name + "' has no valid format");
  // The RIFF size fields are 32-bit.
  uint64_t dataBytes = static_cast<uint64_t>(samples.size()) * 2;
  if (dataBytes > 0xffffffffull - 36) return fail("clip '" + name + "' is too long for a WAV file");

  std::string header;
  header += "RIFF";
  PutU32(header, static_cast<uint32_t>(36 + dataBytes));
  header += "WAVEfmt ";
  PutU32(header, 16);
  PutU16(header, 1);
  PutU16(header, static_cast<uint32_t>(channels));
  PutU32(header, static_cast<uint32_t>(sampleRate));
  PutU32(header, static_cast<uint32_t>(sampleRate * channels * 2));
  PutU16(header, static_cast<uint32_t>(channels * 2));
  PutU16(header, 16);
  header += "data";
  PutU32(header, static_cast<uint32_t>(dataBytes));

  std::string body;
  body.reserve(dataBytes);
  for (int16_t s : samples) PutU16(body, static_cast<uint16_t>(s));

  FileWriter::Pending file;
  std::string problem;
  if (!FileWriter().Begin(path, file, &problem)) return fail(problem);
  file.Write(header);
  file.Write(body);
  if (!file.Commit(&problem)) return fail(problem);
  return true;
}

}  // namespace snack
