#!/usr/bin/env python3
"""The gallery: every screen and panel of the game, rendered headless into one folder of PNGs,
with an index page (index.html) to look at them side by side.

    python3 tools/gallery/gallery.py [FOLDER] [--only WORD] [--list] [--language CODE[,CODE...]]
                                     [--game EXE] [--assets DIR]

It plays the real game through the driver (`snackshift --headless --drive`), one game for each
session of shots.py, and writes nothing outside FOLDER (default build/gallery): the games'
data, caches and logs go to a work folder inside it, removed at the end. FOLDER is made if it
is missing (its parent must exist); an existing FOLDER must be empty or hold only what the
gallery wrote there before, which is replaced. Anything else is refused, and left alone.

With --language the games run in that language (--language de); with several (--language
en,de,fr, or all) every shot is taken in each, as NAME.CODE.png, and the index shows each shot's
languages side by side.
"""

import argparse
import html
import json
import os
import select
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ beside the table: the gallery writes only into its folder

import shots as table  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))

# The file that marks a folder as a gallery: it lists every name the gallery writes there.
MARKER = ".snackshift-gallery"
WORK = ".gallery-work"
INDEX = "index.html"
SEED = 7  # every run deals the same customers
ANSWER_SECONDS = 60


class GalleryError(Exception):
    pass


def quote(word):
    """A word as the driver reads it back (in double quotes when it holds spaces)."""
    if " " not in word and '"' not in word:
        return word
    return '"' + word.replace("\\", "\\\\").replace('"', '\\"') + '"'


def split_words(line):
    """The words of a step, split as the driver splits them."""
    words, word, quoted, i = [], None, False, 0
    while i < len(line):
        c = line[i]
        if quoted and c == "\\" and i + 1 < len(line):
            word, i = (word or "") + line[i + 1], i + 1
        elif c == '"':
            quoted, word = not quoted, word or ""
        elif c == " " and not quoted:
            if word is not None:
                words.append(word)
            word = None
        else:
            word = (word or "") + c
        i += 1
    if word is not None:
        words.append(word)
    return words


class Game:
    """One game under the driver. Its data, caches and anything else it keeps per user stay in
    the work folder."""

    def __init__(self, exe, assets, work, name, session, language=None):
        self.data = os.path.join(work, name)
        os.mkdir(self.data)
        env = dict(os.environ)
        home = os.path.join(work, "home")
        for var, sub in [("HOME", ""), ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"),
                         ("XDG_CONFIG_HOME", "config"), ("XDG_STATE_HOME", "state"), ("TMPDIR", "tmp")]:
            env[var] = os.path.join(home, sub)
            os.makedirs(env[var], exist_ok=True)
        args = [exe, "--headless", "--drive", "--quiet", "--assets", assets, "--data-dir", self.data,
                "--seed", str(SEED)]
        if session["scene"]:
            args += ["--scene", session["scene"]]
        if not session["ads"]:
            args.append("--no-ads")
        if language:
            args += ["--language", language]
        self.stderr = open(os.path.join(work, name + ".stderr"), "w")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr,
                                     text=True, encoding="utf-8", env=env, cwd=work)

    def send(self, line):
        """The answer to one driver line; a GalleryError when the game did not carry it out."""
        try:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
            # Every command answers at once (the longest runs a few seconds of game time).
            if not select.select([self.proc.stdout], [], [], ANSWER_SECONDS)[0]:
                self.proc.kill()
                raise GalleryError(f"{line}: no answer in {ANSWER_SECONDS} s")
            reply = self.proc.stdout.readline()
        except BrokenPipeError:
            reply = ""
        if not reply:
            raise GalleryError(f"{line}: the game stopped ({self.last_log_line()})")
        answer = json.loads(reply)
        if not answer.get("ok"):
            raise GalleryError(f"{line}: {answer.get('error') or answer.get('fatal') or reply.strip()}")
        return answer

    def last_log_line(self):
        try:
            with open(os.path.join(self.data, "log.txt"), encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except OSError:
            return "it left no log"
        return "its log ends: " + lines[-1] if lines else "its log is empty"

    def close(self):
        if self.proc.poll() is None:
            try:
                self.send("quit")
            except GalleryError:
                pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.stderr.close()


# The gallery's own words: a few driver lines each, chosen by what the game shows.

def shop_root(game):
    shop = game.send("state").get("shop")
    if shop not in table.SHOPS:
        raise GalleryError("no shop is on screen")
    return table.SHOPS[shop]["root"]


def word_use(game, method):
    """use METHOD: taps the first control on screen whose click calls METHOD."""
    for control in game.send("controls")["controls"]:
        if any(call.endswith("." + method) for call in control.get("calls", [])):
            game.send("tap " + quote(control["path"]))
            return
    raise GalleryError(f"no control on screen calls {method}")


def word_play(game):
    """play: taps through a shift's tutorial and briefing, as a player does."""
    root = shop_root(game)
    for panel in ["tutorial", "briefing"]:
        if panel in game.send("state").get("panels", []):
            game.send("advance 0.6")
            game.send(f"tap {root}/Panels/{panel}/PlayButton")
    game.send("advance 0.2")


def end_shift(game, coins_short, stars):
    """Ends the running shift the way its last customer leaving does, with the coins earned
    `coins_short` below the level's target and `stars` stars lit on the progress bar."""
    target = int(game.send("state")["target"])
    root = shop_root(game)
    game.send(f'set {root}/TopBar/EarnedCoins Text text "{max(0, target - coins_short)}"')
    game.send(f"set {root}/TopBar/LevelProgress/levelProgressBar Image fillAmount {[0.1, 0.35, 0.65, 0.95][stars]}")
    for star in ["starOne", "starTwo", "starThree"][:stars]:
        game.send(f"call {root}/TopBar/LevelProgress/{star} SceneObject SetActive true")
        game.send(f"set {root}/TopBar/LevelProgress/{star} SceneObject scale [1, 1, 1]")
    game.send(f"call {root} ShiftController OnGameEnd")


def word_pass(game, stars):
    """pass STARS: the running shift passes with 1 to 3 stars."""
    end_shift(game, -2 * int(stars), int(stars))


def word_short(game, coins):
    """short COINS: the running shift ends COINS below its target, nobody walked out."""
    end_shift(game, int(coins), 0)


def word_numbers(game, value):
    """numbers VALUE: writes VALUE into every coin count of the shop screen."""
    root = shop_root(game)
    for label in table.NUMBER_LABELS:
        game.send(f'set {root}/{label} Text text "{int(value)}"')


def word_close_advert(game):
    """close-advert: waits (up to 15 s) for the full-screen advert's close control and taps it."""
    for _ in range(60):
        if not game.send("state").get("ads", {}).get("showing"):
            raise GalleryError("no advert is showing")
        for control in game.send("controls")["controls"]:
            if "HouseAdView.Close" in control.get("calls", []):
                game.send("tap " + quote(control["path"]))
                game.send("advance 0.2")
                return
        game.send("advance 0.25")
    raise GalleryError("the advert's close control never came")


WORDS = {"use": word_use, "play": word_play, "pass": word_pass, "short": word_short, "numbers": word_numbers,
         "close-advert": word_close_advert}


def run_step(game, step):
    words = split_words(step)
    if words and words[0] in WORDS:
        try:
            WORDS[words[0]](game, *words[1:])
        except TypeError as e:
            raise GalleryError(f"{step}: {e}") from None
    else:
        answer = game.send(step)
        # A tap that nothing answered would photograph the screen before it.
        if words and words[0] in ("tap", "click") and not answer.get("handler"):
            raise GalleryError(f"{step}: {answer.get('note', 'nothing reacted')}")


def steps_of(text):
    return [s.strip() for s in text.split(" ; ") if s.strip()]


class Shot:
    def __init__(self, name, session, steps, caption, crop=None, section=None):
        self.name, self.session, self.steps, self.caption = name, session, steps, caption
        self.crop = crop
        self.section = section or table.SESSIONS[session]["section"]
        self.file = name + ".png"

    def file_in(self, language, several):
        """The shot's file in one language: NAME.png, or NAME.CODE.png when there are several."""
        return f"{self.name}.{language}.png" if several else self.file


def all_shots():
    """Every shot in order: the table's, each shop's, then the coin counts of each shop."""
    shots = [Shot(*row) for row in table.SHOTS]
    for shop, facts in table.SHOPS.items():
        fields = dict(facts, shop=shop)
        fields["busy"] = facts["busy"].format(**fields)
        for name, steps, caption in table.SHOP_SHOTS:
            shots.append(Shot(f"{shop}-{name}", shop, steps.format(**fields), f"{facts['title']}: {caption}"))
    for shop, facts in table.SHOPS.items():
        for panel, steps, crop in table.NUMBER_SHOTS:
            for i, n in enumerate(table.NUMBERS):
                lead = steps.format(shop=shop, root=facts["root"]) + " ; " if i == 0 else ""
                shots.append(Shot(f"numbers-{shop}-{panel}-{n}", shop, lead + f"numbers {n} ; frames 2",
                                  f"{facts['title']}, {panel}: {n}", crop, "Coin counts beside their icons"))
    names = [s.name for s in shots]
    twice = sorted({n for n in names if names.count(n) > 1})
    if twice:
        raise GalleryError("shot names used twice: " + ", ".join(twice))
    unknown = sorted({s.session for s in shots} - set(table.SESSIONS))
    if unknown:
        raise GalleryError("unknown sessions: " + ", ".join(unknown))
    return shots


def prepare_folder(folder, names):
    """Makes FOLDER ready for the files NAMES and returns its new work folder. FOLDER may be new,
    empty, or a gallery's from before, whose files go; anything else is refused untouched."""
    if os.path.lexists(folder) and not os.path.isdir(folder):
        raise GalleryError(f"{folder} is not a folder")
    if not os.path.isdir(folder):
        parent = os.path.dirname(folder)
        if not os.path.isdir(parent):
            raise GalleryError(f"{parent} does not exist (the gallery makes only the folder it is given)")
        os.mkdir(folder)
    entries = sorted(os.listdir(folder))
    marker = os.path.join(folder, MARKER)
    if entries:
        if not os.path.isfile(marker) or os.path.islink(marker):
            raise GalleryError(f"{folder} holds {entries[0]} and is not a gallery: name a new or empty folder")
        with open(marker, encoding="utf-8") as f:
            ours = {line.strip() for line in f if line.strip()}
        for entry in entries:
            path = os.path.join(folder, entry)
            if os.path.islink(path) or entry not in ours | {MARKER}:
                raise GalleryError(f"{path} is not the gallery's: name a new or empty folder")
            if not (os.path.isdir(path) if entry == WORK else os.path.isfile(path)):
                raise GalleryError(f"{path} is not the gallery's: name a new or empty folder")
        for entry in entries:
            path = os.path.join(folder, entry)
            if entry == WORK:
                shutil.rmtree(path)
            elif entry != MARKER:
                os.unlink(path)
    with open(marker, "w", encoding="utf-8") as f:
        f.write("".join(n + "\n" for n in sorted(set(names) | {WORK})))
    work = os.path.join(folder, WORK)
    os.mkdir(work)
    return work


def index_page(shots, taken, failures, languages=(None,)):
    """The index: every shot under its section; the coin counts as crops, side by side. With
    several languages, each shot's languages stand side by side in one row."""
    several = len(languages) > 1
    out = ['<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>Snack Shift: the gallery</title>',
           "<style>body{font-family:sans-serif;background:#2b2b2b;color:#eee;margin:24px}"
           "h2{margin-top:40px;border-bottom:1px solid #666}figure{display:inline-block;margin:8px;vertical-align:top}"
           "figcaption{font-size:13px;max-width:640px}img{width:640px;height:360px;display:block}"
           "code{color:#aaa}.crop{display:block;background-repeat:no-repeat}"
           ".missing{width:640px;height:360px;background:#633;display:flex;align-items:center;"
           "justify-content:center;padding:8px;box-sizing:border-box}"
           ".row{white-space:nowrap;overflow-x:auto}.row img,.row .missing{width:480px;height:270px}"
           "h3{font-size:15px;font-weight:normal;margin:16px 8px 0}</style></head><body>",
           f"<h1>Snack Shift: every screen and panel</h1><p>{len(taken)} of {len(shots) * len(languages)} shots"
           + (f", <b>{len(failures)} missing</b>" if failures else "")
           + ". Each picture opens its PNG (1280x720).</p>"]
    section, row = None, None
    for shot in shots:
        if shot.section != section:
            section = shot.section
            out.append(f"<h2>{html.escape(section)}</h2>")
        if several:
            out.append(f'<h3>{html.escape(shot.caption)} <code>{html.escape(shot.name)}</code></h3><div class="row">')
        elif shot.crop and shot.name.rsplit("-", 1)[0] != row:
            row = shot.name.rsplit("-", 1)[0]
            out.append("<br>")
        for language in languages:
            key = (shot.name, language)
            file = shot.file_in(language, several)
            text = language if several else shot.caption
            caption = f"<figcaption>{html.escape(text)}<br><code>{html.escape(file)}</code></figcaption>"
            if key not in taken:
                why = html.escape(failures.get(key, "not taken"))
                out.append(f'<figure><div class="missing">{why}</div>{caption}</figure>')
            elif shot.crop:
                x, y, w, h = shot.crop
                k = 0.5
                style = (f"width:{w * k:.0f}px;height:{h * k:.0f}px;background-image:url('{file}');"
                         f"background-size:{1280 * k:.0f}px {720 * k:.0f}px;"
                         f"background-position:-{x * k:.0f}px -{y * k:.0f}px")
                crop = f'<span class="crop" style="{style}"></span>'
                out.append(f'<figure><a href="{file}">{crop}</a>{caption}</figure>')
            else:
                alt = html.escape(shot.caption)
                out.append(f'<figure><a href="{file}"><img src="{file}" alt="{alt}"></a>{caption}</figure>')
        if several:
            out.append("</div>")
    out.append("</body></html>\n")
    return "\n".join(out)


def take(shots, wanted, folder, work, exe, assets, languages=(None,)):
    """Plays each session as far as its last wanted shot, once in each language; returns the
    (name, language) of the shots taken and, for those missing, why."""
    taken, failures = set(), {}
    several = len(languages) > 1
    last = {s.session: s.name for s in shots if s in wanted}
    for language in languages:
        for session in dict.fromkeys(s.session for s in shots):
            if session not in last:
                continue
            name = f"{session}.{language}" if several else session
            game = Game(exe, assets, work, name, table.SESSIONS[session], language)
            current = session
            try:
                for step in table.SESSIONS[session]["prep"]:
                    run_step(game, step)
                for shot in (s for s in shots if s.session == session):
                    current = shot.name
                    for step in steps_of(shot.steps):
                        run_step(game, step)
                    if shot in wanted:
                        game.send("screenshot " + quote(os.path.join(folder, shot.file_in(language, several))))
                        taken.add((shot.name, language))
                    if shot.name == last[session]:
                        break
            except (GalleryError, ValueError) as e:
                message = f"{current}" + (f" ({language})" if language else "") + f": {e}"
                print(f"gallery: {message}", file=sys.stderr)
                for shot in wanted:
                    if shot.session == session and (shot.name, language) not in taken:
                        failures[(shot.name, language)] = message
            finally:
                game.close()
    return taken, failures


# The game's languages (po/LINGUAS, and English, its own), for --language all.
def all_languages():
    with open(os.path.join(REPO, "po", "LINGUAS"), encoding="utf-8") as f:
        return ["en"] + [w for line in f for w in line.split("#")[0].split()]


def parse_languages(given):
    """--language as a list: [None] (the game's own choice) when not given."""
    if not given:
        return [None]
    known = all_languages()
    languages = known if given == "all" else [w for w in given.split(",") if w]
    unknown = [w for w in languages if w not in known]
    if unknown or not languages:
        raise GalleryError(f"--language: unknown {', '.join(unknown) or given!r}; the game speaks {', '.join(known)}")
    return list(dict.fromkeys(languages))


def main():
    parser = argparse.ArgumentParser(description="Renders every screen and panel of the game into FOLDER.")
    parser.add_argument("folder", nargs="?", default=os.path.join(REPO, "build", "gallery"),
                        help="where the PNGs and index.html go (default build/gallery)")
    parser.add_argument("--only", metavar="WORD", help="take only the shots whose name holds WORD")
    parser.add_argument("--list", action="store_true", help="list the shots and stop")
    parser.add_argument("--game", default=os.path.join(REPO, "build", "snackshift"), help="the game to run")
    parser.add_argument("--assets", default=os.path.join(REPO, "assets"), help="the assets to run it on")
    parser.add_argument("--keep-work", action="store_true", help=f"keep the games' data and logs ({WORK})")
    parser.add_argument("--language", metavar="CODE[,CODE...]",
                        help="show the game in this language (en, de, fr, es, it, pt_BR); several, or all, side by side")
    args = parser.parse_args()

    try:
        shots = all_shots()
        if args.list:
            for shot in shots:
                print(f"{shot.file:40} {shot.caption}")
            return 0
        wanted = [s for s in shots if not args.only or args.only in s.name]
        if not wanted:
            raise GalleryError(f"no shot name holds {args.only!r} (see --list)")
        exe = os.path.abspath(args.game)
        if not (os.path.isfile(exe) and os.access(exe, os.X_OK)):
            raise GalleryError(f"{exe} is not there: build the game first (bash scripts/build)")
        languages = parse_languages(args.language)
        several = len(languages) > 1
        folder = os.path.abspath(args.folder)
        work = prepare_folder(folder, [s.file_in(lang, several) for lang in languages for s in wanted] + [INDEX])
    except (GalleryError, OSError) as e:
        print(f"gallery: {e}", file=sys.stderr)
        return 2

    began = time.monotonic()
    taken, failures = take(shots, wanted, folder, work, exe, os.path.abspath(args.assets), languages)
    with open(os.path.join(folder, INDEX), "w", encoding="utf-8") as f:
        f.write(index_page(wanted, taken, failures, languages))
    if not args.keep_work:
        shutil.rmtree(work)
    print(f"gallery: {len(taken)} of {len(wanted) * len(languages)} shots in {time.monotonic() - began:.0f} s: "
          f"{os.path.join(folder, INDEX)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
