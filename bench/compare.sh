#!/usr/bin/env bash
# Runs benchmark programs in turns on one core and prints, per program and benchmark, the
# fastest and the median time of the rounds: the way to compare two builds on a noisy machine.
# Usage: bench/compare.sh FILTER ROUNDS PROGRAM... (CPU=n picks the core, 3 by default)
set -euo pipefail

filter=${1:?usage: compare.sh FILTER ROUNDS PROGRAM...}
rounds=${2:?usage: compare.sh FILTER ROUNDS PROGRAM...}
shift 2
[ "$#" -gt 0 ] || { echo "usage: compare.sh FILTER ROUNDS PROGRAM..."; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for _ in $(seq "$rounds"); do
    for i in $(seq "$#"); do
        program=${!i}
        taskset -c "${CPU:-3}" "$program" --benchmark_filter="$filter" \
            --benchmark_out="$work/out.csv" --benchmark_out_format=csv >/dev/null 2>&1
        # name and real time of every benchmark of this run (one thread: its CPU time too)
        grep '^"BM_' "$work/out.csv" | awk -F, '{gsub(/"/, "", $1); print $1, $3}' >>"$work/$i"
    done
done
for i in $(seq "$#"); do
    echo "== ${!i}"
    sort -k1,1 -k2,2g "$work/$i" | awk '
        { times[$1] = times[$1] " " $2; count[$1]++ }
        END {
            for (name in times) {
                split(times[name], t, " ")
                printf "%-45s fastest %10.1f  median %10.1f\n", name, t[1], t[int((count[name] + 1) / 2)]
            }
        }' | sort
done
