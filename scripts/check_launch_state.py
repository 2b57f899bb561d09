#!/usr/bin/env python3
"""Every mutable static of the game layers lasts one launch, so it must live in its layer's
launch record (process::Launch in foundation/ProcessState.h), with the game's name for it
a reference into the record. This finds every other mutable static, function-local static
and file-scope variable; the few that rightly outlive a launch are listed below with the
reason. Run from anywhere; exits 1 and names each one found."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYERS = ["ads", "content", "foundation", "gameplay", "menus", "app"]

# (file, name): why it lasts the whole process rather than one launch.
PROCESS_WIDE = {
    ("foundation/ProcessState.cpp", "resets"): "the fresh-launch registry itself",
    ("ads/AdEventLog.cpp", "s"): "the reported-event log, a diagnostic sink read like the engine log",
    ("content/PinVariants.cpp", "kept"): "identical meshes shared while any head holds them, held weakly",
    ("app/Signals.cpp", "g_signal"): "the signal the process received, set by its handler",
}

SPECIFIERS = {"static", "inline", "thread_local", "extern", "mutable"}
IMMUTABLE = {"const", "constexpr"}


def strip(text):
    """The text without comments, string and character literals (lines kept)."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def without_templates(s):
    prev = None
    while prev != s:
        prev, s = s, re.sub(r"<[^<>]*>", "", s)
    return s


def variable(decl):
    """The name a declaration statement makes a mutable, non-reference variable, or None."""
    head = re.split(r"=|\{", decl, maxsplit=1)[0]
    head = without_templates(head).strip()
    if "(" in head or "operator" in head or not head:
        return None
    words = re.findall(r"[A-Za-z_][\w:]*|&|\*", head)
    if len(words) < 2 or IMMUTABLE & set(words) or words[-1] in ("&", "*"):
        return None
    if words[0] in ("using", "typedef", "friend", "return", "namespace", "template", "class", "struct",
                    "enum", "goto", "case", "delete", "throw"):
        return None
    if "&" in words:  # a reference: the name for a value held elsewhere
        return None
    name = words[-1]
    return name if re.fullmatch(r"[A-Za-z_]\w*", name) else None


def findings(path, rel):
    text = strip(path.read_text(encoding="utf-8", errors="replace"))
    found = []
    scopes = []  # for each open brace: "ns" (namespace) or "other"
    start = 0
    for i, c in enumerate(text):
        if c in "{};":
            access = re.match(r"(\s*\b(public|private|protected)\s*:(?!:))*", text[start:i])
            start += access.end()
            stmt = text[start:i].strip()
            kind = scopes[-1] if scopes else "ns"
            if c != "}" and stmt and not stmt.startswith("#"):
                words = stmt.split()
                quals = set(words) & SPECIFIERS
                in_namespace = kind == "ns"
                is_static = "static" in quals
                if (is_static or in_namespace) and "extern" not in quals and not stmt.startswith("static_assert"):
                    name = None if "process::Launch<" in stmt else variable(stmt)
                    if name and c == "{" and re.search(r"\b(namespace|class|struct|enum|union)\b", stmt):
                        name = None
                    if name:
                        first = start + len(text[start:i]) - len(text[start:i].lstrip())
                        found.append((text.count("\n", 0, first) + 1, name))
            if c == "{":
                scopes.append("ns" if re.search(r"\bnamespace\b[^;]*$", stmt) or stmt.startswith("extern \"") else
                              "other")
            elif c == "}":
                if scopes:
                    scopes.pop()
            start = i + 1
    return found


def main():
    bad = []
    seen = set()
    for layer in LAYERS:
        for path in sorted((ROOT / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            rel = path.relative_to(ROOT).as_posix()
            for line, name in findings(path, rel):
                if (rel, name) in PROCESS_WIDE:
                    seen.add((rel, name))
                else:
                    bad.append(f"{rel}:{line}: '{name}' is a static outside its layer's launch record")
    for key in PROCESS_WIDE.keys() - seen:
        bad.append(f"{key[0]}: '{key[1]}' is listed as process-wide but no longer found")
    for b in bad:
        print(b)
    if bad:
        print("A value that lasts one launch belongs in its layer's launch record (foundation/ProcessState.h).")
        return 1
    print("every static of the game layers is part of a launch record")
    return 0


if __name__ == "__main__":
    sys.exit(main())
