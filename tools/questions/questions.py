#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Authoring aid for the question sources (content/questions/): blind review sheets, review
statistics, levels placed by the reviewers' estimates, and answers ordered against the tells.

  questions.py blind OUT.tsv SRC...
      every question as "id<TAB>question<TAB>answer x4", answers and lines shuffled, no level
  questions.py stats EST.tsv... --sources SRC... [--top N]
      per-level means of the averaged estimates, rank correlations, the questions most out of line
  questions.py place --main-per-level M --extra-per-level E --out-main DIR --out-extra DIR
                     EST.tsv... --sources SRC...
      levels by rank of the averaged estimate, split between the main and the extra base
  questions.py balance SRC...
      in place: number answers ascending, right letters spread evenly over A-D in each level

An estimate file holds one reviewer's "id<TAB>estimate" lines (1..15); blank lines and lines
starting with # are skipped. A question's id is the first 10 hex digits of the SHA-1 of its
text in lower case, with ё read as е and runs of blanks as one blank.
kvadrella-tool check stays the authority on the sources; this script only reads what it needs.
"""
import argparse
import hashlib
import math
import random
import re
import statistics
import sys
from dataclasses import dataclass, field
from pathlib import Path

LEVELS = 15
BLIND_SEED = 19
# The questions are content of the game, under its content licence.
SPDX_LINE = "SPDX-License-Identifier: CC-BY-SA-4.0"
FILES = ((1, 5, "levels-01-05.txt"), (6, 10, "levels-06-10.txt"), (11, 15, "levels-11-15.txt"))
PRIZES = {1: "100", 5: "1 000", 6: "2 000", 10: "32 000", 11: "64 000", 15: "1 000 000"}
BASE_TITLES = {"main": "Основная база", "extra": "Дополнительная база"}

# A number answer, as kvadrella-tool check reads it (README, "Tells").
_LETTERS = "A-Za-zА-Яа-яЁё"
_UNIT_WORD = f"[{_LETTERS}°%][{_LETTERS}°%/.]*"
_NUMBER = re.compile(
    r"([-\u2013]?)([0-9]{1,3}(?:[ \u00a0][0-9]{3})+|[0-9]+)(?:[.,]([0-9]+))?"
    rf"(?:[ \u00a0]?{_UNIT_WORD}(?:[ \u00a0]{_UNIT_WORD})*)?")


class SourceError(Exception):
    pass


def number_value(answer):
    """The value of a number answer, or None for any other answer."""
    match = _NUMBER.fullmatch(answer)
    if not match:
        return None
    sign, digits, fraction = match.groups()
    text = ("-" if sign else "") + re.sub(r"[ \u00a0]", "", digits)
    return float(text + ("." + fraction if fraction else ""))


def number_values(answers):
    """The four values when every answer is a number answer, else None."""
    values = [number_value(a) for a in answers]
    return None if None in values else values


def question_id(text):
    normal = " ".join(text.lower().replace("ё", "е").split())
    return hashlib.sha1(normal.encode("utf-8")).hexdigest()[:10]


@dataclass
class Question:
    file: str
    line: int  # 1-based line of the "?" line
    level: int
    size: str  # "Q A" as written on the size line
    comments: list  # the comment lines directly above, as written
    text: str
    answers: list  # texts A..D
    right: int  # 0..3
    answer_lines: list = field(default_factory=list)  # 0-based line indexes of A..D
    id: str = ""

    @property
    def where(self):
        return f"{self.file}:{self.line}"

    @property
    def topic(self):
        """The first comment's first phrase, such as "история"."""
        if not self.comments:
            return ""
        return re.split(r"[,;:(]", self.comments[0].strip().lstrip("#"))[0].strip().lower()


@dataclass
class Source:
    path: Path
    lines: list  # the file's lines without line ends
    questions: list


def _numbers_of(rest):
    return rest.split("#")[0].split()


class _Parser:
    """Reads one source file the way the compiler does, keeping the comments above each
    question. Problems raise SourceError; check reports them all, this stops at the first."""

    def __init__(self, path):
        self.path = str(path)
        self.level = 0
        self.size = None
        self.comments = []
        self.open = None
        self.questions = []

    def fail(self, index, what):
        raise SourceError(f"{self.path}:{index + 1}: {what}")

    def line(self, index, text):
        body = text.lstrip(" \t")
        if not body:
            self.comments = []
        elif body.startswith("#"):
            self.comments.append(text)
        elif body.startswith("size:"):
            self.size_line(index, body[5:])
        elif body.startswith(("level:", "key:")):
            self.finish(index)
            self.comments = []
            if body.startswith("level:"):
                self.level_line(index, body[6:])
        elif body[0] == "?":
            self.start(index, body)
        elif body[0] in "+-":
            self.answer(index, body)
        else:
            self.fail(index, "unknown line")

    def level_line(self, index, rest):
        numbers = _numbers_of(rest)
        if len(numbers) != 1 or not numbers[0].isdigit() or not 1 <= int(numbers[0]) <= LEVELS:
            self.fail(index, 'expected "level: N" with N from 1 to 15')
        self.level = int(numbers[0])

    def size_line(self, index, rest):
        self.finish(index)
        numbers = _numbers_of(rest)
        if len(numbers) != 2 or not all(n.isdigit() for n in numbers):
            self.fail(index, 'expected "size: Q A"')
        self.size = " ".join(numbers)

    def start(self, index, body):
        self.finish(index)
        if not self.level or not self.size:
            self.fail(index, 'a question before the first "level:" or "size:" line')
        self.open = Question(self.path, index + 1, self.level, self.size, self.comments,
                             body[2:], [], -1)
        self.open.id = question_id(self.open.text)
        self.comments = []

    def answer(self, index, body):
        self.comments = []
        if not self.open or len(self.open.answers) == 4:
            self.fail(index, "an answer line outside a question or a fifth answer")
        if body[0] == "+":
            if self.open.right >= 0:
                self.fail(index, "a second correct answer")
            self.open.right = len(self.open.answers)
        self.open.answers.append(body[2:])
        self.open.answer_lines.append(index)

    def finish(self, index):
        if not self.open:
            return
        if len(self.open.answers) != 4 or self.open.right < 0:
            self.fail(self.open.line - 1, "a question needs four answers, one marked +")
        self.questions.append(self.open)
        self.open = None


def read_source(path):
    text = Path(path).read_text(encoding="utf-8")
    lines = [line.rstrip("\r") for line in text.split("\n")]
    if lines and lines[-1] == "":
        lines.pop()
    parser = _Parser(path)
    for index, line in enumerate(lines):
        parser.line(index, line)
    parser.finish(len(lines))
    return Source(Path(path), lines, parser.questions)


def refuse_twins(questions):
    """Two questions with one id cannot be told apart in the estimates."""
    seen = {}
    for q in questions:
        if q.id in seen:
            raise SourceError(f"{q.where}: the same question text as at {seen[q.id].where}"
                              " (one id for both); reword one")
        seen[q.id] = q
    return questions


def read_questions(paths):
    return refuse_twins([q for path in paths for q in read_source(path).questions])


# blind ---------------------------------------------------------------------------------------

def blind_lines(questions):
    lines = []
    for q in sorted(questions, key=lambda q: q.id):
        answers = list(q.answers)
        random.Random(q.id).shuffle(answers)
        lines.append("\t".join([q.id, q.text] + answers))
    random.Random(BLIND_SEED).shuffle(lines)
    return lines


def run_blind(args):
    questions = read_questions(args.sources)
    Path(args.out).write_text("".join(line + "\n" for line in blind_lines(questions)),
                              encoding="utf-8")
    print(f"{args.out}: {len(questions)} questions")


# estimates -----------------------------------------------------------------------------------

def read_estimates(path):
    estimates = {}
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        columns = line.split("\t")
        try:
            value = float(columns[1].replace(",", ".")) if len(columns) >= 2 else None
        except ValueError:
            value = None
        if value is None or not 1 <= value <= 15:
            raise SourceError(f"{path}:{number}: expected id<TAB>estimate from 1 to 15")
        if columns[0] in estimates:
            raise SourceError(f"{path}:{number}: {columns[0]} is estimated twice")
        estimates[columns[0]] = value
    return estimates


@dataclass
class Review:
    reviewers: list  # (file name, {id: estimate}) per reviewer
    average: dict  # id -> averaged estimate
    spread: dict  # id -> highest minus lowest estimate
    unknown: int  # estimated ids that no source holds


def review(questions, estimate_files):
    reviewers = [(str(path), read_estimates(path)) for path in estimate_files]
    known = {q.id for q in questions}
    average, spread = {}, {}
    for q in questions:
        values = [e[q.id] for _, e in reviewers if q.id in e]
        if values:
            average[q.id] = statistics.fmean(values)
            spread[q.id] = max(values) - min(values)
    unknown = len({i for _, e in reviewers for i in e} - known)
    return Review(reviewers, average, spread, unknown)


def ranks(values):
    """Ranks from 1, tied values sharing their mean rank."""
    order = sorted(range(len(values)), key=lambda i: values[i])
    result = [0.0] * len(values)
    start = 0
    while start < len(order):
        end = start
        while end + 1 < len(order) and values[order[end + 1]] == values[order[start]]:
            end += 1
        for k in range(start, end + 1):
            result[order[k]] = (start + end) / 2 + 1
        start = end + 1
    return result


def spearman(xs, ys):
    """Spearman's rank correlation; None when either side does not vary."""
    rx, ry = ranks(xs), ranks(ys)
    mx, my = statistics.fmean(rx), statistics.fmean(ry)
    sxy = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    sxx = sum((a - mx) ** 2 for a in rx)
    syy = sum((b - my) ** 2 for b in ry)
    return sxy / math.sqrt(sxx * syy) if sxx and syy else None


def _figure(value):
    return "n/a" if value is None else f"{value:.3f}"


# stats ---------------------------------------------------------------------------------------

def level_table(questions, average):
    lines, means = ["level  questions  mean estimate"], {}
    for level in range(1, LEVELS + 1):
        values = [average[q.id] for q in questions if q.level == level and q.id in average]
        means[level] = statistics.fmean(values) if values else None
        mean = "-" if means[level] is None else f"{means[level]:.2f}"
        lines.append(f"{level:5}  {len(values):9}  {mean:>13}")
    steps = [l for l in range(2, LEVELS + 1)
             if None not in (means[l], means[l - 1]) and means[l] <= means[l - 1]]
    lines.append("means rise at every step: " + ("yes" if not steps else "no, not at level " +
                                                  ", ".join(map(str, steps))))
    return lines


def reviewer_lines(rev):
    lines = []
    for i, (name_a, a) in enumerate(rev.reviewers):
        for name_b, b in rev.reviewers[i + 1:]:
            common = sorted(set(a) & set(b) & set(rev.average))
            if not common:
                lines.append(f"{name_a} ~ {name_b}: no question in common")
                continue
            rho = spearman([a[k] for k in common], [b[k] for k in common])
            gap = statistics.fmean(abs(a[k] - b[k]) for k in common)
            lines.append(f"{name_a} ~ {name_b}: Spearman {_figure(rho)}, mean |difference| "
                         f"{gap:.2f}, over {len(common)} questions")
    return lines


def out_of_line(questions, average, top):
    rated = [q for q in questions if q.id in average]
    rated.sort(key=lambda q: (-abs(q.level - average[q.id]), q.id))
    return [f"{q.level - average[q.id]:+6.1f}  level {q.level:2}  estimate {average[q.id]:4.1f}"
            f"  {q.id}  {q.where}  {q.text}" for q in rated[:top]]


def run_stats(args):
    questions = read_questions(args.sources)
    rev = review(questions, args.estimates)
    rated = [q for q in questions if q.id in rev.average]
    print(f"{len(rev.reviewers)} reviewers; {len(rated)} questions estimated, "
          f"{len(questions) - len(rated)} without an estimate; {rev.unknown} estimated ids "
          "are in no source (ignored)")
    print("\n".join(level_table(rated, rev.average)))
    rho = spearman([q.level for q in rated], [rev.average[q.id] for q in rated]) if rated else None
    print(f"Spearman correlation of level and averaged estimate: {_figure(rho)} over "
          f"{len(rated)} questions")
    print("\n".join(["reviewers:"] + reviewer_lines(rev)))
    print("\n".join([f"most out of line (level - estimate), top {args.top}:"] +
                    out_of_line(rated, rev.average, args.top)))
    return 0


# place ---------------------------------------------------------------------------------------

def doubt(q, rev):
    """How uncertain a question's difficulty is: the reviewers' disagreement plus the gap
    between its writer's level and the reviewers' average."""
    return rev.spread[q.id] + abs(q.level - rev.average[q.id])


def spread_evenly(count, chosen):
    """Which of count positions to choose so that chosen ones fall evenly among them."""
    return [(i + 1) * chosen // count > i * chosen // count for i in range(count)]


def split_level(level_questions, extra_count, average):
    """Main and extra part of one level: each topic gives the extra base its share."""
    ordered = sorted(level_questions, key=lambda q: (q.topic, average[q.id], q.id))
    picks = spread_evenly(len(ordered), extra_count)
    main = [q for q, pick in zip(ordered, picks) if not pick]
    extra = [q for q, pick in zip(ordered, picks) if pick]
    return main, extra


def level_file_text(base, first, last, questions, average):
    prizes = f"от {PRIZES[first]} до {PRIZES[last]} рублей"
    lines = [f"# {SPDX_LINE}", f"# {BASE_TITLES[base]}: уровни {first}–{last} ({prizes})."]
    size = None
    for level in range(first, last + 1):
        lines += ["", f"level: {level}"]
        chosen = sorted((q for q in questions if q.level == level),
                        key=lambda q: (average[q.id], q.id))
        for n, q in enumerate(chosen):
            if n:
                lines.append("")
            if q.size != size:
                lines.append(f"size: {q.size}")
                size = q.size
            lines += q.comments + [f"? {q.text}"]
            lines += [("+ " if a == q.right else "- ") + text for a, text in enumerate(q.answers)]
    return "\n".join(lines) + "\n"


def write_base(base, folder, questions, average):
    Path(folder).mkdir(parents=True, exist_ok=True)
    for first, last, name in FILES:
        text = level_file_text(base, first, last, questions, average)
        (Path(folder) / name).write_text(text, encoding="utf-8")


def choose_placed(questions, rev, needed):
    """Drops the surplus, the most doubtful first; the rest ranked easiest first."""
    by_doubt = sorted(questions, key=lambda q: (-doubt(q, rev), q.id))
    dropped = by_doubt[:len(questions) - needed]
    kept = by_doubt[len(dropped):]
    kept.sort(key=lambda q: (rev.average[q.id], q.level, q.id))
    return kept, dropped


def run_place(args):
    questions = read_questions(args.sources)
    rev = review(questions, args.estimates)
    missing = [q for q in questions if q.id not in rev.average]
    if missing:
        raise SourceError("questions without an estimate: " +
                          ", ".join(f"{q.id} ({q.where})" for q in missing[:20]) +
                          (" ..." if len(missing) > 20 else ""))
    per_level = args.main_per_level + args.extra_per_level
    if len(questions) < per_level * LEVELS:
        raise SourceError(f"{per_level * LEVELS} questions needed, the sources hold "
                          f"{len(questions)}")
    kept, dropped = choose_placed(questions, rev, per_level * LEVELS)
    placed = {"main": [], "extra": []}
    print("level  main  extra  mean estimate  lowest  highest")
    for level in range(1, LEVELS + 1):
        chosen = kept[(level - 1) * per_level:level * per_level]
        for q in chosen:
            q.level = level
        main, extra = split_level(chosen, args.extra_per_level, rev.average)
        placed["main"] += main
        placed["extra"] += extra
        values = [rev.average[q.id] for q in chosen]
        print(f"{level:5}  {len(main):4}  {len(extra):5}  {statistics.fmean(values):13.2f}  "
              f"{min(values):6.1f}  {max(values):7.1f}")
    write_base("main", args.out_main, placed["main"], rev.average)
    write_base("extra", args.out_extra, placed["extra"], rev.average)
    print(f"dropped {len(dropped)} (writer's level, estimate, reviewers' spread):")
    for q in dropped:
        print(f"  {q.id}  {q.where}  level {q.level}  estimate {rev.average[q.id]:.1f}  "
              f"spread {rev.spread[q.id]:.1f}  {q.text}")
    return 0


# balance -------------------------------------------------------------------------------------

def letter_quotas(total, counts):
    """Per letter the number of right answers to aim at: total split as evenly as can be, the
    odd ones to the letters that hold most now (so that a balanced level stays as it is)."""
    base, odd = divmod(total, 4)
    favoured = sorted(range(4), key=lambda a: (-counts[a], a))[:odd]
    return [base + (a in favoured) for a in range(4)]


def target_letters(level_questions):
    """The right letter each question should get: numbers in ascending order fix theirs,
    the others keep theirs while its quota lasts and fill the emptiest letters after."""
    targets, counts, free = {}, [0] * 4, []
    for q in level_questions:
        values = number_values(q.answers)
        if values is None:
            free.append(q)
            continue
        targets[q.id] = sum(v < values[q.right] for v in values)
        counts[targets[q.id]] += 1
    now = list(counts)
    for q in free:
        now[q.right] += 1
    quotas = letter_quotas(len(level_questions), now)
    free.sort(key=lambda q: q.id)
    moved = []
    for q in free:
        if counts[q.right] < quotas[q.right]:
            targets[q.id] = q.right
            counts[q.right] += 1
        else:
            moved.append(q)
    for q in moved:
        letter = max(range(4), key=lambda a: (quotas[a] - counts[a], -a))
        targets[q.id] = letter
        counts[letter] += 1
    return targets


def reorder(source, q, target):
    """Rewrites the question's answer lines: numbers ascending, else the right one swapped
    into the target place."""
    lines = [source.lines[i] for i in q.answer_lines]
    values = number_values(q.answers)
    if values is not None:
        order = sorted(range(4), key=lambda a: values[a])
    else:
        order = list(range(4))
        order[q.right], order[target] = order[target], order[q.right]
    for index, a in zip(q.answer_lines, order):
        source.lines[index] = lines[a]
    return order != list(range(4))


def run_balance(args):
    sources = [read_source(path) for path in args.sources]
    refuse_twins([q for s in sources for q in s.questions])
    owner = {q.id: s for s in sources for q in s.questions}
    changed = 0
    for level in range(1, LEVELS + 1):
        level_questions = [q for s in sources for q in s.questions if q.level == level]
        targets = target_letters(level_questions)
        for q in level_questions:
            changed += reorder(owner[q.id], q, targets[q.id])
    for s in sources:
        s.path.write_text("".join(line + "\n" for line in s.lines), encoding="utf-8")
    print(f"{changed} questions got a new answer order; kvadrella-tool check shows the tells "
          "that the order cannot mend (right answers the longest, places of the numbers)")
    return 0


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    blind = commands.add_parser("blind", help="a blind review sheet")
    blind.add_argument("out")
    blind.add_argument("sources", nargs="+")
    stats = commands.add_parser("stats", help="figures of the reviewers' estimates")
    place = commands.add_parser("place", help="levels by the reviewers' estimates")
    for command in (stats, place):
        command.add_argument("estimates", nargs="+")
        command.add_argument("--sources", nargs="+", required=True)
    stats.add_argument("--top", type=int, default=30)
    for option in ("--main-per-level", "--extra-per-level"):
        place.add_argument(option, type=int, required=True)
    place.add_argument("--out-main", required=True)
    place.add_argument("--out-extra", required=True)
    balance = commands.add_parser("balance", help="answer order against the tells, in place")
    balance.add_argument("sources", nargs="+")
    args = parser.parse_args(argv)
    run = {"blind": run_blind, "stats": run_stats, "place": run_place,
           "balance": run_balance}[args.command]
    try:
        return run(args) or 0
    except (SourceError, OSError, UnicodeDecodeError) as e:
        print(f"questions.py {args.command}: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
