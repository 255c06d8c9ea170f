#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks of the installed game, one subcommand per ctest test (see CMakeLists.txt here).

  stage BUILD STAGE             cmake --install BUILD under the prefix /usr into DESTDIR STAGE
  tree STAGE EXPECTED           the staged files are exactly EXPECTED's list, with sane modes
  validate STAGE                desktop entry, AppStream data, icons and manual pages
  licences SOURCE STAGE         SPDX lines, licence texts, copyright file and AppStream agree
  command-line STAGE            --help and --version without a display; a bad option
  users STAGE                   the installed game run by two unprivileged users
  package BUILD EXPECTED        the .deb: name, control fields, Depends, files
"""
import gzip
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

APP_ID = "io.github.kvadrella.kvadrella"
LICENCES = {"GPL-3.0-or-later", "CC-BY-SA-4.0"}
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def files_below(root):
    """Relative paths of the files and links below root, and of its empty folders."""
    listed = []
    for folder, folders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        for name in files:
            listed.append(os.path.normpath(os.path.join(relative, name)))
        if not folders and not files and folder != root:
            listed.append(relative + "/")
    return sorted(listed)


def expected_list(path):
    with open(path, encoding="utf-8") as f:
        return sorted(line.strip() for line in f if line.strip() and not line.startswith("#"))


def compare_lists(found, expected, what):
    missing = sorted(set(expected) - set(found))
    extra = sorted(set(found) - set(expected))
    for name in missing:
        fail(f"{what}: missing {name}")
    for name in extra:
        fail(f"{what}: not expected {name}")


# --- stage -------------------------------------------------------------------------------

def stage(build, destination):
    shutil.rmtree(destination, ignore_errors=True)
    result = run(["cmake", "--install", build, "--prefix", "/usr"],
                 env=dict(os.environ, DESTDIR=destination))
    if not check(result.returncode == 0, "cmake --install failed"):
        print(result.stdout, result.stderr)


# --- tree --------------------------------------------------------------------------------

def tree(root, expected):
    compare_lists(files_below(root), expected_list(expected), "install tree")
    for folder, folders, files in os.walk(root):
        for name in folders:
            mode = os.stat(os.path.join(folder, name)).st_mode & 0o7777
            check(mode == 0o755, f"folder {name} has mode {mode:o}")
        for name in files:
            path = os.path.join(folder, name)
            mode = os.stat(path).st_mode & 0o7777
            wanted = 0o755 if os.path.basename(folder) == "bin" else 0o644
            check(mode == wanted, f"{os.path.relpath(path, root)} has mode {mode:o}")


# --- validate ----------------------------------------------------------------------------

def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG")
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    keys = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                keys[key] = value
    return keys


def man_warnings(page):
    with gzip.open(page, "rb") as f:
        text = f.read()
    result = subprocess.run(["groff", "-K", "utf8", "-Tutf8", "-man", "-ww", "-z"], input=text,
                            capture_output=True)
    return result.stderr.decode() + ("" if result.returncode == 0 else "groff failed")


def validate(root):
    share = os.path.join(root, "usr/share")
    desktop = os.path.join(share, "applications", APP_ID + ".desktop")
    result = run(["desktop-file-validate", desktop])
    check(result.returncode == 0 and not result.stdout.strip(),
          "desktop-file-validate: " + result.stdout + result.stderr)
    result = run(["appstreamcli", "validate", "--no-net", "--pedantic",
                  os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")])
    check(result.returncode == 0, "appstreamcli validate: " + result.stdout + result.stderr)

    entry = desktop_entry(desktop)
    check(entry.get("Categories") == "Game;LogicGame;", "desktop categories")
    for key in ("Name", "Name[ru]", "Comment", "Comment[ru]"):
        check(entry.get(key), f"desktop entry lacks {key}")
    check(os.access(os.path.join(root, "usr/bin", entry.get("Exec", "").split()[0]), os.X_OK),
          "the desktop entry's command is not installed")
    icons = os.path.join(share, "icons/hicolor")
    sizes = sorted(os.listdir(icons), key=lambda s: int(s.split("x")[0]))
    check(len(sizes) >= 4, f"icon sizes: {sizes}")
    for size in sizes:
        icon = os.path.join(icons, size, "apps", entry.get("Icon", "") + ".png")
        if check(os.path.exists(icon), f"no icon {icon}"):
            side = int(size.split("x")[0])
            check(png_size(icon) == (side, side), f"{icon} is not {size}")

    for page in ("man6/kvadrella.6.gz", "man1/kvadrella-tool.1.gz"):
        warnings = man_warnings(os.path.join(share, "man", page))
        check(not warnings, f"{page}: {warnings}")
    with gzip.open(os.path.join(share, "man/man6/kvadrella.6.gz"), "rt") as f:
        page = f.read().replace("\\-", "-")
    help_text = run([os.path.join(root, "usr/bin/kvadrella"), "--help"]).stdout
    options = re.findall(r"--[a-z][a-z-]*", help_text)
    check(options, "no options in --help")
    for option in options:
        check(option in page, f"kvadrella(6) does not explain {option}")
    with gzip.open(os.path.join(share, "man/man1/kvadrella-tool.1.gz"), "rt") as f:
        tool_page = f.read()
    overview = run([os.path.join(root, "usr/bin/kvadrella-tool"), "--help"]).stdout
    for command in re.findall(r"^  ([a-z-]+)\t", overview, re.M):
        check(f".SS {command}\n" in tool_page, f"kvadrella-tool(1) lacks {command}")


# --- licences ----------------------------------------------------------------------------

SOURCE_FOLDERS = ["src", "tools", "tests", "bench", "cmake", "scripts", "packaging", "content"]
SOURCE_SUFFIXES = (".cpp", ".h", ".cmake", ".sh", ".py", ".txt", ".score", ".conf", ".desktop",
                   ".xml", ".6")
# Fixtures, review records, and a text a present carries to the player as it is.
NOT_SOURCES = ("tests/data/archive/", "tests/data/players/", "tests/data/questions/",
               "tests/data/shop/", "tests/fuzz/corpus/", "content/questions/review/",
               "content/shop/dopolnitelnye-voprosy.txt")


def source_files(source):
    for top in SOURCE_FOLDERS + ["."]:
        for folder, folders, files in os.walk(os.path.join(source, top)):
            if top == ".":
                folders.clear()
            for name in files:
                relative = os.path.relpath(os.path.join(folder, name), source)
                if name == "CMakeLists.txt" or (name.endswith(SOURCE_SUFFIXES) and top != "." and
                                                not relative.startswith(NOT_SOURCES)):
                    yield relative


def licences(source, root):
    used = set()
    for relative in sorted(set(source_files(source))):
        with open(os.path.join(source, relative), encoding="utf-8") as f:
            head = f.read(2000)
        found = re.findall(r"^(?:#|//|\.\\\"|<!--) SPDX-License-Identifier: ([^\s>]+)", head,
                           re.M)
        if not check(len(found) == 1, f"{relative}: {len(found)} SPDX lines"):
            continue
        content = relative.startswith("content/") and relative.endswith((".txt", ".score"))
        wanted = "CC-BY-SA-4.0" if content and not relative.endswith("CMakeLists.txt") else None
        check(found[0] in LICENCES and (wanted is None or found[0] == wanted),
              f"{relative}: licence {found[0]}")
        used.add(found[0])
    check(used == LICENCES, f"licences in the sources: {sorted(used)}")
    for licence in LICENCES:
        check(os.path.getsize(os.path.join(source, "LICENSES", licence + ".txt")) > 10000,
              f"LICENSES/{licence}.txt")

    with open(os.path.join(root, "usr/share/doc/kvadrella/copyright"), encoding="utf-8") as f:
        copyright_file = f.read()
    named = set(re.findall(r"^License: (\S+)$", copyright_file, re.M))
    check(named == LICENCES, f"copyright file names {sorted(named)}")
    with open(os.path.join(source, "LICENSES/CC-BY-SA-4.0.txt"), encoding="utf-8") as f:
        last_line = f.read().strip().splitlines()[-1]
    check(" " + last_line + "\n" in copyright_file, "copyright file lacks the CC BY-SA text")

    metainfo = ElementTree.parse(
        os.path.join(root, "usr/share/metainfo", APP_ID + ".metainfo.xml")).getroot()
    project = set(metainfo.findtext("project_license").split(" AND "))
    check(project == LICENCES, f"AppStream project_license {sorted(project)}")
    check(metainfo.findtext("metadata_license") in LICENCES, "AppStream metadata_license")


# --- command-line ------------------------------------------------------------------------

def without_display():
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE")}
    env["QT_QPA_PLATFORM"] = "xcb"
    return env


def command_line(root):
    game = os.path.join(root, "usr/bin/kvadrella")
    for option in ("--help", "-h"):
        result = run([game, option], env=without_display())
        check(result.returncode == 0, f"{option}: status {result.returncode} {result.stderr}")
        check(result.stdout.startswith("Usage: kvadrella "), f"{option}: {result.stdout!r}")
        for word in ("--dir", "--seed", "--version"):
            check(word in result.stdout, f"{option} does not show {word}")
    result = run([game, "-platform", "xcb", "--version"], env=without_display())
    check(result.returncode == 0 and result.stdout == "kvadrella 3.16\n",
          f"--version: {result.returncode} {result.stdout!r}")
    result = run([game, "--no-such-option"], env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    check(result.returncode == 2 and "no-such-option" in result.stderr,
          f"bad option: {result.returncode} {result.stderr!r}")


# --- users -------------------------------------------------------------------------------

USER_FILES = [".config/", ".config/kvadrella/", ".config/kvadrella/option.ini", ".local/",
              ".local/share/", ".local/share/kvadrella/", ".local/share/kvadrella/data/",
              ".local/share/kvadrella/players/"]


def entries_below(root):
    """Every folder (with a trailing slash) and file below root, relative."""
    listed = []
    for folder, folders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        for name in folders:
            listed.append(os.path.normpath(os.path.join(relative, name)) + "/")
        for name in files:
            listed.append(os.path.normpath(os.path.join(relative, name)))
    return sorted(listed)


def snapshot(root):
    return {path: (os.lstat(os.path.join(root, path)).st_mtime_ns,
                   os.lstat(os.path.join(root, path)).st_size) for path in entries_below(root)}


def as_user(uid):
    """The command prefix that runs as uid: setpriv when root, nothing otherwise."""
    if os.getuid() != 0:
        return [], os.getuid()
    return ["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups", "--"], uid


def run_game(game, uid, home, temp):
    """Starts the game as uid with its own HOME and temporary folder, no XDG variables, on the
    offscreen platform; ends it with SIGTERM once its start-up wrote the user's files and
    unpacked its pictures."""
    prefix, uid = as_user(uid)
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "TMPDIR": temp, "LANG": "C.UTF-8",
           "QT_QPA_PLATFORM": "offscreen", "SDL_AUDIODRIVER": "dummy"}
    process = subprocess.Popen(prefix + [game], env=env, cwd=home, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
    started = [os.path.join(home, ".config/kvadrella/option.ini"),
               os.path.join(temp, f"VQT-{uid}", "logo.jpg")]
    deadline = time.monotonic() + 240  # a limit for a hung start, not a speed test
    while not all(os.path.exists(p) for p in started) and process.poll() is None:
        if time.monotonic() > deadline:
            fail("the game did not finish its start-up")
            break
        time.sleep(0.2)
    process.send_signal(signal.SIGTERM)
    output, _ = process.communicate(timeout=240)
    return process.returncode, output


def users(stage_root):
    with tempfile.TemporaryDirectory() as scratch:
        # A copy every user may read, wherever the build folder lies.
        os.chmod(scratch, 0o755)
        root = os.path.join(scratch, "installed")
        shutil.copytree(stage_root, root, symlinks=True)
        game = os.path.join(root, "usr/bin/kvadrella")
        before = snapshot(root)
        homes = {}
        for uid in (65534, 65533):
            home, temp = os.path.join(scratch, f"home-{uid}"), os.path.join(scratch, f"tmp-{uid}")
            for folder in (home, temp):
                os.mkdir(folder, 0o700)
                if os.getuid() == 0:
                    os.chown(folder, uid, uid)
            homes[uid] = home
            status, output = run_game(game, uid, home, temp)
            check(status in (0, 1), f"user {uid}: status {status}\n{output}")
            # Toolkit caches may go to the XDG cache folder; the game's files go nowhere else
            # than the user's XDG configuration and data folders.
            found = [p for p in entries_below(home) if not p.startswith(".cache/")]
            compare_lists(found, USER_FILES, f"user {uid}'s home")
            # The unpacked pictures and sounds are gone. Without XDG_RUNTIME_DIR Qt makes its
            # own runtime folder in the temporary folder, private, where only the lock file of
            # the game's one copy stays.
            left = [name for name in os.listdir(temp)
                    if not (name.startswith("runtime-")
                            and set(os.listdir(os.path.join(temp, name))) <= {"kvadrella.lock"}
                            and os.stat(os.path.join(temp, name)).st_mode & 0o077 == 0)]
            check(not left, f"user {uid}'s temporary folder: {left}")
            with open(os.path.join(home, ".config/kvadrella/option.ini"), "rb") as f:
                check(f.read().startswith(b"[Screen]\r\nFullScreen=0\r\n"), "default settings")
            for folder in (".config/kvadrella", ".local/share/kvadrella/players"):
                stat = os.stat(os.path.join(home, folder))
                check(stat.st_mode & 0o777 == 0o700 and (os.getuid() != 0 or stat.st_uid == uid),
                      f"{folder} of user {uid}: mode {stat.st_mode & 0o777:o} owner {stat.st_uid}")
            # The first user's files stay as they are while the second plays.
            if uid == 65534:
                first = snapshot(home)
        check(snapshot(homes[65534]) == first, "the second user changed the first one's files")
        check(snapshot(root) == before, "the game wrote into its installed folders")


# --- package -----------------------------------------------------------------------------

def depends_names(field):
    names = set()
    for alternatives in field.split(","):
        for package in alternatives.split("|"):
            names.add(package.strip().split(" ")[0].split(":")[0])
    return names


def needed_libraries(path):
    dynamic = run(["readelf", "-d", path]).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[(.+)\]", dynamic)


def owning_package(soname):
    cache = run(["ldconfig", "-p"]).stdout
    paths = re.findall(r"^\s+" + re.escape(soname) + r" \(libc6,x86-64\) => (\S+)$", cache, re.M)
    for path in paths:
        for candidate in (path, os.path.realpath(path)):
            result = run(["dpkg", "-S", candidate])
            if result.returncode == 0:
                return result.stdout.split(":")[0].strip()
    return None


def package(build, expected):
    with tempfile.TemporaryDirectory() as scratch:
        result = run(["cpack", "-G", "DEB", "--config",
                      os.path.join(build, "CPackConfig.cmake"), "-B", scratch])
        if not check(result.returncode == 0, "cpack: " + result.stdout + result.stderr):
            return
        architecture = run(["dpkg", "--print-architecture"]).stdout.strip()
        deb = os.path.join(scratch, f"kvadrella_3.16-1_{architecture}.deb")
        if not check(os.path.exists(deb), f"no {os.path.basename(deb)}: {os.listdir(scratch)}"):
            return
        fields = {name: run(["dpkg-deb", "-f", deb, name]).stdout.strip()
                  for name in ("Package", "Version", "Section", "Architecture", "Depends",
                               "Maintainer", "Description")}
        check(fields["Package"] == "kvadrella" and fields["Version"] == "3.16-1",
              f"package and version: {fields}")
        check(fields["Section"] == "games", "section")
        check(fields["Architecture"] == architecture, "architecture")
        depends = depends_names(fields["Depends"])
        print("Depends:", fields["Depends"])
        for needed in ("libsdl2-mixer-2.0-0", "qt6-qpa-plugins", "fonts-liberation2",
                       "fonts-dejavu-core"):
            check(needed in depends, f"Depends lacks {needed}")

        unpacked = os.path.join(scratch, "root")
        run(["dpkg-deb", "-x", deb, unpacked])
        compare_lists(files_below(unpacked), expected_list(expected), "package")
        for program in ("usr/bin/kvadrella", "usr/bin/kvadrella-tool"):
            for soname in needed_libraries(os.path.join(unpacked, program)):
                owner = owning_package(soname)
                check(owner in depends, f"{program} needs {soname} of {owner}, not in Depends")
            check("debug_info" not in run(["readelf", "-S", os.path.join(unpacked, program)]).stdout,
                  f"{program} is not stripped")


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    {"stage": stage, "tree": tree, "validate": validate, "licences": licences,
     "command-line": command_line, "users": users, "package": package}[command](*arguments)
    print(f"{command}: {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
