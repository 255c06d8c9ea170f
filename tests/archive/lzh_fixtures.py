#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes archive fixtures whose LZH members come from a real LHA archiver.

  lzh_fixtures.py generate DIR [--size BYTES]
      writes deterministic inputs (text, binary, mixed) into DIR
  lzh_fixtures.py wrap {lh5|lh6} OUT.vah FILE... [--keep-lzh OUT.lzh]
      compresses FILEs with `jlha` (co5q / co6q), checks the result with `lhasa t`, cuts each
      member out of the LHA container and writes it into our container as OUT.vah

The archiver stores data it cannot compress as -lh0-; such members become stored members.
"""
import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SIGNATURE = 0x07054842
METHODS = {b"-lh0-": 0, b"-lh5-": 1, b"-lh6-": 3}
DOS_TIME = (21 << 25) | (3 << 21) | (1 << 16) | (12 << 11) | (34 << 5) | 28


def container_member(name, method, payload, size, crc):
    oem = name.encode("cp866")
    header = struct.pack("<IHBBBBBIIIIHIHH", SIGNATURE, 1, 0, 20, 0, 0, method, DOS_TIME,
                         len(payload), size, crc, 0x20, 0, len(oem), 0)
    return header + oem + payload


def lha_members(data):
    """(name, method id, compressed bytes) of a level-2 LHA archive."""
    pos = 0
    while pos + 2 <= len(data):
        total = struct.unpack_from("<H", data, pos)[0]
        if total == 0:
            break
        method = data[pos + 2:pos + 7]
        packed, _original = struct.unpack_from("<II", data, pos + 7)
        if data[pos + 20] != 2:
            sys.exit("only header level 2 is understood")
        name = None
        ext = pos + 24
        ext_size = struct.unpack_from("<H", data, ext)[0]
        ext += 2
        while ext_size:
            if data[ext] == 0x01:
                name = data[ext + 1:ext + ext_size - 2].decode("latin-1")
            ext += ext_size
            ext_size = struct.unpack_from("<H", data, ext - 2)[0]
        start = pos + total
        yield name, method, data[start:start + packed]
        pos = start + packed


def wrap(args):
    flag = {"lh5": "co5q", "lh6": "co6q"}[args.method]
    with tempfile.TemporaryDirectory() as work:
        names = []
        for path in args.files:
            names.append(os.path.basename(path))
            shutil.copyfile(path, os.path.join(work, names[-1]))
        lzh = os.path.join(work, "out.lzh")
        subprocess.run(["jlha", flag, lzh, *names], cwd=work, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["lhasa", "tq", lzh], check=True)
        with open(lzh, "rb") as f:
            members = {name: (method, payload) for name, method, payload in lha_members(f.read())}
        out = bytearray()
        for path, name in zip(args.files, names):
            method, payload = members[name]
            with open(path, "rb") as f:
                original = f.read()
            out += container_member(name, METHODS[method], payload, len(original),
                                    zlib.crc32(original))
        if args.keep_lzh:
            shutil.copyfile(lzh, args.keep_lzh)
    with open(args.out, "wb") as f:
        f.write(out)


WORDS = ("вопрос ответ игрок приз рубль миллион подсказка зал друг звонок ведущий "
         "уровень сумма несгораемая правильный неверный Квадрелла question answer level "
         "prize 100 200 500 1000 32000 1.000.000").split()


def text_bytes(rng, size):
    out = bytearray()
    while len(out) < size:
        line = " ".join(rng.choice(WORDS) for _ in range(rng.randint(3, 14)))
        out += (line.capitalize() + ".\r\n").encode("cp1251")
    return bytes(out[:size])


def binary_bytes(rng, size):
    """Like the game's assets: 16-bit samples, then pixel rows, then some noise."""
    out = bytearray()
    phase = 0
    while len(out) < size * 2 // 5:
        phase += rng.randint(40, 60)
        out += struct.pack("<h", int(8000 * ((phase % 1000) / 500 - 1)) + rng.randint(-30, 30))
    while len(out) < size * 4 // 5:
        x = len(out) // 3
        out += bytes(((x * 3) & 255, (x // 7) & 255, rng.choice((0, 0, 0, 255))))
    out += bytes(rng.getrandbits(8) for _ in range(size - len(out)))
    return bytes(out[:size])


def generate(args):
    rng = random.Random(20261212)
    os.makedirs(args.dir, exist_ok=True)
    sizes = {"text.txt": ("text", args.size), "binary.bin": ("binary", args.size)}
    for name, (kind, size) in sizes.items():
        make = text_bytes if kind == "text" else binary_bytes
        with open(os.path.join(args.dir, name), "wb") as f:
            f.write(make(rng, size))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    gen = sub.add_parser("generate")
    gen.add_argument("dir")
    gen.add_argument("--size", type=int, default=1200 * 1024)
    gen.set_defaults(run=generate)
    wr = sub.add_parser("wrap")
    wr.add_argument("method", choices=("lh5", "lh6"))
    wr.add_argument("out")
    wr.add_argument("files", nargs="+")
    wr.add_argument("--keep-lzh")
    wr.set_defaults(run=wrap)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
