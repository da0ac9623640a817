#pragma once

#include "backends/web/Page.h"

namespace snack {

// The page as the browser has it: each call goes to the page's scripts
// through the functions of js/library.js. Only in the browser build.
class JsPage : public Page {
 public:
  void DefineSprite(int index, const std::string& file, float width, float height) override;
  void DefineText(int id, const std::string& text) override;
  void ForgetTexts() override;
  void Paint(const PaintFrame& frame) override;
  bool Screenshot(const PaintFrame& frame, const std::string& file, std::string* error) override;
  void PlayVoice(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group, double realTime) override;
  void StopVoice(int voice) override;
  void PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group, double realTime) override;
  void SetGroupGain(SoundGroup group, float gain) override;
  void SetFullscreen(bool on) override;
  void Saved() override;
  bool OpenUrl(const std::string& url) override;
  void Log(LogLevel level, const std::string& text) override;
  void ShowLanguage(const std::string& code, const std::string& title) override;
};

}  // namespace snack
