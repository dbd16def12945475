# The benchmarks' CPU count of processes and the desktop picture they run over.
# Sourced, not run.

# Nanoseconds on a CPU so far of each process given (0 for one that is gone), summed: the
# scheduler's own count, fine enough for a saver that runs for a few milliseconds a second.
cpu_ns() {
    local total=0 pid ns rest
    for pid in "$@"; do
        read -r ns rest <"/proc/$pid/schedstat" 2>/dev/null || ns=0
        total=$((total + ns))
    done
    echo "$total"
}
now_ns() { date +%s%N; }

# A PNG of WxH: a vertical gradient under coloured noise, so that a moved pixel seldom keeps its
# value (on a flat desktop most of what a saver moves does not change).
write_desktop() {
    python3 - "$1" "$2" "$3" <<'EOF'
import random, struct, sys, zlib
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(1)
noise = random.randbytes(3 * width * height)
rows = []
for y in range(height):
    base = y * 180 // height
    table = bytes((b & 0x3F) + base for b in range(256))
    rows.append(b"\0" + noise[3 * width * y:3 * width * (y + 1)].translate(table))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(b"".join(rows), 1)) + chunk(b"IEND", b""))
EOF
}
