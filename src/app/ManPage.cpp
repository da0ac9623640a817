#include "app/ManPage.h"

#include <span>
#include <sstream>

#include "app/CommandLine.h"
#include "app/StopSignals.h"

namespace snack {

namespace {

struct Row {
  const char* what;
  const char* meaning;
};

// The desktop window's controls, as the README's controls table lists them.
const Row kControls[] = {
    {"mouse (left button) or touch", "taps, presses and drags; several fingers at once are separate pointers"},
    {"Escape", "back: closes a panel, leaves a screen, asks before quitting"},
    {"F11 or Alt+Enter", "fullscreen on and off; remembered between runs"},
    {"M", "sound off and on; remembered between runs"},
    {"- and +", "the master volume down and up by a tenth; remembered between runs"},
    {"closing the window", "saves the progress and exits"},
};

const Row kFiles[] = {
    {"$XDG_DATA_HOME/snackshift/prefs.txt",
     "the player's progress and settings (else under ~/.local/share); a damaged file is moved aside, never deleted"},
    {"$XDG_STATE_HOME/snackshift/log.txt",
     "the log of the last run (else under ~/.local/state; with --data-dir, in that folder)"},
    {"$XDG_CACHE_HOME/snackshift/",
     "rasterised pictures and rendered sounds (else under ~/.cache), kept to the current art and sounds and the "
     "pictures to SNACKSHIFT_ART_CACHE_MB; always safe to delete"},
};

const Row kEnvironment[] = {
    {"SNACKSHIFT_ASSETS", "the assets folder, when --assets is not given"},
    {"SNACKSHIFT_ART_CACHE_MB",
     "the most the picture cache keeps between runs, in megabytes (default 64; 0 keeps none); the least recently "
     "used pictures go first"},
    {"XDG_DATA_HOME", "where the data folder goes, when --data-dir is not given"},
    {"XDG_STATE_HOME", "where the log goes, when --data-dir is not given"},
    {"XDG_CACHE_HOME", "where the caches go"},
    {"DISPLAY, WAYLAND_DISPLAY", "the display the window opens on; without either the game says so and exits"},
    {"SDL_VIDEODRIVER", "a video driver asked for by name, such as offscreen, opens the window there"},
};

// Writes roff text; a font change is written around the escaped text.
class Roff {
 public:
  // Nothing is escaped here, so a literal that needs a minus sign has to write "\\-" itself, as
  // the NAME line does.
  Roff& operator<<(const char* raw) {
    out_ << raw;
    return *this;
  }
  Roff& operator<<(int n) {
    out_ << n;
    return *this;
  }
  Roff& Text(const std::string& text) {
    out_ << RoffEscape(text);
    return *this;
  }
  Roff& Bold(const std::string& text) { return Font('B', text); }
  Roff& Italic(const std::string& text) { return Font('I', text); }
  // A heading and a tagged paragraph for each row.
  Roff& Rows(const char* heading, std::span<const Row> rows) {
    *this << ".SH " << heading << "\n";
    // .TP takes the next line as the tag and what follows as the indented body, so each row needs
    // both newlines; without the first, the meaning would run on into the tag.
    for (const Row& r : rows) {
      Tagged().Bold(r.what) << "\n";
      Text(r.meaning) << "\n";
    }
    return *this;
  }
  Roff& Tagged() { return *this << ".TP\n"; }
  std::string str() const { return out_.str(); }

 private:
  Roff& Font(char font, const std::string& text) {
    // The closing \fR returns to roman, so the font cannot leak into the text after it:
    // "--headless" in bold becomes \fB\-\-headless\fR.
    out_ << "\\f" << font << RoffEscape(text) << "\\fR";
    return *this;
  }

  std::ostringstream out_;
};

}  // namespace

std::string RoffEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  // A line starting with a dot or an apostrophe would be read as a request.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string ManPage(const std::string& date) {
  Roff page;
  page << ".TH SNACKSHIFT 6 \"";
  page.Text(date) << "\" \"snackshift ";
  page.Text(Version()) << "\" \"Games Manual\"\n";
  page << ".SH NAME\nsnackshift \\- a cooking game: run a donut shop, then a burger shop\n";
  page << ".SH SYNOPSIS\n.B snackshift\n";
  for (const CommandLineOption& o : CommandLineOptions()) {
    page.Text("[").Bold(o.name);
    if (o.value) page.Text(" ").Italic(o.value);
    page << "]\n";
  }
  page << ".SH DESCRIPTION\n";
  page.Text(
      "Customers come to three counter windows with an order of one to three items and a patience bar; "
      "you fry, top, blend and serve before they give up, earn coins and stars, and unlock the next level. "
      "Coins buy upgrades in each shop's market. Progress is saved after every shift.");
  page << "\n.PP\nWithout ";
  page.Bold("--headless").Text(" the game opens one window, which can be resized and made fullscreen.") << "\n";
  page << ".SH OPTIONS\n";
  for (const CommandLineOption& o : CommandLineOptions()) {
    page.Tagged().Bold(o.name);
    if (o.alias) page.Text(", ").Bold(o.alias);
    if (o.value) page.Text(" ").Italic(o.value);
    page << "\n";
    page.Text(o.help) << "\n";
  }
  page << ".PP\n";
  page.Text("Options that take a value also accept ").Bold("--option=").Italic("VALUE").Text("; ").Bold("--");
  page.Text(" ends the options.") << "\n";
  page.Rows("CONTROLS", kControls).Rows("FILES", kFiles).Rows("ENVIRONMENT", kEnvironment);
  page << ".SH EXIT STATUS\n";
  for (const ExitStatusRow& row : ExitStatuses()) {
    page.Tagged() << ".B " << row.status << "\n";
    page.Text(row.meaning) << "\n";
  }
  page << ".SH SIGNALS\n";
  page.Text("Each of these saves the progress and ends the game with exit status 0.") << "\n";
  for (const StopSignal& s : StopSignals::Handled()) {
    page.Tagged().Bold(s.name) << "\n";
    page.Text(s.sent) << "\n";
  }
  return page.str();
}

}  // namespace snack
