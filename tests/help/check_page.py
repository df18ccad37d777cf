#!/usr/bin/env python3
"""Checks the help page against `morvex menus`: an entry with the same display text, menu
path, parameters and result for every routine, and none else; links that resolve, and
nothing loaded from outside the page. (tidy checks that elements nest and ids are unique.)

    check_page.py PAGE MORVEX_PROGRAM PICTURES_FOLDER
"""
import base64
import html
import pathlib
import re
import subprocess
import sys


def read_menus(program):
    """The routines as `morvex menus` lists them: {(kind, code): routine}."""
    out = subprocess.run([program, "menus"], check=True, capture_output=True, text=True).stdout
    kinds = {"Conditions": "condition", "Actions": "action", "Expressions": "expression"}
    routines, kind, path, current = {}, None, [], None
    for line in out.splitlines():
        depth = (len(line) - len(line.lstrip(" "))) // 2
        text = line.strip()
        if depth == 0:
            kind = kinds.get(text)
            continue
        if text.startswith("%"):
            number, _, rest = text.partition(" ")
            type_, _, prompt = rest.partition(": ")
            current["parameters"].append((type_, prompt))
            continue
        match = re.fullmatch(r"(?:(condition|action|expression) )?(\d+): (.*?)(?: -> (\w+))?", text)
        if match and (kind is None or depth > len(path)) and (match.group(1) or kind):
            routine_kind = match.group(1) or kind
            current = {"display": match.group(3), "result": match.group(4) or "",
                       "path": list(path) if kind else [], "parameters": []}
            routines[(routine_kind, int(match.group(2)))] = current
            continue
        del path[depth - 1:]
        if text != "----":
            path.append(text[:-2] if text.endswith(" >") else text)
    return routines


def text_of(fragment):
    """The text an HTML fragment shows."""
    return html.unescape(re.sub(r"<[^>]*>", "", fragment))


def first(pattern, fragment):
    """The text shown by the first match of `pattern`'s group in `fragment`; None if none."""
    match = re.search(pattern, fragment, re.S)
    return text_of(match.group(1)) if match else None


def shown_routine(entry):
    """What an entry of the page shows, in the form read_menus gives."""
    menu = re.search(r'<p class="menu">(.*?)</p>', entry, re.S)
    path = first(r'<b class="path">(.*?)</b>', menu.group(1) if menu else "")
    cells = r'<td class="type">(.*?)</td>(?:<td class="prompt">(.*?)</td>)?'
    return {"display": first(r'<code class="display">(.*?)</code>', entry),
            "result": first(r'<p class="result">.*?<span class="type">(.*?)</span>', entry) or "",
            "path": path.split(" > ") if path else [],
            "parameters": [(text_of(t), text_of(p)) for t, p in re.findall(cells, entry)]}


def main(page_path, program, pictures):
    page, faults = pathlib.Path(page_path).read_text(encoding="utf-8"), []
    ids = set(re.findall(r'\sid="([^"]*)"', page))
    own_pictures = {p.read_bytes() for p in pathlib.Path(pictures).glob("*.png")}
    if re.search(r"<script\b", page, re.I):
        faults.append("the page holds a script")
    for target in map(html.unescape, re.findall(r'\s(?:href|src)="([^"]*)"', page)):
        if target.startswith("#"):
            if target[1:] not in ids:
                faults.append(f"the link {target} leads nowhere")
        elif target.startswith("data:image/png;base64,"):
            if base64.b64decode(target.split(",", 1)[1]) not in own_pictures:
                faults.append("a picture is none of the dialog pictures")
        else:
            faults.append(f"the page loads {target[:60]!r} from outside itself")

    # Each entry up to its list of errors, which follows what it shows of the routine.
    entries = dict(re.findall(r'<div class="entry" id="([^"]*)">(.*?)<p class="raises">', page,
                              re.S))
    for key, routine in sorted(read_menus(program).items()):
        entry = entries.pop(f"{key[0]}-{key[1]}", None)
        if entry is None:
            faults.append(f"{key[0]} {key[1]} ({routine['display']}) has no entry")
        elif shown_routine(entry) != routine:
            faults.append(f"{key[0]} {key[1]}: the page shows {shown_routine(entry)}, "
                          f"`morvex menus` {routine}")
    faults += [f"the entry {name} is for no routine" for name in entries]
    for fault in faults:
        print(f"{page_path}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
