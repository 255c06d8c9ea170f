#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes question bases of 1,000 and 100,000 questions with kvadrella-tool compile (every level
# its share, every question its own text) and runs question_base_bench on them, five times
# each; the ratios use the medians. Usage: bench/question_base_bench.sh [BUILD_DIR] [options]
targets="question_base_bench kvadrella-tool"
. "$(dirname "$0")/prelude.sh"
for n in 1000 100000; do
    mkdir -p "$data/$n/data"
    awk -v n=$n 'BEGIN {
        print "key: Bench key 7"
        q = 0
        for (level = 1; level <= 15; level++) {
            print "level: " level
            print "size: 14 14"
            for (i = 0; i < int(n / 15) + (level <= n % 15); i++) {
                q++
                print "? Какой из ответов верен в вопросе номер " q " этой большой базы?"
                for (a = 0; a < 4; a++)
                    print (a == q % 4 ? "+ " : "- ") "Ответ " substr("ABCD", a + 1, 1) " к вопросу " q
            }
        }
    }' >"$data/$n/source.txt"
    "$build/bin/kvadrella-tool" compile "$data/$n/data/bench.vbf" "$data/$n/source.txt" >/dev/null
done
"$build/bench/question_base_bench" --data="$data" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
