#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as real processes: one copy per user, and what a killed copy leaves behind.

one_copy_test.py GAME GAME_FOLDER

A first copy starts on a program folder (--dir) that holds the leftovers of a crash: it removes
them, and only them. A second copy of the same user says that the game runs and ends without
touching a file. Killed with SIGKILL, the first copy leaves its lock to nobody: the next start
runs, and clears the asset folder the killed one left.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def snapshot(root):
    """Every entry below root with its kind, size and change time."""
    found = {}
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            found[os.path.relpath(path, root)] = (info.st_mode, info.st_size, info.st_mtime_ns)
    return found


class Game:
    def __init__(self, game, program, runtime):
        self.env = {"PATH": "/usr/bin:/bin", "HOME": os.path.dirname(program), "LANG": "C.UTF-8",
                    "QT_QPA_PLATFORM": "offscreen", "SDL_AUDIODRIVER": "dummy",
                    "XDG_RUNTIME_DIR": runtime}
        self.command = [game, "--dir", program]
        self.runtime = runtime
        self.program = program

    def start(self, gone=()):
        """Starts a copy and waits until it unpacked its logo and the files gone are gone."""
        process = subprocess.Popen(self.command, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        logo = os.path.join(self.runtime, "VQT", "logo.jpg")
        gone = [os.path.join(self.runtime, name) for name in gone]

        def ready():
            return os.path.exists(logo) and not any(os.path.exists(p) for p in gone)
        deadline = time.monotonic() + 240  # a limit for a hung start, not a speed test
        while not ready() and process.poll() is None:
            if time.monotonic() > deadline:
                check(False, "the game did not finish its start-up")
                break
            time.sleep(0.2)
        check(process.poll() is None, f"the first copy runs: {process.poll()}")
        return process

    def run_second(self):
        """Runs a copy that should end by itself: its status and stderr."""
        process = subprocess.Popen(self.command, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True)
        try:
            _, errors = process.communicate(timeout=240)
        except subprocess.TimeoutExpired:
            process.kill()
            _, errors = process.communicate()
            check(False, "the second copy did not end by itself")
        return process.returncode, errors


LEFTOVERS = ["players/.Ann.ply.tmp-0badc0de-00000001", ".option.ini.tmp-12345678-9abcdef0"]
# Named almost like leftovers, but not what the game writes: they stay.
KEPT = ["players/.notes.txt.tmp-12345678-9abcdef0", "players/.Ann.ply.tmp-0BADC0DE-00000001",
        ".option.ini.tmp-1234567-9abcdef0", ".other.ini.tmp-12345678-9abcdef0",
        "players/Ann.ply.tmp-12345678-9abcdef0", "data.tmp-12345678-9abcdef0"]


def stop(process):
    """Stops a copy and waits until every thread of it has stopped: the signal arrives later
    than kill() returns, and the start-up's worker may still be unpacking."""
    process.send_signal(signal.SIGSTOP)
    deadline = time.monotonic() + 240  # a limit for a lost signal, not a speed test
    task = f"/proc/{process.pid}/task"
    while time.monotonic() < deadline:
        states = []
        for thread in os.listdir(task):
            try:
                with open(os.path.join(task, thread, "stat")) as f:
                    states.append(f.read().rsplit(")", 1)[1].split()[0])
            except FileNotFoundError:  # a thread that ended meanwhile
                pass
        if all(state in ("T", "t") for state in states):
            return
        time.sleep(0.05)
    check(False, "the first copy did not stop")


def plant(root, names):
    for name in names:
        with open(os.path.join(root, name), "w") as f:
            f.write("left here\n")


def main(game, game_folder):
    with tempfile.TemporaryDirectory() as scratch:
        runtime, program = os.path.join(scratch, "runtime"), os.path.join(scratch, "program")
        os.mkdir(runtime, 0o700)
        os.makedirs(os.path.join(program, "players"))
        for shared in ("data", "Shop"):
            os.symlink(os.path.join(game_folder, shared), os.path.join(program, shared))
        os.mkdir(os.path.join(runtime, "VQT"), 0o700)
        plant(runtime, ["VQT/stale.bmp"])
        plant(program, LEFTOVERS + KEPT)
        # A link named like a leftover is not one either.
        os.symlink("/dev/null", os.path.join(program, "players/.Bob.ply.tmp-12345678-9abcdef0"))
        kept = KEPT + ["players/.Bob.ply.tmp-12345678-9abcdef0"]

        games = Game(game, program, runtime)
        first = games.start(gone=["VQT/stale.bmp"])
        for name in LEFTOVERS:
            check(not os.path.lexists(os.path.join(program, name)), f"{name} is removed")
        for name in kept:
            check(os.path.lexists(os.path.join(program, name)), f"{name} stays")
        check(not os.path.exists(os.path.join(runtime, "VQT/stale.bmp")),
              "the stale asset folder is cleared")

        # The first copy holds still (and keeps its lock) while the second one runs.
        stop(first)
        before = snapshot(scratch)
        status, errors = games.run_second()
        check(status == 1, f"the second copy ends with 1: {status}")
        check("Квадрелла уже запущена." in errors, f"it says why: {errors!r}")
        check(snapshot(scratch) == before, "the second copy touched nothing")
        first.send_signal(signal.SIGCONT)
        check(first.poll() is None, "the first copy goes on")

        first.kill()
        first.wait()
        plant(runtime, ["VQT/stale.bmp"])
        # The killed copy's assets stand; the next start clears them before it unpacks.
        third = games.start(gone=["VQT/stale.bmp"])
        third.send_signal(signal.SIGTERM)
        third.communicate(timeout=240)
        check(third.returncode in (0, 1), f"status after SIGTERM: {third.returncode}")
        check(not os.path.exists(os.path.join(runtime, "VQT")), "the exit removes its assets")
        check(os.listdir(runtime) == ["kvadrella.lock"], f"the runtime folder: {os.listdir(runtime)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
