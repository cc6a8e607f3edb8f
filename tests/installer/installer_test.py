#!/usr/bin/env python3
"""The Windows installer end to end under Wine, in a fresh prefix of one architecture:

    installer_test.py ROOT BUILD ARCH HELPER

ROOT is the source tree, whose dist/ holds the installer and zips that scripts/release.sh
made; BUILD the Windows build (its version, and the folder of the test environment);
ARCH win64 or win32, the prefix's kind; HELPER the build's installed_saver_test.exe.

For each case of the table: the screensaver values the user had are set, `setup.exe /S`
installs, and the files and keys themselves are checked (a silent NSIS installer exits 0
even when a step failed): the programs of this architecture's zip, by machine type and
bytes, in %LOCALAPPDATA%\\Programs\\Quorvel and nowhere else; Quorvel chosen and the
screensaver on; the uninstall entry. The first case also runs the installed saver and its
settings dialog as Windows starts them (HELPER), and installs again over a changed
Quorvel.ini. Then the quiet uninstall string from the entry removes it, and no file,
folder or key of ours may be left, with the screensaver values as the case expects.
"""

import collections
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time
import zipfile

ARCHES = {  # prefix kind: (zip's architecture, PE machine type, its name)
    "win64": ("x64", 0x8664, "x86-64"),
    "win32": ("x86", 0x014C, "i386"),
}
PROGRAMS = ("Quorvel.scr", "Quorvel.dll")
DESKTOP = r"HKCU\Control Panel\Desktop"
UNINSTALL = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"
SAVER_VALUES = ("SCRNSAVE.EXE", "ScreenSaveActive")
USER_HIVE = ("HKEY_CURRENT_USER",)
ALL_HIVES = ("HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE")
BEFORE = r"C:\windows\system32\before.scr"
# A Quorvel.ini changed by the user (Shift-JIS keys), which an upgrade must keep.
CHANGED_INI = ("[Section]\r\nBGM区分= 1\r\nBGMﾘﾋﾟｰﾄ= 3\r\nBGMﾌｧｲﾙ=\r\n; mine\r\n").encode("cp932")

Case = collections.namedtuple("Case", "name had chosen_since after pages")
# had: the user's screensaver values before the install (None: missing); chosen_since:
# the screensaver the user chooses after it, if any; after: the values the uninstall must
# leave; pages: installed through its pages instead of silently.
CASES = [
    Case("a screensaver chosen before, the screensaver off",
         {"SCRNSAVE.EXE": BEFORE, "ScreenSaveActive": "0"}, None,
         {"SCRNSAVE.EXE": BEFORE, "ScreenSaveActive": "0"}, False),
    Case("no screensaver chosen before",
         {"SCRNSAVE.EXE": None, "ScreenSaveActive": None}, None,
         {"SCRNSAVE.EXE": None, "ScreenSaveActive": None}, False),
    Case("another screensaver chosen since the install",
         {"SCRNSAVE.EXE": BEFORE, "ScreenSaveActive": "1"}, r"C:\windows\system32\since.scr",
         {"SCRNSAVE.EXE": r"C:\windows\system32\since.scr", "ScreenSaveActive": "1"}, False),
    Case("installed through its pages, the settings opened at the end",
         {"SCRNSAVE.EXE": BEFORE, "ScreenSaveActive": "1"}, None,
         {"SCRNSAVE.EXE": BEFORE, "ScreenSaveActive": "1"}, True),
]
# The pages' caption in the prefix's Japanese and elsewhere.
JAPANESE_CAPTION = "Quorvel セットアップ"
ENGLISH_CAPTION = "Quorvel Setup"


class Failures(list):
    def check(self, condition, message):
        if not condition:
            print(f"FAIL {message}", flush=True)
            self.append(message)
        return condition


class Wine:
    """The test environment that scripts/test-env.sh made under DIR."""

    def __init__(self, root, directory, arch):
        self.root, self.dir = root, directory
        subprocess.run([os.path.join(root, "scripts", "test-env.sh"), "up", directory, arch],
                       check=True, stdout=subprocess.DEVNULL)
        self.env = dict(os.environ)
        with open(os.path.join(directory, "env.sh"), encoding="utf-8") as f:
            for line in f:
                name, _, value = line.removeprefix("export ").strip().partition("=")
                self.env[name] = shlex.split(value)[0] if value else ""
        self.wine = self.env["QUORVEL_WINE"]
        self.prefix = self.env["WINEPREFIX"]

    def down(self):
        subprocess.run([os.path.join(self.root, "scripts", "test-env.sh"), "down", self.dir],
                       stdout=subprocess.DEVNULL)

    def run(self, *args, timeout=120):
        return subprocess.run([self.wine, *args], env=self.env, capture_output=True,
                              timeout=timeout)

    def text(self, *args):
        return self.run(*args).stdout.decode("cp932", "replace")

    def unix_path(self, windows_path):
        # winepath answers through the prefix's dosdevices links: resolve them to drive_c.
        return os.path.realpath(self.text("winepath", "-u", windows_path).strip())

    def values(self, key):
        """The values of a registry key as {name: data}, or None without the key."""
        result = self.run("reg", "query", key)
        if result.returncode != 0:
            return None
        found = {}
        for line in result.stdout.decode("cp932", "replace").splitlines():
            match = re.match(r"^    (.+?)    (REG_\w+)    ?(.*)$", line)
            if match:
                data = match.group(3)
                found[match.group(1)] = int(data, 16) if match.group(2) == "REG_DWORD" else data
        return found

    def set_values(self, key, values):
        for name, data in values.items():
            if data is None:
                self.run("reg", "delete", key, "/v", name, "/f")
            else:
                self.run("reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", data, "/f")

    def ours(self, hives=ALL_HIVES):
        """Every file and folder under drive_c and every registry line of `hives`, with
        its key, that names Quorvel."""
        found = set()
        for folder, dirs, files in os.walk(os.path.join(self.prefix, "drive_c")):
            for name in dirs + files:
                if "quorvel" in name.lower():
                    found.add(os.path.join(folder, name))
        with tempfile.TemporaryDirectory() as scratch:
            for hive in hives:
                out = os.path.join(scratch, "export.reg")
                self.run("regedit", "/E", "Z:" + out.replace("/", "\\"), hive)
                with open(out, "rb") as f:
                    text = f.read().decode("utf-16", "replace")
                key = ""
                for line in text.splitlines():
                    entry = f"{key} {line}"
                    if line.startswith("["):
                        key = entry = line
                    if "quorvel" in line.lower():
                        found.add(entry)
        return found


def machine_of(path):
    with open(path, "rb") as f:
        data = f.read(4096)
    pe = int.from_bytes(data[0x3C:0x40], "little")
    if data[:2] != b"MZ" or data[pe:pe + 4] != b"PE\0\0":
        return None
    return int.from_bytes(data[pe + 4:pe + 6], "little")


def version_of(build):
    with open(os.path.join(build, "generated", "quorvel_version.h"), encoding="utf-8") as f:
        return re.search(r'QUORVEL_VERSION_TEXT "([^"]+)"', f.read()).group(1)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.25)
    return True


class InstallerTest:
    def __init__(self, root, build, arch, helper):
        self.root, self.build, self.arch, self.helper = root, build, arch, helper
        self.version = version_of(build)
        self.setup = os.path.join(root, "dist", f"Quorvel-{self.version}-setup.exe")
        zip_arch, self.machine, self.machine_name = ARCHES[arch]
        package = os.path.join(root, "dist", f"Quorvel-{self.version}-{zip_arch}.zip")
        with zipfile.ZipFile(package) as z:
            self.programs = {p: z.read(f"Quorvel-{self.version}-{zip_arch}/{p}") for p in PROGRAMS}
        self.failures = Failures()
        self.installs = 0

    def start(self):
        self.wine = Wine(self.root, os.path.join(self.build, "wine-env-installer"), self.arch)
        local = self.wine.text("cmd", "/c", "echo %LOCALAPPDATA%").strip()
        self.folder = local + r"\Programs\Quorvel"
        self.unix_folder = os.path.join(self.wine.unix_path(local), "Programs", "Quorvel")
        self.baseline = self.wine.ours()

    def install(self):
        result = self.wine.run(self.setup, "/S")
        return self.failures.check(result.returncode == 0, f"setup.exe /S exited {result.returncode}")

    def pages(self, env, caption, first_keys=()):
        """Runs the installer with its pages and waits for a window captioned `caption`;
        then presses `first_keys` and Enter, again and again, until it ends. Returns
        whether the caption showed, and the exit code (None when it did not end)."""
        trace = os.path.join(self.wine.dir, "pages.log")
        with open(trace, "wb") as out:
            setup = subprocess.Popen([self.wine.wine, self.setup], env=env, stdout=out, stderr=out)
        shown = wait_for(lambda: subprocess.run(["xdotool", "search", "--name", caption], env=env,
                                                capture_output=True).returncode == 0, 30)
        for key in first_keys:
            subprocess.run(["xdotool", "key", key], env=env)
            time.sleep(1.5)
        deadline = time.monotonic() + 90
        while setup.poll() is None and time.monotonic() < deadline:
            subprocess.run(["xdotool", "key", "Return"], env=env)
            time.sleep(1.5)
        if setup.poll() is None:
            setup.kill()
            setup.wait()
            return shown, None
        return shown, setup.returncode

    def install_through_the_pages(self):
        """Outside Japan the pages are English: opened in another locale, then cancelled,
        which leaves nothing behind. In the prefix's Japanese: Enter on every page, the
        finish page's offer to open the screen saver settings left ticked. Wine has no
        desk.cpl to open them: the command the offer starts is read from Wine's trace of
        the processes it creates."""
        check = self.failures.check
        english = dict(self.wine.env, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        shown, _ = self.pages(english, ENGLISH_CAPTION, first_keys=["Escape"])
        check(shown, f"no window captioned {ENGLISH_CAPTION} in the C locale")
        check(not os.path.exists(self.unix_folder) and self.wine.values(UNINSTALL) is None,
              "a cancelled install left the folder or the uninstall entry")

        japanese = dict(self.wine.env, WINEDEBUG="+process")
        shown, status = self.pages(japanese, JAPANESE_CAPTION)
        check(shown, f"no window captioned {JAPANESE_CAPTION} in the Japanese locale")
        if not check(status == 0, f"the installer's pages ended with {status}"):
            return False
        with open(os.path.join(self.wine.dir, "pages.log"), "rb") as f:
            created = f.read().decode("utf-8", "replace").replace("\\\\", "\\")
        opened = f'rundll32.exe\\" desk.cpl,InstallScreenSaver {self.folder}\\Quorvel.scr"'
        check(opened in created,
              "the finish page did not open the screen saver settings with the installed Quorvel.scr")
        return True

    def check_installed(self):
        check = self.failures.check
        if not check(os.path.isdir(self.unix_folder), f"no folder {self.folder}"):
            return False
        files = sorted(os.listdir(self.unix_folder))
        check(set(files) - {"Quorvel.ini"} == {"Quorvel.dll", "Quorvel.scr", "Uninstall.exe"},
              f"{self.folder} holds {files}")
        for program in PROGRAMS:
            path = os.path.join(self.unix_folder, program)
            if not check(os.path.isfile(path), f"{program} is not installed"):
                continue
            machine = machine_of(path)
            check(machine == self.machine,
                  f"{program}: machine type {machine and hex(machine)}, not {self.machine_name}")
            check(read(path) == self.programs[program], f"{program}: not the program of the zip")
        # HKEY_LOCAL_MACHINE takes seconds to export: looked at after the first install
        # and after the last uninstall only.
        new = self.wine.ours(USER_HIVE if self.installs else ALL_HIVES) - self.baseline
        self.installs += 1
        elsewhere = [p for p in new if p.startswith("/") and not p.startswith(self.unix_folder)]
        check(not elsewhere, f"files of ours outside the install folder: {elsewhere}")
        check(not [k for k in new if "HKEY_LOCAL_MACHINE" in k],
              f"keys of ours in HKEY_LOCAL_MACHINE: {[k for k in new if 'HKEY_LOCAL_MACHINE' in k]}")

        desktop = self.wine.values(DESKTOP)
        chosen = desktop.get("SCRNSAVE.EXE", "")
        check(chosen and self.wine.unix_path(chosen) == os.path.join(self.unix_folder, "Quorvel.scr"),
              f"SCRNSAVE.EXE is {chosen!r}, not the installed Quorvel.scr")
        check(desktop.get("ScreenSaveActive") == "1",
              f"ScreenSaveActive is {desktop.get('ScreenSaveActive')!r}, not '1'")

        entry = self.wine.values(UNINSTALL)
        if not check(entry is not None, f"no uninstall entry {UNINSTALL}"):
            return True
        uninstaller = f'"{self.folder}\\Uninstall.exe"'
        size_kb = sum(os.path.getsize(os.path.join(self.unix_folder, f)) for f in files) // 1024
        expected = {
            "DisplayName": "Quorvel", "DisplayVersion": self.version,
            "Publisher": "The Quorvel authors",
            "DisplayIcon": self.folder + r"\Quorvel.scr,0", "InstallLocation": self.folder,
            "UninstallString": uninstaller, "QuietUninstallString": uninstaller + " /S",
            "NoModify": 1, "NoRepair": 1,
        }
        for name, value in expected.items():
            check(entry.get(name) == value,
                  f"uninstall entry: {name} is {entry.get(name)!r}, not {value!r}")
        estimated = entry.get("EstimatedSize", 0)
        check(abs(estimated - size_kb) <= 8,
              f"uninstall entry: EstimatedSize {estimated} KB, the files take {size_kb} KB")
        return True

    def run_installed_saver(self):
        # The helper finds the environment by its folder name, beside the build's.
        env = dict(os.environ, QUORVEL_TEST_ENV="wine-env-installer")
        result = subprocess.run([os.path.join(self.root, "scripts", "wine-run.sh"), "--gtest",
                                 self.helper], env=env, timeout=300)
        self.failures.check(result.returncode == 0,
                            "the installed saver did not run or save as Windows starts it")

    def install_again_over_changed_settings(self):
        ini = os.path.join(self.unix_folder, "Quorvel.ini")
        with open(ini, "wb") as f:
            f.write(CHANGED_INI)
        # As an earlier version would have left it: other programs, another version.
        for program in PROGRAMS:
            with open(os.path.join(self.unix_folder, program), "wb") as f:
                f.write(b"MZ an earlier version")
        self.wine.set_values(UNINSTALL, {"DisplayVersion": "0.9.0"})
        if self.install() and self.check_installed():
            self.failures.check(os.path.isfile(ini) and read(ini) == CHANGED_INI,
                                "installing again did not keep the changed Quorvel.ini")

    def uninstall(self, expected_saver, hives):
        check = self.failures.check
        entry = self.wine.values(UNINSTALL) or {}
        quiet = re.fullmatch(r'"([^"]+)" /S', entry.get("QuietUninstallString", ""))
        if not check(quiet, f"no quiet uninstall string: {entry.get('QuietUninstallString')!r}"):
            return
        # The uninstaller copies itself away and runs from there: wait for its work.
        self.wine.run(quiet.group(1), "/S")
        check(wait_for(lambda: self.wine.values(UNINSTALL) is None
                       and not os.path.exists(self.unix_folder), 60),
              "the uninstaller did not remove the folder and its entry within 60 s")
        desktop = self.wine.values(DESKTOP)
        for name in SAVER_VALUES:
            check(desktop.get(name) == expected_saver[name],
                  f"after the uninstall {name} is {desktop.get(name)!r}, "
                  f"not {expected_saver[name]!r}")
        left = sorted(self.wine.ours(hives) - self.baseline)
        check(not left, "left after the uninstall: " + "; ".join(left))

    def run(self):
        for index, case in enumerate(CASES):
            print(f"== {case.name}", flush=True)
            self.wine.set_values(DESKTOP, case.had)
            installed = self.install_through_the_pages() if case.pages else self.install()
            if not (installed and self.check_installed()):
                continue
            if index == 0:
                self.run_installed_saver()
                self.install_again_over_changed_settings()
            if case.chosen_since:
                self.wine.set_values(DESKTOP, {"SCRNSAVE.EXE": case.chosen_since})
            self.uninstall(case.after, ALL_HIVES if index == len(CASES) - 1 else USER_HIVE)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    root, build, arch, helper = sys.argv[1:]
    version = version_of(build)
    for download in (f"Quorvel-{version}-setup.exe", f"Quorvel-{version}-{ARCHES[arch][0]}.zip"):
        if not os.path.isfile(os.path.join(root, "dist", download)):
            print(f"FAIL dist/{download} is missing: scripts/release.sh makes it")
            return 1
    test = InstallerTest(root, build, arch, helper)
    test.start()
    try:
        test.run()
    finally:
        test.wine.down()
    if test.failures:
        print(f"{len(test.failures)} failures")
        return 1
    print(f"ok   {os.path.basename(test.setup)} installs the {test.machine_name} programs, "
          "runs them, keeps the settings and uninstalls cleanly")
    return 0


if __name__ == "__main__":
    sys.exit(main())
