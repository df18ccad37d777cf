#!/usr/bin/env python3
"""Packs the release: a zip laid out as it unpacks into the host's folder.

    pack.py SHIPPING_DLL HELP_FOLDER DIST_FOLDER

HELP_FOLDER is where the help page, the release's text and the version were generated.
Writes DIST_FOLDER/morvex-VERSION.zip and prints its path.
"""
import pathlib
import sys
import zipfile


def main(dll, help_folder, dist):
    help_folder = pathlib.Path(help_folder)
    version = (help_folder / "version").read_text(encoding="ascii").strip()
    archive = pathlib.Path(dist) / f"morvex-{version}.zip"
    archive.parent.mkdir(parents=True, exist_ok=True)
    layout = {
        "Extensions/morvex.dll": pathlib.Path(dll),
        "Help/Morvex.html": help_folder / "Morvex.html",
        "Morvex-ReadMe.txt": help_folder / "Morvex-ReadMe.txt",
    }
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as out:
        for name, source in layout.items():
            out.write(source, name)
    print(archive)


if __name__ == "__main__":
    main(*sys.argv[1:])
