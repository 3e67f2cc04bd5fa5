#!/usr/bin/env python3
"""Checks (or, with --fix, applies) the committed .clang-format on every tracked C++ file.

Usage: check_format.py <repo root> [--fix] [--clang-format PATH]
The file list comes from git, so build folders and generated sources are never looked at.
"""
import argparse
import shutil
import subprocess
import sys
from pathlib import Path

SUFFIXES = (".cpp", ".h")


def find_clang_format(given):
    for name in filter(None, [given, "clang-format-14", "clang-format"]):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("clang-format not found (scripts/setup.sh installs it)")


def tracked_sources(root):
    out = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], check=True, capture_output=True, text=True)
    return [f for f in out.stdout.split("\0") if f.endswith(SUFFIXES) and (root / f).is_file()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--fix", action="store_true")
    parser.add_argument("--clang-format", dest="clang_format")
    args = parser.parse_args()
    root = Path(args.root).resolve()
    tool = find_clang_format(args.clang_format)
    files = tracked_sources(root)
    differing = []
    # Batches keep the command line short; clang-format reads the style next to each file.
    for i in range(0, len(files), 100):
        batch = files[i : i + 100]
        if args.fix:
            subprocess.run([tool, "-i", "--style=file", *batch], cwd=root, check=True)
            continue
        before = len(differing)
        result = subprocess.run(
            [tool, "--style=file", "--dry-run", "--Werror", *batch], cwd=root, capture_output=True, text=True
        )
        for line in result.stderr.splitlines():
            if ": error: code should be clang-formatted" in line:
                name = line.split(":", 1)[0]
                if name not in differing:
                    differing.append(name)
        if result.returncode and len(differing) == before:
            sys.exit(result.stderr)
    if args.fix:
        print(f"format: {len(files)} files formatted")
        return 0
    for f in differing:
        print(f"not formatted: {f}")
    if differing:
        print(f"{len(differing)} file(s) differ from .clang-format; run: cmake --build <build> --target format")
        return 1
    print(f"format: {len(files)} files match .clang-format")
    return 0


if __name__ == "__main__":
    sys.exit(main())
