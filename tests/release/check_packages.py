#!/usr/bin/env python3
"""Checks the release packages that scripts/release.sh made from the Windows builds:

    check_packages.py ROOT

for each of dist/Quorvel-<version>-x86.zip and -x64.zip under ROOT (the version of
build/win32 and build/win64): smaller than 1 MB; a folder of the package's name holding
exactly the two programs, README.txt and LICENSE.txt; both programs GUI executables of
the package's architecture, importing from Windows' own DLLs only (no MinGW runtime DLL),
stripped, carrying the version, and with the very code of the build's programs that the
other checks looked at; the texts in Windows form. Then dist/Quorvel-<version>-setup.exe:
smaller than 1 MB, a 32-bit GUI program (it runs on either kind of Windows) that asks for
no administrator rights, carrying the version, and holding exactly the programs of the
two zips (read with 7-Zip, which opens NSIS installers).
"""

import collections
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pe_file import PeFile  # noqa: E402

LIMIT = 1_000_000
PACKAGES = [  # (architecture, build, binutils prefix, objdump's name for the format)
    ("x86", "win32", "i686-w64-mingw32-", "pei-i386"),
    ("x64", "win64", "x86_64-w64-mingw32-", "pei-x86-64"),
]
PROGRAMS = ("Quorvel.scr", "Quorvel.dll")
# DLLs that are part of Windows itself; anything else (libgcc_s_*.dll, libstdc++-6.dll,
# libwinpthread-1.dll...) would have to be shipped beside the programs.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll", "shell32.dll",
    "comdlg32.dll", "comctl32.dll", "ole32.dll", "oleaut32.dll", "winmm.dll", "msimg32.dll",
    "opengl32.dll", "glu32.dll", "version.dll", "shlwapi.dll",
}


def version_of(root, build):
    header = os.path.join(root, "build", build, "generated", "quorvel_version.h")
    with open(header, encoding="utf-8") as f:
        return re.search(r'QUORVEL_VERSION_TEXT "([^"]+)"', f.read()).group(1)


def text_section(objcopy, path, scratch):
    out = os.path.join(scratch, os.path.basename(path) + ".text")
    subprocess.run([objcopy, "-O", "binary", "--only-section=.text", path, out], check=True)
    with open(out, "rb") as f:
        return f.read()


def check_program(path, built, prefix, fmt, version, scratch):
    problems = []
    program = PeFile(prefix + "objdump", path)
    if program.format != fmt:
        problems.append(f"file format {program.format}, not {fmt}")
    if program.subsystem != 2:
        problems.append(f"subsystem {program.subsystem}, not 2 (a Windows GUI program)")
    for dll in program.imported_dlls():
        if dll.lower() not in SYSTEM_DLLS:
            problems.append(f"imports from {dll}, which is not part of Windows")
    debug = [s for s in program.sections if s.startswith(".debug")]
    if debug:
        problems.append("not stripped: " + " ".join(debug))
    symbols = subprocess.run([prefix + "objdump", "-t", path], check=True, capture_output=True,
                             text=True).stdout
    if re.search(r"^\[\s*\d+\]", symbols, re.M):
        problems.append("not stripped: it has a symbol table")
    with open(path, "rb") as f:
        data = f.read()
    if ("FileVersion\0\0" + version).encode("utf-16-le") not in data:
        problems.append(f"its version resource does not say FileVersion {version}")
    if text_section(prefix + "objcopy", path, scratch) != text_section(prefix + "objcopy", built,
                                                                        scratch):
        problems.append(f"its code is not that of {built}")
    return problems


def size_of(download):
    """The size of a file of dist/ (None when it is missing) and its problem, if any."""
    if not os.path.exists(download):
        return None, [f"{download} is missing (scripts/release.sh makes it)"]
    size = os.path.getsize(download)
    return size, [f"{size} bytes, not less than {LIMIT}"] if size >= LIMIT else []


def check_package(root, arch, build, prefix, fmt, version, scratch):
    name = f"Quorvel-{version}-{arch}"
    package = os.path.join(root, "dist", name + ".zip")
    size, problems = size_of(package)
    if size is None:
        return problems
    with zipfile.ZipFile(package) as z:
        files = sorted(n for n in z.namelist() if not n.endswith("/"))
        expected = sorted(f"{name}/{f}" for f in PROGRAMS + ("README.txt", "LICENSE.txt"))
        if files != expected:
            return problems + [f"holds {files}, expected {expected}"]
        z.extractall(scratch)
    folder = os.path.join(scratch, name)
    for program in PROGRAMS:
        built = os.path.join(root, "build", build, "bin", program)
        for problem in check_program(os.path.join(folder, program), built, prefix, fmt, version,
                                     scratch):
            problems.append(f"{program}: {problem}")
    with open(os.path.join(folder, "README.txt"), "rb") as f:
        readme = f.read()
    with open(os.path.join(folder, "LICENSE.txt"), "rb") as f:
        licence = f.read()
    for text, content in (("README.txt", readme), ("LICENSE.txt", licence)):
        if b"\n" in content.replace(b"\r\n", b""):
            problems.append(f"{text}: a line ends without CR")
    if not readme.startswith(b"\xef\xbb\xbf"):
        problems.append("README.txt: no UTF-8 byte order mark, which Notepad needs")
    for words in ("インストール", "Installing", "Removing", "Windows XP SP3"):
        if words.encode("utf-8") not in readme:
            problems.append(f"README.txt: does not say {words!r}")
    if not (licence.startswith(b"MIT License") and b"the Quorvel authors" in licence):
        problems.append("LICENSE.txt: not the MIT licence of the Quorvel authors")
    if not problems:
        print(f"ok   {name}.zip: {size} bytes; GUI programs for {fmt}, stripped, version "
              f"{version}, Windows DLLs only, the build's code; README.txt and LICENSE.txt")
    return problems


def fixed_file_version(data):
    """The four numbers of the file version in a program's VS_FIXEDFILEINFO, or None."""
    at = data.find(struct.pack("<I", 0xFEEF04BD))
    if at < 0:
        return None
    ms, ls = struct.unpack_from("<II", data, at + 8)
    return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def check_installer(root, version, scratch):
    name = f"Quorvel-{version}-setup.exe"
    setup = os.path.join(root, "dist", name)
    size, problems = size_of(setup)
    if size is None:
        return problems
    program = PeFile("i686-w64-mingw32-objdump", setup)
    if program.format != "pei-i386" or program.subsystem != 2:
        problems.append(f"a {program.format} program of subsystem {program.subsystem}, not a "
                        "32-bit GUI program")
    with open(setup, "rb") as f:
        data = f.read()
    if b'level="asInvoker"' not in data:
        problems.append("its manifest does not run it as the user (asInvoker): it would ask "
                        "for administrator rights")
    numbers = tuple(int(n) for n in version.split(".")) + (0,)
    if fixed_file_version(data) != numbers:
        problems.append(f"file version {fixed_file_version(data)}, not {numbers}")
    for key in ("FileVersion", "ProductVersion"):
        # The value starts at the next 32-bit boundary after the key's NUL.
        text = re.escape((key + "\0").encode("utf-16-le")) + b"(?:\0\0)?" + re.escape(
            version.encode("utf-16-le"))
        if not re.search(text, data):
            problems.append(f"its version resource does not say {key} {version}")

    # Every program of the zips, and nothing else but the uninstaller NSIS writes and its
    # own plug-ins. The two programs of each name land in one folder: 7-Zip renames the
    # second (Quorvel_1.scr).
    subprocess.run(["7zz", "x", "-y", "-aou", f"-o{scratch}", setup], check=True,
                   stdout=subprocess.DEVNULL)
    held = collections.Counter()
    for entry in sorted(os.listdir(scratch)):
        path = os.path.join(scratch, entry)
        match = re.fullmatch(r"(Quorvel)(?:_\d+)?(\.scr|\.dll)", entry)
        if match:
            with open(path, "rb") as f:
                held[(match.group(1) + match.group(2), f.read())] += 1
        elif entry not in ("$PLUGINSDIR", "Uninstall.exe"):
            problems.append(f"holds {entry}, which is none of the programs")
    zipped = collections.Counter()
    for arch, _, _, _ in PACKAGES:
        folder = f"Quorvel-{version}-{arch}"
        with zipfile.ZipFile(os.path.join(root, "dist", folder + ".zip")) as z:
            for p in PROGRAMS:
                zipped[(p, z.read(f"{folder}/{p}"))] += 1
    if held != zipped:
        problems.append("does not hold exactly the programs of the zips: "
                        f"{sorted(n for n, _ in held.elements())} held, "
                        f"{sum((held - zipped).values())} of them not from a zip, "
                        f"{sum((zipped - held).values())} of the zips' missing")
    if not problems:
        print(f"ok   {name}: {size} bytes; a 32-bit GUI program run as the user, version "
              f"{version}, holding the programs of both zips")
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    versions = {version_of(root, build) for _, build, _, _ in PACKAGES}
    if len(versions) != 1:
        print(f"FAIL the builds disagree on the version: {sorted(versions)}")
        return 1
    version = versions.pop()
    failed = False
    for arch, build, prefix, fmt in PACKAGES:
        with tempfile.TemporaryDirectory() as scratch:
            for problem in check_package(root, arch, build, prefix, fmt, version, scratch):
                print(f"FAIL Quorvel-{version}-{arch}.zip: {problem}")
                failed = True
    with tempfile.TemporaryDirectory() as scratch:
        for problem in check_installer(root, version, scratch):
            print(f"FAIL Quorvel-{version}-setup.exe: {problem}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
