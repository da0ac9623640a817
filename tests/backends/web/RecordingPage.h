#pragma once

#include <map>
#include <string>
#include <vector>

#include "backends/web/DrawRecords.h"
#include "backends/web/Page.h"

namespace snack::test {

// A page that keeps what the web backend asked of it, for tests on the
// desktop: the pictures and texts defined, each painted frame (its records
// copied), the sounds, the fullscreen wishes, the saves, the addresses and
// the languages.
class RecordingPage : public Page {
 public:
  struct Painted {
    std::vector<float> records;
    bool whole = true;
    std::vector<DeviceRect> rects;
    DeviceView view;
  };
  struct Sound {
    int voice = 0;
    std::string clip;
    bool loop = false;
    double realTime = 0;
  };

  void DefineSprite(int index, const std::string& file, float, float) override { sprites[index] = file; }
  void DefineText(int id, const std::string& text) override {
    texts[id] = text;
    ++textsDefined;
  }
  void ForgetTexts() override {
    texts.clear();
    ++forgotten;
  }
  void Paint(const PaintFrame& frame) override {
    Painted p;
    p.records.assign(frame.records, frame.records + frame.count * DrawRecords::kFloats);
    p.whole = frame.whole;
    p.rects = frame.rects;
    p.view = frame.view;
    painted.push_back(std::move(p));
  }
  bool Screenshot(const PaintFrame& frame, const std::string& file, std::string*) override {
    Paint(frame);
    shots.push_back(file);
    return true;
  }
  void PlayVoice(int voice, const ClipAsset& clip, bool loop, float, SoundGroup, double realTime) override {
    sounds.push_back({voice, clip.name, loop, realTime});
  }
  void StopVoice(int voice) override { stopped.push_back(voice); }
  void PlayOneShot(const ClipAsset& clip, float, SoundGroup, double realTime) override {
    sounds.push_back({-1, clip.name, false, realTime});
  }
  void SetGroupGain(SoundGroup group, float g) override { gains.push_back({group, g}); }
  void SetFullscreen(bool on) override { fullscreen.push_back(on); }
  void Saved() override { ++saves; }
  bool OpenUrl(const std::string& url) override {
    urls.push_back(url);
    return opensUrls;
  }
  void Log(LogLevel level, const std::string& text) override {
    if (level != LogLevel::Info) logged.push_back(text);
  }
  void ShowLanguage(const std::string& code, const std::string& title) override { languages.push_back({code, title}); }

  std::map<int, std::string> sprites;
  std::map<int, std::string> texts;
  int textsDefined = 0;
  int forgotten = 0;
  std::vector<Painted> painted;
  std::vector<std::string> shots;
  std::vector<Sound> sounds;
  std::vector<int> stopped;
  std::vector<std::pair<SoundGroup, float>> gains;  // as set, by group
  std::vector<bool> fullscreen;                     // as told, in order
  int saves = 0;
  std::vector<std::string> urls;
  bool opensUrls = true;
  std::vector<std::string> logged;
  std::vector<std::pair<std::string, std::string>> languages;  // code and title, as told
};

}  // namespace snack::test
