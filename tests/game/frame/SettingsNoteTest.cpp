#include "game/frame/SettingsNote.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameEngine.h"

namespace snack {
namespace {

// The note the settings keys put on screen, driven through the settings'
// own operations (the desktop's keys reach them in SdlBackendTest).
class SettingsNoteTest : public ::testing::Test {
 protected:
  SceneObject* Note() { return e->Find("SettingsNote"); }
  SceneObject* Pill() { return e->Find("SettingsNote/Pill"); }
  // The note's text while it is up; empty while it is not.
  std::string Shown() {
    SceneObject* pill = Pill();
    if (!pill || !pill->ActiveInHierarchy()) return {};
    return pill->GetComponentInChildren<Text>()->text;
  }
  void Seconds(double s) { e.Frames(static_cast<int>(s * 60 + 0.5)); }

  test::GameEngine e{SNACK_SOURCE_ASSETS};
};

TEST_F(SettingsNoteTest, AKeyPutsItsNoteUpForAMomentOfRealTimeAndTheNextReplacesIt) {
  e->settings.SetMusicVolume(50);
  e->settings.ToggleFullscreen();
  EXPECT_EQ(Note(), nullptr) << "a change made elsewhere than by a key has no note";

  e->time.SetTimeScale(0);  // a paused shift: the note still comes and goes
  e->settings.PressKey(SettingsKey::VolumeDown);
  ASSERT_NE(Note(), nullptr);
  EXPECT_EQ(Shown(), "Volume 90 %");
  Seconds(1);
  e->settings.PressKey(SettingsKey::ToggleMute);
  EXPECT_EQ(Shown(), "Sound off");
  Seconds(1.4);
  EXPECT_EQ(Shown(), "Sound off") << "the newer note has its own moment";
  Seconds(0.2);
  EXPECT_EQ(Shown(), "");
  e->settings.PressKey(SettingsKey::ToggleFullscreen);
  EXPECT_EQ(Shown(), "Fullscreen off");
  EXPECT_EQ(e->FindAllNamed("SettingsNote").size(), 1u) << "one note, made once";
}

TEST_F(SettingsNoteTest, TheNoteIsOverEverythingTakesNoTapAndOutlastsASceneLoad) {
  std::string error;
  ASSERT_TRUE(e->LoadSceneNow("Game", &error)) << error;
  e.Frames(150);
  e->settings.PressKey(SettingsKey::VolumeUp);
  e.Frames(1);
  DrawList list = e->BuildDrawList();
  ASSERT_FALSE(list.commands.empty());
  const auto* last = std::get_if<DrawText>(&list.commands.back());
  ASSERT_NE(last, nullptr) << "the note's text is drawn last, over the menu";
  EXPECT_EQ(last->text, "Volume 100 %");
  for (const Image* image : Note()->GetComponentsInChildren<Image>()) EXPECT_FALSE(image->raycastTarget);

  ASSERT_TRUE(e->LoadSceneNow("Game", &error)) << error;
  e->settings.PressKey(SettingsKey::VolumeDown);
  EXPECT_EQ(Shown(), "Volume 90 %");
  EXPECT_EQ(e->FindAllNamed("SettingsNote").size(), 1u);
}

}  // namespace
}  // namespace snack
