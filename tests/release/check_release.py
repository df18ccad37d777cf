#!/usr/bin/python3
"""Checks the release zip: it unpacks into the host's folder as Extensions/morvex.dll (the
checked, stripped shipping DLL), Help/Morvex.html and the author's text, which all give
one version with the zip's name. Runs with Debian's Python, which has python3-pefile.

    check_release.py ZIP SHIPPING_DLL
"""
import pathlib
import re
import sys
import zipfile

import pefile

LAYOUT = ["Extensions/morvex.dll", "Help/Morvex.html", "Morvex-ReadMe.txt"]


def dll_versions(data):
    """The version resource's fixed file version and its FileVersion and ProductVersion."""
    pe = pefile.PE(data=data)
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF,
               fixed.FileVersionLS >> 16, fixed.FileVersionLS & 0xFFFF)
    texts = {}
    for info in pe.FileInfo[0]:
        for table in getattr(info, "StringTable", []):
            texts.update({k.decode(): v.decode() for k, v in table.entries.items()})
    return pe, numbers, texts


def main(archive, shipping_dll):
    faults = []
    archive = pathlib.Path(archive)
    with zipfile.ZipFile(archive) as zip_file:
        names = sorted(zip_file.namelist())
        if names != LAYOUT:
            sys.exit(f"{archive}: holds {names}, not {LAYOUT}")
        dll = zip_file.read("Extensions/morvex.dll")
        page = zip_file.read("Help/Morvex.html").decode("utf-8")
        text = zip_file.read("Morvex-ReadMe.txt").decode("ascii")

    if dll != pathlib.Path(shipping_dll).read_bytes():
        faults.append(f"its DLL is not the shipping DLL {shipping_dll}")
    pe, numbers, texts = dll_versions(dll)
    if pe.FILE_HEADER.Machine != pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"] or not pe.is_dll():
        faults.append("its DLL is no 32-bit Windows DLL")
    if pe.FILE_HEADER.PointerToSymbolTable or pe.FILE_HEADER.NumberOfSymbols:
        faults.append("its DLL is not stripped")

    version = re.fullmatch(r"morvex-(\d+\.\d+)\.zip", archive.name)
    versions = {
        "the zip's name": version.group(1) if version else None,
        "the DLL's FileVersion": texts.get("FileVersion"),
        "the DLL's ProductVersion": texts.get("ProductVersion"),
        "the DLL's fixed file version": f"{numbers[0]}.{numbers[1]}{numbers[2]}"
        if numbers[3] == 0 and numbers[2] < 10 else str(numbers),
        "the page's title": (re.search(r"<title>.* (\S+): help</title>", page) or [None, None])[1],
        "the page's heading": (re.search(r"Version (\S+)\.</p>", page) or [None, None])[1],
        "the text": (re.search(r"^Version (\S+)\.$", text, re.M) or [None, None])[1],
    }
    if len(set(versions.values())) != 1:
        faults.append("the versions differ: " + ", ".join(f"{k} {v}" for k, v in versions.items()))
    if page.count('class="entry"') != 57:
        faults.append("its page is not the whole help page")
    for fault in faults:
        print(f"{archive}: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
