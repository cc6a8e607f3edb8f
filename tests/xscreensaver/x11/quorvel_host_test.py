#!/usr/bin/env python3
"""quorvel, the Linux program, end to end on a virtual display.

    quorvel_host_test.py ROOT BIN CASE

ROOT is the source tree, BIN the build's program folder (quorvel, preview_host). CASE:
  options       the command line as one table: exit status and message of each bad line
  own-window    a window of its own: the swarm on screen, q ends it, SIGTERM ends it
  preview       a host's preview pane given by id: drawn, followed when resized, and a
                destroyed pane ends the program quietly
  root          the root window, without a daemon's window to draw into instead
  music-handover
                a copy started as the playing one ends takes the music over; one beside a
                living player stays silent
  daemon        the real XScreenSaver daemon running only quorvel: activate shows the swarm
                in the daemon's window and plays the music (an MP3 file), deactivate ends both
  two-monitors  the daemon on a display of two monitors: two copies, two swarms, one music
                (a WAV file)
  settings-preview
                XScreenSaver's settings tool previewing quorvel in its pane (-window-id),
                the dialog dragged wider while it runs, then closed

The screen is read back with ImageMagick's import; a swarm is coloured spheres over black.
"""
import fcntl
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

ROOT, BIN, CASE = sys.argv[1], sys.argv[2], sys.argv[3]
QUORVEL = os.path.join(BIN, "quorvel")
TEST_USER = "quorvel-test"  # the daemon launches nothing as root


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(condition, seconds, step=0.05):
    """The condition's first true value within the time, else None."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(step)


class Display:
    """A virtual display of scripts/test-env.sh for the length of a with block."""

    def __init__(self, two_monitors=False):
        self.dir = tempfile.mkdtemp(prefix="quorvel-x11-")
        self.args = ["two-monitors"] if two_monitors else []

    def __enter__(self):
        subprocess.run([os.path.join(ROOT, "scripts/test-env.sh"), "display", self.dir] + self.args,
                       check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(self.dir, "env.sh")) as f:
            self.name = f.read().strip().split("=", 1)[1]
        os.environ["DISPLAY"] = self.name
        return self

    def __exit__(self, *exc):
        subprocess.run([os.path.join(ROOT, "scripts/test-env.sh"), "down", self.dir],
                       stdout=subprocess.DEVNULL)
        shutil.rmtree(self.dir, ignore_errors=True)


# ---- Pictures.

def capture(window):
    """(width, height, rgb bytes) of a window ("root" or an id); (0, 0, b"") while it
    cannot be read (not mapped yet)."""
    run = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"],
                         capture_output=True)
    if run.returncode != 0:
        return 0, 0, b""
    ppm = run.stdout
    fields, at = [], 0
    while len(fields) < 4:  # P6, width, height, maximum
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    return int(fields[1]), int(fields[2]), ppm[at + 1:]


def is_coloured(r, g, b):
    return max(r, g, b) > 60 and max(r, g, b) - min(r, g, b) > 40


def swarm_shares(window, region=None):
    """Shares of black and of coloured pixels, over the window or a region (x0, y0, x1, y1)."""
    width, height, rgb = capture(window)
    x0, y0, x1, y1 = region or (0, 0, width, height)
    if x1 > width or y1 > height:
        return 0, 0  # not drawn at that size yet
    black = coloured = 0
    total = 1e-9
    for y in range(y0, y1, 2):
        row = y * width * 3
        for x in range(x0, x1, 2):
            r, g, b = rgb[row + 3 * x], rgb[row + 3 * x + 1], rgb[row + 3 * x + 2]
            total += 1
            black += max(r, g, b) < 16
            coloured += is_coloured(r, g, b)
    return black / total, coloured / total


def shows_swarm(window, region=None):
    black, coloured = swarm_shares(window, region)
    return black > 0.2 and coloured > 0.002


def expect_swarm(window, what, region=None, seconds=20):
    if not wait_for(lambda: shows_swarm(window, region), seconds, step=0.5):
        black, coloured = swarm_shares(window, region)
        fail(f"{what}: no swarm (black {black:.3f}, coloured {coloured:.4f})")


# ---- Processes.

def quorvel_processes(executable):
    """Pids of the processes running this executable."""
    pids = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.readlink(f"/proc/{entry}/exe") == executable:
                    pids.append(int(entry))
            except OSError:
                pass
    return sorted(pids)


def environment_of(pid):
    with open(f"/proc/{pid}/environ", "rb") as f:
        pairs = [item.split(b"=", 1) for item in f.read().split(b"\0") if b"=" in item]
    return {k.decode(): v.decode() for k, v in pairs}


def holders_of(path, pids):
    """Those of the pids that have the file open."""
    holding = []
    for pid in pids:
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                if os.readlink(f"/proc/{pid}/fd/{fd}") == path:
                    holding.append(pid)
                    break
        except OSError:
            pass
    return holding


def end_within(process, seconds, what):
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        fail(f"{what}: still running after {seconds} s")


class SoundPipe:
    """A FIFO that ALSA's file plugin writes the played sound into, drained by a thread: no
    sound card is needed, whoever has it open is playing, and what comes through tells a
    tone from silence (a player whose file ended writes silence on). ALSA's null device
    takes sound as fast as it comes, so it plays faster than real time; the pipe is kept
    small so that each read covers a short stretch of sound."""

    PIPE_BYTES = 16384

    def __init__(self, folder):
        self.path = os.path.join(folder, "sound.fifo")
        os.mkfifo(self.path, 0o666)
        self.bytes = 0
        self.loud_bytes = 0  # those of reads that held more than silence
        self.fd = os.open(self.path, os.O_RDONLY | os.O_NONBLOCK)
        fcntl.fcntl(self.fd, fcntl.F_SETPIPE_SZ, self.PIPE_BYTES)
        self.running = True
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        while self.running:
            while chunk := self._read():
                self.bytes += len(chunk)
                if chunk.strip(b"\0"):
                    self.loud_bytes += len(chunk)
            time.sleep(0.02)

    def _read(self):
        try:
            return os.read(self.fd, self.PIPE_BYTES)
        except BlockingIOError:
            return b""

    def asoundrc(self):
        return ('pcm.!default {\n  type plug\n'
                '  slave { pcm "capture"  format S16_LE  rate 44100  channels 2 }\n}\n'
                'pcm.capture {\n  type file\n  slave.pcm "null"\n  format "raw"\n'
                f'  file "{self.path}"\n}}\n')


# ---- Cases.

def case_options():
    with tempfile.TemporaryDirectory(prefix="quorvel-options-") as scratch:
        options_in(scratch)


def options_in(scratch):
    tone = make_tone(os.path.join(scratch, "music"))
    # arguments, exit status, a piece of standard error ('' for none at all)
    cases = [
        (["--bogus"], 2, "unknown option: --bogus"),
        (["-window-id"], 2, "-window-id needs a value"),
        (["-window-id", "0x7fffff0"], 2, "no window with the id 0x7fffff0"),
        (["--window-id", "zz"], 2, "not a window id: zz"),
        (["--music"], 2, "--music needs a value"),
        (["--delay", "soon"], 2, "the delay is microseconds"),
        (["--help"], 0, ""),
    ]
    for arguments, status, message in cases:
        run = subprocess.run([QUORVEL] + arguments, capture_output=True, text=True, timeout=20)
        if run.returncode != status or message not in run.stderr or (not message and run.stderr):
            fail(f"{arguments}: status {run.returncode}, stderr {run.stderr!r}")
    # A music file that cannot be played: a message, and the swarm goes on.
    for missing in ["/nonexistent/song.mp3", tone + ".not-audio"]:
        if missing.endswith(".not-audio"):
            with open(missing, "w") as f:
                f.write("not a sound\n")
        env = dict(os.environ, XDG_RUNTIME_DIR=scratch)
        process = subprocess.Popen([QUORVEL, "--window", "--music", missing], env=env,
                                   stderr=subprocess.PIPE, text=True)
        time.sleep(2)
        if process.poll() is not None:
            fail(f"--music {missing}: the swarm ended with {process.returncode}")
        process.send_signal(signal.SIGTERM)
        end_within(process, 2, f"--music {missing}")
        errors = process.stderr.read()
        if "going on without music" not in errors or process.returncode != 0:
            fail(f"--music {missing}: status {process.returncode}, stderr {errors!r}")


def own_window(extra=()):
    process = subprocess.Popen([QUORVEL, "--window"] + list(extra), stderr=subprocess.PIPE,
                               text=True)
    window = wait_for(lambda: find_window("Quorvel"), 10)
    if not window:
        process.kill()
        fail(f"no window named Quorvel; the program's status {process.poll()}, "
             f"stderr {process.stderr.read()!r}")
    return process, window


def find_window(name):
    run = subprocess.run(["xdotool", "search", "--name", f"^{name}$"], capture_output=True,
                         text=True)
    ids = run.stdout.split()
    return ids[0] if ids else None


def frame_rate_shown(window):
    """Whether the bottom-left corner holds the --fps figure: pure yellow text."""
    width, height, rgb = capture(window)
    if height < 30:
        return False
    for y in range(height - 30, height):
        row = rgb[y * width * 3:(y * width + 120) * 3]
        if any(row[i:i + 3] == b"\xff\xff\x00" for i in range(0, len(row), 3)):
            return True
    return False


def press_key(window, key):
    """A key typed by a user: the pointer over the window (with no window manager the
    keyboard follows the pointer), then the key through the XTEST extension."""
    subprocess.run(["xdotool", "mousemove", "--window", window, "20", "20"], check=True)
    subprocess.run(["xdotool", "key", key], check=True)


def case_own_window():
    process, window = own_window(["--fps"])
    expect_swarm(window, "own window")
    if not wait_for(lambda: frame_rate_shown(window), 5, step=0.5):
        fail("--fps shows no frame rate in the bottom-left corner")
    press_key(window, "q")
    end_within(process, 2, "q")
    errors = process.stderr.read()
    if process.returncode != 0 or "frames per second" not in errors:
        fail(f"q: status {process.returncode}, stderr {errors!r}")

    # Every way a user or XScreenSaver ends it: quietly, at once, with status 0.
    def key(name):
        return lambda p, w: press_key(w, name)

    def click(p, w):
        subprocess.run(["xdotool", "mousemove", "--window", w, "20", "20", "click", "1"],
                       check=True)

    enders = [
        ("Escape", key("Escape")),
        ("a click", click),
        ("SIGINT", lambda p, w: p.send_signal(signal.SIGINT)),
        ("SIGTERM", lambda p, w: p.send_signal(signal.SIGTERM)),
        ("its window destroyed", lambda p, w: subprocess.run(["xdotool", "windowclose", w])),
    ]
    for name, end in enders:
        process, window = own_window()
        time.sleep(1)
        if name == "Escape" and frame_rate_shown(window):
            fail("a frame rate shown without --fps")
        end(process, window)
        end_within(process, 1, name)
        errors = process.stderr.read()
        if process.returncode != 0 or errors:
            fail(f"{name}: status {process.returncode}, stderr {errors!r}")
    # Other keys are no way out.
    process, window = own_window()
    press_key(window, "a")
    press_key(window, "space")
    time.sleep(0.5)
    if process.poll() is not None:
        fail(f"a and space ended it with {process.returncode}")
    process.send_signal(signal.SIGTERM)
    end_within(process, 1, "SIGTERM")


def case_preview():
    host = subprocess.Popen([os.path.join(BIN, "preview_host"), "152", "112"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    pane = host.stdout.readline().strip()

    def tell(command):
        host.stdin.write(command + "\n")
        host.stdin.flush()
        host.stdout.readline()

    process = subprocess.Popen([QUORVEL, "-window-id", pane], stderr=subprocess.PIPE, text=True)
    expect_swarm(pane, "the 152 x 112 pane")
    # Dragged larger: the picture must fill the new size, not stay in the old viewport, the
    # bottom-left 152 x 112 (GL's origin is the bottom left); frames drawn just before the
    # driver saw the new size show at the top left, so the left 152 columns tell nothing.
    tell("size 600 450")
    expect_swarm(pane, "the pane outside its first size", region=(152, 0, 600, 450))
    width, height, _ = capture(pane)
    if (width, height) != (600, 450):
        fail(f"the pane is {width} x {height}")
    tell("destroy")
    end_within(process, 1, "a destroyed pane")
    errors = process.stderr.read()
    if process.returncode != 0 or errors:
        fail(f"destroyed pane: status {process.returncode}, stderr {errors!r}")
    host.stdin.close()
    host.wait(timeout=5)


def case_root():
    env = {k: v for k, v in os.environ.items() if k != "XSCREENSAVER_WINDOW"}
    process = subprocess.Popen([QUORVEL, "--root"], env=env, stderr=subprocess.PIPE, text=True)
    expect_swarm("root", "the root window")
    process.send_signal(signal.SIGTERM)
    end_within(process, 1, "SIGTERM")
    errors = process.stderr.read()
    if process.returncode != 0 or errors:
        fail(f"root: status {process.returncode}, stderr {errors!r}")


def case_music_handover():
    """A copy started as the playing one ends (XScreenSaver's next program of a cycle)
    takes the music over; a copy beside a living player stays silent."""
    home = tempfile.mkdtemp(prefix="quorvel-music-")
    sound = SoundPipe(home)
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write(sound.asoundrc())
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home)
    command = [QUORVEL, "--window", "--music", make_tone(os.path.join(home, "music"))]

    def start():
        return subprocess.Popen(command, env=env, stderr=subprocess.DEVNULL)

    try:
        first = start()
        if wait_for(lambda: holders_of(sound.path, [first.pid]), 10) != [first.pid]:
            fail("the first copy does not play")
        second = start()
        time.sleep(0.3)
        first.send_signal(signal.SIGTERM)
        end_within(first, 1, "the first copy")
        if not wait_for(lambda: holders_of(sound.path, [second.pid]), 3):
            fail("the copy started as the player ended does not take the music over")
        third = start()
        time.sleep(2.5)  # longer than a copy waits for the lock
        if holders_of(sound.path, [third.pid]):
            fail("a copy beside a living player plays too")
        heard = sound.loud_bytes
        time.sleep(1)
        if sound.loud_bytes <= heard:
            fail("the music stopped when a silent copy gave up waiting")
        for copy in (second, third):
            copy.send_signal(signal.SIGTERM)
            end_within(copy, 1, "a copy")
    finally:
        sound.running = False
        shutil.rmtree(home, ignore_errors=True)


TONE_BYTES = int(0.8 * 44100) * 2 * 2  # "short tone.mp3" as ALSA is given it


def make_tone(folder):
    subprocess.run([os.path.join(ROOT, "tests/music/make-sound-fixtures.sh"), folder], check=True)
    return os.path.join(folder, "short tone.mp3")


class Daemon:
    """XScreenSaver's daemon as an unprivileged user, configured to run only quorvel (with
    the music) on every monitor, never fading, locking or blanking by itself."""

    def __init__(self, music="short tone.mp3"):
        try:
            pwd.getpwnam(TEST_USER)
        except KeyError:
            subprocess.run(["useradd", "--system", "--no-create-home", TEST_USER], check=True)
        self.user = pwd.getpwnam(TEST_USER)
        self.home = tempfile.mkdtemp(prefix="quorvel-daemon-")
        os.chmod(self.home, 0o755)
        self.program = os.path.join(self.home, "quorvel")
        shutil.copy(QUORVEL, self.program)
        tone = os.path.join(os.path.dirname(make_tone(os.path.join(self.home, "music"))), music)
        self.sound = SoundPipe(self.home)
        self.runtime = os.path.join(self.home, "runtime")
        os.mkdir(self.runtime, 0o700)
        with open(os.path.join(self.home, ".xscreensaver"), "w") as f:
            f.write("timeout: 1:00:00\ncycle: 0\nlock: False\nfade: False\nunfade: False\n"
                    "dpmsEnabled: False\nsplash: False\nmode: one\nselected: 0\n"
                    f"programs: GL: {self.program} --root --music \"{tone}\"\n")
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write(self.sound.asoundrc())
        for folder, _, files in os.walk(self.home):
            for name in [folder] + [os.path.join(folder, n) for n in files]:
                os.chown(name, self.user.pw_uid, self.user.pw_gid)
        self.log = open(os.path.join(self.home, "daemon.log"), "w")
        self.process = subprocess.Popen(self.as_user(["xscreensaver", "-no-splash", "-verbose"]),
                                        stdout=self.log, stderr=subprocess.STDOUT)
        if not wait_for(lambda: self.command("-time").returncode == 0, 20, step=0.25):
            self.dump()
            self.close()
            fail("the daemon does not answer")

    def as_user(self, command):
        return ["runuser", "-u", TEST_USER, "--", "env", f"DISPLAY={os.environ['DISPLAY']}",
                f"HOME={self.home}", f"XDG_RUNTIME_DIR={self.runtime}", "PATH=/usr/bin:/bin"] + command

    def command(self, option):
        return subprocess.run(self.as_user(["xscreensaver-command", option]),
                              capture_output=True, text=True, timeout=20)

    def copies(self):
        return quorvel_processes(self.program)

    def dump(self):
        self.log.flush()
        with open(self.log.name) as f:
            print(f.read()[-4000:])

    def close(self):
        self.command("-exit")
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.sound.running = False
        shutil.rmtree(self.home, ignore_errors=True)


def daemon_run(monitors, music):
    daemon = Daemon(music)
    try:
        if daemon.command("-activate").returncode != 0:
            fail("xscreensaver-command -activate failed")
        copies = wait_for(lambda: len(daemon.copies()) >= monitors and daemon.copies(), 20)
        if not copies:
            daemon.dump()
            fail(f"the daemon started {len(daemon.copies())} copies, not {monitors}")
        time.sleep(1)
        copies = daemon.copies()
        if len(copies) != monitors:
            fail(f"{len(copies)} copies for {monitors} monitors")
        for pid in copies:
            window = environment_of(pid).get("XSCREENSAVER_WINDOW")
            if not window:
                fail(f"copy {pid} has no XSCREENSAVER_WINDOW")
            expect_swarm(window, f"the daemon's window {window}")
        playing = wait_for(lambda: holders_of(daemon.sound.path, daemon.copies()), 10)
        if not playing or len(playing) != 1:
            fail(f"{len(playing or [])} copies play the music, not one")
        # More sound than twice the tone holds: it played, ended and started again.
        heard = daemon.sound.loud_bytes
        again = 2 * TONE_BYTES
        if not wait_for(lambda: daemon.sound.loud_bytes - heard > again, 10, step=0.1):
            daemon.dump()
            fail(f"the music plays no sound, or does not start again when it ends: "
                 f"{daemon.sound.loud_bytes - heard} bytes of sound in 10 s, "
                 f"{daemon.sound.bytes} in all")

        daemon.command("-deactivate")
        if not wait_for(lambda: not daemon.copies(), 1, step=0.02):
            fail(f"copies still running a second after -deactivate: {daemon.copies()}")
        time.sleep(0.2)
        heard = daemon.sound.loud_bytes
        time.sleep(0.5)
        if daemon.sound.loud_bytes != heard:
            fail("the music goes on after -deactivate")
    finally:
        daemon.close()


def top_level_of(window):
    """The child of the root that holds the window."""
    while True:
        tree = subprocess.run(["xwininfo", "-tree", "-id", window], capture_output=True,
                              text=True, check=True).stdout
        root = tree.split("Root window id: ")[1].split()[0]
        parent = tree.split("Parent window id: ")[1].split()[0]
        if parent == root:
            return window
        window = parent


def case_settings_preview():
    """On the wide two-monitor display, where the dialog has room to grow."""
    daemon = Daemon()
    try:
        tool = subprocess.Popen(daemon.as_user(["xscreensaver-settings"]),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        copies = wait_for(daemon.copies, 20)
        if not copies or len(copies) != 1:
            fail(f"the settings tool runs {copies} for its preview")
        with open(f"/proc/{copies[0]}/cmdline") as f:
            command = f.read().split("\0")
        if "--window-id" not in command:
            fail(f"the preview runs {command}")
        pane = command[command.index("--window-id") + 1]
        expect_swarm(pane, "the settings tool's preview")
        width, height, _ = capture(pane)

        # Dragged larger while it runs. The dialog opens at its smallest and the pane keeps
        # its shape, so on a screen 768 pixels high the pane grows only a little; the
        # preview-pane case shows that the picture then fills the new size.
        subprocess.run(["xdotool", "windowsize", top_level_of(pane), "1400", "760"], check=True)
        if not wait_for(lambda: capture(pane)[0] > width, 10, step=0.25):
            fail(f"the pane stays {capture(pane)[:2]} in a larger dialog")
        if daemon.copies() != copies:
            fail(f"the preview ended when the pane grew: {daemon.copies()}")
        expect_swarm(pane, "the grown preview")

        tool.terminate()
        if not wait_for(lambda: not daemon.copies(), 2, step=0.02):
            fail("the preview goes on after the settings tool closed")
    finally:
        daemon.close()


def case_daemon():
    daemon_run(monitors=1, music="short tone.mp3")


def case_two_monitors():
    daemon_run(monitors=2, music="short tone.wav")


CASES = {
    "options": (case_options, False),
    "own-window": (case_own_window, False),
    "preview": (case_preview, False),
    "root": (case_root, False),
    "music-handover": (case_music_handover, False),
    "daemon": (case_daemon, False),
    "two-monitors": (case_two_monitors, True),
    "settings-preview": (case_settings_preview, True),
}

if __name__ == "__main__":
    run, two_monitors = CASES[CASE]
    with Display(two_monitors):
        run()
    print(f"{CASE}: passed")
