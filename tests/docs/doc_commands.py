#!/usr/bin/env python3
"""Runs every test command the documents show far enough to prove it exists.

Usage: doc_commands.py SOURCE_DIR BUILD_DIR CTEST

Reads the `sh` code blocks and the inline code of README.md and docs/*.md, and
for each command found there checks, against this build:
- a test name (`rules_test`, `window_icon_e2e`): CTest knows it, or the build
  files add it where this build leaves it out;
- `ctest -R REGEX`: it selects at least one test; `--preset NAME`: the preset;
- `cmake --preset`, `--build --preset`, `--workflow --preset`: the preset;
- a program in a build folder: it is built here (or a target of its name is
  defined); the test function after a QTest program is in its `-functions`;
  a benchmark's `--benchmark_filter` selects at least one benchmark;
- a script of the tree: it exists, and every `--option` given to it appears in
  it; a PELMORA_ or _JOBS variable set before a command is read somewhere.
Prints each failure with its file and line and exits 1 if there is any.
"""

import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

source, build, ctest = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3]
failures = []
checked = 0

TEST_NAME = re.compile(r"[a-z][a-z0-9]*(_[a-z0-9]+)+")
TEST_SUFFIX = re.compile(r"_(test|e2e|check|under_wine)$")
SCRIPT = re.compile(r"(scripts|tests)/[\w./-]+\.(sh|py)|\.ci/run")
BUILT_PROGRAM = re.compile(r"build/[^/\s]+/((?:tests|app)/[\w/]*[\w-]+)")


def fail(where, message):
    failures.append(f"{where}: {message}")


def run(command, **kwargs):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run(command, capture_output=True, text=True, env=env, timeout=60, **kwargs)


def ctest_names():
    listing = run([ctest, "--test-dir", str(build), "-N"]).stdout
    return set(re.findall(r"Test +#\d+: (\S+)", listing))


tracked = [
    source / name
    for name in subprocess.run(["git", "-C", str(source), "ls-files"], capture_output=True,
                               text=True, check=True).stdout.splitlines()
]
tests = ctest_names()
cmake_text = "\n".join(
    path.read_text(errors="replace")
    for path in tracked
    if path.name == "CMakeLists.txt" or path.suffix == ".cmake"
)
presets = json.loads((source / "CMakePresets.json").read_text())
preset_names = {
    kind: {p["name"] for p in presets.get(kind + "Presets", []) if not p.get("hidden")}
    for kind in ("configure", "build", "test", "workflow")
}
# What the tree reads a variable in: everything but the documents.
tracked_text = "\n".join(
    path.read_text(errors="replace")
    for path in tracked
    if path.suffix in (".sh", ".py", ".cpp", ".h", ".txt", ".cmake", ".json", "")
    and path.suffix != ".md" and path.is_file()
)


def defined_in_build_files(name):
    """Whether the build files add a test or a target of this name."""
    return re.search(r"\(\s*(NAME\s+)?" + re.escape(name) + r"[\s)]", cmake_text) is not None


def check_test_name(where, name):
    global checked
    checked += 1
    if name in tests:
        return
    if defined_in_build_files(name):
        print(f"{where}: {name} is not in this build; its build files add it")
        return
    fail(where, f"no test named {name} (ctest --test-dir {build} -N lists none)")


def qtest_functions(program):
    if b"libQt6Test" not in program.read_bytes():
        return None
    listing = run([str(program), "-functions"])
    if listing.returncode != 0:
        return None
    return {line.strip().removesuffix("()") for line in listing.stdout.splitlines()}


def check_program(where, relative, arguments):
    global checked
    checked += 1
    program = build / relative
    name = program.name
    if not program.is_file():
        if defined_in_build_files(name):
            print(f"{where}: {name} is not built here; its target is defined")
        else:
            fail(where, f"{relative} is neither built in {build} nor a target of the build files")
        return
    filters = [a.split("=", 1)[1] for a in arguments if a.startswith("--benchmark_filter=")]
    for pattern in filters:
        listed = run([str(program), "--benchmark_list_tests", "--benchmark_filter=" + pattern])
        if listed.returncode != 0 or not listed.stdout.strip():
            fail(where, f"{name} has no benchmark matching --benchmark_filter={pattern}")
    functions = qtest_functions(program)
    if functions is None:
        return
    for argument in arguments:
        if argument.startswith("-") or "/" in argument:
            continue
        function = argument.split(":", 1)[0]
        if function not in functions:
            fail(where, f"{name} has no test function '{function}' "
                        f"(its functions: {', '.join(sorted(functions))})")
        break


def check_script(where, script, arguments):
    global checked
    checked += 1
    path = source / script
    if not path.is_file():
        fail(where, f"no script {script}")
        return
    text = path.read_text(errors="replace")
    for argument in arguments:
        option = argument.strip("[]|").split("=", 1)[0]
        if option.startswith("--") and option not in text:
            fail(where, f"{script} takes no option {option}")


def check_ctest(where, words):
    global checked
    for flag, value in zip(words, words[1:]):
        if flag == "-R":
            checked += 1
            listed = run([ctest, "--test-dir", str(build), "-N", "-R", value]).stdout
            count = re.search(r"Total Tests: (\d+)", listed)
            if not count or count.group(1) == "0":
                fail(where, f"ctest -R {value} selects no test")
        elif flag == "--preset":
            checked += 1
            if value not in preset_names["test"]:
                fail(where, f"no test preset {value}")


def check_cmake(where, words):
    global checked
    kind = "workflow" if "--workflow" in words else "build" if "--build" in words else "configure"
    for flag, value in zip(words, words[1:]):
        if flag == "--preset":
            checked += 1
            if value not in preset_names[kind]:
                fail(where, f"no {kind} preset {value} in CMakePresets.json")


def check_command(where, text):
    try:
        words = shlex.split(text, comments=True)
    except ValueError:
        words = text.split()
    if not words:
        return
    if len(words) == 1 and TEST_NAME.fullmatch(words[0]):
        if words[0] in tests or TEST_SUFFIX.search(words[0]):
            check_test_name(where, words[0])
        return
    for word in words:
        if "=" not in word:
            break
        variable = word.split("=", 1)[0]
        if ("PELMORA_" in variable or variable.endswith("_JOBS")) and variable not in tracked_text:
            fail(where, f"nothing reads {variable}")
    for index, word in enumerate(words):
        rest = words[index + 1:]
        # The arguments that belong to this word: up to the next program.
        own = []
        for argument in rest:
            if SCRIPT.fullmatch(argument) or argument in ("|", "&&", ";"):
                break
            own.append(argument)
        if word in ("ctest", "cmake"):
            (check_ctest if word == "ctest" else check_cmake)(where, [word] + own)
        elif SCRIPT.fullmatch(word):
            check_script(where, word, own)
        else:
            program = BUILT_PROGRAM.fullmatch(word)
            if program and "." not in Path(program.group(1)).name:
                check_program(where, program.group(1), own)


def commands(path):
    """The commands of a document with the line each starts on."""
    lines = path.read_text().splitlines()
    fence = None
    pending, start = "", 0
    for number, line in enumerate(lines, 1):
        if line.lstrip().startswith("```"):
            fence = None if fence is not None else line.strip()[3:]
            continue
        if fence is not None:
            if fence != "sh":
                continue
            if not pending:
                start = number
            if line.endswith("\\"):
                pending += line[:-1] + " "
                continue
            yield start, pending + line
            pending = ""
            continue
        for span in re.findall(r"`([^`]+)`", line):
            yield number, span


documents = [source / "README.md"] + sorted((source / "docs").glob("*.md"))
for document in documents:
    for number, command in commands(document):
        check_command(f"{document.relative_to(source)}:{number}", command)

for failure in failures:
    print(failure)
print(f"{checked} test commands of {len(documents)} documents checked, {len(failures)} wrong")
sys.exit(1 if failures else 0)
