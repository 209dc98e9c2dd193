#!/usr/bin/env bash
# Runs the fuzz target for 60 seconds from the seeds, growing the corpus in the
# build; a finding fails, with the end of libFuzzer's log.
set -euo pipefail
fuzzer=$1
seeds=$2
build=$3
mkdir -p "$build/corpus"
"$fuzzer" -max_total_time=60 -print_final_stats=1 -artifact_prefix="$build/" \
    "$build/corpus" "$seeds" 2>"$build/fuzz.log" || { tail -n 60 "$build/fuzz.log" >&2; exit 1; }
grep '^stat::number_of_executed_units' "$build/fuzz.log"
