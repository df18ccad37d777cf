#!/usr/bin/env python3
"""Checks the help page against the extension: every condition, action and expression that
`morvex menus` lists has its entry, with the same display text, menu path, parameter types,
prompts and result type; every link inside the page resolves, ids are unique, and the page
loads nothing from outside itself.

    check_page.py PAGE MORVEX_PROGRAM PICTURES_FOLDER
"""
import base64
import html.parser
import pathlib
import re
import subprocess
import sys

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source",
        "track", "wbr"}


class Element:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent, self.children = tag, dict(attrs), parent, []

    def text(self):
        return "".join(c if isinstance(c, str) else c.text() for c in self.children)

    def walk(self):
        yield self
        for child in self.children:
            if isinstance(child, Element):
                yield from child.walk()

    def find_all(self, tag=None, cls=None):
        return [e for e in self.walk() if (tag is None or e.tag == tag)
                and (cls is None or cls in e.attrs.get("class", "").split())]


class TreeBuilder(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = self.current = Element("#document", {}, None)

    def handle_starttag(self, tag, attrs):
        element = Element(tag, attrs, self.current)
        self.current.children.append(element)
        if tag not in VOID:
            self.current = element

    def handle_endtag(self, tag):
        node = self.current
        while node is not None and node.tag != tag:
            node = node.parent
        if node is None:
            raise SystemExit(f"an end tag </{tag}> that closes nothing")
        self.current = node.parent

    def handle_data(self, data):
        self.current.children.append(data)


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


def check_entry(key, routine, entry, faults):
    name = f"{key[0]} {key[1]}"
    display = entry.find_all("code", "display")
    if not display or display[0].text() != routine["display"]:
        faults.append(f"{name}: the page shows {display[0].text() if display else None!r}, "
                      f"the extension {routine['display']!r}")
    menu = entry.find_all("p", "menu")[0]
    path = menu.find_all("b", "path")
    shown = path[0].text().split(" > ") if path else []
    if shown != routine["path"]:
        faults.append(f"{name}: menu path {shown} in the page, {routine['path']} in the menus")
    rows = [row.find_all("td") for row in entry.find_all("tr")][1:]
    parameters = [(cells[1].text(), cells[2].text() if len(cells) > 2 else "") for cells in rows]
    if parameters != routine["parameters"]:
        faults.append(f"{name}: parameters {parameters} in the page, {routine['parameters']}")
    result = entry.find_all("p", "result")
    if (result[0].find_all("span", "type")[0].text() if result else "") != routine["result"]:
        faults.append(f"{name}: the result type differs")


def main(page_path, program, pictures):
    builder = TreeBuilder()
    builder.feed(pathlib.Path(page_path).read_text(encoding="utf-8"))
    builder.close()
    root, faults = builder.root, []

    ids = [e.attrs["id"] for e in root.walk() if "id" in e.attrs]
    faults += [f"the id {i!r} is used twice" for i in sorted({i for i in ids if ids.count(i) > 1})]
    own_pictures = {p.read_bytes() for p in pathlib.Path(pictures).glob("*.png")}
    for element in root.walk():
        if element.tag == "script":
            faults.append("the page holds a script")
        for attribute in ("href", "src"):
            target = element.attrs.get(attribute)
            if target is None:
                continue
            if target.startswith("#"):
                if target[1:] not in ids:
                    faults.append(f"the link {target} leads nowhere")
            elif target.startswith("data:image/png;base64,"):
                if base64.b64decode(target.split(",", 1)[1]) not in own_pictures:
                    faults.append("a picture is none of the dialog pictures")
            else:
                faults.append(f"the page loads {target[:60]!r} from outside itself")

    entries = {e.attrs["id"]: e for e in root.find_all("div", "entry")}
    routines = read_menus(program)
    if len(routines) != 57:
        faults.append(f"`morvex menus` lists {len(routines)} routines, not 57")
    for key, routine in sorted(routines.items()):
        entry = entries.pop(f"{key[0]}-{key[1]}", None)
        if entry is None:
            faults.append(f"{key[0]} {key[1]} ({routine['display']}) has no entry")
        else:
            check_entry(key, routine, entry, faults)
    faults += [f"the entry {name} is for no routine" for name in entries]
    for fault in faults:
        print(f"{page_path}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
