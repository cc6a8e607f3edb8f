#!/usr/bin/env python3
"""Checks the Debian package of the Linux program:

    check_deb.py DEB

unpacked into a scratch root with dpkg -x: exactly the program (executable, stripped, and
answering --help from there), its settings page for XScreenSaver, the man page and the
copyright and changelog; the dependencies that the program needs at run time declared;
and lintian reporting no errors.
"""

import os
import subprocess
import sys
import tempfile
import xml.dom.minidom

FILES = {
    "usr/libexec/xscreensaver/quorvel",
    "usr/share/xscreensaver/config/quorvel.xml",
    "usr/share/man/man6/quorvel.6.gz",
    "usr/share/doc/quorvel/copyright",
    "usr/share/doc/quorvel/changelog.gz",
}
# The X and OpenGL libraries, GStreamer, and the plugins that play MP3 and WAV files.
NEEDED = ["libc6", "libx11-6", "libgl1", "libgstreamer1.0-0", "gstreamer1.0-plugins-base",
          "gstreamer1.0-plugins-good"]


def check(deb):
    problems = []
    name = os.path.basename(deb)
    if not (name.startswith("quorvel_") and name.endswith("_amd64.deb")):
        problems.append(f"named {name}, not quorvel_<version>_amd64.deb")
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run(["dpkg", "-x", deb, scratch], check=True)
        found = {os.path.relpath(os.path.join(d, f), scratch)
                 for d, _, files in os.walk(scratch) for f in files}
        if found != FILES:
            problems.append(f"files {sorted(found ^ FILES)} differ from what belongs there")
        program = os.path.join(scratch, "usr/libexec/xscreensaver/quorvel")
        if os.path.exists(program):
            if not os.access(program, os.X_OK):
                problems.append("the program is not executable")
            if ".symtab" in subprocess.run(["objdump", "-h", program], capture_output=True,
                                           text=True).stdout:
                problems.append("the program is not stripped")
            run = subprocess.run([program, "--help"], capture_output=True, text=True, timeout=30)
            if run.returncode != 0 or "--music FILE" not in run.stdout:
                problems.append(f"--help from the package: status {run.returncode}")
        page = os.path.join(scratch, "usr/share/xscreensaver/config/quorvel.xml")
        if os.path.exists(page):
            root = xml.dom.minidom.parse(page).documentElement
            args = {e.getAttribute("arg") for e in root.getElementsByTagName("command")}
            files = [e.getAttribute("arg") for e in root.getElementsByTagName("file")]
            if root.getAttribute("name") != "quorvel" or "--root" not in args or files != ["--music %"]:
                problems.append("the settings page does not run quorvel --root with its music file")

    depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True,
                             text=True, check=True).stdout
    declared = {d.strip().split(" ")[0] for alt in depends.split(",") for d in alt.split("|")}
    for package in NEEDED:
        if package not in declared:
            problems.append(f"{package} is not among the dependencies")

    lint = subprocess.run(["lintian", "--tag-display-limit", "0", deb], capture_output=True,
                          text=True)
    errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
    if errors or lint.returncode not in (0, 1):
        problems.append("lintian: " + "; ".join(errors or [lint.stderr.strip()]))
    return problems


if __name__ == "__main__":
    problems = check(sys.argv[1])
    for p in problems:
        print("FAIL: " + p)
    print("package: " + ("passed" if not problems else f"{len(problems)} problems"))
    sys.exit(1 if problems else 0)
