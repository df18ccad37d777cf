#!/usr/bin/env python3
"""Mutation tester: changes one product line at a time, rebuilds, runs the native tests and
reports which changes no test notices.

A mutant is one small edit of one line of C or C++ under the chosen folders: a comparison,
logical or arithmetic operator swapped, an integer constant moved by one, a boolean flipped,
a condition negated, a statement dropped or a return value replaced. Each is built in a
Release tree of its own (no debug information, so binaries that come out byte for byte as
before mark the mutant as equivalent: it compiled to the same code). A mutant that does not
compile is left out; one whose tests fail or time out is noticed; the rest survive.

The tree given is modified in place, one line at a time, and put back after every mutant,
also when interrupted: give it a clean checkout of its own, never a working copy in use.
"""

import argparse
import collections
import hashlib
import json
import os
import random
import re
import subprocess
import sys
import time

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp")
DEFAULT_FOLDERS = ("runtime", "editor", "host", "winapi", "emulator")

# Binary operators are matched only with a space on each side, as the formatted code writes
# them, so template brackets, pointers and unary signs are left alone.
OPERATOR_SWAPS = [
    (" < ", " <= "), (" <= ", " < "), (" > ", " >= "), (" >= ", " > "),
    (" == ", " != "), (" != ", " == "), (" && ", " || "), (" || ", " && "),
    (" + ", " - "), (" - ", " + "), (" += ", " -= "), (" -= ", " += "),
]
WORD_SWAPS = [(r"\btrue\b", "false"), (r"\bfalse\b", "true")]
INTEGER = re.compile(r"(?<![\w.])(\d+)(?![\w.'])")
CONDITION = re.compile(r"^(\s*(?:\}\s*else\s+)?(?:if|while)\s*)\((.*)\)(\s*\{?\s*)$")
RETURN = re.compile(r"^(\s*)return\s+(.+);\s*$")
STATEMENT = re.compile(r"^\s*[A-Za-z_][\w:.\->\[\]]*\s*(\(.*\)|[-+*/|&]?=.*|\+\+|--)\s*;\s*$")


def blankStrings(line):
    """The line with the insides of its string and character literals and any trailing
    comment blanked out, the same length, so that operators in texts are never mutated."""
    out, quote, i = [], None, 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            out.append(c if c == quote else " ")
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)[: len(line)]


def mutantsOfLine(line):
    """Every (description, new line) for one source line."""
    stripped = line.strip()
    if not stripped or stripped.startswith(("//", "#", "*", "/*", "static_assert")):
        return []
    plain = blankStrings(line)
    found = []
    for old, new in OPERATOR_SWAPS:
        start = plain.find(old)
        while start >= 0:
            found.append((f"'{old.strip()}' -> '{new.strip()}'",
                          line[:start] + new + line[start + len(old):]))
            start = plain.find(old, start + 1)
    for pattern, new in WORD_SWAPS:
        for m in re.finditer(pattern, plain):
            found.append((f"{m.group(0)} -> {new}", line[: m.start()] + new + line[m.end():]))
    for m in INTEGER.finditer(plain):
        value = int(m.group(1))
        moved = str(value + 1) if value != 1 else "0"
        found.append((f"{value} -> {moved}", line[: m.start()] + moved + line[m.end():]))
    condition = CONDITION.match(line)
    if condition:
        found.append(("condition negated",
                      f"{condition.group(1)}(!({condition.group(2)})){condition.group(3)}"))
    returned = RETURN.match(line)
    if returned and returned.group(2) not in ("{}", "0", "nullptr", "false"):
        found.append(("return value replaced", f"{returned.group(1)}return {{}};"))
    if STATEMENT.match(plain) and not stripped.startswith(("return", "break", "continue")):
        found.append(("statement dropped", re.sub(r"\S.*", ";", line, count=1)))
    return found


def collectMutants(tree, folders):
    mutants = []
    for folder in folders:
        listed = subprocess.run(["git", "-C", tree, "ls-files", folder], check=True,
                                capture_output=True, text=True).stdout.split()
        for path in sorted(p for p in listed if p.endswith(SOURCE_SUFFIXES)):
            with open(os.path.join(tree, path), encoding="utf-8") as f:
                lines = f.read().split("\n")
            in_comment = False
            for number, line in enumerate(lines, 1):
                if in_comment or line.lstrip().startswith("/*"):
                    in_comment = "*/" not in line
                    continue
                for description, new in mutantsOfLine(line):
                    mutants.append({"file": path, "line": number, "what": description,
                                    "old": line, "new": new})
    return mutants


def outputsDigest(build):
    """One digest of every program and library the build made."""
    digest = hashlib.sha256()
    for root, dirs, files in os.walk(build):
        dirs[:] = sorted(d for d in dirs if d != "CMakeFiles" and not d.startswith("_deps"))
        for name in sorted(files):
            path = os.path.join(root, name)
            if name.endswith((".so", ".a")) or (os.access(path, os.X_OK) and "." not in name):
                with open(path, "rb") as f:
                    digest.update(name.encode() + f.read())
    return digest.hexdigest()


def run(command, timeout, cwd=None):
    try:
        done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=timeout)
        return done.returncode, done.stdout + done.stderr
    except subprocess.TimeoutExpired:
        return "timeout", ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("tree", help="a clean checkout of the project, modified in place")
    parser.add_argument("--folders", nargs="+", default=list(DEFAULT_FOLDERS))
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=200, help="mutants in the sample")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--report", default="mutants.json", help="where the results go")
    parser.add_argument("--list", action="store_true", help="print the sample, run nothing")
    args = parser.parse_args()

    tree = os.path.abspath(args.tree)
    if subprocess.run(["git", "-C", tree, "status", "--porcelain", "--untracked-files=no"],
                      capture_output=True, text=True).stdout.strip():
        sys.exit(f"{tree} has changes of its own; give the tester a clean checkout")
    everything = collectMutants(tree, args.folders)
    sample = random.Random(args.seed).sample(everything, min(args.count, len(everything)))
    sample.sort(key=lambda m: (m["file"], m["line"]))
    print(f"{len(everything)} mutants in {' '.join(args.folders)}; seed {args.seed}: {len(sample)}")
    if args.list:
        for m in sample:
            print(f"{m['file']}:{m['line']}: {m['what']}")
        return

    build = os.path.join(tree, "build", "mutate")
    # Link-time optimization changes no behaviour and would make every mutant's link slow.
    subprocess.run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG", "-DMORVEX_LTO=OFF"],
                   check=True, capture_output=True)
    build_command = ["cmake", "--build", build, "-j", str(args.jobs)]
    test_command = ["ctest", "--test-dir", build, "-j", str(args.jobs), "--stop-on-failure",
                    "--timeout", "60"]
    subprocess.run(build_command, check=True, capture_output=True)
    code, log = run(test_command, 1200)
    if code != 0:
        sys.exit(f"the tests fail before any mutant:\n{log[-3000:]}")
    clean = outputsDigest(build)

    results = []
    started = time.time()
    try:
        for index, m in enumerate(sample, 1):
            path = os.path.join(tree, m["file"])
            with open(path, encoding="utf-8") as f:
                lines = f.read().split("\n")
            original = list(lines)
            lines[m["line"] - 1] = m["new"]
            try:
                with open(path, "w", encoding="utf-8") as f:
                    f.write("\n".join(lines))
                built, log = run(build_command, 900)
                if built != 0:
                    m["outcome"] = "does not compile"
                elif "Building" not in log:
                    m["outcome"] = "not built here"
                elif outputsDigest(build) == clean:
                    m["outcome"] = "same code"
                else:
                    tested, log = run(test_command, 1200)
                    m["outcome"] = "survived" if tested == 0 else "noticed"
                    if tested != 0:
                        failed = re.findall(r"\d+ - (\S+) \(", log)
                        m["noticed by"] = failed[:3]
            finally:
                with open(path, "w", encoding="utf-8") as f:
                    f.write("\n".join(original))
            results.append(m)
            print(f"[{index}/{len(sample)} {time.time() - started:.0f}s] {m['outcome']}: "
                  f"{m['file']}:{m['line']}: {m['what']}", flush=True)
    finally:
        run(build_command, 900)
        with open(args.report, "w", encoding="utf-8") as f:
            json.dump({"seed": args.seed, "folders": args.folders, "mutants": results}, f,
                      indent=1)
    summarize(results)


def summarize(results):
    by_folder = collections.defaultdict(collections.Counter)
    for m in results:
        by_folder[m["file"].split("/")[0]][m["outcome"]] += 1
    print("\nfolder      noticed  survived  same code  not built  does not compile  noticed/different")
    for folder, counts in sorted(by_folder.items()):
        different = counts["noticed"] + counts["survived"]
        share = f"{100 * counts['noticed'] / different:.1f}%" if different else "-"
        print(f"{folder:10} {counts['noticed']:8} {counts['survived']:9} {counts['same code']:10}"
              f" {counts['not built here']:10} {counts['does not compile']:17}  {share}")
    print("\nsurvivors:")
    for m in results:
        if m["outcome"] == "survived":
            print(f"  {m['file']}:{m['line']}: {m['what']}\n      {m['old'].strip()}")


if __name__ == "__main__":
    main()
