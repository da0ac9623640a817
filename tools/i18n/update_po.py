#!/usr/bin/env python3
"""The catalogues' template and their update: every English text the game shows, gathered into
po/snackshift.pot, then merged into each language's catalogue (po/<code>.po, the codes in
po/LINGUAS).

    python3 tools/i18n/update_po.py            # writes the template and merges every catalogue
    python3 tools/i18n/update_po.py --check    # only says whether they are up to date (exit 1 if not)

The texts come from:
  - the scenes and prefabs (assets/scenes): every Text's "text" (with its "context"; not
    of one marked "translatable": false, such as a language's own name), the
    "...:Text.text" overrides of prefab instances, and the "text" a WithoutAdverts puts on its
    label when there are no adverts; texts without a letter ("0", "/") are left out,
    and so is the art review scene (Showcase), whose labels are picture names;
  - the house advert cards (assets/house_adverts.json): headline, line and banner;
  - the code (src): the English marked N_("...") and NP_("one", "many"), with a
    "// TRANSLATORS: ..." comment just above as a note for the translators;
  - the desktop entry and the metainfo (dist), through xgettext.
A text with {name} places is flagged python-brace-format, so msgfmt --check makes sure every
translation keeps them. Each catalogue keeps its translations (msgmerge); a text that changed
comes back fuzzy, a new one untranslated: both show in English until translated.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
PO = os.path.join(REPO, "po")
TEMPLATE = os.path.join(PO, "snackshift.pot")
SKIPPED_SCENES = {"Showcase.scene.json"}
SKIPPED_FOLDERS = {"showcase"}
DIST = ["dist/snackshift.desktop.in", "dist/snackshift.metainfo.xml.in"]
METAINFO_ITS = "/usr/share/gettext/its/metainfo.its"
PLACE = re.compile(r"\{[A-Za-z_][A-Za-z0-9_]*\}")


class Problem(Exception):
    pass


def strip_json_comments(text):
    """JSON with // and /* */ comments and trailing commas, as the scenes are written, made plain."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            newlines = text.count("\n", i, end if end >= 0 else n)
            out.append("\n" * newlines)
            i = n if end < 0 else end + 2
        else:
            out.append(c)
            i += 1
    return re.sub(r",(\s*[}\]])", r"\1", "".join(out))


def read_json(path):
    import json
    with open(path, encoding="utf-8") as f:
        return json.loads(strip_json_comments(f.read()))


class Messages:
    """The template's entries in the order first met, each with its references and notes."""

    def __init__(self):
        self.entries = {}

    def add(self, text, where, note=None, context="", plural=None):
        if not re.search(r"[^\W\d_]", text):
            return  # numbers and signs show the same in every language
        key = (context, text)
        entry = self.entries.setdefault(key, {"plural": plural, "refs": [], "notes": []})
        if plural and not entry["plural"]:
            entry["plural"] = plural
        if where not in entry["refs"]:
            entry["refs"].append(where)
        if note and note not in entry["notes"]:
            entry["notes"].append(note)


def label_note(path, component):
    size = component.get("size", [200, 50])
    font = component.get("fontSize", 24)
    wrap = "" if component.get("wrap", True) else ", one line"
    return f"{path}: a label of {size[0]:g} x {size[1]:g} at {font:g} px{wrap}"


def walk_object(obj, path, where, messages):
    name = obj.get("name") or obj.get("prefab") or "?"
    here = f"{path}/{name}" if path else name
    for component in obj.get("components", []):
        if component.get("type") == "Text" and component.get("translatable", True) is False:
            continue  # words that read the same in every language
        if component.get("type") == "Text" and isinstance(component.get("text"), str):
            messages.add(component["text"], where, label_note(here, component), component.get("context", ""))
        elif component.get("type") == "WithoutAdverts" and isinstance(component.get("text"), str):
            target = f"{here}/{component['label']}" if component.get("label") else here
            messages.add(component["text"], where, f"{target}: what it says instead when there are no adverts")
    overrides = obj.get("set", {})
    for field, value in overrides.items():
        m = re.fullmatch(r"(.*):Text(#\d+)?\.text", field)
        if m and isinstance(value, str):
            context = overrides.get(f"{m.group(1)}:Text{m.group(2) or ''}.context", "")
            target = f"{here}/{m.group(1)}" if m.group(1) else here
            prefix = f"{m.group(1)}:Text{m.group(2) or ''}."
            box = [f"{k} {overrides[prefix + k]}" for k in ("size", "fontSize") if prefix + k in overrides]
            note = f"{target}: on an instance of {obj.get('prefab')}" + (f" ({', '.join(box)})" if box else "")
            messages.add(value, where, note, context)
    for child in obj.get("children", []):
        walk_object(child, here, where, messages)


def scene_messages(messages):
    scenes = os.path.join(REPO, "assets", "scenes")
    files = []
    for folder, dirs, names in os.walk(scenes):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_FOLDERS)
        files += [os.path.join(folder, n) for n in sorted(names)
                  if n.endswith((".scene.json", ".prefab.json")) and n not in SKIPPED_SCENES]
    # The start-up scene and the game first, in build order, then the rest.
    order = ["Startup.scene.json", "Game.scene.json"]
    files.sort(key=lambda p: (order.index(os.path.basename(p)) if os.path.basename(p) in order else len(order), p))
    for path in files:
        where = os.path.relpath(path, REPO)
        doc = read_json(path)
        for obj in ([doc["root"]] if "root" in doc else doc.get("objects", [])):
            walk_object(obj, "", where, messages)


def advert_messages(messages):
    path = os.path.join(REPO, "assets", "house_adverts.json")
    where = os.path.relpath(path, REPO)
    for card in read_json(path).get("cards", []):
        for field in ("headline", "line", "banner"):
            if isinstance(card.get(field), str):
                note = f"house advert {card.get('name')}: its {field}"
                if "{level}" in card[field]:
                    note += "; {level} is a level number"
                messages.add(card[field], where, note)


CPP_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "'": "'", "\\": "\\", "?": "?", "a": "\a", "0": "\0"}


def cpp_string(source, i):
    """The string literal starting at source[i] (the quote): its text and the index after it."""
    out, j = bytearray(), i + 1
    while j < len(source) and source[j] != '"':
        c = source[j]
        if c == "\n":
            raise Problem("a string that runs past the end of its line")
        if c == "\\":
            e = source[j + 1]
            if e == "x":
                m = re.match(r"[0-9a-fA-F]+", source[j + 2:])
                out.append(int(m.group(0), 16))
                j += 2 + len(m.group(0))
                continue
            if e in CPP_ESCAPES:
                out += CPP_ESCAPES[e].encode()
                j += 2
                continue
            raise Problem(f"an escape the extractor does not read: \\{e}")
        out += c.encode("utf-8")
        j += 1
    return out.decode("utf-8"), j + 1


def code_tokens(source):
    """The identifiers, string literals and punctuation of C++ source, each with its line and the
    last "TRANSLATORS:" comment before it, as (text, the line it ends on)."""
    i, n, line, note = 0, len(source), 1, (None, 0)
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
        elif c.isspace():
            i += 1
        elif source.startswith("//", i):
            end = source.find("\n", i)
            end = n if end < 0 else end
            text = source[i + 2:end].strip()
            if text.startswith("TRANSLATORS:"):
                note = (text[len("TRANSLATORS:"):].strip(), line)
            elif note[0] is not None and note[1] == line - 1 and text:
                note = (note[0] + " " + text, line)  # a note that goes on over the next lines
            i = end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end
            text = " ".join(source[i + 2:end].split())
            line += source.count("\n", i, end)
            if text.startswith("TRANSLATORS:"):
                note = (text[len("TRANSLATORS:"):].strip(), line)
            i = end + 2
        elif c == "R" and source.startswith('R"', i):
            m = re.match(r'R"([^(\s]*)\(', source[i:])
            close = source.find(")" + m.group(1) + '"', i)
            line += source.count("\n", i, close)
            i = close + len(m.group(1)) + 2
        elif c == '"':
            text, i = cpp_string(source, i)
            yield ("string", text, line, note)
        elif c == "'" and i > 0 and source[i - 1].isalnum():
            i += 1  # a digit separator: 1'000'000
        elif c == "'":
            m = re.match(r"'(\\.|[^'\\])+'", source[i:])
            i += len(m.group(0)) if m else 1
        elif c.isalpha() or c == "_":
            m = re.match(r"[A-Za-z_][A-Za-z0-9_]*", source[i:])
            yield ("name", m.group(0), line, note)
            i += len(m.group(0))
        else:
            yield ("sign", c, line, note)
            i += 1


def marked_in(source, where):
    """Each N_(...) and NP_(...) of the source: (arguments, line, translators' note). A note is
    the TRANSLATORS: comment on the lines just above the mark's."""
    tokens = list(code_tokens(source))
    found = []
    for k, (kind, value, line, note) in enumerate(tokens):
        if kind != "name" or value not in ("N_", "NP_") or k + 1 >= len(tokens) or tokens[k + 1][1] != "(":
            continue
        if k > 0 and tokens[k - 1][1] == "define":
            continue
        args, current, j = [], None, k + 2
        while j < len(tokens) and tokens[j][1] != ")":
            t = tokens[j]
            if t[0] == "string":
                current = (current or "") + t[1]
            elif t[1] == ",":
                args.append(current)
                current = None
            else:
                raise Problem(f"{where}:{line}: {value}( takes English in quotes, not {t[1]}")
            j += 1
        args.append(current)
        if None in args or len(args) != (1 if value == "N_" else 2):
            raise Problem(f"{where}:{line}: {value}( needs {'one text' if value == 'N_' else 'two texts'} in quotes")
        found.append((args, line, note[0] if note[0] is not None and line - note[1] <= 1 else None))
    return found


def code_messages(messages):
    src = os.path.join(REPO, "src")
    for folder, dirs, names in os.walk(src):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            where = os.path.relpath(path, REPO)
            with open(path, encoding="utf-8") as f:
                source = f.read()
            if "N_(" not in source and "NP_(" not in source:
                continue
            for args, _line, note in marked_in(source, where):
                messages.add(args[0], where, note, plural=args[1] if len(args) > 1 else None)


def po_string(text):
    s = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = s.split("\n")
    if len(lines) == 1:
        return f'"{s}"'
    parts = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    return '""\n' + "\n".join(f'"{p}"' for p in parts)


def version():
    with open(os.path.join(REPO, "CMakeLists.txt"), encoding="utf-8") as f:
        m = re.search(r"project\(\s*\S+\s+VERSION\s+(\S+)", f.read())
    return m.group(1) if m else "0"


def header():
    return ("# The English of Snack Shift: the template of its catalogues (po/<language>.po).\n"
            "# Made by scripts/update-po from the scenes, the house adverts, the texts the code\n"
            "# marks (N_, NP_), the desktop entry and the metainfo: do not edit it by hand.\n"
            "#\n"
            "#, fuzzy\n"
            'msgid ""\n'
            'msgstr ""\n'
            f'"Project-Id-Version: snackshift {version()}\\n"\n'
            '"Report-Msgid-Bugs-To: \\n"\n'
            '"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n"\n'
            '"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n"\n'
            '"Language-Team: LANGUAGE <LL@li.org>\\n"\n'
            '"Language: \\n"\n'
            '"MIME-Version: 1.0\\n"\n'
            '"Content-Type: text/plain; charset=UTF-8\\n"\n'
            '"Content-Transfer-Encoding: 8bit\\n"\n'
            '"Plural-Forms: nplurals=INTEGER; plural=EXPRESSION;\\n"\n')


def game_pot(messages):
    out = [header()]
    for (context, text), entry in messages.entries.items():
        lines = [f"#. {note}" for note in entry["notes"]]
        lines += [f"#: {ref}" for ref in entry["refs"]]
        if PLACE.search(text) or (entry["plural"] and PLACE.search(entry["plural"])):
            lines.append("#, python-brace-format")
        if context:
            lines.append(f"msgctxt {po_string(context)}")
        lines.append(f"msgid {po_string(text)}")
        if entry["plural"]:
            lines += [f"msgid_plural {po_string(entry['plural'])}", 'msgstr[0] ""', 'msgstr[1] ""']
        else:
            lines.append('msgstr ""')
        out.append("\n".join(lines) + "\n")
    return "\n".join(out)


def run(args, **kw):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    done = subprocess.run(args, cwd=REPO, env=env, capture_output=True, text=True, **kw)
    if done.returncode != 0:
        raise Problem(f"{' '.join(args)}: {done.stderr.strip() or done.stdout.strip()}")
    return done.stdout


def dist_pot(work):
    """The desktop entry's and the metainfo's texts, through xgettext."""
    if not os.path.isfile(METAINFO_ITS):
        raise Problem(f"{METAINFO_ITS} is missing (Debian package gettext)")
    desktop = os.path.join(work, "desktop.pot")
    metainfo = os.path.join(work, "metainfo.pot")
    run(["xgettext", "-L", "Desktop", "--add-location=file", "--omit-header", "-o", desktop, DIST[0]])
    run(["xgettext", "--its=" + METAINFO_ITS, "--add-location=file", "--omit-header", "-o", metainfo, DIST[1]])
    return [p for p in (desktop, metainfo) if os.path.isfile(p)]


def languages():
    with open(os.path.join(PO, "LINGUAS"), encoding="utf-8") as f:
        return [w for line in f for w in line.split("#")[0].split()]


def template(work):
    messages = Messages()
    scene_messages(messages)
    advert_messages(messages)
    code_messages(messages)
    game = os.path.join(work, "game.pot")
    with open(game, "w", encoding="utf-8") as f:
        f.write(game_pot(messages))
    merged = os.path.join(work, "snackshift.pot")
    run(["msgcat", "--use-first", "--to-code=UTF-8", "-o", merged, game] + dist_pot(work))
    return merged


def message_keys(path):
    """The (context, id, plural) of every live entry of a PO or POT file, as msgcat reads it."""
    text = run(["msgcat", "--no-wrap", "--no-location", path])
    keys, entry = set(), {}

    def unquote(s):
        return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), s)

    current = None
    for line in text.splitlines() + [""]:
        m = re.match(r'(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?) "(.*)"$', line)
        if m:
            current = m.group(1)
            entry[current] = unquote(m.group(2))
        elif line.startswith('"') and current:
            entry[current] += unquote(line[1:-1])
        elif not line.strip():
            if entry.get("msgid"):
                keys.add((entry.get("msgctxt", ""), entry["msgid"], entry.get("msgid_plural", "")))
            entry, current = {}, None
    return keys


def check(work):
    fresh = template(work)
    wanted = message_keys(fresh)
    stale = []
    if not os.path.isfile(TEMPLATE):
        stale.append("po/snackshift.pot is missing")
    else:
        have = message_keys(TEMPLATE)
        for key in sorted(wanted - have):
            stale.append(f"po/snackshift.pot lacks {key[1]!r}" + (f" (context {key[0]!r})" if key[0] else ""))
        for key in sorted(have - wanted):
            stale.append(f"po/snackshift.pot still has {key[1]!r}, which nothing shows any more")
    for code in languages():
        path = os.path.join(PO, code + ".po")
        if not os.path.isfile(path):
            stale.append(f"po/{code}.po is missing")
        elif message_keys(path) != wanted:
            stale.append(f"po/{code}.po is not merged with the template")
    if stale:
        print("update-po: the catalogues are out of date; run bash scripts/update-po, then translate what is new:",
              file=sys.stderr)
        for line in stale:
            print("  " + line, file=sys.stderr)
        return 1
    print(f"update-po: the template and the {len(languages())} catalogues hold the {len(wanted)} messages shown")
    return 0


def update(work):
    fresh = template(work)
    if not os.path.isfile(TEMPLATE) or open(fresh, encoding="utf-8").read() != open(TEMPLATE, encoding="utf-8").read():
        with open(fresh, encoding="utf-8") as src, open(TEMPLATE, "w", encoding="utf-8") as dst:
            dst.write(src.read())
    for code in languages():
        path = os.path.join(PO, code + ".po")
        if not os.path.isfile(path):
            run(["msginit", "--no-translator", "--no-wrap", "-l", code + ".UTF-8", "-i", TEMPLATE, "-o", path])
        else:
            run(["msgmerge", "--quiet", "--update", "--backup=none", "--previous", path, TEMPLATE])
        stats = subprocess.run(["msgfmt", "--check", "--statistics", "-o", "/dev/null", path], cwd=REPO,
                               capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
        print(f"update-po: po/{code}.po: {(stats.stderr or stats.stdout).strip()}")
        if stats.returncode != 0:
            raise Problem(f"po/{code}.po does not pass msgfmt --check")
    return 0


def main():
    parser = argparse.ArgumentParser(description="Writes po/snackshift.pot and merges it into every catalogue.")
    parser.add_argument("--check", action="store_true", help="only check that they are up to date")
    args = parser.parse_args()
    try:
        with tempfile.TemporaryDirectory(prefix="snackshift-po-") as work:
            return check(work) if args.check else update(work)
    except (Problem, OSError, ValueError, KeyError) as e:
        print(f"update-po: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
