#!/usr/bin/python3
"""Builds the bible seed database from the SWORD modules that Debian installs.

Usage: make-bible-seed.py OUTPUT.db

Each module is dumped with mod2imp ("$$$Book C:V" lines, each followed by the
verse as OSIS markup). The 66 books of the Protestant canon are kept under the
three-letter codes the slide builder knows; markup, notes, headings and
pilcrows are stripped, the verse text keeps its punctuation.

The output is deterministic: the same modules and script give the same rows.
"""
import hashlib
import html
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

# (code, SWORD book name, English name, Spanish name)
BOOKS = [
    ("GEN", "Genesis", "Genesis", "Génesis"),
    ("EXO", "Exodus", "Exodus", "Éxodo"),
    ("LEV", "Leviticus", "Leviticus", "Levítico"),
    ("NUM", "Numbers", "Numbers", "Números"),
    ("DEU", "Deuteronomy", "Deuteronomy", "Deuteronomio"),
    ("JOS", "Joshua", "Joshua", "Josué"),
    ("JDG", "Judges", "Judges", "Jueces"),
    ("RUT", "Ruth", "Ruth", "Rut"),
    ("1SA", "I Samuel", "1 Samuel", "1 Samuel"),
    ("2SA", "II Samuel", "2 Samuel", "2 Samuel"),
    ("1KI", "I Kings", "1 Kings", "1 Reyes"),
    ("2KI", "II Kings", "2 Kings", "2 Reyes"),
    ("1CH", "I Chronicles", "1 Chronicles", "1 Crónicas"),
    ("2CH", "II Chronicles", "2 Chronicles", "2 Crónicas"),
    ("EZR", "Ezra", "Ezra", "Esdras"),
    ("NEH", "Nehemiah", "Nehemiah", "Nehemías"),
    ("EST", "Esther", "Esther", "Ester"),
    ("JOB", "Job", "Job", "Job"),
    ("PSA", "Psalms", "Psalms", "Salmos"),
    ("PRO", "Proverbs", "Proverbs", "Proverbios"),
    ("ECC", "Ecclesiastes", "Ecclesiastes", "Eclesiastés"),
    ("SNG", "Song of Solomon", "Song of Solomon", "Cantares"),
    ("ISA", "Isaiah", "Isaiah", "Isaías"),
    ("JER", "Jeremiah", "Jeremiah", "Jeremías"),
    ("LAM", "Lamentations", "Lamentations", "Lamentaciones"),
    ("EZK", "Ezekiel", "Ezekiel", "Ezequiel"),
    ("DAN", "Daniel", "Daniel", "Daniel"),
    ("HOS", "Hosea", "Hosea", "Oseas"),
    ("JOL", "Joel", "Joel", "Joel"),
    ("AMO", "Amos", "Amos", "Amós"),
    ("OBA", "Obadiah", "Obadiah", "Abdías"),
    ("JON", "Jonah", "Jonah", "Jonás"),
    ("MIC", "Micah", "Micah", "Miqueas"),
    ("NAM", "Nahum", "Nahum", "Nahúm"),
    ("HAB", "Habakkuk", "Habakkuk", "Habacuc"),
    ("ZEP", "Zephaniah", "Zephaniah", "Sofonías"),
    ("HAG", "Haggai", "Haggai", "Hageo"),
    ("ZEC", "Zechariah", "Zechariah", "Zacarías"),
    ("MAL", "Malachi", "Malachi", "Malaquías"),
    ("MAT", "Matthew", "Matthew", "Mateo"),
    ("MRK", "Mark", "Mark", "Marcos"),
    ("LUK", "Luke", "Luke", "Lucas"),
    ("JHN", "John", "John", "Juan"),
    ("ACT", "Acts", "Acts", "Hechos"),
    ("ROM", "Romans", "Romans", "Romanos"),
    ("1CO", "I Corinthians", "1 Corinthians", "1 Corintios"),
    ("2CO", "II Corinthians", "2 Corinthians", "2 Corintios"),
    ("GAL", "Galatians", "Galatians", "Gálatas"),
    ("EPH", "Ephesians", "Ephesians", "Efesios"),
    ("PHP", "Philippians", "Philippians", "Filipenses"),
    ("COL", "Colossians", "Colossians", "Colosenses"),
    ("1TH", "I Thessalonians", "1 Thessalonians", "1 Tesalonicenses"),
    ("2TH", "II Thessalonians", "2 Thessalonians", "2 Tesalonicenses"),
    ("1TI", "I Timothy", "1 Timothy", "1 Timoteo"),
    ("2TI", "II Timothy", "2 Timothy", "2 Timoteo"),
    ("TIT", "Titus", "Titus", "Tito"),
    ("PHM", "Philemon", "Philemon", "Filemón"),
    ("HEB", "Hebrews", "Hebrews", "Hebreos"),
    ("JAS", "James", "James", "Santiago"),
    ("1PE", "I Peter", "1 Peter", "1 Pedro"),
    ("2PE", "II Peter", "2 Peter", "2 Pedro"),
    ("1JN", "I John", "1 John", "1 Juan"),
    ("2JN", "II John", "2 John", "2 Juan"),
    ("3JN", "III John", "3 John", "3 Juan"),
    ("JUD", "Jude", "Jude", "Judas"),
    ("REV", "Revelation of John", "Revelation", "Apocalipsis"),
]

# (id, SWORD module, name, language, versification)
TRANSLATIONS = [
    ("WEB", "engWEB2015eb", "World English Bible", "en", "NRSVA"),
    ("KJV", "engKJV2006eb", "King James Version", "en", "KJV"),
    ("RV1909", "spaRV1909eb", "Reina-Valera 1909", "es", "KJV"),
]

# A fixed stamp keeps the generated file the same from one build to the next.
CREATED_AT = "2025-01-01T00:00:00.000Z"

MIGRATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "drizzle")


def bible_tables_schema():
    """The bible tables as the store's migration scripts leave them: the three tables
    the store copies and its full-text table, declared exactly as the store's last
    declaration of it, so that the store can take the seed's index whole."""
    tables, fts = [], None
    for name in sorted(os.listdir(MIGRATIONS)):
        if name.endswith(".sql"):
            with open(os.path.join(MIGRATIONS, name), encoding="utf-8") as f:
                for st in f.read().split("--> statement-breakpoint"):
                    st = re.sub(r"^(\s*--[^\n]*\n)*", "", st).strip().rstrip(";") + ";"
                    if re.match(r"CREATE TABLE bible_", st):
                        tables.append(st)
                    elif re.match(r"CREATE VIRTUAL TABLE (IF NOT EXISTS )?bible_fts\b", st):
                        fts = st.replace("IF NOT EXISTS ", "", 1)
    if len(tables) != 3 or fts is None:
        sys.exit("make-bible-seed: expected three bible tables and the verse index in the migration scripts")
    return "\n".join(tables + [fts])


KEY_RE = re.compile(r"^\$\$\$(.+) (\d+):(\d+)$")
TAG_RE = re.compile(r"<(/?)([A-Za-z]+)\b[^>]*?(/?)>")
# Elements whose content is not verse text.
SKIPPED = {"note", "title", "speaker", "rdg", "catchWord"}
# Words a translator supplied; some modules set them flush against the next word.
SUPPLIED = {"transChange"}
# Elements that stand between words.
BREAKING = {"l", "lg", "lb", "div", "p", "milestone", "chapter", "item", "list", "verse"}


def clean_verse(markup):
    out = []
    skip_depth = 0
    pos = 0
    for m in TAG_RE.finditer(markup):
        if skip_depth == 0:
            out.append(markup[pos:m.start()])
        pos = m.end()
        closing, name, self_closing = m.group(1), m.group(2), m.group(3)
        if name in SKIPPED and not self_closing:
            if closing:
                skip_depth = max(0, skip_depth - 1)
                if skip_depth == 0:
                    out.append("\0")
            else:
                skip_depth += 1
        elif skip_depth == 0 and name in BREAKING:
            out.append(" ")
        elif skip_depth == 0 and name in SUPPLIED:
            out.append("\0")
    if skip_depth == 0:
        out.append(markup[pos:])
    text = "".join(out)
    # A removed note or a supplied word set flush against the next word stood
    # for a space ("conceived,<note>…</note>and", "enviada</transChange><w>por").
    text = re.sub(r"(?<=[^\s“‘(¿¡])\0+(?=[\w“‘(¿¡])", " ", text)
    text = text.replace("\0", "")
    text = html.unescape(text).replace("¶", " ")
    text = re.sub(r"\s+", " ", text).strip()
    return text


def dump_module(module):
    """Yields (SWORD book name, chapter, verse, markup) for every entry of the module."""
    with tempfile.TemporaryFile() as f:
        subprocess.run(["mod2imp", module], stdout=f, check=True)
        f.seek(0)
        lines = f.read().decode("utf-8").split("\n")
    key = None
    body = []
    for line in lines + ["$$$end 0:0"]:
        if line.startswith("$$$"):
            if key:
                yield key[0], key[1], key[2], " ".join(body)
            m = KEY_RE.match(line)
            key = (m.group(1), int(m.group(2)), int(m.group(3))) if m else None
            body = []
        elif key:
            body.append(line)


def build(out_path):
    tmp_path = out_path + ".tmp"
    if os.path.exists(tmp_path):
        os.remove(tmp_path)
    db = sqlite3.connect(tmp_path)
    db.executescript(bible_tables_schema())
    by_sword_name = {b[1]: (number, b) for number, b in enumerate(BOOKS, start=1)}
    for tid, module, name, language, versification in TRANSLATIONS:
        verses = []
        for book_name, chapter, verse, markup in dump_module(module):
            if book_name not in by_sword_name or chapter < 1 or verse < 1:
                continue
            text = clean_verse(markup)
            if text:
                verses.append((tid, by_sword_name[book_name][1][0], chapter, verse, text))
        if not verses:
            sys.exit(f"make-bible-seed: module {module} gave no verses")
        digest = hashlib.sha256()
        for v in verses:
            digest.update("\t".join(map(str, v[1:])).encode("utf-8") + b"\n")
        db.execute(
            "INSERT INTO bible_translations VALUES (?, ?, ?, 'Public Domain', NULL, ?, 1, ?, ?)",
            (tid, name, language, versification, digest.hexdigest(), CREATED_AT),
        )
        chapters = {}
        for _, code, chapter, _, _ in verses:
            chapters[code] = max(chapters.get(code, 0), chapter)
        for number, (code, _, english, spanish) in enumerate(BOOKS, start=1):
            if code not in chapters:
                sys.exit(f"make-bible-seed: module {module} lacks book {code}")
            db.execute(
                "INSERT INTO bible_books VALUES (?, ?, ?, ?, ?, ?)",
                (code, tid, spanish if language == "es" else english, code, number, chapters[code]),
            )
        db.executemany("INSERT INTO bible_verses VALUES (?, ?, ?, ?, ?)", verses)
        db.execute(
            "INSERT INTO bible_fts (translation_id, book_id, chapter, verse, verse_text) "
            "SELECT translation_id, book_id, chapter, verse, verse_text FROM bible_verses "
            "WHERE translation_id = ? ORDER BY rowid",
            (tid,),
        )
        db.commit()
    db.execute("INSERT INTO bible_fts (bible_fts) VALUES ('optimize')")
    db.commit()
    db.execute("VACUUM")
    db.close()
    os.replace(tmp_path, out_path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make-bible-seed.py OUTPUT.db")
    os.makedirs(os.path.dirname(os.path.abspath(sys.argv[1])), exist_ok=True)
    build(sys.argv[1])
