"""Runs independent pieces of the generation side by side; the results keep their order, so
the output does not depend on how the work was shared out."""

import multiprocessing
import os

WORKERS = max(1, min(4, os.cpu_count() or 1))


def map_ordered(function, items):
    items = list(items)
    if WORKERS == 1 or len(items) < 2:
        return [function(item) for item in items]
    with multiprocessing.get_context("fork").Pool(WORKERS) as pool:
        return pool.map(function, items, chunksize=1)
