#!/usr/bin/env python3
"""Leaves the machine's free memory in 4 KB pieces, as a day of other programs
does: takes all but KEEP_MB of the free memory, touches it, gives back every
other page, takes what is left in blocks of 2 MB, and holds it all for SECONDS.
   fragment_memory.py [KEEP_MB] [SECONDS]"""
import mmap, sys, time

keep_mb = int(sys.argv[1]) if len(sys.argv) > 1 else 512
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 3600
free_kb = next(int(l.split()[1]) for l in open("/proc/meminfo") if l.startswith("MemFree:"))
size = max(0, free_kb * 1024 - keep_mb * 2**20) // mmap.PAGESIZE * mmap.PAGESIZE
m = mmap.mmap(-1, size, flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS)
m.madvise(mmap.MADV_NOHUGEPAGE)
page = mmap.PAGESIZE
for at in range(0, size, page):
    m[at] = 1
for at in range(0, size, 2 * page):
    m.madvise(mmap.MADV_DONTNEED, at, page)
# What the kernel still has in blocks of 2 MB and more (it frees page cache
# into them as memory runs short) is taken too, in huge pages, but KEEP_MB.
def free_huge_pages():
    pages = 0
    for line in open("/proc/buddyinfo"):
        counts = [int(c) for c in line.split("zone")[1].split()[1:]]
        pages += sum(c << (k - 9) for k, c in enumerate(counts) if k >= 9)
    return pages
held = []
for _ in range(8):
    take = free_huge_pages() - keep_mb // 2
    if take <= 0:
        break
    h = mmap.mmap(-1, take * 2**21, flags=mmap.MAP_PRIVATE | mmap.MAP_ANONYMOUS)
    h.madvise(mmap.MADV_HUGEPAGE)
    for at in range(0, take * 2**21, page):
        h[at] = 1
    held.append(h)
print(f"holding {size // 2 // 2**20} MB in every other page and {sum(len(h) for h in held) // 2**20} MB whole; "
      f"{free_huge_pages()} huge pages free", flush=True)
end = time.time() + seconds
while time.time() < end:
    time.sleep(1)
