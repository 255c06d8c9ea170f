#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests of tools/questions/questions.py. With KVADRELLA_TOOL naming kvadrella-tool, the
balanced and placed sources are also run through its check, the authority on the sources."""
import contextlib
import importlib.util
import io
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SPEC = importlib.util.spec_from_file_location("questions", ROOT / "tools/questions/questions.py")
questions = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(questions)
TOOL = os.environ.get("KVADRELLA_TOOL")


def question(text, answers, right, comments=()):
    lines = list(comments) + [f"? {text}"]
    return lines + [("+ " if a == right else "- ") + answer for a, answer in enumerate(answers)]


def level_block(level, per_level, right_of=lambda n: n % 4, size="14 14"):
    lines = [f"level: {level}", f"size: {size}"]
    for n in range(per_level):
        lines += [""] + question(f"Вопрос {level}.{n}", ["аа", "бб", "вв", "гг"], right_of(n),
                                 [f"# тема{n % 3}", f"# источник {level}.{n}"])
    return lines


def write(folder, name, lines):
    path = Path(folder) / name
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")
    return str(path)


def run(argv):
    out, err = io.StringIO(), io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
        status = questions.main(argv)
    return status, out.getvalue(), err.getvalue()


def check(paths, *options):
    """kvadrella-tool check's status and output, or None without the tool."""
    if not TOOL:
        return None
    done = subprocess.run([TOOL, "check", *options, *paths], capture_output=True, text=True,
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    return done.returncode, done.stdout


class NumberAnswers(unittest.TestCase):
    def test_follows_the_table_the_check_is_tested_against(self):
        """Every row of the shared table reads the same here as in kvadrella-tool check."""
        table = ROOT / "tests/data/questions/number-answers.tsv"
        rows = [line.split("\t") for line in table.read_text(encoding="utf-8").splitlines()
                if not line.startswith("#")]
        self.assertGreater(len(rows), 40)
        for text, expected in rows:
            with self.subTest(text=text):
                value = questions.number_value(text)
                if expected == "-":
                    self.assertIsNone(value)
                else:
                    self.assertEqual(value, float(expected))


class Blind(unittest.TestCase):
    def test_sheet_hides_level_and_order_and_is_reproducible(self):
        """Each question once, answers and lines shuffled the same way on every run."""
        with tempfile.TemporaryDirectory() as folder:
            one = write(folder, "one.txt", level_block(1, 6) + [""] + level_block(2, 6))
            two = write(folder, "two.txt", level_block(3, 6))
            sheet = Path(folder) / "blind.tsv"
            self.assertEqual(run(["blind", str(sheet), one, two])[0], 0)
            first = sheet.read_text(encoding="utf-8")
            run(["blind", str(sheet), two, one])
            self.assertEqual(sheet.read_text(encoding="utf-8"), first, "source order is no key")
            rows = [line.split("\t") for line in first.splitlines()]
            self.assertEqual(len(rows), 18)
            self.assertTrue(all(len(row) == 6 for row in rows))
            self.assertEqual(rows[0][0], questions.question_id(rows[0][1]))
            self.assertEqual({tuple(sorted(row[2:])) for row in rows}, {("аа", "бб", "вв", "гг")})
            self.assertGreater(sum(row[2:] != ["аа", "бб", "вв", "гг"] for row in rows), 9)
            in_sources = [q.id for path in (one, two)
                          for q in questions.read_source(path).questions]
            self.assertNotEqual([row[0] for row in rows], in_sources)

    def test_id_ignores_case_yo_and_blanks_and_twins_are_refused(self):
        self.assertEqual(questions.question_id("Ёлка  и ЕЖ?"), questions.question_id("елка и еж?"))
        with tempfile.TemporaryDirectory() as folder:
            src = write(folder, "a.txt", ["level: 1", "size: 9 9"] +
                        question("Где ёж?", list("abcd"), 0) +
                        question("где  еж?", list("efgh"), 1))
            status, _, err = run(["blind", str(Path(folder) / "b.tsv"), src])
            self.assertEqual(status, 1)
            self.assertIn("a.txt:8: the same question text as at", err)


class Stats(unittest.TestCase):
    def test_means_correlations_and_outliers(self):
        """Figures of two reviewers over a small base, checked by hand."""
        with tempfile.TemporaryDirectory() as folder:
            src = write(folder, "s.txt", level_block(1, 2) + level_block(2, 2) + level_block(3, 2))
            ids = [q.id for q in questions.read_source(src).questions]
            a = write(folder, "a.tsv", ["# reviewer a"] + [f"{i}\t{e}" for i, e in
                                                            zip(ids, [1, 2, 3, 4, 9, 5])])
            b = write(folder, "b.tsv", [f"{i}\t{e}" for i, e in zip(ids, [1, 2, 3, 4, 11, 5])] +
                      ["ffffffffff\t7"])
            status, out, _ = run(["stats", a, b, "--sources", src, "--top", "1"])
            self.assertEqual(status, 0)
            self.assertIn("6 questions estimated, 0 without an estimate; 1 estimated ids", out)
            self.assertIn("    2          2           3.50\n", out)
            self.assertIn("    3          2           7.50\n", out)
            self.assertIn("means rise at every step: yes", out)
            self.assertIn("Spearman correlation of level and averaged estimate: 0.956", out)
            self.assertIn("a.tsv ~ ", out)
            self.assertIn("Spearman 1.000, mean |difference| 0.33, over 6 questions", out)
            self.assertIn(f"  -7.0  level  3  estimate 10.0  {ids[4]}", out)
            self.assertNotIn(ids[5], out)

    def test_refuses_a_bad_estimate(self):
        with tempfile.TemporaryDirectory() as folder:
            src = write(folder, "s.txt", level_block(1, 1))
            for line in ("abc\t16", "abc", "abc\tx"):
                est = write(folder, "e.tsv", [line])
                status, _, err = run(["stats", est, "--sources", src])
                self.assertEqual(status, 1, line)
                self.assertIn("e.tsv:1: expected id<TAB>estimate from 1 to 15", err)


class Place(unittest.TestCase):
    def test_levels_follow_the_estimates_and_the_surplus_is_the_most_doubtful(self):
        """48 questions for 15 levels of 2 + 1: the three most doubtful dropped, the rest
        ranked by estimate, one a level to the extra base; comments and sizes go along."""
        with tempfile.TemporaryDirectory() as folder:
            lines = []
            for level in range(1, 16):
                lines += level_block(level, 3, size="12 10" if level == 7 else "14 14") + [""]
            for n in range(3):
                lines += question(f"Запасной вопрос {n}", list("abcd"), 2) + [""]
            src = write(folder, "pool.txt", lines)
            pool = questions.read_source(src).questions
            self.assertEqual(len(pool), 48)
            # The estimates rise with the writer's level; reviewer a doubts three questions.
            estimate = {q.id: 1 + i * 14 / 47 for i, q in enumerate(pool)}
            doubted = {pool[0].id: 15, pool[20].id: 1, pool[47].id: 8}
            a = write(folder, "a.tsv", [f"{q.id}\t{doubted.get(q.id, estimate[q.id]):.4f}"
                                        for q in pool])
            b = write(folder, "b.tsv", [f"{q.id}\t{estimate[q.id]:.4f}" for q in pool])
            main, extra = Path(folder) / "main", Path(folder) / "extra"
            status, out, _ = run(["place", "--main-per-level", "2", "--extra-per-level", "1",
                                  "--out-main", str(main), "--out-extra", str(extra), a, b,
                                  "--sources", src])
            self.assertEqual(status, 0)
            self.assertIn("dropped 3", out)
            dropped = [pool[0], pool[20], pool[47]]
            for q in dropped:
                self.assertIn(f"  {q.id}  {q.where}", out)
            placed = {base: [q for _, _, name in questions.FILES
                             for q in questions.read_source(base / name).questions]
                      for base in (main, extra)}
            self.assertEqual([len(placed[main]), len(placed[extra])], [30, 15])
            self.assertEqual(sorted(q.level for q in placed[extra]), list(range(1, 16)))
            level_of = {q.text: q.level for q in placed[main] + placed[extra]}
            kept = [q for q in pool if q not in dropped]
            self.assertEqual([level_of[q.text] for q in kept], [j // 3 + 1 for j in range(45)])
            original = pool[18]
            moved = next(q for q in placed[main] + placed[extra] if q.text == original.text)
            self.assertEqual((moved.size, moved.comments, moved.answers, moved.right),
                             ("12 10", original.comments, original.answers, original.right))
            self.assertTrue((main / "levels-11-15.txt").read_text(encoding="utf-8").startswith(
                "# SPDX-License-Identifier: CC-BY-SA-4.0\n"
                "# Основная база: уровни 11–15 (от 64 000 до 1 000 000 рублей).\n\nlevel: 11\n"))
            for base in (main, extra):
                outcome = check(sorted(str(p) for p in base.glob("*.txt")))
                if outcome:
                    self.assertEqual(outcome[0], 0, outcome[1])

    def test_refuses_too_few_or_unestimated_questions(self):
        with tempfile.TemporaryDirectory() as folder:
            src = write(folder, "s.txt", level_block(1, 20))
            ids = [q.id for q in questions.read_source(src).questions]
            est = write(folder, "e.tsv", [f"{i}\t5" for i in ids[1:]])
            args = ["place", "--main-per-level", "1", "--extra-per-level", "0", "--out-main",
                    str(Path(folder) / "m"), "--out-extra", str(Path(folder) / "x"), est,
                    "--sources", src]
            self.assertIn(f"without an estimate: {ids[0]}", run(args)[2])
            write(folder, "e.tsv", [f"{i}\t5" for i in ids])
            args[2] = "2"
            self.assertIn("30 questions needed, the sources hold 20", run(args)[2])
            self.assertFalse((Path(folder) / "m").exists())


class Balance(unittest.TestCase):
    def test_numbers_ascend_and_letters_spread_in_every_level(self):
        """All right answers at A, and numbers out of order: after balancing each letter holds
        a quarter of every level, the numbers ascend, and a second run changes nothing."""
        with tempfile.TemporaryDirectory() as folder:
            lines = ["# шапка", ""]
            for level in range(1, 16):
                lines += level_block(level, 7 if level == 15 else 8, lambda n: 0) + [""]
            lines += question("Сколько?", ["30 км", "10 км", "40 км", "20 км"], 0, ["# числа"])
            src = write(folder, "b.txt", lines)
            before = Path(src).read_text(encoding="utf-8")
            status, out, _ = run(["balance", src])
            self.assertEqual(status, 0)
            after = Path(src).read_text(encoding="utf-8")
            source = questions.read_source(src)
            for level in range(1, 16):
                rights = [q.right for q in source.questions if q.level == level]
                counts = [rights.count(a) for a in range(4)]
                self.assertTrue(min(counts) >= len(rights) // 4 and
                                max(counts) <= -(-len(rights) // 4), (level, counts))
            numbers = source.questions[-1]
            self.assertEqual(numbers.answers, ["10 км", "20 км", "30 км", "40 км"])
            self.assertEqual(numbers.right, 2)
            self.assertEqual(numbers.comments, ["# числа"])
            self.assertEqual([l for l in before.splitlines() if not l.startswith(("+", "-"))],
                             [l for l in after.splitlines() if not l.startswith(("+", "-"))])
            run(["balance", src])
            self.assertEqual(Path(src).read_text(encoding="utf-8"), after)
            outcome = check([src], "--limits-from", "8")
            if outcome:
                self.assertEqual(outcome[0], 0, outcome[1])

    def test_a_balanced_level_stays_as_it_is(self):
        with tempfile.TemporaryDirectory() as folder:
            src = write(folder, "b.txt", level_block(1, 9, right_of=lambda n: (n * 3) % 4))
            before = Path(src).read_text(encoding="utf-8")
            self.assertIn("0 questions got a new answer order", run(["balance", src])[1])
            self.assertEqual(Path(src).read_text(encoding="utf-8"), before)


if __name__ == "__main__":
    unittest.main()
