/*
 * Turns the house adverts' settings file into a catalogue, checking each field as it is read. Load
 * works from the top-level fields to the cards through one Reader, whose checks write a message
 * and return false, so the first problem ends the load. Values gather in a local catalogue that is
 * moved to the caller only after the last card has passed, so a failed load leaves the caller's
 * catalogue untouched.
 */
#include "game/ads/HouseAdCatalogue.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "game/frame/GameSettings.h"

namespace snack {

namespace {

// A reader that names the file and the place in it in every message.
struct Reader {
  std::string file;
  // Bound to the string Load was given, so whatever a check writes here is what the caller of Load
  // reads.
  std::string& error;

  // Returns false so that a check can report and give up in one return statement.
  bool Fail(const std::string& where, const std::string& what) {
    error = file + ": " + where + " " + what;
    return false;
  }
  bool Seconds(const Json* v, const std::string& where, float max, float& out) {
    if (!v) return Fail(where, "is missing");
    // The type is tested before the number is read. NaN is false in both range comparisons, so
    // only isfinite turns it away. Both ends are allowed: with a max of 600, 600 passes and 600.5
    // fails.
    if (!v->IsNumber() || !std::isfinite(v->AsNumber()) || v->AsNumber() < 0 || v->AsNumber() > max)
      return Fail(where, "must be a number of seconds from 0 to " + std::to_string(static_cast<int>(max)) + ", got " +
                             v->Dump());
    out = static_cast<float>(v->AsNumber());
    return true;
  }
  bool Text(const Json& object, const std::string& where, const char* key, std::string& out) {
    const Json* v = object.Find(key);
    if (!v) return Fail(where + "." + key, "is missing");
    if (!v->IsString() || v->AsString().empty()) return Fail(where + "." + key, "must be text in quotes");
    out = v->AsString();
    return true;
  }
  bool Picture(const AssetCatalog& art, const Json& object, const std::string& where, const char* key,
               std::string& out) {
    if (!Text(object, where, key, out)) return false;
    if (!art.FindSprite(out)) return Fail(where + "." + key, "names no picture under assets/art: \"" + out + "\"");
    return true;
  }
};

}  // namespace

std::filesystem::path HouseAdCatalogue::FileOf(const Engine& engine) {
  return engine.config().assetsDir / "house_adverts.json";
}

bool HouseAdCatalogue::Load(const std::filesystem::path& file, const AssetCatalog& art, HouseAdCatalogue& out,
                            std::string& error) {
  Reader r{file.string(), error};
  Json doc;
  if (!ReadSettingsFile(file, doc, error)) return false;
  if (!doc.IsObject()) return r.Fail("the top", "must be an object");

  HouseAdCatalogue read;
  constexpr float kLongest = 600;
  if (!r.Text(doc, "the top", "network", read.network)) return false;
  if (!r.Seconds(doc.Find("startSeconds"), "\"startSeconds\"", kLongest, read.startSeconds)) return false;
  if (!r.Seconds(doc.Find("interstitialCloseSeconds"), "\"interstitialCloseSeconds\"", kLongest,
                 read.interstitialCloseSeconds))
    return false;
  if (!r.Seconds(doc.Find("rewardedSeconds"), "\"rewardedSeconds\"", kLongest, read.rewardedSeconds)) return false;
  const Json* load = doc.Find("loadSeconds");
  if (!load || !load->IsObject()) return r.Fail("\"loadSeconds\"", load ? "must be an object" : "is missing");
  // Each format needs its own entry, under the name AdFormatName gives it; one missing entry fails
  // the whole load.
  for (AdFormat f : kAdFormats)
    if (!r.Seconds(load->Find(AdFormatName(f)), std::string("\"loadSeconds.") + AdFormatName(f) + "\"", kLongest,
                   read.loadSeconds[static_cast<size_t>(f)]))
      return false;

  const Json* cards = doc.Find("cards");
  // An empty list is refused because the service picks a card by the remainder of the card count,
  // which would divide by zero.
  if (!cards || !cards->IsArray() || cards->AsArray().empty())
    return r.Fail("\"cards\"", cards ? "must be a list of at least one card" : "is missing");
  for (size_t i = 0; i < cards->AsArray().size(); ++i) {
    const Json& c = cards->AsArray()[i];
    std::string where = "card " + std::to_string(i);
    if (!c.IsObject()) return r.Fail(where, "must be an object");
    HouseAdCard card;
    // Read first, so that messages about the rest of the card carry its name as well as its index,
    // which counts from 0.
    if (!r.Text(c, where, "name", card.name)) return false;
    where += " (\"" + card.name + "\")";
    if (!r.Text(c, where, "headline", card.headline) || !r.Text(c, where, "line", card.line) ||
        !r.Text(c, where, "banner", card.banner) || !r.Picture(art, c, where, "picture", card.picture) ||
        !r.Picture(art, c, where, "icon", card.icon))
      return false;
    read.cards.push_back(std::move(card));
  }
  out = std::move(read);
  return true;
}

}  // namespace snack
