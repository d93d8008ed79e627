"""Writes every window picture and toolbar icon.

Usage: gen.py [OUTPUT_ROOT] [NAME...]   (OUTPUT_ROOT defaults to the repo's assets/)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import stamps  # noqa: E402

try:
    import pitches  # noqa: E402
except ImportError:
    pitches = None
try:
    import toolbar  # noqa: E402
except ImportError:
    toolbar = None


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    only = set(argv[2:])
    jobs = [("pictures", f) for f in stamps.ALL]
    if pitches:
        jobs += [("pictures", f) for f in pitches.ALL]
    if toolbar:
        jobs += [("toolbar", f) for f in toolbar.ALL]
    for folder, make in jobs:
        if only and make.__name__ not in only:
            continue
        name, write = make()
        out_dir = os.path.join(root, folder)
        os.makedirs(out_dir, exist_ok=True)
        write(os.path.join(out_dir, name))
        print(f"{folder}/{name}")


if __name__ == "__main__":
    main(sys.argv)
