#include "backends/web/JsPage.h"

#include <cstdint>
#include <vector>

#include "engine/audio/PcmClip.h"

// The page's side, in js/library.js. Pointers are into the program's memory,
// which the page reads through typed-array views during the call only.
extern "C" {
void snack_page_define_sprite(int index, const char* file, float width, float height);
void snack_page_define_text(int id, const char* text);
void snack_page_forget_texts();
void snack_page_paint(const float* records, int count, const float* clear, const int32_t* rects, int rectCount,
                      int whole, int width, int height, double scale);
int snack_page_screenshot(const float* records, int count, const float* clear, const char* file, char* error,
                          int errorSize);
void snack_page_play(int voice, const void* clip, const char* name, const int16_t* samples, int frames, int channels,
                     int rate, int loop, float volume, int group, double realTime);
void snack_page_stop(int voice);
void snack_page_gain(int group, float gain);
void snack_page_fullscreen(int on);
void snack_page_saved();
int snack_page_open_url(const char* url);
void snack_page_log(int level, const char* text);
void snack_page_language(const char* code, const char* title);
}

namespace snack {

namespace {

void Play(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group, double realTime) {
  const PcmClip& pcm = *clip.pcm;
  snack_page_play(voice, &clip, clip.name.c_str(), pcm.samples.data(), static_cast<int>(pcm.Frames()), pcm.channels,
                  pcm.sampleRate, loop ? 1 : 0, volume, static_cast<int>(group), realTime);
}

}  // namespace

void JsPage::DefineSprite(int index, const std::string& file, float width, float height) {
  snack_page_define_sprite(index, file.c_str(), width, height);
}

void JsPage::DefineText(int id, const std::string& text) { snack_page_define_text(id, text.c_str()); }

void JsPage::ForgetTexts() { snack_page_forget_texts(); }

void JsPage::Paint(const PaintFrame& frame) {
  const float clear[4] = {frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a};
  std::vector<int32_t> rects;
  rects.reserve(frame.rects.size() * 4);
  for (const DeviceRect& r : frame.rects) rects.insert(rects.end(), {r.x0, r.y0, r.x1, r.y1});
  snack_page_paint(frame.records, frame.count, clear, rects.data(), static_cast<int>(frame.rects.size()),
                   frame.whole ? 1 : 0, frame.view.Width(), frame.view.Height(), frame.view.Scale());
}

bool JsPage::Screenshot(const PaintFrame& frame, const std::string& file, std::string* error) {
  const float clear[4] = {frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a};
  char why[512] = {};
  if (snack_page_screenshot(frame.records, frame.count, clear, file.c_str(), why, sizeof why)) return true;
  if (error) *error = why;
  return false;
}

void JsPage::PlayVoice(int voice, const ClipAsset& clip, bool loop, float volume, SoundGroup group, double realTime) {
  Play(voice, clip, loop, volume, group, realTime);
}

void JsPage::StopVoice(int voice) { snack_page_stop(voice); }

void JsPage::PlayOneShot(const ClipAsset& clip, float volume, SoundGroup group, double realTime) {
  Play(-1, clip, false, volume, group, realTime);
}

void JsPage::SetGroupGain(SoundGroup group, float gain) { snack_page_gain(static_cast<int>(group), gain); }

void JsPage::SetFullscreen(bool on) { snack_page_fullscreen(on ? 1 : 0); }

void JsPage::Saved() { snack_page_saved(); }

bool JsPage::OpenUrl(const std::string& url) { return snack_page_open_url(url.c_str()) != 0; }

void JsPage::Log(LogLevel level, const std::string& text) { snack_page_log(static_cast<int>(level), text.c_str()); }

void JsPage::ShowLanguage(const std::string& code, const std::string& title) {
  snack_page_language(code.c_str(), title.c_str());
}

}  // namespace snack
